// SPDX-License-Identifier: GPL-3.0-or-later
// Placing the hands, the hour of the hands from the minutes since 0 h, and turning them five minutes at a
// time, by button, key or to a target.

#include "window/memoirerh.h"
#include "core/cadran.h"
#include "core/tables.h"

namespace {

// One step of the hour hand, in minute marks; taken and added in single precision like the hand itself.
constexpr float pasAiguilleH = 5.0f / 12.0f;

// Ticks of the repeat timer: the first one steps, the next four are the pause before the repeat.
bool tickFaitUnPas(int compteAppui) { return compteAppui < 2 || compteAppui > 5; }

} // namespace

void MémoireRH::placerAiguille(Ligne *aiguille, double angle, double longueur)
{
    const Extrémité e = calculerExtrémité(aiguille->X1(), aiguille->Y1(), angle, longueur);
    aiguille->setExtrémités(aiguille->X1(), aiguille->Y1(), e.x, e.y);
}

void MémoireRH::placerAiguillesExercice()
{
    placerAiguille(Line1, 2 * π * aiguilleM / 60, longueurAiguilleMinutes);
    placerAiguille(Line2, 2 * π * aiguilleH / 60, longueurAiguilleHeures);
}

void MémoireRH::heure()
{
    const double T = Label3.valeur();
    for (int k = 0; k <= 24; ++k)
        if (60 * k <= T && T < 60 * (k + 1))
            Label4.setCaption(k);
    if (T == 1440) {
        Label4.setCaption(24);
        Label4.setCaption(0);
        Label3.setCaption("0");
        minutesTotales = 0;
    }
    for (int k = 1; k <= 24; ++k)
        if (-60 * k <= T && T < -60 * (k - 1))
            Label4.setCaption(24 - k);
    if (T == -1440) {
        Label3.setCaption("0");
        Label4.setCaption("0");
        minutesTotales = 0;
    }
    Label2.setCaption(Label4.Caption());
}

void MémoireRH::avaiguilles()
{
    aiguilleM += 5;
    minutesTotales += 5;
    aiguilleH += pasAiguilleH;
    placerAiguillesExercice();
    Label3.setCaption(minutesTotales);
    Label1.setCaption(aiguilleM);
    if (Label1.valeur() == 60) {
        Label2.setCaption(Label2.valeur() + 1);
        Label1.setCaption("0");
        aiguilleM = 0;
    }
    if (Label2.valeur() == 24) {
        Label2.setCaption("0");
        aiguilleH = 0;
    }
    heure();
}

void MémoireRH::reaiguilles()
{
    if (Label1.valeur() == 0) {
        Label1.setCaption("60");
        aiguilleM = 60;
    }
    aiguilleM -= 5;
    minutesTotales -= 5;
    aiguilleH -= pasAiguilleH;
    placerAiguillesExercice();
    Label3.setCaption(minutesTotales);
    Label1.setCaption(aiguilleM);
    heure();
}

void MémoireRH::Command2_MouseDown()
{
    appuiAvance = 1;
    Timer4.réveiller();
    Text3->setFocus();
}

void MémoireRH::Command3_MouseDown()
{
    Text3->setFocus();
    appuiRecule = 1;
    Timer4.réveiller();
}

void MémoireRH::Command2_MouseUp()
{
    appuiAvance = 0;
    compteAppui = 0;
}

void MémoireRH::Command3_MouseUp()
{
    appuiRecule = 0;
    compteAppui = 0;
}

void MémoireRH::répéterAppui()
{
    if (appuiAvance == 1 && tickFaitUnPas(++compteAppui))
        avaiguilles();
    if (appuiRecule == 1 && tickFaitUnPas(++compteAppui))
        reaiguilles();
}

bool MémoireRH::flèchesActives() const
{
    return !Command2->isHidden() && Command2->isEnabled() && Timer1.Enabled();
}

QString MémoireRH::heureLue() const
{
    if (!Op2->Value())
        return Label2.Caption() + " h " + Label1.Caption();
    const double heure = Label2.valeur();
    return phraseHeure(heure == 24 ? 0 : heure).value_or(Label2.Caption()) + " " +
           minuteEnLettres(Label1.valeur(), FormeMinute::Entraînement).value_or(Label1.Caption());
}

void MémoireRH::Text3_KeyDown(int KeyCode)
{
    if (flèchesActives() && (KeyCode == Qt::Key_Left || KeyCode == Qt::Key_Right)) {
        if (KeyCode == Qt::Key_Left)
            reaiguilles();
        else
            avaiguilles();
        appuiAvance = 0;
        appuiRecule = 0;
    }
    Text3->setText("");
}

void MémoireRH::bougeraiguilles()
{
    aiguilleM = int(minhasard->valeur());
    minutesTotales = int(60 * hhasard->valeur() + minhasard->valeur());
    Label1.setCaption(aiguilleM);
    renvoiM.setCaption(Label1.Caption());
    Label2.setCaption(hhasard->Caption());
    renvoiH.setCaption(hhasard->Caption());
    aiguilleH = float((5 * hhasard->valeur() * 12) / 12 + renvoiM.valeur() / 60 * 5);
    placerAiguillesExercice();
    Label3.setCaption(minutesTotales);
    Label1.setCaption(aiguilleM);
    heure();
}
