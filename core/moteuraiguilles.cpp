// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/moteuraiguilles.h"

namespace {

// One step of the hour hand, in minute marks; taken and added in single precision like the hand itself.
constexpr float pasAiguilleH = 5.0f / 12.0f;
constexpr int minutesParJour = 1440;

// Ticks of the repeat timer: the first one steps, the next four are the pause before the repeat.
bool tickFaitUnPas(int compteAppui) { return compteAppui < 2 || compteAppui > 5; }

void écrire(Gestes &gestes, CaseAiguilles cellule, double valeur) { gestes.push_back(Écriture{cellule, valeur}); }

void ajouter(Gestes &gestes, const Gestes &suite) { gestes.insert(gestes.end(), suite.begin(), suite.end()); }

} // namespace

// Tests Label3 against each hour's span and writes the hour found to Label4, then to Label2. Below
// -1440 or from 1500 on no span fits, and the hour stays avant.Label4.
Gestes MoteurAiguilles::heure(const CasesAiguilles &avant)
{
    using enum CaseAiguilles;
    Gestes g;
    const double T = avant.Label3;
    double heureTrouvée = avant.Label4;
    auto trouver = [&](double h) {
        heureTrouvée = h;
        écrire(g, Label4, h);
    };
    for (int k = 0; k <= 24; ++k)
        if (60 * k <= T && T < 60 * (k + 1))
            trouver(k);
    if (T == minutesParJour) {
        trouver(24);
        trouver(0);
        écrire(g, Label3, 0);
        minutesTotales = 0;
    }
    // Minutes before 0 h count back from 24: -5 falls under k = 1 and gives 23, -65 under k = 2
    // and gives 22.
    for (int k = 1; k <= 24; ++k)
        if (-60 * k <= T && T < -60 * (k - 1))
            trouver(24 - k);
    if (T == -minutesParJour) {
        écrire(g, Label3, 0);
        trouver(0);
        minutesTotales = 0;
    }
    écrire(g, Label2, heureTrouvée);
    return g;
}

Gestes MoteurAiguilles::avaiguilles(const CasesAiguilles &avant)
{
    using enum CaseAiguilles;
    Gestes g;
    aiguilleM += 5;
    minutesTotales += 5;
    aiguilleH += pasAiguilleH;
    g.push_back(Dessin{aiguilleM, aiguilleH});
    écrire(g, Label3, minutesTotales);
    écrire(g, Label1, aiguilleM);
    double heureÉcrite = avant.Label2;
    if (aiguilleM == 60) {
        heureÉcrite += 1;
        écrire(g, Label2, heureÉcrite);
        écrire(g, Label1, 0);
        aiguilleM = 0;
    }
    if (heureÉcrite == 24) {
        écrire(g, Label2, 0);
        // After a day stepped from 0 this mark stands near 120, two turns; 0 is the same place and
        // drops the rounding built up.
        aiguilleH = 0;
    }
    // Passes the new total because the Label3 write is still only queued in g. The Label2 written
    // by heure comes last and settles the hour.
    ajouter(g, heure({.Label3 = double(minutesTotales), .Label4 = avant.Label4}));
    return g;
}

Gestes MoteurAiguilles::reaiguilles(const CasesAiguilles &avant)
{
    using enum CaseAiguilles;
    Gestes g;
    // From a full hour the step back starts at 60: 3:00 gives 55 minutes, the total goes from 180
    // to 175 and heure finds 2.
    if (avant.Label1 == 0) {
        écrire(g, Label1, 60);
        aiguilleM = 60;
    }
    aiguilleM -= 5;
    minutesTotales -= 5;
    aiguilleH -= pasAiguilleH;
    g.push_back(Dessin{aiguilleM, aiguilleH});
    écrire(g, Label3, minutesTotales);
    écrire(g, Label1, aiguilleM);
    ajouter(g, heure({.Label3 = double(minutesTotales), .Label4 = avant.Label4}));
    return g;
}

Gestes MoteurAiguilles::bougeraiguilles(double heureCible, double minutesCible, const CasesAiguilles &avant)
{
    using enum CaseAiguilles;
    Gestes g;
    aiguilleM = int(minutesCible);
    minutesTotales = int(60 * heureCible + minutesCible);
    écrire(g, Label1, aiguilleM);
    écrire(g, renvoiM, aiguilleM);
    écrire(g, Label2, heureCible);
    écrire(g, renvoiH, heureCible);
    // Five marks an hour plus the part of the hour gone: 3:30 gives 15 + 2.5 = 17.5. Earlier drift
    // is lost, since nothing is added to the old mark.
    aiguilleH = float((5 * heureCible * 12) / 12 + aiguilleM / 60.0 * 5);
    g.push_back(Dessin{aiguilleM, aiguilleH});
    écrire(g, Label3, minutesTotales);
    écrire(g, Label1, aiguilleM);
    ajouter(g, heure({.Label3 = double(minutesTotales), .Label4 = avant.Label4}));
    return g;
}

void MoteurAiguilles::remettreÀZéro()
{
    aiguilleH = 0;
    aiguilleM = 0;
    minutesTotales = 0;
}

void MoteurAiguilles::appuyer(Sens sens) { (sens == Sens::avance ? appuiAvance : appuiRecule) = 1; }

void MoteurAiguilles::relâcher(Sens sens)
{
    (sens == Sens::avance ? appuiAvance : appuiRecule) = 0;
    // Both buttons share this count, so releasing one makes the other, if still held, step at once
    // and pause again.
    compteAppui = 0;
}

void MoteurAiguilles::lâcher()
{
    appuiAvance = 0;
    appuiRecule = 0;
}

MoteurAiguilles::PasDuTick MoteurAiguilles::répéterAppui()
{
    PasDuTick pas;
    // With both buttons held one tick counts twice: from 0, forward gets 1 and steps, back gets 2
    // and waits.
    if (appuiAvance == 1)
        pas.avance = tickFaitUnPas(++compteAppui);
    if (appuiRecule == 1)
        pas.recule = tickFaitUnPas(++compteAppui);
    return pas;
}
