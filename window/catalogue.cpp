// SPDX-License-Identifier: GPL-3.0-or-later
// The eight exercise sets of the menu "Choix de l'exercice" and the choice of one of them.

#include "core/gus.h"
#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "results/releve.h"

namespace {

// What each set says when it is chosen; a line break is a line feed then a carriage return.
struct Introduction {
    ÉlémentMenu *MémoireRH::*ensemble;
    const char *texte;
};

const Introduction introductions[] = {
    {&MémoireRH::matinh, " Exercices concernant uniquement les heures du matin."},
    {&MémoireRH::soirh, "Exercices concernant uniquement les heures de l'après-midi."},
    {&MémoireRH::matinsoirh, "Exercices concernant les heures du matin et celles de l'après-midi."},
    {&MémoireRH::matinmin, "Exercices concernant uniquement les heures du matin\n\rainsi que les minutes."},
    {&MémoireRH::soirmin, "Exercices concernant uniquement les heures de l'après-midi\n\r ainsi que les minutes."},
    {&MémoireRH::matinsoirmin,
     "Exercices concernant les heures du matin et celles de l'après-midi \n\rainsi que les minutes."},
    {&MémoireRH::quartdemiepositive,
     "Exercices concernant les quarts d'heure  et les demi-heures\n\r du matin et de l'après-midi."},
    {&MémoireRH::hnégatives, "Exercices concernant les heures négatives."},
};

} // namespace

std::array<ÉlémentMenu *, 8> MémoireRH::ensembles() const
{
    return {matinh, soirh, matinsoirh, matinmin, soirmin, matinsoirmin, quartdemiepositive, hnégatives};
}

bool MémoireRH::ensembleHeuresEntières() const
{
    return matinh->Checked() || soirh->Checked() || matinsoirh->Checked();
}

bool MémoireRH::ensembleHeuresMinutes() const
{
    return matinmin->Checked() || soirmin->Checked() || matinsoirmin->Checked();
}

void MémoireRH::décocherEnsembles()
{
    for (ÉlémentMenu *ensemble : ensembles())
        ensemble->setChecked(false);
}

bool MémoireRH::ensembleSimple() const { return ensembleHeuresEntières() || ensembleHeuresMinutes(); }

bool MémoireRH::ensembleDifficile() const { return quartdemiepositive->Checked() || hnégatives->Checked(); }

void MémoireRH::cacherEntraînement()
{
    rendreVisibles(affichageChiffres(), false);
    rendreVisibles(affichageMots(), false);
}

// Stops the live clock and clears the board, without the arrows and answer boxes that the reset shows.
void MémoireRH::arrêterHorlogeSansFlèches()
{
    ArrêtHorloge();
    horlogeTexte->hide();
    Command3->hide();
    Command2->hide();
    rendreVisibles(réponse, false);
}

void MémoireRH::matinh_Click() { choisirEnsemble(matinh); }
void MémoireRH::soirh_Click() { choisirEnsemble(soirh); }
void MémoireRH::matinsoirh_Click() { choisirEnsemble(matinsoirh); }
void MémoireRH::matinmin_Click() { choisirEnsemble(matinmin); }
void MémoireRH::soirmin_Click() { choisirEnsemble(soirmin); }
void MémoireRH::matinsoirmin_Click() { choisirEnsemble(matinsoirmin); }
void MémoireRH::quartdemiepositive_Click() { choisirEnsemble(quartdemiepositive); }
void MémoireRH::hnégatives_Click() { choisirEnsemble(hnégatives); }

// Wipes whatever ran before (live clock, training, help, flowers, counters) and shows the Go button.
void MémoireRH::choisirEnsemble(ÉlémentMenu *choisi)
{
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

    for (ÉlémentMenu *ensemble : ensembles())
        ensemble->setChecked(ensemble == choisi);

    if (choisi == soirh || choisi == soirmin) {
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

    for (const Introduction &i : introductions)
        if (this->*i.ensemble == choisi)
            Label6->setCaption(QString::fromUtf8(i.texte));
    Label6->show();

    if (choisi == quartdemiepositive || choisi == hnégatives)
        for (Étiquette *cible : {hhasard, h, minhasard})
            cible->setTop(4550);
}
