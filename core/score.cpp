// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/score.h"

#include <QFileInfo>
#include <QLocale>

QString cheminFleur(const QString &fichier, const QString &dossierProg)
{
    const QFileInfo ici(fichier);
    if (ici.isFile() || QFileInfo(ici.completeBaseName() + ".svg").isFile())
        return fichier;
    return dossierProg.trimmed() + fichier;
}

int dixièmesScore(int nbJustes, int nbFaux, int compteurDépart)
{
    const int réponses = nbJustes + nbFaux;
    if (compteurDépart < 3 || réponses <= 0)
        return 0;
    // Tenths in whole numbers, so that the truncation never suffers from rounding.
    return 200 * nbJustes / réponses;
}

QString texteScore(int nbJustes, int nbFaux, int compteurDépart, const QLocale &format)
{
    const int dixièmes = dixièmesScore(nbJustes, nbFaux, compteurDépart);
    return format.toString(dixièmes / 10.0, 'f', dixièmes % 10 == 0 ? 0 : 1);
}
