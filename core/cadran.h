// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dial's geometry: the program's own value of pi and the lengths of the hands, in twips.

constexpr double π = 3.1415926536;
constexpr double longueurAiguilleMinutes = 2685;
constexpr double longueurAiguilleHeures = 2280;

// The free end of a hand of length L at angle a, clockwise from 12 o'clock.
struct Extrémité {
    double x, y;
};
Extrémité calculerExtrémité(double x1, double y1, double angle, double longueur);
