// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dial's geometry: the program's own value of pi, the hands' lengths and their rest, in twips.

constexpr double π = 3.1415926536;
constexpr double longueurAiguilleMinutes = 2685;
constexpr double longueurAiguilleHeures = 2280;

// A point of the dial; the free end of a hand of length L at angle a, clockwise from 12 o'clock.
struct Extrémité {
    double x, y;
};
Extrémité calculerExtrémité(double x1, double y1, double angle, double longueur);

// A hand at rest: its pivot, which never moves once a reset has set it, and its free end straight up at 12.
struct AiguilleAuRepos {
    Extrémité pivot;
    double longueur;
    constexpr Extrémité bout() const { return {pivot.x, pivot.y - longueur}; }
};
// The minute hand turns a little below the hour hand, both on the dial's vertical axis.
constexpr AiguilleAuRepos reposMinutes{{3155, 4245}, longueurAiguilleMinutes};
constexpr AiguilleAuRepos reposHeures{{3155, 4200}, longueurAiguilleHeures};
