// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the shared resets and quitting.

#include "core/cadran.h"
#include "core/gus.h"
#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "core/ensembles.h"
#include "core/periode.h"

#include <QApplication>

// Brings the window to its opening state, returns the board to rest between questions, and
// confirms before quitting. Form_Load leaves the dial on the current time, whereas rmiseà0 puts
// hands, target, hints and answers back to their rest state. The reset leaves the press counter
// and the score counts alone, so it can run between two questions of one set; choisirEnsemble
// clears those itself.
void MémoireRH::Form_Load()
{
    cacherEntraînement();
    hhasard->setTop(4950);
    Mtexte->hide();
    Htexte->hide();
    // The program folder was taken from the program's own path when the window was built.
    bigben();
    Text3->setText("1");
    Timer1.setEnabled(false);
    indexFleur = 0;
    chenilleActive = 1;
    Timer4.réveiller();
    Randomize();
    moteurClignotement.phaseCorrectH = 0;
    moteurClignotement.phaseCorrectM = 0;
    frame2->lower();
    TimerF.setEnabled(false);
    Command5->hide();
    étapeParole = 0;
    entraînementActif = 0;
    score->setEnabled(false);
    horlogeTexte->setCaption(horloge->texteHeure());
    placerAiguillesMaintenant();
    // Read once, so the number and the period name agree even if the hour turns meanwhile.
    const int heureDuJour = horloge->maintenant().hour();
    affichageMMS.setCaption(heureDuJour);
    MMS->setCaption(nomPériode(heureDuJour));
    lireOption();
}

void MémoireRH::rmiseà0()
{
    départ->setCaption(légendeGo);
    // jugerRéglage disables the arrows after a check; the next question needs them back.
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    apparenceRepos();

    for (Cellule *c : {&Label1, &Label2, &Label3, &Label4})
        c->setCaption("0");
    hhasard->setCaption("0");
    minhasard->setCaption("0");

    moteurAiguilles.remettreÀZéro();

    constexpr AiguilleAuRepos M = reposMinutes, H = reposHeures;
    Line1->setY2(M.bout().y);
    Line1->setY1(M.pivot.y);
    Line2->setY2(H.bout().y);
    Line2->setY1(H.pivot.y);
    Line1->setX1(M.pivot.x);
    Line1->setX2(M.bout().x);
    Line2->setX1(H.pivot.x);
    Line2->setX2(H.bout().x);
    gLine1->setX1(M.pivot.x);
    gLine1->setY1(M.pivot.y);
    gLine1->setX2(M.bout().x);
    PLine2->setExtrémités(H.pivot.x, H.pivot.y, H.bout().x, H.bout().y);

    rendreVisibles({hhasard, minhasard, h, Htexte, Mtexte, quart1, quart2, demie1, flèche, négatExplic}, false);

    clignoteMatinSoir = 0;
    clignoteRapide = 0;
    matin->setForeColor(Qt::white);
    soir->setForeColor(Qt::white);
    infoT->setCaption("");

    boiteH->setText("0");
    boiteM->setText("0");
    for (QWidget *w : std::initializer_list<QWidget *>{boiteH, boiteM, Combo1, Combo2})
        w->setEnabled(true);
    CorrectM->hide();
    CorrectH->hide();
    infoEx2->show();

    // Depends on the checked set, so choisirEnsemble checks the new item before its call chain
    // gets here.
    const bool aprèsMidi = unEnsembleCoché([](const Ensemble &e) { return e.journée->gus == RègleGus::aprèsMidi; });
    gus->setLeft(aprèsMidi ? gaucheAprèsMidi : gaucheJournée);

    for (int i = 0; i < 9; ++i) {
        F[i]->LoadPicture("");
        Image2[i]->LoadPicture("");
        Image2[i]->hide();
        // appuiChoix refuses a check when all nine boxes have this colour; a box left coloured
        // would pass for an answer to the next question.
        réponse[i]->setBackColor(caseLibre);
        réponse[i]->setForeColor(encreCaseLibre);
        réponse[i]->setBorderStyle(0);
    }

    // Cleared along with hiding the hint hands, because Timer1 blinks them on the strength of
    // these flags.
    clignoteH = 0;
    clignoteM = 0;
    gLine1->hide();
    PLine2->hide();
    gusCorrect->hide();

    RelaiF.setCaption("0");

    // A caller with a message for Label6 must write it after the reset, as choisirEnsemble does.
    Label6->hide();
    Label6->setCaption("");
    Frame1->hide();
    infoT->hide();
}

// Leaves the arrow buttons visible, which rmiseà0 only enables; arrêterHorlogeSansFlèches hides
// them again afterwards.
void MémoireRH::ArrêtHorloge()
{
    Command3->show();
    Command2->show();
    Timer2.setEnabled(false);
    rmiseà0();
    LineS->hide();
}

void MémoireRH::quitter_Click()
{
    départ->setEnabled(true);
    fermerAide();
    fin();
    if (dialogues.demanderOuiNon(this, "Es-tu sûr de vouloir quitter ce logiciel?", "CADRELIA    M. Vindrel")) {
        arrêterSon();
        // exit only asks the event loop to end and then comes back, so the return keeps bruit30
        // for a refusal.
        QApplication::exit(0);
        return;
    }
    bruit30();
}

void MémoireRH::Form_MouseMove() { moteurAiguilles.lâcher(); }

void MémoireRH::ramenerDevant()
{
    // Clears the minimized bit alone, so a maximized window comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
