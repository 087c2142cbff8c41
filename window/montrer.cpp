// SPDX-License-Identifier: GPL-3.0-or-later
// "Montrer plus": two switches that print the minutes and the afternoon hours on the dial.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/visibilite.h"

void MémoireRH::montrer_Click()
{
    fermerAide();
    bruit4();
    rendreVisibles(heus, false);
    rendreVisibles(Mints, false);
    ++montrerPlusActif;
    if (montrerPlusActif == 1) {
        montrer->setCaption(légendeMontrerMoins);
        Label14->show();
        Label15->show();
    }
    if (montrerPlusActif == 2) {
        // Leaving the aids turns both switches off, each with its own sound.
        if (minutesMontrées == 1) {
            Label14_Click();
            minutesMontrées = 0;
        }
        if (heuresAMMontrées == 1) {
            Label15_Click();
            heuresAMMontrées = 0;
        }
        Label14->hide();
        Label15->hide();
        montrer->setCaption(légendeMontrerPlus);
        montrerPlusActif = 0;
    }
}

void MémoireRH::Label14_Click()
{
    bruit6();
    ++minutesMontrées;
    if (minutesMontrées == 1) {
        rendreVisibles(Mints, true);
        Label14->setBorderStyle(1);
    }
    if (minutesMontrées == 2) {
        rendreVisibles(Mints, false);
        Label14->setBorderStyle(0);
        minutesMontrées = 0;
    }
}

void MémoireRH::Label15_Click()
{
    bruit6();
    ++heuresAMMontrées;
    Label15->setBorderStyle(1);
    if (heuresAMMontrées == 1)
        rendreVisibles(heus, true);
    if (heuresAMMontrées == 2) {
        Label15->setBorderStyle(0);
        rendreVisibles(heus, false);
        heuresAMMontrées = 0;
    }
}
