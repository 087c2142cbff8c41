// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the RTF reader. Built and run by run_fuzz.sh, outside the test suite.

#include "elements/documentrtf.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {

// QTextDocument needs a GUI application for its fonts; one serves the whole run.
void assurerApplication()
{
    static int argc = 1;
    static char nom[] = "fuzz_lecteurrtf";
    static char *argv[] = {nom, nullptr};
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *données, size_t taille)
{
    assurerApplication();
    QTextDocument doc;
    lireRtf(QByteArray::fromRawData(reinterpret_cast<const char *>(données), qsizetype(taille)), doc);
    // The viewer lays the document out: the formats read must survive that too.
    doc.setTextWidth(600);
    doc.size();
    // Nothing read may become a link or an embedded picture.
    for (QTextBlock bloc = doc.begin(); bloc.isValid(); bloc = bloc.next())
        for (auto morceau = bloc.begin(); !morceau.atEnd(); ++morceau)
            if (const QTextCharFormat f = morceau.fragment().charFormat(); f.isAnchor() || f.isImageFormat())
                __builtin_trap();
    return 0;
}
