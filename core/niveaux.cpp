// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/niveaux.h"

QString niveauDuCompteur(int compteurDépart)
{
    if (compteurDépart >= 72)
        return "4";
    if (compteurDépart >= 51)
        return "3";
    if (compteurDépart >= 27)
        return "2";
    return "1";
}

float placeChenille(int questionsJugées) { return 150.0f + float(questionsJugées) * 8500.0f / 24.0f; }
