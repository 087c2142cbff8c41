// SPDX-License-Identifier: GPL-3.0-or-later
// The random target of each question and which target labels the child sees.

#include "elements/etats.h"
#include "window/memoirerh.h"

#include <cmath>
#include <vector>

namespace {

// How the words option prepares the word labels before they are shown.
enum class MiseEnMots { heureCentrée, heureÀDroite, telleQuelle };

// One simple set: its draw, and the target labels it hides or shows for each display.
struct AffichageCible {
    void (MémoireRH::*tirage)();
    std::vector<QWidget *> toujoursCachés, cachésÀLaLecture, chiffresMontrés, chiffresCachés, lettresMontrés,
        lettresCachés;
    MiseEnMots miseEnMots;
};

void afficher(const std::vector<QWidget *> &éléments, bool visible)
{
    for (QWidget *w : éléments)
        w->setVisible(visible);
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

void MémoireRH::matinh_Checked() { générerSimple(matinh); }
void MémoireRH::soirh_Checked() { générerSimple(soirh); }
void MémoireRH::matinsoirh_Checked() { générerSimple(matinsoirh); }
void MémoireRH::matinmin_checked() { générerSimple(matinmin); }
void MémoireRH::soirmin_Checked() { générerSimple(soirmin); }
void MémoireRH::matinsoirmin_Checked() { générerSimple(matinsoirmin); }
void MémoireRH::quartdemiepositive_checked() { générerDifficile(quartdemiepositive); }
void MémoireRH::hnégatives_Checked() { générerDifficile(hnégatives); }

void MémoireRH::générerSimple(ÉlémentMenu *ensemble)
{
    if (!ensemble->Checked())
        return;
    const std::vector<QWidget *> heureSeule{hhasard, h, Htexte}, heureEtMinutes{hhasard, h, minhasard, Htexte, Mtexte};
    const std::pair<ÉlémentMenu *, AffichageCible> affichages[] = {
        {matinh, {&MémoireRH::heure0à12aiguilles, {minhasard, Mtexte}, heureSeule, {hhasard, h}, {}, {Htexte},
                  {hhasard, h}, MiseEnMots::heureCentrée}},
        {soirh, {&MémoireRH::heure12à24aiguilles, {minhasard, Mtexte}, heureSeule, {hhasard, h}, {Htexte}, {Htexte},
                 {hhasard, h}, MiseEnMots::heureCentrée}},
        {matinsoirh, {&MémoireRH::Heure0à24aiguilles, {minhasard}, heureSeule, {hhasard, h}, {Htexte}, {Htexte},
                      {hhasard, h}, MiseEnMots::heureCentrée}},
        {matinmin, {&MémoireRH::HeuredMinute0à12aiguilles, {}, heureEtMinutes, {hhasard, h, minhasard},
                    {Htexte, Mtexte}, {Htexte, Mtexte}, {hhasard, minhasard}, MiseEnMots::heureÀDroite}},
        {soirmin, {&MémoireRH::HeureMinute12à24aiguilles, {}, heureEtMinutes, {hhasard, h, minhasard},
                   {Htexte, Mtexte}, {Htexte, Mtexte}, {hhasard, minhasard, h}, MiseEnMots::telleQuelle}},
        {matinsoirmin, {&MémoireRH::HeureMinute0à24aigulles, {}, heureEtMinutes, {hhasard, h, minhasard},
                        {Htexte, Mtexte}, {Htexte, Mtexte}, {hhasard, minhasard, h}, MiseEnMots::telleQuelle}},
    };
    for (const auto &[item, a] : affichages) {
        if (item != ensemble)
            continue;
        afficher(a.toujoursCachés, false);
        // From level 2 on the child reads the clock: the target must stay hidden.
        if (compteurDépart > 25) {
            afficher(a.cachésÀLaLecture, false);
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
            afficher(a.lettresMontrés, true);
            afficher(a.lettresCachés, false);
        } else {
            afficher(a.chiffresMontrés, true);
            afficher(a.chiffresCachés, false);
        }
        (this->*a.tirage)();
    }
    départ->setCaption(légendeVérification);
}

void MémoireRH::générerDifficile(ÉlémentMenu *ensemble)
{
    if (!ensemble->Checked())
        return;
    const bool quarts = ensemble == quartdemiepositive;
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
