// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing the target labels under the dial: Lefts in twips from the labels' widths.

#include "core/cadran.h"

constexpr double axeCadran = reposMinutes.pivot.x; // the vertical through the pivot of the hands

struct GauchesPaire {
    double premier, second;
};
// Two labels side by side with `écart` between them, the pair centred on `axe`.
GauchesPaire centrerPaire(double axe, double largeur1, double largeur2, double écart);

struct GauchesTrio {
    double heure, lettreH, minutes;
};
// Hour, "h" and minutes, 50 before the "h" and 75 after it, the group centred on `axe`.
GauchesTrio centrerTrio(double axe, double largeurHeure, double largeurLettreH, double largeurMinutes);
