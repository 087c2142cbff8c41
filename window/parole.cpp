// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken time: "il est", the hour, the minutes, and at 0 h 00 or 12 h 00 the word for it,
// one recording after the other, each started once the player has finished the one before.

#include "window/memoirerh.h"

namespace {

// Steps of the chain after the minutes: the closing word still to come.
constexpr int étapeMinuit = 3, étapeMidi = 4;

int étapeAprèsMinutes(double heure, double minutes)
{
    if (minutes != 0)
        return 0;
    if (heure == 0)
        return étapeMinuit;
    return heure == 12 ? étapeMidi : 0;
}

} // namespace

void MémoireRH::Command5_Click()
{
    TimerF.setEnabled(true);
    // The arrows cannot turn the hands while the time is spoken.
    Command2->hide();
    Command3->hide();
    jouerFichier("ilest.wav");
    étapeParole = 1;
}

void MémoireRH::TimerF_Timer()
{
    // A recording that cannot be played counts as finished, so the chain never stalls on it.
    if (!son1->finFichier())
        return;
    switch (étapeParole) {
    case 1:
        jouerFichier(Label2.Caption() + ".wav");
        étapeParole = 2;
        break;
    case 2:
        jouerFichier("a" + Label1.Caption() + ".wav");
        étapeParole = étapeAprèsMinutes(Label2.valeur(), Label1.valeur());
        break;
    case étapeMinuit:
        jouerFichier("minuit.wav");
        étapeParole = 0;
        break;
    case étapeMidi:
        jouerFichier("midi.wav");
        étapeParole = 0;
        break;
    default:
        Command2->show();
        Command3->show();
        TimerF.setEnabled(false);
        break;
    }
}
