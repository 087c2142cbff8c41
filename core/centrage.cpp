// SPDX-License-Identifier: GPL-3.0-or-later
// Centring arithmetic of the labels under the dial.

#include "core/centrage.h"

namespace {

// Splits the total width of a group of labels evenly about an axis, then derives each label's left
// edge.
constexpr double avantLettreH = 50, aprèsLettreH = 75;

} // namespace

GauchesPaire centrerPaire(double axe, double largeur1, double largeur2, double écart)
{
    const double demiEnsemble = (largeur1 + largeur2 + écart) / 2;
    return {axe - demiEnsemble, axe + demiEnsemble - largeur2};
}

GauchesTrio centrerTrio(double axe, double largeurHeure, double largeurLettreH, double largeurMinutes)
{
    // Axis 3155 and widths 400, 200 and 475 total 1200 with the gaps, giving Lefts 2555, 3005 and
    // 3280.
    const double gauche =
        axe - (largeurHeure + (largeurLettreH + avantLettreH) + (largeurMinutes + aprèsLettreH)) / 2;
    const double lettre = gauche + largeurHeure + avantLettreH;
    return {gauche, lettre, lettre + largeurLettreH + aprèsLettreH};
}
