// Start-up, the shared resets and quitting.

#include "app/memoirerh.h"
#include "clock/cadran.h"
#include "clock/periode.h"

#include <QApplication>

// Sets up the exercise window, returns it to its starting state and closes the program. Main calls
// Form_Load once before showing the window, so the hands, captions and hidden controls are in
// place for the first paint. Stopping the clock ends in the same reset, rmiseà0, which puts the
// fields, hands, hints and answer marks back together. Quitting goes through a question and then
// leaves the event loop, and a later start of the program comes back here to bring the window
// forward.
void MémoireRH::Form_Load()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label7, Label8, Label9, frame2, Mtexte2, Htexte2,
                                                        renvoientrainement})
        w->hide();
    hhasard->setTop(4950);
    Mtexte->hide();
    Htexte->hide();
    // The program folder was taken from the program's own path when the window was built.
    bigben();
    Text3->setText("1");
    Timer1.setEnabled(false);
    indexFleur = 0;
    chenilleActive = 1;
    Randomize();
    phaseCorrectH = 0;
    phaseCorrectM = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{Label7, Label8, Label9, frame2, renvoientrainement, Htexte2,
                                                        Mtexte2})
        w->hide();
    frame2->lower();
    TimerF.setEnabled(false);
    Command5->hide();
    étapeParole = 0;
    entraînementActif = 0;
    score->setEnabled(false);
    horlogeTexte->setCaption(horloge->texteHeure());
    // Each hand reads the computer's clock anew.
    placerAiguille(LineS, 2 * π * horloge->maintenant().second() / 60, longueurAiguilleMinutes);
    placerAiguille(Line1, 2 * π * horloge->maintenant().minute() / 60, longueurAiguilleMinutes);
    // One reading serves both hour and minute: two readings around 3:00 could pair hour 2 with
    // minute 0. At 15:30 the angle is 15.5/12 of a turn, the same direction as 3:30.
    const QTime pourHeures = horloge->maintenant();
    placerAiguille(Line2, 2 * π * (pourHeures.hour() + pourHeures.minute() / 60.0) / 12, longueurAiguilleHeures);
    const int heureDuJour = horloge->maintenant().hour();
    affichageMMS.setCaption(heureDuJour);
    MMS->setCaption(nomPériode(heureDuJour));
    lireOption();
}

void MémoireRH::rmiseà0()
{
    départ->setCaption("Go");
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    départ->setFontSize(23);
    départ->setBackColor(QColor(0xC0, 0xFF, 0xC0));

    // A cell that held another value runs its Change handler here, while the hand variables below
    // still have their old values.
    for (Cellule *c : {&Label1, &Label2, &Label3, &Label4})
        c->setCaption("0");
    hhasard->setCaption("0");
    minhasard->setCaption("0");

    aiguilleH = 0;
    aiguilleM = 0;
    minutesTotales = 0;

    // Equal X at both ends and a smaller Y2 stand each hand upright, pointing at twelve.
    Line1->setY2(1560);
    Line1->setY1(4245);
    Line2->setY2(1920);
    Line2->setY1(4200);
    Line1->setX1(3155);
    Line1->setX2(3155);
    Line2->setX1(3155);
    Line2->setX2(3155);
    gLine1->setX1(3155);
    gLine1->setY1(4245);
    gLine1->setX2(3155);
    PLine2->setExtrémités(3155, 4200, 3155, 1920);

    for (QWidget *w : std::initializer_list<QWidget *>{hhasard, minhasard, h, Htexte, Mtexte, quart1, quart2, demie1,
                                                        flèche, négatExplic})
        w->hide();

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

    gus->setLeft(soirh->Checked() || soirmin->Checked() ? 4500 : 150);

    // Clearing a picture also forgets its file name, so loading the same file in the next exercise
    // draws it again.
    for (int i = 0; i < 9; ++i) {
        F[i]->LoadPicture("");
        Image2[i]->LoadPicture("");
        Image2[i]->hide();
        réponse[i]->setBackColor(QColor(0xC0, 0xFF, 0xFF));
        réponse[i]->setForeColor(QColor(0x00, 0x00, 0xFF));
        réponse[i]->setBorderStyle(0);
    }

    clignoteH = 0;
    clignoteM = 0;
    gLine1->hide();
    PLine2->hide();
    gusCorrect->hide();

    RelaiF.setCaption("0");

    Label6->hide();
    Label6->setCaption("");
    Frame1->hide();
    infoT->hide();
}

// The reset enables Command2 and Command3 but does not show them, and leaves LineS alone, so both
// are handled here.
void MémoireRH::ArrêtHorloge()
{
    Command3->show();
    Command2->show();
    Timer2.setEnabled(false);
    rmiseà0();
    LineS->hide();
}

// The help text is closed and fin() runs before the question, so they stay done even when the
// answer is no.
void MémoireRH::quitter_Click()
{
    départ->setEnabled(true);
    aide->setCaption("Aide");
    RichTextBox1->hide();
    fin();
    if (demanderOuiNon(QString::fromUtf8("Es-tu sûr de vouloir quitter ce logiciel?"),
                       QString::fromUtf8("CADRELIA    M. Vindrel"))) {
        son1->stop();
        son1->close();
        QApplication::exit(0);
        // exit() only asks the event loop to end and comes back here; without this return bruit30
        // would run on a yes too.
        return;
    }
    bruit30();
}

void MémoireRH::Form_MouseMove()
{
    appuiAvance = 0;
    appuiRecule = 0;
}

void MémoireRH::ramenerDevant()
{
    // Only the minimised bit is removed, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
