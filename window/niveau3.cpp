// SPDX-License-Identifier: GPL-3.0-or-later
// Level 3: the child picks the time the clock shows among nine written answers, one right and eight wrong.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/accessibilite.h"
#include "core/ensembles.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace {

QColor faceBouton() { return QApplication::palette().color(QPalette::Button); }

void effacer(std::array<Cellule, 9> &cellules)
{
    for (Cellule &c : cellules) {
        c.setCaption(QString());
        c.BackColor = faceBouton();
    }
}

void donnerAspect(Étiquette *boîte, QColor fond, int bordure, QColor encre)
{
    boîte->setBackColor(fond);
    boîte->setBorderStyle(bordure);
    boîte->setForeColor(encre);
}

// What the marks say to a screen reader.
const char marqueJusteChoisie[] = "juste", marqueBonneRéponse[] = "la bonne réponse", marqueFauxChoisie[] = "faux";

} // namespace

void MémoireRH::rappelMémoireHM()
{
    const Ensemble *ensemble = ensembleCourant();
    if (!ensemble || ensemble->heuresRéponses.nombre == 0)
        return;
    auto &heures = mémoires.MémoireRH;
    auto &minutes = mémoires.MémoireRM;
    // The right answer is the target the hands were put on.
    questionPosée.heure = int(renvoiH.valeur());
    questionPosée.minutes = int(renvoiM.valeur());
    tirerRéponses(*ensemble, questionPosée, *aléatoire);

    effacer(heures);
    effacer(minutes);
    for (std::size_t j = 0; j < heures.size(); ++j) {
        heures[j].setCaption(questionPosée.réponses[j].heure);
        minutes[j].setCaption(questionPosée.réponses[j].minutes);
    }
    const auto r = std::size_t(questionPosée.bonneRéponse);
    heures[r].BackColor = marqueJuste;
    minutes[r].BackColor = marqueJuste;

    for (Étiquette *boîte : réponse) {
        boîte->setForeColor(encreCaseLibre);
        // A child with a keyboard reaches the answers with Tab and chooses with Space or Enter.
        boîte->setFocusPolicy(Qt::TabFocus);
        boîte->show();
    }
}

void MémoireRH::réponse_Click(int Index)
{
    if (Index < 0 || Index >= int(réponse.size()))
        return;
    Étiquette *boîte = réponse[std::size_t(Index)];
    if (boîte->BackColor() == caseChoisie)
        donnerAspect(boîte, caseLibre, 0, encreCaseLibre);
    else if (boîte->BackColor() == caseLibre)
        donnerAspect(boîte, caseChoisie, 1, encreCaseChoisie);
    else
        return;
    signalerCochée(boîte);
}

void MémoireRH::poserSurLaCase(std::size_t i, const char *fichier, const char *nom)
{
    // The labels lie above the pictures of the window: this one goes just under its picture.
    réponse[i]->stackUnder(Image2[i]);
    Image2[i]->show();
    Image2[i]->LoadPicture(dossierImages + fichier);
    Image2[i]->setAccessibleName(QString::fromUtf8(nom));
}

void MémoireRH::marquerÀCôté(std::size_t i, const char *fichier, const char *nom)
{
    F[i]->LoadPicture(dossierImages + fichier);
    F[i]->setAccessibleName(QString::fromUtf8(nom));
}

void MémoireRH::controleiamge2()
{
    for (std::size_t i = 0; i < réponse.size(); ++i) {
        const bool juste = mémoires.MémoireRH[i].BackColor == marqueJuste;
        const bool choisie = réponse[i]->BackColor() == caseChoisie;
        if (juste && choisie) {
            marquerÀCôté(i, "J.wmf", marqueJusteChoisie);
        } else if (juste) {
            poserSurLaCase(i, "rect.wmf", marqueBonneRéponse);
            marquerÀCôté(i, "fl.wmf", marqueBonneRéponse);
            RelaiF.setCaption("1");
        } else if (choisie) {
            poserSurLaCase(i, "X.wmf", marqueFauxChoisie);
            RelaiF.setCaption("1");
        }
    }
    const bool juste = RelaiF.Caption() != "1";
    noterChoix(juste);
    if (juste) {
        FleJuste();
    } else {
        fleFaux();
        bruit22();
    }
}

void MémoireRH::Command4_Click()
{
    // From the keyboard, back to the question button that was refused.
    const bool auClavier = Command4->hasFocus();
    Frame4->hide();
    départ->setEnabled(true);
    if (auClavier)
        départ->setFocus();
}
