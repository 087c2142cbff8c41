// SPDX-License-Identifier: GPL-3.0-or-later
// The hints of a wrong answer: the hint hands on the asked time and Gus's hint above the asked hour.
// They are only placed here; Timer1 makes them blink until the next question.

#include "window/memoirerh.h"
#include "core/ensembles.h"
#include "core/cadran.h"
#include "core/gus.h"
#include "core/lignesjuges.h"

namespace {
// Gus's time line, from its left end at 0 h.
double gaucheSurLigneDuTemps(double heureDuJour) { return heureDuJour * twipsParHeure + gaucheJournée; }
} // namespace

// The hint hands have the real hands' lengths, so they show the asked time as the real hands would.
void MémoireRH::placerIndicesAiguilles(double heureIndice, int minuteIndice)
{
    moteurAiguilles.aiguilleM = minuteIndice;
    placerAiguille(gLine1, minuteIndice * 2 * π / 60, longueurAiguilleMinutes);
    placerAiguille(PLine2, (heureIndice + minuteIndice / 60.0) * 2 * π / 12, longueurAiguilleHeures);
    clignoteH = 1;
    clignoteM = 1;
}

void MémoireRH::ControleClignotement()
{
    if (ensembleSimple())
        placerIndicesAiguilles(hhasard->valeur(), int(minhasard->valeur()));
}

void MémoireRH::ControleClignotementDemiQuart()
{
    if (!cibleCochée(Cible::quartsEtDemies))
        return;
    // An unknown phrase keeps the last minute and the hour 0; the quarters judge never asks for it.
    const PhraseQuart *p = phraseQuart(minhasard->Caption());
    if (p)
        placerIndicesAiguilles(hhasard->valeur() - (heureÔtée(Cible::quartsEtDemies, p->minute) ? 1 : 0), p->minute);
    else
        placerIndicesAiguilles(0, moteurAiguilles.aiguilleM);
}

void MémoireRH::ControleClignotementMoins()
{
    placerIndicesAiguilles(hhasard->valeur() - (heureÔtée(Cible::heuresNégatives, int(Mrenvoi.valeur())) ? 1 : 0),
                           int(Mrenvoi.valeur()));
}

void MémoireRH::gusClignotement()
{
    // The simple sets choose what blinks beside Gus themselves.
    if (ensembleSimple()) {
        gusCorrect->setLeft(gaucheSurLigneDuTemps(hhasard->valeur()));
        return;
    }
    const PhraseQuart *quart = quartDeMinute(Mrenvoi.Caption());
    if (cibleCochée(Cible::quartsEtDemies) && quart)
        gusCorrect->setLeft(
            gaucheSurLigneDuTemps(hhasard->valeur() - (heureÔtée(Cible::quartsEtDemies, quart->minute) ? 1 : 0)));
    else if (cibleCochée(Cible::heuresNégatives))
        // Above the written hour, not the hour the hands must show.
        gusCorrect->setLeft(gaucheSurLigneDuTemps(hhasard->valeur()));
    else
        return;
    clignoteMatinSoir = 3;
}
