// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The ways the program names the period of the day for an hour.
enum class RèglePériode {
    journée,            // the full day: Minuit, Matin, Midi, Après-midi, Soir
    matinée,            // morning sets while the exercise timer runs: 0 and 12 are "Minuit", the rest "Matin"
    aprèsMidi,          // afternoon sets at level 1: the hands' 0 to 11 stand for 12 to 23
    matinéeAiguilles,   // morning sets when the hour of the hands changes
    aprèsMidiAiguilles, // afternoon sets when the hour of the hands changes
};

// The name for an hour by a rule; empty when the rule names nothing for it (MMS is then left alone).
QString nomPériode(RèglePériode règle, int heure);
// The full-day rule.
QString nomPériode(int heure);
