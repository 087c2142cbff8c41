// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/prenom.h"

#include "core/journal.h"
#include "results/droits.h"

#include <QDir>
#include <QSaveFile>
#include <QTextBoundaryFinder>

namespace {

// What the school's server refuses in a name, as no one types it: control characters and the marks that
// turn the text's direction. Line and paragraph separators are blanks, run together before.
bool illisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x61c || c == 0x200e || c == 0x200f
           || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString prénomNettoyé(const QString &saisi)
{
    QString lisible;
    for (const char32_t c : saisi.normalized(QString::NormalizationForm_C).simplified().toUcs4())
        if (!illisible(c))
            lisible += QString::fromUcs4(&c, 1);
    const QString nom = lisible.simplified();
    // Characters as a reader counts them: an accent typed apart stays with its letter. The server counts
    // code points, of which a character may have several.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, nom);
    qsizetype fin = 0, points = 0;
    for (int n = 0; n < longueurPrénomMax && fin < nom.size(); ++n) {
        const qsizetype suivante = limites.toNextBoundary();
        points += QStringView(nom).sliced(fin, suivante - fin).toUcs4().size();
        if (points > longueurPrénomMax)
            break;
        fin = suivante;
    }
    return nom.left(fin).trimmed();
}

QString sansPrénom() { return QString::fromUtf8("Sans prénom"); }

namespace {

// Decomposed, "É" becomes "E" and a combining accent, which is dropped: "LÉA" and "lea" both give
// "lea".
QString sansAccents(const QString &nom)
{
    QString simple;
    for (const QChar c : nom.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simple += c;
    return simple.toCaseFolded();
}

QString fichierPrénom(const QString &dossier) { return QDir(dossier).filePath(QStringLiteral("eleve.txt")); }

} // namespace

QString prénomDeLaClasse(const QString &prénom, const QStringList &classe)
{
    // An exact match goes first: with "Lea" and "Léa" both in the class, each keeps its own name.
    // Otherwise the first match in list order wins.
    if (classe.contains(prénom))
        return prénom;
    for (const QString &connu : classe)
        if (sansAccents(connu) == sansAccents(prénom))
            return connu;
    return prénom;
}

QString prénomRetenu(const QString &dossier)
{
    QFile f(fichierPrénom(dossier));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return prénomNettoyé(QString::fromUtf8(f.read(4096)));
}

void retenirPrénom(const QString &dossier, const QString &prénom)
{
    fermerDossier(dossier);
    QSaveFile f(fichierPrénom(dossier));
    if (!f.open(QIODevice::WriteOnly) || f.write(prénom.toUtf8()) < 0 || !f.commit())
        qCWarning(journalRésultats) << "the child's name could not be kept:" << f.errorString();
}
