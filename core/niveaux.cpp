// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/niveaux.h"

// Turns a press count into a level, testing the highest threshold first.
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
