// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/score.h"

#include <QFileInfo>
#include <QLocale>

// Locates flower pictures and writes the score out of 20: texteScore takes whole tenths from
// dixièmesScore and hands them, divided by ten, to texteNoteSur20.
QString cheminFleur(const QString &fichier, const QString &dossierProg)
{
    const QFileInfo ici(fichier);
    if (ici.isFile() || QFileInfo(ici.completeBaseName() + ".svg").isFile())
        return fichier;
    return dossierProg.trimmed() + fichier;
}

// One right and two wrong give 200 / 3 = 66 tenths, so 6.6.
int dixièmesScore(int nbJustes, int nbFaux, int compteurDépart)
{
    const int réponses = nbJustes + nbFaux;
    if (compteurDépart < 3 || réponses <= 0)
        return 0;
    // Tenths in whole numbers, so that the truncation never suffers from rounding.
    return 200 * nbJustes / réponses;
}

QString texteNoteSur20(double note, const QLocale &format)
{
    // The test uses rounded tenths: 12.96 counts as 130 and is written without a decimal, as 13.
    return format.toString(note, 'f', qRound(note * 10) % 10 == 0 ? 0 : 1);
}

QString texteScore(int nbJustes, int nbFaux, int compteurDépart, const QLocale &format)
{
    return texteNoteSur20(dixièmesScore(nbJustes, nbFaux, compteurDépart) / 10.0, format);
}
