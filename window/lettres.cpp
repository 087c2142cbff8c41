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

void MémoireRH::Heurequartdemie() { tirerCible(ensembleDeCible(Cible::quartsEtDemies)); }
void MémoireRH::HeuresNégatives() { tirerCible(ensembleDeCible(Cible::heuresNégatives)); }

// The quarter drawn: the hour written, the phrase, and the minute the hand must show in Mrenvoi.
void MémoireRH::écrireQuart()
{
    hhasard->setCaption(questionPosée.heureÉcrite());
    Mrenvoi.setCaption(questionPosée.minutes);
    if (const PhraseQuart *p = quartDeMinute(Mrenvoi.Caption())) {
        minhasard->setCaption(QString::fromUtf8(p->phrase));
        hhasard->setLeft(p->chiffres.heure);
        h->setLeft(p->chiffres.lettreH);
        minhasard->setLeft(p->chiffres.minutes);
    }
}

// hhasard holds the hour that follows the time meant: 15 and «moins  25» is 14 h 35.
void MémoireRH::écrireMoins()
{
    hhasard->setCaption(questionPosée.heureÉcrite());
    Mrenvoi.setCaption(questionPosée.minutes);
    minhasard->setCaption("moins " + avecPositionSigne(60 - questionPosée.minutes));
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
