// SPDX-License-Identifier: GPL-3.0-or-later
// Training: the hands turn freely and their time is written under the dial, in digits or in words.

#include "window/memoirerh.h"
#include "elements/visibilite.h"

namespace {

// A click on a display hides it, so that the child reads the dial unaided.
template <std::size_t N>
void cacherAprèsClic(MémoireRH &w, const std::array<QWidget *, N> &affichage)
{
    w.bruit29();
    rendreVisibles(affichage, false);
}

} // namespace

std::array<QWidget *, 4> MémoireRH::affichageChiffres() const { return {frame2, Label7, Label8, Label9}; }

std::array<QWidget *, 3> MémoireRH::affichageMots() const { return {renvoientrainement, Htexte2, Mtexte2}; }

void MémoireRH::afficherHeureEntraînement(bool enLettres)
{
    // The hour digits follow the hands only while digits are chosen: bring them up to date.
    if (enLettres)
        entrainementLettres();
    else
        Label7->setCaption(Label2.Caption());
    rendreVisibles(affichageChiffres(), !enLettres);
    rendreVisibles(affichageMots(), enLettres);
}

void MémoireRH::UdeH_Click()
{
    Frame4->hide();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    score->setEnabled(false);
    fermerAide();
    Timer1.setEnabled(true);
    bruit4();
    indexFleur = 0;
    Command5->setParDéfaut(true);
    Text3->setEnabled(true);
    Text3->setText("0");
    Text3->setFocus();
    chenilleActive = 1;
    Timer4.réveiller();
    TimerF.setEnabled(false);
    décocherEnsembles();
    Command5->show();

    afficherHeureEntraînement(Op2->Value());

    Picture1->show();
    OK->hide();
    Command3->show();
    Command2->show();
    Timer2.setEnabled(false);
    // Back to 0 h 00: the changes of the minute and hour cells rewrite both displays.
    rmiseà0();
    LineS->hide();
    rendreVisibles({départ, Image3, Image4, Image5, Shape2, horlogeTexte}, false);
    modeEntraînement = 1;
    affichageMMS.setCaption("-1");
    viderFleurs();
    caculFleursEssai();
    entraînementActif = 1;
}

void MémoireRH::Label1_Change()
{
    Label9->setCaption(Label1.Caption());
    entrainementLettres();
}

void MémoireRH::Htexte2_Click() { cacherAprèsClic(*this, affichageMots()); }
void MémoireRH::Mtexte2_Click() { cacherAprèsClic(*this, affichageMots()); }
void MémoireRH::renvoientrainement_Click() { cacherAprèsClic(*this, affichageMots()); }
void MémoireRH::Frame2_Click() { cacherAprèsClic(*this, affichageChiffres()); }
void MémoireRH::Label7_Click() { cacherAprèsClic(*this, affichageChiffres()); }
void MémoireRH::Label8_Click() { cacherAprèsClic(*this, affichageChiffres()); }
void MémoireRH::Label9_Click() { cacherAprèsClic(*this, affichageChiffres()); }
