// SPDX-License-Identifier: GPL-3.0-or-later
// Help and about.

#include "help/aide.h"

#include "app/etats.h"
#include "app/memoirerh.h"
#include "help/documentrtf.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Takes the place of the help text whenever chargerAide fails, an oversized file included.
const char *const messageAideAbsente =
    "L'aide ne peut pas être affichée : le fichier « Aide.rtf » est absent ou illisible.";

// Name, version, an empty line, author; lines end as in the program's other boxes.
const char *const texteAPropos = "CADRELIA\r\nVersion 1.0\r\n\r\nM. Vindrel";
const char *const titreAPropos = "A propos de";

} // namespace

// Leaves something to read in doc either way: the help, or the notice with a false result.
bool chargerAide(const QString &chemin, QTextDocument &doc)
{
    QFile fichier(chemin);
    // Only a plain file: a pipe in its place must not make the window wait.
    if (QFileInfo(chemin).isFile() && fichier.open(QIODevice::ReadOnly)) {
        // One byte more than the limit is asked for, so that an oversized file shows itself
        // without being read whole.
        const QByteArray contenu = fichier.read(tailleAideMax + 1);
        if (contenu.size() <= tailleAideMax && lireRtf(contenu, doc))
            return true;
    }
    doc.setPlainText(QString::fromUtf8(messageAideAbsente));
    return false;
}

// Multiplies the sizes in place, so it must run once on a freshly loaded document: two calls at
// 1.5 would give 2.25.
void agrandirDocument(QTextDocument &doc, double échelle)
{
    if (échelle == 1.0)
        return;
    QFont défaut = doc.defaultFont();
    // pointSizeF is -1 for a font sized in pixels; such a font is left alone.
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
            // Text without a size of its own follows the default font, already scaled above.
            if (!format.hasProperty(QTextFormat::FontPointSize))
                continue;
            format.setFontPointSize(format.fontPointSize() * échelle);
            QTextCursor c(&doc);
            // The first call drops the anchor and the second extends the selection over this
            // fragment alone, so neighbouring text keeps its own format.
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(format);
        }
    }
}

void MémoireRH::chargerAideÀÉchelle()
{
    // The result can be ignored: on failure the document holds the notice, which is then scaled
    // like the help.
    chargerAide(dossierProg.trimmed() + "Aide.rtf", *RichTextBox1->document());
    agrandirDocument(*RichTextBox1->document(), échelleScène());
}

void MémoireRH::fermerAide()
{
    // The caption doubles as the open or closed state that aide_Click reads, so it must change
    // together with the box's visibility.
    aide->setCaption(légendeAide);
    RichTextBox1->hide();
}

void MémoireRH::aide_Click()
{
    bruit4();
    if (aide->Caption() != légendeAide) {
        fermerAide();
        return;
    }
    aide->setCaption(légendeFermerAide);
    RichTextBox1->show();
    RichTextBox1->raise();
    // The file is read again at each opening, so the scaling starts from the file's own sizes and
    // not from those already enlarged.
    chargerAideÀÉchelle();
    RichTextBox1Left = 62;
    placerAide();
}

void MémoireRH::apropos_Click()
{
    dialogues.informer(this, QString::fromUtf8(texteAPropos), QString::fromUtf8(titreAPropos));
}
