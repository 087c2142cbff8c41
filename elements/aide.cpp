// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the help document into the viewer.

#include "elements/aide.h"

#include "elements/documentrtf.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Loads an RTF file into a text document and can enlarge the result. chargerAide has lireAide
// check, read and parse the file; on failure it puts a fixed message in the document and still
// returns the error to its caller. agrandirDocument works on a document already filled and
// multiplies the sizes it finds there, so a second call enlarges it again.
const char *const messageAideAbsente =
    "L'aide ne peut pas être affichée : le fichier « Aide.rtf » est absent ou illisible.";

} // namespace

namespace {

Résultat<> lireAide(const QString &chemin, QTextDocument &doc)
{
    // Only a plain file: a pipe in its place must not make the window wait.
    if (!QFileInfo(chemin).isFile())
        return Résultat<>::échec(QStringLiteral("%1: missing or not a plain file").arg(chemin));
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return Résultat<>::échec(QStringLiteral("%1: %2").arg(chemin, fichier.errorString()));
    // One byte more than the limit is asked for: that tells a file that is too large from one
    // exactly at the limit, without reading the rest.
    const QByteArray contenu = fichier.read(tailleAideMax + 1);
    if (contenu.size() > tailleAideMax)
        return Résultat<>::échec(QStringLiteral("%1: larger than %2 bytes").arg(chemin).arg(tailleAideMax));
    if (!lireRtf(contenu, doc))
        return Résultat<>::échec(QStringLiteral("%1: not an RTF document").arg(chemin));
    return Fait{};
}

} // namespace

Résultat<> chargerAide(const QString &chemin, QTextDocument &doc)
{
    const Résultat<> lu = lireAide(chemin, doc);
    if (!lu)
        doc.setPlainText(QString::fromUtf8(messageAideAbsente));
    return lu;
}

void agrandirDocument(QTextDocument &doc, double échelle)
{
    if (échelle == 1.0)
        return;
    QFont défaut = doc.defaultFont();
    // A font set in pixels has a point size of -1 and is left alone.
    if (défaut.pointSizeF() > 0) {
        défaut.setPointSizeF(défaut.pointSizeF() * échelle);
        doc.setDefaultFont(défaut);
    }
    for (QTextBlock bloc = doc.begin(); bloc.isValid(); bloc = bloc.next()) {
        QTextCursor curseur(bloc);
        QTextBlockFormat paragraphe = bloc.blockFormat();
        paragraphe.setLeftMargin(paragraphe.leftMargin() * échelle);
        paragraphe.setRightMargin(paragraphe.rightMargin() * échelle);
        paragraphe.setTopMargin(paragraphe.topMargin() * échelle);
        paragraphe.setBottomMargin(paragraphe.bottomMargin() * échelle);
        paragraphe.setTextIndent(paragraphe.textIndent() * échelle);
        curseur.setBlockFormat(paragraphe);
        for (auto morceau = bloc.begin(); !morceau.atEnd(); ++morceau) {
            const QTextFragment f = morceau.fragment();
            QTextCharFormat format = f.charFormat();
            // Text without a size of its own follows the default font, already enlarged above; its
            // fontPointSize() would be 0.
            if (!format.hasProperty(QTextFormat::FontPointSize))
                continue;
            format.setFontPointSize(format.fontPointSize() * échelle);
            QTextCursor c(&doc);
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            // This replaces the whole format of the selection, which is why it starts from the
            // fragment's own and keeps bold, colours and the rest.
            c.setCharFormat(format);
        }
    }
}
