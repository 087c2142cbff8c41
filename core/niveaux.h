// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level of a set follows from the number of presses of the question button.

#include <QString>

// "1" for presses 1 to 26, "2" for 27 to 50, "3" for 51 to 71, "4" (set finished) from 72 on.
QString niveauDuCompteur(int compteurDépart);
