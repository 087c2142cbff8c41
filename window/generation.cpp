// SPDX-License-Identifier: GPL-3.0-or-later
// The random target of each question and which target labels the child sees.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "core/ensembles.h"

#include <cmath>

namespace {

void afficher(MémoireRH &w, unsigned étiquettes, bool visible)
{
    const std::pair<ÉtiquetteCible, Étiquette *> cibles[] = {
        {eHhasard, w.hhasard}, {eH, w.h}, {eMinhasard, w.minhasard}, {eHtexte, w.Htexte}, {eMtexte, w.Mtexte}};
    for (auto [étiquette, cible] : cibles)
        if (étiquettes & étiquette)
            cible->setVisible(visible);
}

} // namespace

void MémoireRH::tirerCible(int premièreHeure, int nombreHeures, bool avecMinutes)
{
    hhasard->setCaption(std::floor(Rnd() * nombreHeures) + premièreHeure);
    if (avecMinutes)
        minhasard->setCaption(std::floor(Rnd() * 12) * 5);
    if (Op2->Value())
        enLettres();
}

void MémoireRH::heure0à12aiguilles() { tirerCible(0, 12, false); }
void MémoireRH::heure12à24aiguilles() { tirerCible(12, 12, false); }
void MémoireRH::Heure0à24aiguilles() { tirerCible(0, 24, false); }
void MémoireRH::HeuredMinute0à12aiguilles() { tirerCible(0, 12, true); }
void MémoireRH::HeureMinute12à24aiguilles() { tirerCible(12, 12, true); }
void MémoireRH::HeureMinute0à24aigulles() { tirerCible(0, 24, true); }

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

void MémoireRH::générerSimple(const Ensemble &ensemble)
{
    const AffichageCible &a = *ensemble.affichage;
    afficher(*this, a.toujoursCachés, false);
    // From level 2 on the child reads the clock: the target must stay hidden.
    if (cibleÀLire(compteurDépart)) {
        afficher(*this, a.cachésÀLaLecture, false);
    } else if (Op2->Value()) {
        if (a.miseEnMots == MiseEnMots::heureCentrée) {
            Htexte->setFontSize(14);
            CentrageDonnées();
            Htexte->setAlignement(Qt::AlignHCenter);
        } else if (a.miseEnMots == MiseEnMots::heureÀDroite) {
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
    tirerCible(ensemble.heures.première, ensemble.heures.nombre, ensemble.cible == Cible::heuresMinutes);
    départ->setCaption(légendeVérification);
}

void MémoireRH::générerDifficile(const Ensemble &ensemble)
{
    const bool quarts = ensemble.cible == Cible::quartsEtDemies;
    if (quarts)
        Heurequartdemie();
    else
        HeuresNégatives();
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
        if (quarts)
            CentrageDonnées();
    }
    départ->setCaption(légendeVérification);
}
