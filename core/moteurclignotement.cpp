// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/moteurclignotement.h"

namespace {

// One more tick of a counter; true at the tick that completes its period, which starts it again.
bool compter(int &compte, int période)
{
    if (++compte < période)
        return false;
    compte = 0;
    return true;
}

// The state at this step, and the phase turned for the next one.
bool basculer(int &phase)
{
    const bool avant = phase == 1;
    phase = 1 - phase;
    return avant;
}

bool périodeClignote(int indice, int dernier) { return indice >= 1 && indice <= dernier; }

} // namespace

Battement MoteurClignotement::battre(const Clignotants &c)
{
    Battement b;
    if (compter(compteCorrect, ticksRéponsesCorrectes)) {
        if (c.CorrectHVisible)
            b.CorrectHRouge = basculer(phaseCorrectH);
        if (c.CorrectMVisible)
            b.CorrectMRouge = basculer(phaseCorrectM);
    }
    const bool lent = compter(compteMatinSoir, ticksMatinSoir);
    const bool rapide = compter(compteRapide, ticksRapide);
    const bool aiguilles = compter(compteAiguilles, ticksAiguillesIndices);
    if (lent && périodeClignote(c.clignoteMatinSoir, 3))
        b.lent = PasPériode{c.clignoteMatinSoir, !basculer(phaseMatinSoir)};
    if (rapide && périodeClignote(c.clignoteRapide, 2))
        b.rapide = PasPériode{c.clignoteRapide, !basculer(phaseMatinSoir)};
    if (aiguilles) {
        if (c.clignoteM == 1)
            b.gLine1Montrée = basculer(phaseClignoteM);
        // The hour hint turns the other way: the two hints take turns.
        if (c.clignoteH == 1)
            b.PLine2Montrée = !basculer(phaseClignoteH);
    }
    return b;
}

void MoteurClignotement::compterTicksSautés(int sautés)
{
    compteCorrect = (compteCorrect + sautés) % ticksRéponsesCorrectes;
    compteMatinSoir = (compteMatinSoir + sautés) % ticksMatinSoir;
    compteRapide = (compteRapide + sautés) % ticksRapide;
    compteAiguilles = (compteAiguilles + sautés) % ticksAiguillesIndices;
}

bool unIndiceClignote(const Clignotants &c)
{
    return c.CorrectHVisible || c.CorrectMVisible || périodeClignote(c.clignoteMatinSoir, 3) ||
           périodeClignote(c.clignoteRapide, 2) || c.clignoteM == 1 || c.clignoteH == 1;
}
