// SPDX-License-Identifier: GPL-3.0-or-later
// Gus on the day strip, the hour change of the hands, and the caterpillar.

#include "window/memoirerh.h"
#include "core/ensembles.h"
#include "core/gus.h"
#include "core/periode.h"

// Moves Gus along the day strip, names the part of the day and makes the caterpillar crawl. A new
// caption in Label2 enters through Label2_Change, which picks a placement from the rule of the
// checked sets and, for the morning and afternoon rules, then names the period. Timer4 drives the
// caterpillar separately and also repeats a held press. A caption without an hour, or an hour for
// which placeGus has no place, leaves Gus where he stands.
void MémoireRH::placerGus(const Cellule &source, RègleGus règle)
{
    const std::optional<int> n = heureÉcrite(source.Caption());
    if (!n)
        return;
    // An hour written 0 is noon under the afternoon rule. Label2_Change calls nommerPériode
    // afterwards, so a name found there for hour 0 replaces "Midi".
    if (règle == RègleGus::aprèsMidi && *n == 0) {
        MMS->setCaption("Midi");
        gus->setLeft(gaucheAprèsMidi);
        return;
    }
    if (const std::optional<double> place = placeGus(règle, *n))
        gus->setLeft(*place);
}

void MémoireRH::placerGusJournée(int heureDuJour)
{
    if (const std::optional<double> place = placeGus(RègleGus::journée, heureDuJour))
        gus->setLeft(*place);
}

void MémoireRH::gusDéplacementMatin() { placerGus(Label2, RègleGus::matin); }
void MémoireRH::gusDéplacementmidi() { placerGus(Label2, RègleGus::aprèsMidi); }
void MémoireRH::gusDéplacementMatin2niveau() { placerGus(renvoiH, RègleGus::matin); }
void MémoireRH::gusDéplacementMidi2niveau() { placerGus(renvoiH, RègleGus::aprèsMidi); }
void MémoireRH::gusDéplacementMetSniveau2() { placerGus(renvoiH, RègleGus::journée); }

void MémoireRH::nommerPériode(RèglePériode règle, double heure)
{
    const QString nom = nomPériode(règle, int(heure));
    if (!nom.isEmpty())
        MMS->setCaption(nom);
}

void MémoireRH::Label2_Change()
{
    if (Op1->Value())
        Label7->setCaption(Label2.Caption());
    entrainementLettres();
    const auto gusSelon = [this](RègleGus règle) {
        return unEnsembleCoché([règle](const Ensemble &e) { return e.journée->gus == règle; });
    };
    if (gusSelon(RègleGus::matin)) {
        gusDéplacementMatin();
        nommerPériode(RèglePériode::matinéeAiguilles, Label2.valeur());
    } else if (gusSelon(RègleGus::aprèsMidi)) {
        gusDéplacementmidi();
        nommerPériode(RèglePériode::aprèsMidiAiguilles, Label2.valeur());
    } else if (modeEntraînement == 1 || gusSelon(RègleGus::journée)) {
        // The place is linear here, without placeGus: hour 3 lands three twipsParHeure to the
        // right of gaucheJournée.
        gus->setLeft(gaucheJournée + twipsParHeure * Label2.valeur());
    }
    if (entraînementActif == 1)
        caculFleursEssai();
}

void MémoireRH::Timer4_Timer()
{
    ++compteChenille;
    // The count goes 1, 2, then back to 0, so the caterpillar steps on every second tick.
    if (compteChenille >= 2) {
        compteChenille = 0;
        if (chenilleActive == 1)
            bougeChenille();
    }
    répéterAppui();
    // With no arrow held, a tick that does not move the caterpillar only counts. Whatever makes the ticks
    // act again (the caterpillar set crawling, an arrow pressed) wakes the timer first.
    if (!moteurAiguilles.tenu()) {
        // A crawling caterpillar sleeps only just after the count returns to 0; at count 1 the
        // very next tick must move it.
        if (chenilleActive == 0)
            Timer4.dormir();
        else if (compteChenille == 0)
            Timer4.dormir(2);
    }
}

void MémoireRH::bougeChenille() { chenille->setLeft(pasChenille(chenille->Left())); }
