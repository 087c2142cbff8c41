// SPDX-License-Identifier: GPL-3.0-or-later
// The level-1 target in French words, and the two draws whose minutes are a phrase.

#include "window/memoirerh.h"
#include "core/ensembles.h"
#include "elements/legende.h"
#include "core/lignesjuges.h"
#include "core/tables.h"

#include <cmath>

// The quarters test comes first: with both difficult sets checked, the quarters wording wins.
void MémoireRH::enLettres()
{
    écrireSiConnu(Htexte, phraseHeure(hhasard->valeur()));
    if (cibleCochée(Cible::quartsEtDemies))
        Mtexte->setCaption(minhasard->Caption());
    else if (cibleCochée(Cible::heuresNégatives))
        écrireSiConnu(Mtexte, phraseMoins(Mrenvoi.Caption()));
    else
        écrireSiConnu(Mtexte, minuteEnLettres(minhasard->valeur(), FormeMinute::Cible));
}

void MémoireRH::Heurequartdemie()
{
    hhasard->setCaption(std::floor(Rnd() * 24));
    minhasard->setCaption(std::floor(Rnd() * 4) * 15);
    // A full hour is no quarter: it counts as "et quart", which thus comes up half the time.
    if (minhasard->valeur() == 0 || minhasard->valeur() == 60)
        minhasard->setCaption("15");
    Mrenvoi.setCaption(minhasard->Caption());
    if (const PhraseQuart *p = quartDeMinute(Mrenvoi.Caption())) {
        minhasard->setCaption(QString::fromUtf8(p->phrase));
        hhasard->setLeft(p->chiffres.heure);
        h->setLeft(p->chiffres.lettreH);
        minhasard->setLeft(p->chiffres.minutes);
    }
    // For "moins le quart" the hour named is the one that follows the time meant.
    if (hhasard->valeur() == 24 || hhasard->valeur() == 0)
        hhasard->setCaption("1");
}

// hhasard holds the hour that follows the time meant: 15 and «moins  25» is 14 h 35.
void MémoireRH::HeuresNégatives()
{
    hhasard->setCaption(std::floor(Rnd() * 24));
    if (hhasard->valeur() == 24 || hhasard->valeur() == 0)
        hhasard->setCaption("23");
    Mrenvoi.setCaption(std::floor(Rnd() * 5) * 5 + 35);
    minhasard->setCaption("moins " + avecPositionSigne(60 - std::floor(Mrenvoi.valeur())));
    if (Op2->Value())
        enLettres();
}

void MémoireRH::négatExp()
{
    flèche->show();
    négatExplic->show();
    négatExplic->raise();
    négatExplic->setCaption("Retranche " + avecPositionSigne(60 - std::floor(Mrenvoi.valeur())) +
                            " min à l'heure complète, ici: " +
                            avecPositionSigne(hhasard->valeur()) + " h.");
}
