// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise sets of the menu "Choix de l'exercice", the current one, and the choice of one of them.

#include "core/gus.h"
#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "results/releve.h"
#include "core/ensembles.h"
#include "core/copieclasse.h"

// The design's names of the sets' items; a set added to the catalogue without one is reached by its row.
void MémoireRH::nommerÉlémentsEnsembles()
{
    // Needs the catalogue and the menu items already built, since the search goes through both. A
    // key absent from the catalogue leaves its pointer null.
    matinh = élémentNommé("matinh");
    soirh = élémentNommé("soirh");
    matinsoirh = élémentNommé("matinsoirh");
    matinmin = élémentNommé("matinmin");
    soirmin = élémentNommé("soirmin");
    matinsoirmin = élémentNommé("matinsoirmin");
    quartdemiepositive = élémentNommé("quartdemiepositive");
    hnégatives = élémentNommé("hnégatives");
}

// Builds the list in a fixed order: the sets supplied by services, then the class's sets, then the
// review set. Menu items are found by their row in this list, so its order must not change once
// the items exist.
void MémoireRH::réunirEnsembles(const Services &services)
{
    ensemblesLus.assign(services.ensembles.begin(), services.ensembles.end());
    dossiersExercices = services.dossiersExercices;
    copieExercices = services.copieExercices;
    if (!services.dossiersExercices.isEmpty() || !services.copieExercices.isEmpty())
        for (Ensemble &e : ensemblesClasseConnus(services.dossiersExercices, services.copieExercices).ensembles)
            ensemblesLus.push_back(std::move(e));
    // Offered first of the class's sets, only once the child has times to review.
    indiceRévision = ensemblesLus.size();
    ensemblesLus.push_back(Révision().ensemble(0));
    catalogue = ensemblesLus;
}

// Shows the current pupil only the class sets meant for him; the other sets of the catalogue are
// left alone. Without a class submenu there is nothing to do.
void MémoireRH::montrerEnsemblesDeLÉlève()
{
    if (!ensemblesClasse)
        return;
    bool unPourLui = false;
    for (const Ensemble &ensemble : catalogue)
        if (ensemble.deClasse()) {
            // The review set depends on whether a review can be offered to this pupil, not on the
            // list of pupils that pourÉlève consults.
            const bool pourLui = ensemble.clé == cléRévisions ? révisionOffertePourLÉlève() : ensemble.pourÉlève(élève);
            élémentEnsemble(ensemble)->qaction()->setVisible(pourLui);
            unPourLui = unPourLui || pourLui;
        }
    // The submenu itself disappears when no entry in it is for this pupil, rather than opening
    // empty.
    ensemblesClasse->qaction()->setVisible(unPourLui);
}

ÉlémentMenu *MémoireRH::élémentNommé(const char *nom) const
{
    const Ensemble *ensemble = ensembleDeClé(catalogue, QString::fromUtf8(nom));
    return ensemble ? élémentEnsemble(*ensemble) : nullptr;
}

// The row is the distance from the start of the catalogue: its third set gives 2, hence
// élémentsEnsembles[2]. The argument must therefore be a reference into catalogue itself; a copy,
// or an element of ensemblesLus, would give a meaningless index.
ÉlémentMenu *MémoireRH::élémentEnsemble(const Ensemble &ensemble) const
{
    return élémentsEnsembles[std::size_t(&ensemble - catalogue.data())];
}

// The check mark in the menu is the only record consulted for the current set. The result is null
// when no item is checked, as after décocherEnsembles, and it points into catalogue, so it is
// valid only while that list is unchanged.
const Ensemble *MémoireRH::ensembleCourant() const
{
    for (const Ensemble &ensemble : catalogue)
        if (élémentEnsemble(ensemble)->Checked())
            return &ensemble;
    return nullptr;
}

// Base of the questions about the current set below. With nothing checked, each of them answers
// false.
bool MémoireRH::unEnsembleCoché(const std::function<bool(const Ensemble &)> &si) const
{
    for (const Ensemble &ensemble : catalogue)
        if (élémentEnsemble(ensemble)->Checked() && si(ensemble))
            return true;
    return false;
}

bool MémoireRH::cibleCochée(Cible cible) const
{
    return unEnsembleCoché([cible](const Ensemble &e) { return e.cible == cible; });
}

bool MémoireRH::ensembleHeuresEntières() const { return cibleCochée(Cible::heures); }

bool MémoireRH::ensembleHeuresMinutes() const { return cibleCochée(Cible::heuresMinutes); }

void MémoireRH::décocherEnsembles()
{
    for (ÉlémentMenu *ensemble : ensembles())
        ensemble->setChecked(false);
}

// Not the opposite of ensembleDifficile: both are false when no set is checked.
bool MémoireRH::ensembleSimple() const
{
    return unEnsembleCoché([](const Ensemble &e) { return e.plan.difficulté == Difficulté::simple; });
}

bool MémoireRH::ensembleDifficile() const
{
    return unEnsembleCoché([](const Ensemble &e) { return e.plan.difficulté == Difficulté::difficile; });
}

void MémoireRH::cacherEntraînement()
{
    rendreVisibles(affichageChiffres(), false);
    rendreVisibles(affichageMots(), false);
}

// Stops the live clock and clears the board, without the arrows and answer boxes that the reset shows.
void MémoireRH::arrêterHorlogeSansFlèches()
{
    // Comes first so that the hiding below has the last word over whatever this call displays.
    ArrêtHorloge();
    horlogeTexte->hide();
    Command3->hide();
    Command2->hide();
    rendreVisibles(réponse, false);
}

// These handlers dereference the search result directly, so their eight keys must stay in the
// catalogue, spelled exactly as here.
void MémoireRH::matinh_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"matinh")); }
void MémoireRH::soirh_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"soirh")); }
void MémoireRH::matinsoirh_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"matinsoirh")); }
void MémoireRH::matinmin_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"matinmin")); }
void MémoireRH::soirmin_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"soirmin")); }
void MémoireRH::matinsoirmin_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"matinsoirmin")); }
void MémoireRH::quartdemiepositive_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"quartdemiepositive")); }
void MémoireRH::hnégatives_Click() { choisirEnsemble(*ensembleDeClé(catalogue, u"hnégatives")); }

// Wipes whatever ran before (live clock, training, help, flowers, counters) and shows the Go button.
void MémoireRH::choisirEnsemble(const Ensemble &choisi)
{
    // Runs before the counters return to zero and the check mark moves, while the abandoned set's
    // state is still in place.
    cloreEnsembleRésultats(FinEnsemble::abandonné);
    Frame4->hide();
    départ->setEnabled(true);

    fermerAide();

    Text3->setEnabled(true);
    Text3->setFocus();
    Timer1.setEnabled(true);

    indexFleur = 0;
    chenilleActive = 0;
    nbJustes = 0;
    nbFaux = 0;
    chenille->setLeft(débutChenille);
    TimerF.setEnabled(false);
    Command5->hide();

    cacherEntraînement();

    bruit1();

    // Leaves exactly one item checked, the chosen one. From here on ensembleCourant and the
    // questions built on unEnsembleCoché answer for the new set.
    for (ÉlémentMenu *ensemble : ensembles())
        ensemble->setChecked(ensemble == élémentEnsemble(choisi));

    // For an afternoon set, Gus starts from gaucheAprèsMidi and the caption reads "Midi"; for the
    // others he starts from gaucheJournée, the 0 h end of his time line, under "Minuit".
    if (choisi.journée->gus == RègleGus::aprèsMidi) {
        gus->setLeft(gaucheAprèsMidi);
        MMS->setCaption("Midi");
        gusDéplacementmidi();
    } else {
        gus->setLeft(gaucheJournée);
        MMS->setCaption("Minuit");
    }

    rendreVisibles({départ, Shape2, Image3, Image4, Image5}, true);

    arrêterHorlogeSansFlèches();

    affichageMMS.setCaption("-1");
    viderFleurs();
    entraînementActif = 0;
    compteurDépart = 0;

    score->setEnabled(true);
    Picture1->hide();
    OK->hide();

    rmiseà0();

    Frame1->hide();

    // While it is shown, this label also opens the question told to the screen reader:
    // texteQuestion reads it first.
    Label6->setCaption(choisi.introduction);
    Label6->show();

    if (choisi.plan.difficulté == Difficulté::difficile)
        for (Étiquette *cible : {hhasard, h, minhasard})
            cible->setTop(4550);
}

// The judges of the design, one per set: each acts only when its set is current.
void MémoireRH::testsHmatin() { jugerSiCourant("matinh"); }
void MémoireRH::testsHaprèsmidi() { jugerSiCourant("soirh"); }
void MémoireRH::testsHmatinHaprèsmidi() { jugerSiCourant("matinsoirh"); }
void MémoireRH::testsHmatinetMinutes() { jugerSiCourant("matinmin"); }
void MémoireRH::testsHsoirMinutes() { jugerSiCourant("soirmin"); }
void MémoireRH::testsHmatinsoirMinutes() { jugerSiCourant("matinsoirmin"); }
void MémoireRH::testsquartdemie() { jugerSiCourant("quartdemiepositive"); }

// Ran last at every "Vérification": it makes every judge's message visible.
void MémoireRH::testsHeuresNégatives()
{
    // Outside the test on the current set, so the message appears whichever set is being judged.
    // It must be shown for the screen reader too, as texteVerdict skips a hidden label.
    infoT->show();
    jugerSiCourant("hnégatives");
}

// The generators of the design, one per set: each draws only when its set is current.
void MémoireRH::matinh_Checked() { générerSiCourant("matinh"); }
// A set's generator, judge and click handler are tied only by the key they share: "soirh" here, in
// testsHaprèsmidi and in soirh_Click. Renaming a key means changing it in all three, in
// nommerÉlémentsEnsembles and in the catalogue.
void MémoireRH::soirh_Checked() { générerSiCourant("soirh"); }
void MémoireRH::matinsoirh_Checked() { générerSiCourant("matinsoirh"); }
void MémoireRH::matinmin_checked() { générerSiCourant("matinmin"); }
void MémoireRH::soirmin_Checked() { générerSiCourant("soirmin"); }
void MémoireRH::matinsoirmin_Checked() { générerSiCourant("matinsoirmin"); }
void MémoireRH::quartdemiepositive_checked() { générerSiCourant("quartdemiepositive"); }
void MémoireRH::hnégatives_Checked() { générerSiCourant("hnégatives"); }
