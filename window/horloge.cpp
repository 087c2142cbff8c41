// SPDX-License-Identifier: GPL-3.0-or-later
// The live clock, the naming of the period of the day, and the blinking of the exercise timer.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "core/cadran.h"
#include "core/ensembles.h"
#include "core/gus.h"
#include "core/moteurclignotement.h"
#include "core/periode.h"

namespace {

// Drives the window from two timers. Timer2 runs the live clock: it copies the computer's time to
// the text, the hands, the flower count, the period name and Gus. Timer1 names the period during a
// set, takes a snapshot with clignotants, asks moteurClignotement what changes on this beat and
// applies the answer, then sleeps if nothing blinks. Hactive_Click passes control from Timer1 to
// Timer2.
const QColor blanc(0xFF, 0xFF, 0xFF), rouge(0xFF, 0x00, 0x00), bleuNuit(0x00, 0x00, 0x64);

} // namespace

void MémoireRH::placerAiguillesMaintenant()
{
    // Each hand reads the computer's clock anew, as at start-up.
    placerAiguille(LineS, 2 * π * horloge->maintenant().second() / 60, longueurAiguilleMinutes);
    // An angle in radians: 15 minutes give 2π * 15 / 60 = π / 2, a quarter turn.
    placerAiguille(Line1, 2 * π * horloge->maintenant().minute() / 60, longueurAiguilleMinutes);
    // One reading serves both hours and minutes, since two could fall on either side of 4:00 and
    // put the hand almost an hour off.
    const QTime pourHeures = horloge->maintenant();
    // 15:30 gives 15.5 / 12 of a turn, one full turn plus the place of 3:30.
    placerAiguille(Line2, 2 * π * (pourHeures.hour() + pourHeures.minute() / 60.0) / 12, longueurAiguilleHeures);
}

void MémoireRH::Hactive_Click()
{
    Frame4->hide();
    score->setEnabled(false);
    fermerAide();

    Timer1.setEnabled(false);
    indexFleur = 0;
    chenilleActive = 1;
    Timer4.réveiller();

    arrêterSon();
    TimerF.setEnabled(false);

    décocherEnsembles();

    rendreVisibles({Command5, ScoreCaption, Label10, Label11, réScore}, false);
    cacherEntraînement();

    viderFleurs();
    calculFleurs();

    OK->hide();
    Picture1->show();
    entraînementActif = 0;

    rmiseà0();

    horlogeTexte->show();
    Command3->hide();
    Command2->hide();
    Timer2.setEnabled(true);
    LineS->show();
    // Shows the present time at once instead of waiting for the first tick of Timer2.
    placerAiguillesMaintenant();
    placerGusJournée(horloge->maintenant().hour());

    rendreVisibles({départ, Image3, Image4, Image5, Shape2}, false);
    bruit4();
}

void MémoireRH::Timer2_Timer()
{
    horlogeTexte->setCaption(horloge->texteHeure());
    placerAiguillesMaintenant();
    const int heureDuJour = horloge->maintenant().hour();
    // The change handler of affichageMMS draws the flowers, so the field follows the hour.
    affichageMMS.setCaption(heureDuJour);
    nommerPériode(RèglePériode::journée, heureDuJour);
    placerGusJournée(heureDuJour);
}

void MémoireRH::affichageMMS_Change() { calculFleurs(); }

void MémoireRH::renvoiH_Change()
{
    if (unEnsembleCoché([](const Ensemble &e) { return e.journée->nommerÀLaCible; }))
        nommerPériode(RèglePériode::journée, renvoiH.valeur());
}

// With no set checked (training) the label is left alone.
void MémoireRH::nommerPériodeExercice()
{
    const Ensemble *ensemble = ensembleCourant();
    if (!ensemble)
        return;
    const double n = niveau.valeur();
    const Journée &j = *ensemble->journée;
    // Level 1 takes réglage, 2 and 3 take lecture, and other values take fin.
    const NommagePériode &nommage = n == 1 ? j.réglage : n == 2 || n == 3 ? j.lecture : j.fin;
    if (nommage.source != NommagePériode::aucune)
        nommerPériode(nommage.règle, (nommage.source == NommagePériode::aiguilles ? Label2 : renvoiH).valeur());
}

Clignotants MémoireRH::clignotants() const
{
    // isHidden looks at the box's own flag, so a box shown inside a hidden Frame1 still counts as
    // visible.
    return {.CorrectHVisible = !CorrectH->isHidden(),
            .CorrectMVisible = !CorrectM->isHidden(),
            .clignoteMatinSoir = clignoteMatinSoir,
            .clignoteRapide = clignoteRapide,
            .clignoteM = clignoteM,
            .clignoteH = clignoteH};
}

void MémoireRH::clignoterPériode(const PasPériode &pas)
{
    Étiquette *mot = pas.indice == 1 ? matin : pas.indice == 2 ? soir : nullptr;
    // The word is red on the beats when gusCorrect is hidden and white when it is shown.
    if (mot)
        mot->setForeColor(pas.gusMontré ? blanc : rouge);
    gusCorrect->setVisible(pas.gusMontré);
}

void MémoireRH::compterTicksSautés(int sautés) { moteurClignotement.compterTicksSautés(sautés); }

void MémoireRH::Timer1_Timer()
{
    nommerPériodeExercice();

    const Clignotants c = clignotants();
    const Battement b = moteurClignotement.battre(c);
    // An empty optional means no change on this beat; true paints red, false bleuNuit.
    if (b.CorrectHRouge)
        CorrectH->setBackColor(*b.CorrectHRouge ? rouge : bleuNuit);
    if (b.CorrectMRouge)
        CorrectM->setBackColor(*b.CorrectMRouge ? rouge : bleuNuit);
    if (b.lent)
        clignoterPériode(*b.lent);
    // Applied last, so when both rhythms step on the same beat this one decides whether gusCorrect
    // shows.
    if (b.rapide)
        clignoterPériode(*b.rapide);
    if (b.gLine1Montrée)
        gLine1->setVisible(*b.gLine1Montrée);
    if (b.PLine2Montrée)
        PLine2->setVisible(*b.PLine2Montrée);

    // Any event wakes it again: whatever could start a blink or change the period's name arrives as one.
    if (!unIndiceClignote(c))
        Timer1.dormir();
}
