// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/documentrtf.h"

#include "core/lecteurrtf.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Turns what the RTF reader finds into edits of a QTextDocument. lireRtf empties the document and
// gives the bytes to the reader with a VersDocument, whose cursor writes text and paragraphs in
// the order the callbacks come. Lengths arrive in twips and are stored in pixels.
constexpr double twipsParPixel = 15.0;

QColor couleurQt(const CouleurRtf &c) { return QColor(c.rouge, c.vert, c.bleu); }

QTextCharFormat formatQt(const FormatCaractères &c)
{
    QTextCharFormat f;
    f.setFontWeight(c.gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italique);
    f.setFontUnderline(c.souligné);
    f.setFontPointSize(c.points);
    // A font or colour the text does not name is left unset, so the document's own applies.
    if (c.police)
        f.setFontFamilies({*c.police});
    if (c.couleur)
        f.setForeground(couleurQt(*c.couleur));
    if (c.fond)
        f.setBackground(couleurQt(*c.fond));
    return f;
}

QTextBlockFormat formatQt(const FormatParagraphe &p)
{
    QTextBlockFormat f;
    f.setAlignment(p.alignement);
    f.setLeftMargin(std::max(p.gauche, 0) / twipsParPixel);
    f.setRightMargin(std::max(p.droite, 0) / twipsParPixel);
    // Unlike the margins, the indent may be negative: -360 twips gives -24 pixels, a first line
    // that hangs out to the left.
    f.setTextIndent(p.premièreLigne / twipsParPixel);
    f.setTopMargin(std::max(p.avant, 0) / twipsParPixel);
    f.setBottomMargin(std::max(p.après, 0) / twipsParPixel);
    return f;
}

class VersDocument : public SortieRtf {
public:
    explicit VersDocument(QTextDocument &doc) : curseur(&doc) {}
    void texte(const QString &texte, const FormatCaractères &format) override
    {
        curseur.insertText(texte, formatQt(format));
    }
    void formatParagraphe(const FormatParagraphe &format) override { curseur.setBlockFormat(formatQt(format)); }
    void nouveauParagraphe(const FormatParagraphe &paragraphe, const FormatCaractères &caractères) override
    {
        const QTextBlockFormat bloc = formatQt(paragraphe);
        // The format goes to the paragraph being ended as well as to the new one, which starts
        // with the same settings.
        curseur.setBlockFormat(bloc);
        curseur.insertBlock(bloc, formatQt(caractères));
    }
    QTextCursor curseur;
};

} // namespace

bool lireRtf(const QByteArray &rtf, QTextDocument &doc)
{
    doc.clear();
    const bool annulation = doc.isUndoRedoEnabled();
    // Undo is off while the document fills, so the loading cannot be undone; the earlier setting
    // comes back below.
    doc.setUndoRedoEnabled(false);
    VersDocument sortie(doc);
    sortie.curseur.beginEditBlock();
    const bool lu = lireRtf(rtf, sortie);
    // The block is closed whether or not the reading succeeded: an open one would hold back the
    // document's layout.
    sortie.curseur.endEditBlock();
    doc.setUndoRedoEnabled(annulation);
    return lu;
}
