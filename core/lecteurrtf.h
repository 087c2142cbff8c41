// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the rich-text help document: text, character and paragraph formatting only. Nothing in the file is
// run, fetched, linked or embedded; damaged files give what could be read before the damage.

#include <QByteArray>
#include <QString>
#include <QtCore/qnamespace.h>
#include <optional>

struct CouleurRtf {
    int rouge = 0, vert = 0, bleu = 0;
};

// The formatting of a run of text.
struct FormatCaractères {
    bool gras = false, italique = false, souligné = false;
    double points = 12;
    std::optional<QString> police;           // none: the viewer's own font
    std::optional<CouleurRtf> couleur, fond; // none: the automatic colour, no background
};

// The alignment of a paragraph, its indents and spacing in twips.
struct FormatParagraphe {
    Qt::Alignment alignement = Qt::AlignLeft;
    int gauche = 0;
    int droite = 0;
    int premièreLigne = 0;
    int avant = 0;
    int après = 0;
};

// What the reader writes, in the order of the file.
class SortieRtf {
public:
    virtual ~SortieRtf() = default;
    virtual void texte(const QString &texte, const FormatCaractères &format) = 0;
    // The paragraph being written takes this format.
    virtual void formatParagraphe(const FormatParagraphe &format) = 0;
    // The paragraph being written ends; the next one starts with these formats.
    virtual void nouveauParagraphe(const FormatParagraphe &paragraphe, const FormatCaractères &caractères) = 0;
};

// Writes the document of the RTF bytes to sortie; false, with nothing written, when the bytes are not RTF.
bool lireRtf(const QByteArray &rtf, SortieRtf &sortie);
