// SPDX-License-Identifier: GPL-3.0-or-later
// Placing the hands, the hour of the hands from the minutes since 0 h, and turning them five minutes at a
// time, by button, key or to a target.

#include "window/memoirerh.h"
#include "core/cadran.h"
#include "core/moteuraiguilles.h"
#include "core/tables.h"

// Moves the hands and keeps the labels in step with them: moteurAiguilles decides, the window
// carries out. Each move gives it the present values of Label1 to Label4, and faire applies the
// gestures it returns, either drawing the hands or writing a caption. The buttons only record a
// held direction and wake Timer4, with répéterAppui making the steps, while the arrow keys step
// directly. Every drawing ends in placerAiguille, which keeps a hand's first point and moves the
// second.
void MémoireRH::placerAiguille(Ligne *aiguille, double angle, double longueur)
{
    const Extrémité e = calculerExtrémité(aiguille->X1(), aiguille->Y1(), angle, longueur);
    aiguille->setExtrémités(aiguille->X1(), aiguille->Y1(), e.x, e.y);
}

void MémoireRH::placerAiguillesExercice()
{
    placerAiguillesExercice(Dessin{moteurAiguilles.aiguilleM, moteurAiguilles.aiguilleH});
}

void MémoireRH::placerAiguillesExercice(const Dessin &d)
{
    // Both hands are counted in sixtieths of a turn, the hour hand too: 15 gives π/2, a quarter
    // turn, for either.
    placerAiguille(Line1, 2 * π * d.aiguilleM / 60, longueurAiguilleMinutes);
    placerAiguille(Line2, 2 * π * d.aiguilleH / 60, longueurAiguilleHeures);
}

CasesAiguilles MémoireRH::casesAiguilles() const
{
    return {Label1.valeur(), Label2.valeur(), Label3.valeur(), Label4.valeur()};
}

void MémoireRH::faire(const Gestes &gestes)
{
    // Gestures are applied in order, so a later one for the same label wins.
    for (const Geste &g : gestes) {
        if (const auto *d = std::get_if<Dessin>(&g)) {
            placerAiguillesExercice(*d);
            continue;
        }
        const Écriture &é = std::get<Écriture>(g);
        switch (é.cellule) {
        case CaseAiguilles::Label1: Label1.setCaption(é.valeur); break;
        case CaseAiguilles::Label2: Label2.setCaption(é.valeur); break;
        case CaseAiguilles::Label3: Label3.setCaption(é.valeur); break;
        case CaseAiguilles::Label4: Label4.setCaption(é.valeur); break;
        case CaseAiguilles::renvoiH: renvoiH.setCaption(é.valeur); break;
        case CaseAiguilles::renvoiM: renvoiM.setCaption(é.valeur); break;
        }
    }
}

void MémoireRH::heure() { faire(moteurAiguilles.heure(casesAiguilles())); }
void MémoireRH::avaiguilles()
{
    faire(moteurAiguilles.avaiguilles(casesAiguilles()));
    faceHorloge->valeurChangée();
}

void MémoireRH::reaiguilles()
{
    faire(moteurAiguilles.reaiguilles(casesAiguilles()));
    faceHorloge->valeurChangée();
}

// The first tick of a hold comes a whole tick after the press, whatever the timer was doing: a click released
// sooner makes no step, even when the press wakes the timer after a tick fell due. A tick overdue before the
// press runs before the button counts as held.
void MémoireRH::Command2_MouseDown()
{
    Timer4.repartir();
    moteurAiguilles.appuyer(MoteurAiguilles::Sens::avance);
    Text3->setFocus();
}

void MémoireRH::Command3_MouseDown()
{
    Text3->setFocus();
    Timer4.repartir();
    moteurAiguilles.appuyer(MoteurAiguilles::Sens::recule);
}

void MémoireRH::Command2_MouseUp() { moteurAiguilles.relâcher(MoteurAiguilles::Sens::avance); }
void MémoireRH::Command3_MouseUp() { moteurAiguilles.relâcher(MoteurAiguilles::Sens::recule); }

void MémoireRH::répéterAppui()
{
    const MoteurAiguilles::PasDuTick pas = moteurAiguilles.répéterAppui();
    // The two directions are tested separately; if both are due, the second step starts from the
    // labels the first has just written.
    if (pas.avance)
        avaiguilles();
    if (pas.recule)
        reaiguilles();
}

bool MémoireRH::flèchesActives() const
{
    return !Command2->isHidden() && Command2->isEnabled() && Timer1.Enabled();
}

int MémoireRH::minutesLues() const { return int(Label2.valeur()) % 24 * 60 + int(Label1.valeur()); }

QString MémoireRH::heureLue() const
{
    if (!Op2->Value())
        return Label2.Caption() + " h " + Label1.Caption();
    // 24 is read as 0 before the words are looked up. Hour and minute each fall back to their
    // digits when no wording is found.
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
        moteurAiguilles.lâcher();
    }
    Text3->setText("");
}

void MémoireRH::bougeraiguilles()
{
    // The target comes from hhasard and minhasard, and the result goes through faire like the
    // other moves.
    faire(moteurAiguilles.bougeraiguilles(hhasard->valeur(), minhasard->valeur(), casesAiguilles()));
}
