// SPDX-License-Identifier: GPL-3.0-or-later
// Level 3: the child picks the time the clock shows among nine written answers, one right and eight wrong.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "core/ensembles.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace {

QColor faceBouton() { return QApplication::palette().color(QPalette::Button); }

// Past this many duplicates in a row the generator is taken as stuck (a good one gets there once in 10^14).
constexpr int redessinsMax = 100;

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

} // namespace

void MémoireRH::tirerRéponseDifférente(std::array<Cellule, 9> &cellules, std::size_t j, int première, int pas,
                                       int nombre)
{
    auto texte = [&](int k) { return QString::number(première + pas * k); };
    auto pris = [&](int k) {
        for (std::size_t autre = 0; autre < cellules.size(); ++autre)
            if (autre != j && cellules[autre].Caption() == texte(k))
                return true;
        return false;
    };
    auto tirer = [&] { return std::clamp(int(std::floor(nombre * Rnd())), 0, nombre - 1); };
    // A duplicate is drawn again from the running generator: reseeding it from a coarse clock
    // would replay the very same draw.
    int k = tirer();
    for (int essai = 0; pris(k) && essai < redessinsMax; ++essai)
        k = tirer();
    // Nine answers never use up the values, so a free one always follows.
    for (int pasFait = 0; pris(k) && pasFait < nombre; ++pasFait)
        k = (k + 1) % nombre;
    cellules[j].setCaption(texte(k));
}

void MémoireRH::rappelMémoireHM()
{
    const Ensemble *ensemble = ensembleCourant();
    if (!ensemble || ensemble->heuresRéponses.nombre == 0)
        return;
    const Plage &plage = ensemble->heuresRéponses;
    auto &heures = mémoires.MémoireRH;
    auto &minutes = mémoires.MémoireRM;

    effacer(heures);
    const auto r = std::size_t(std::clamp(int(std::floor(Rnd() * 9)), 0, 8));
    heures[r].setCaption(renvoiH.Caption());
    heures[r].BackColor = marqueJuste;
    for (std::size_t j = 0; j < heures.size(); ++j)
        if (j != r)
            tirerRéponseDifférente(heures, j, plage.première, 1, plage.nombre);

    // Wrong minutes stop at 50, so only the right answer can read 55.
    effacer(minutes);
    minutes[r].setCaption(renvoiM.Caption());
    minutes[r].BackColor = marqueJuste;
    for (std::size_t j = 0; j < minutes.size(); ++j)
        if (j != r)
            tirerRéponseDifférente(minutes, j, 0, 5, 11);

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
}

void MémoireRH::poserSurLaCase(std::size_t i, const char *fichier)
{
    // The labels lie above the pictures of the window: this one goes just under its picture.
    réponse[i]->stackUnder(Image2[i]);
    Image2[i]->show();
    Image2[i]->LoadPicture(dossierImages + fichier);
}

void MémoireRH::controleiamge2()
{
    for (std::size_t i = 0; i < réponse.size(); ++i) {
        const bool juste = mémoires.MémoireRH[i].BackColor == marqueJuste;
        const bool choisie = réponse[i]->BackColor() == caseChoisie;
        if (juste && choisie) {
            F[i]->LoadPicture(dossierImages + "J.wmf");
        } else if (juste) {
            poserSurLaCase(i, "rect.wmf");
            F[i]->LoadPicture(dossierImages + "fl.wmf");
            RelaiF.setCaption("1");
        } else if (choisie) {
            poserSurLaCase(i, "X.wmf");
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
    Frame4->hide();
    départ->setEnabled(true);
}
