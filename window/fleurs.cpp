// SPDX-License-Identifier: GPL-3.0-or-later
// The flower field and the score.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "core/periode.h"
#include "core/score.h"

#include <QApplication>
#include <QLocale>

// Fills as many flower slots as the number in affichageMMS, from slot 1. The count stops at 24,
// the last slot; zero or the -1 that training writes there draws nothing. Slots beyond the count
// keep their picture, since nothing is cleared here.
void MémoireRH::calculFleurs()
{
    const int n = int(affichageMMS.valeur());
    const QString chemin = cheminFleur("fleur.wmf", dossierProg);
    for (int i = 1; i <= n && i <= 24; ++i)
        fleur[i]->LoadPicture(chemin);
}

// Moves to the next slot before drawing, so the first answer lands in slot 1. The counter comes by
// reference: the caller decides whether nbJustes or nbFaux goes up.
void MémoireRH::noterRéponse(const QString &image, int &compteur)
{
    ++indexFleur;
    fleur[indexFleur]->LoadPicture(cheminFleur(image, dossierProg));
    // Past the 23rd answer every result is drawn into the last slot.
    if (indexFleur == 24)
        indexFleur = 23;
    // Counted even when the field is full, so the score stays exact after the flowers have stopped
    // advancing.
    ++compteur;
}

void MémoireRH::FleJuste()
{
    bruit3();
    noterRéponse("fleur.wmf", nbJustes);
}

void MémoireRH::fleFaux() { noterRéponse("fleurN.wmf", nbFaux); }

// Empties the pictures only: indexFleur, nbJustes and nbFaux keep their values.
void MémoireRH::viderFleurs()
{
    for (int i = 1; i <= 24; ++i)
        fleur[i]->LoadPicture("");
}

// Opens or closes the score, with the menu caption as the only record of which it is. Any caption
// but légendeScore means open, so the click closes it.
void MémoireRH::score_Click()
{
    if (score->Caption() != légendeScore) {
        OkScore();
        // No set under way: the flowers of the finished set go with the score.
        if (départ->isHidden())
            viderFleurs();
        return;
    }
    score->setCaption(légendeFermerScore);
    fermerAide();
    Frame4->hide();
    chenilleActive = 0;

    choix->setEnabled(false);
    cacherEntraînement();
    Command5->hide();

    bruit4();

    rendreVisibles({ScoreCaption, OK, Label10, Label11, réScore}, true);
    réScore->setCaption(texteScore(nbJustes, nbFaux, compteurDépart, QLocale()));

    Frame1->hide();
    cacherEntraînement();
    Picture1->show();
    OK->show();

    // The question button and both arrows are blocked while the score is open, so the set cannot
    // advance behind it; OkScore enables them again.
    for (QWidget *w : std::initializer_list<QWidget *>{départ, Command2, Command3})
        w->setEnabled(false);
    Hactive->setEnabled(false);
    UdeH->setEnabled(false);

    for (int i = 0; i < 9; ++i) {
        F[i]->LoadPicture("");
        Image2[i]->LoadPicture("");
        Image2[i]->hide();
    }
}

void MémoireRH::OkScore()
{
    bruit4();
    rendreVisibles({ScoreCaption, Label10, Label11, réScore}, false);
    choix->setEnabled(true);
    // The lists come back only at level 2 of a set that is not difficult, because the difficult
    // sets set the hands at every level.
    Frame1->setVisible(numéroNiveau() == 2 && !ensembleDifficile());
    départ->setEnabled(true);
    // Closed from the keyboard, the score's OK has the keys: they go on to what the child does next before
    // it hides, or Space would press the hidden button again.
    if (Picture1->isAncestorOf(QApplication::focusWidget())) {
        if (!départ->isHidden())
            départ->setFocus(Qt::OtherFocusReason);
        else if (!Command2->isHidden() && Text3->isEnabled())
            Text3->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    Picture1->hide();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    for (ÉlémentMenu *menu : {Hactive, UdeH, hetmin, heurestotales, optionLettres})
        menu->setEnabled(true);
    score->setCaption(légendeScore);
}

void MémoireRH::OK_Click() { score_Click(); }

// The child wants the score. The caption is first forced to légendeScore, so that score_Click
// opens it whatever came before. The flowers stay for now: départ is hidden here, and that is what
// makes the later closing empty the field.
void MémoireRH::oui_Click()
{
    for (ÉlémentMenu *menu : {score, UdeH, Hactive, montrer, choix})
        menu->setEnabled(true);
    décocherEnsembles();

    OK->show();
    score->setCaption(légendeScore);
    score_Click();

    rendreVisibles({Frame3, départ, Image3, Image4, Image5, Shape2}, false);
    Timer2.setEnabled(false);
    Command3->hide();
    Command2->hide();
    rendreVisibles(réponse, false);

    affichageMMS.setCaption("0");
    entraînementActif = 0;
    // Must come after score_Click, which writes the score from this count.
    compteurDépart = 0;
    cacherEntraînement();

    rmiseà0();
    Frame1->hide();
    Frame3->hide();
}

// Ends the set without showing the score, so the flowers go at once. An open score is closed
// first, since closing it enables menus and buttons that the lines below then settle.
void MémoireRH::Command1_Click()
{
    for (ÉlémentMenu *menu : {UdeH, Hactive, montrer, choix})
        menu->setEnabled(true);
    if (score->Caption() == légendeFermerScore)
        score_Click();
    score->setEnabled(false);
    décocherEnsembles();

    rendreVisibles({Shape2, départ, Image3, Image4, Image5}, false);
    Timer2.setEnabled(false);
    arrêterHorlogeSansFlèches();

    affichageMMS.setCaption("0");
    viderFleurs();
    entraînementActif = 0;
    compteurDépart = 0;
    cacherEntraînement();
    OK->hide();
    Picture1->hide();

    rmiseà0();
    Frame1->hide();
    Frame3->hide();
}

// Replaces the slash with the count of right answers and puts the count of wrong ones beside it.
void MémoireRH::Label10_Click()
{
    Label10->setCaption(nbJustes);
    Label11->setCaption(nbFaux);
}

// Draws one flower for each hour in Label2: 15 fills slots 1 to 15, 0 leaves the field empty. The
// period of the day is named only while entraînementActif is 1.
void MémoireRH::caculFleursEssai()
{
    viderFleurs();
    heureFleurs = int(Label2.valeur());
    const QString chemin = cheminFleur("fleur.wmf", dossierProg);
    for (int i = 1; i <= heureFleurs && i <= 24; ++i)
        fleur[i]->LoadPicture(chemin);
    if (entraînementActif == 1)
        nommerPériode(RèglePériode::journée, heureFleurs);
}
