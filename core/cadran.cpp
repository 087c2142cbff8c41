// SPDX-License-Identifier: GPL-3.0-or-later
// The free end of a hand.

#include "core/cadran.h"

#include <cmath>

Extrémité calculerExtrémité(double x1, double y1, double angle, double longueur)
{
    return {x1 + longueur * std::sin(angle), y1 - longueur * std::cos(angle)};
}
