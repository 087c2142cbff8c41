// SPDX-License-Identifier: GPL-3.0-or-later
// The random target of each question and which target labels the child sees.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "core/ensembles.h"
#include "core/tirage.h"

#include <algorithm>

namespace {

// Shows or hides the labels whose bit is set in the mask. The others keep their state, so a caller
// needs one call for what to show and another for what to hide.
void afficher(MémoireRH &w, unsigned étiquettes, bool visible)
{
    const std::pair<ÉtiquetteCible, Étiquette *> cibles[] = {
        {eHhasard, w.hhasard}, {eH, w.h}, {eMinhasard, w.minhasard}, {eHtexte, w.Htexte}, {eMtexte, w.Mtexte}};
    for (auto [étiquette, cible] : cibles)
        if (étiquettes & étiquette)
            cible->setVisible(visible);
}

} // namespace

// The question is drawn in the lesson library from the set; its cells are written from the value.
void MémoireRH::tirerCible(const Ensemble &ensemble)
{
    // The whole question is kept, not just its captions: the results later read its hour, minutes,
    // level and proposed answers from questionPosée.
    questionPosée = tirerQuestion(ensemble, numéroNiveau(), *aléatoire);
    // Quarters and negative hours write their own cells and return; only the two plain kinds go on
    // to the captions below.
    switch (ensemble.cible) {
    case Cible::quartsEtDemies: écrireQuart(); return;
    case Cible::heuresNégatives: écrireMoins(); return;
    case Cible::heures:
    case Cible::heuresMinutes: break;
    }
    hhasard->setCaption(questionPosée.heure);
    // A whole hours set leaves the minutes caption as it was.
    if (ensemble.cible == Cible::heuresMinutes)
        minhasard->setCaption(questionPosée.minutes);
    if (Op2->Value())
        enLettres();
}

// The checked set that asks such questions, else the program's own.
const Ensemble &MémoireRH::ensembleDeCible(Cible cible) const
{
    for (const Ensemble &e : catalogue)
        if (e.cible == cible && élémentEnsemble(e)->Checked())
            return e;
    // With no such set checked, the first one of that kind in the catalogue serves. The result is
    // dereferenced unchecked, so the catalogue must hold at least one set of each kind asked for.
    return *std::ranges::find_if(catalogue, [cible](const Ensemble &e) { return e.cible == cible; });
}

// This and the five methods below draw from a set named by its key, whether or not it is checked.
// The key must be in the catalogue, as the pointer is used without a test.
void MémoireRH::heure0à12aiguilles() { tirerCible(*ensembleDeClé(catalogue, u"matinh")); }
void MémoireRH::heure12à24aiguilles() { tirerCible(*ensembleDeClé(catalogue, u"soirh")); }
void MémoireRH::Heure0à24aiguilles() { tirerCible(*ensembleDeClé(catalogue, u"matinsoirh")); }
void MémoireRH::HeuredMinute0à12aiguilles() { tirerCible(*ensembleDeClé(catalogue, u"matinmin")); }
void MémoireRH::HeureMinute12à24aiguilles() { tirerCible(*ensembleDeClé(catalogue, u"soirmin")); }
void MémoireRH::HeureMinute0à24aigulles() { tirerCible(*ensembleDeClé(catalogue, u"matinsoirmin")); }

// An unknown name or an unchecked set does nothing, so this can be called for a set that is not
// the current one.
void MémoireRH::générerSiCourant(const char *nom)
{
    const Ensemble *ensemble = ensembleDeClé(catalogue, QString::fromUtf8(nom));
    if (ensemble && élémentEnsemble(*ensemble)->Checked())
        générer(*ensemble);
}

void MémoireRH::générer(const Ensemble &ensemble)
{
    if (ensemble.plan.difficulté == Difficulté::simple)
        générerSimple(ensemble);
    else
        générerDifficile(ensemble);
}

// Settles which labels show before drawing the target. The hiding call follows the showing one, so
// a label named in both masks ends up hidden.
void MémoireRH::générerSimple(const Ensemble &ensemble)
{
    const AffichageCible &a = *ensemble.affichage;
    afficher(*this, a.toujoursCachés, false);
    // From level 2 on the child reads the clock: the target must stay hidden.
    if (cibleÀLire(ensemble.plan, compteurDépart)) {
        afficher(*this, a.cachésÀLaLecture, false);
    } else if (Op2->Value()) {
        if (a.miseEnMots == MiseEnMots::heureCentrée) {
            Htexte->setFontSize(14);
            CentrageDonnées();
            Htexte->setAlignement(Qt::AlignHCenter);
        } else if (a.miseEnMots == MiseEnMots::heureÀDroite) {
            // The hour is pushed right to end near the minutes: as first placed, Htexte ends at
            // 795 + 2445 = 3240 and Mtexte starts at 3405.
            Htexte->setAlignement(Qt::AlignRight);
            CentrageDonnées();
            Htexte->setFontSize(14);
            Mtexte->setFontSize(14);
        }
        afficher(*this, a.lettresMontrés, true);
        afficher(*this, a.lettresCachés, false);
    } else {
        afficher(*this, a.chiffresMontrés, true);
        afficher(*this, a.chiffresCachés, false);
    }
    tirerCible(ensemble);
    // The caption is the state that the next press reads. The press under way took its copy
    // earlier and still runs as "Go".
    départ->setCaption(légendeVérification);
}

// Unlike the simple sets, this asks nothing about the level: the child sets the hands at each one
// and needs the target. Digits and words exclude each other, so each branch hides what the other
// shows.
void MémoireRH::générerDifficile(const Ensemble &ensemble)
{
    const bool quarts = ensemble.cible == Cible::quartsEtDemies;
    tirerCible(ensemble);
    if (!Op2->Value()) {
        minhasard->show();
        hhasard->show();
        if (quarts)
            centrerQuartDemi();
        else
            centrerdemie();
        h->show();
        Htexte->hide();
        Mtexte->hide();
    } else {
        minhasard->hide();
        hhasard->hide();
        h->hide();
        Htexte->show();
        Mtexte->show();
        if (quarts) {
            Htexte->setFontSize(14);
            Mtexte->setFontSize(14);
            CentrageDonnées();
        }
        enLettres();
        // Centred a second time because enLettres has just changed the words, and these labels
        // take their size from their text.
        if (quarts)
            CentrageDonnées();
    }
    départ->setCaption(légendeVérification);
}
