// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, reset and quit of the window, the dial's geometry and the play protocol of the cues.

#include "core/cadran.h"
#include "support/doubles.h"

#include <QtTest>

class TestDemarrage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodAndFlowersAtStart_data();
    void periodAndFlowersAtStart();
    void handsFollowTheComputerClockAtStart();
    void firstScreen();
    void handEndPoints_data();
    void handEndPoints();
    void resetPutsHandsBackOnTwelve();
    void quitAnsweredNoChangesOnlyDepartAndHelp();
    void quitAnsweredYesStopsTheSound();
    void quitThroughTheRealMenuAction();
    void cuesBackToBackFollowTheProtocol();
    void programFolderGetsOneSeparator_data();
    void programFolderGetsOneSeparator();
    void missingDataFolderStillOpens();
    void textsLieOverTheHands();
    void rightAlignedLabelGrowsToTheLeft();
    void labelsWrittenBeforeTheWindowIsShownFitTheirTexts();
};

// One flower stands for each hour gone by, so the count equals the hour. The rows sit on the edges
// of the periods: 17 h is still the afternoon and 18 h already the evening.
void TestDemarrage::periodAndFlowersAtStart_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<QString>("période");
    QTest::addColumn<int>("fleurs");
    QTest::newRow("minuit") << 0 << "Minuit" << 0;
    QTest::newRow("7 h") << 7 << "Matin" << 7;
    QTest::newRow("midi") << 12 << "Midi" << 12;
    QTest::newRow("17 h") << 17 << QString::fromUtf8("Après-midi") << 17;
    QTest::newRow("18 h") << 18 << "Soir" << 18;
    QTest::newRow("23 h") << 23 << "Soir" << 23;
}

void TestDemarrage::periodAndFlowersAtStart()
{
    QFETCH(int, heure);
    QFETCH(QString, période);
    QFETCH(int, fleurs);
    // The time is half past the hour on purpose: 12:30 must still read "Midi" and 0:30 "Minuit",
    // so the hour alone decides.
    Fenêtre f(QTime(heure, 30, 15));
    QCOMPARE(f.w->MMS->Caption(), période);
    QCOMPARE(f.w->affichageMMS.Caption(), QString::number(heure));
    // The flowers count from 1, so at 7 h numbers 1 to 7 have a picture and 8 to 24 are empty.
    for (int i = 1; i <= 24; ++i)
        QCOMPARE(f.w->fleur[i]->estVide(), i > fleurs);
    // value(0) gives an empty string when nothing was played, so a missing cue fails the
    // comparison instead of reading outside the list.
    QCOMPARE(f.lecteur->joués.value(0), QString("bigben.wav"));
}

// The three hands do not share one centre: the minute hand turns about (3155, 4245), the hour hand
// about (3155, 4200), and the seconds hand has its X at 3150. The minute at 30 points straight
// down, so its Y is 4245 + 2685, and second 15 points right, to 3150 + 2685.
void TestDemarrage::handsFollowTheComputerClockAtStart()
{
    Fenêtre f(QTime(6, 30, 15));
    // Hour hand halfway between 6 and 7, minute hand on 6, seconds hand on 3.
    const double a = 6.5 / 12 * 2 * π;
    QCOMPARE(f.w->Line2->X2(), 3155 + 2280 * std::sin(a));
    QCOMPARE(f.w->Line2->Y2(), 4200 - 2280 * std::cos(a));
    QVERIFY(qAbs(f.w->Line1->X2() - 3155) < 1e-6);
    QVERIFY(qAbs(f.w->Line1->Y2() - (4245 + 2685)) < 1e-6);
    QVERIFY(qAbs(f.w->LineS->X2() - (3150 + 2685)) < 1e-6);
    QCOMPARE(f.w->horlogeTexte->Caption(), QString("06:30:15"));
    // The cells keep their load values although the hands point at the time.
    QCOMPARE(f.w->Label2.Caption(), QString("0"));
    QCOMPARE(f.w->moteurAiguilles.aiguilleM, 0);
}

void TestDemarrage::firstScreen()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    // These sizes are Qt pixels, whereas Left and Top use the finer unit of the form, so a Top of
    // 4950 is not to be compared with a height of 551.
    QCOMPARE(w.width(), 619);
    QCOMPARE(w.zone->height(), 551);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.départ->isHidden());
    QVERIFY(w.Command5->isHidden());
    QVERIFY(w.Htexte->isHidden() && w.Mtexte->isHidden());
    QVERIFY(!w.score->Enabled());
    QVERIFY(w.Timer2.Enabled() && w.Timer4.Enabled());
    // Timer1 drives the blinking and only starts with an exercise, so it must be off here.
    QVERIFY(!w.Timer1.Enabled() && !w.TimerF.Enabled());
    QCOMPARE(w.Text3->Text(), QString("1"));
    QCOMPARE(w.hhasard->Top(), 4950.0);
    QCOMPARE(w.chenilleActive, 1);
    QVERIFY(f.aléatoire->réinitialisations >= 1);
    QVERIFY(!w.Picture1->isHidden());
    // The two options must never start in the same state, so exactly one of them is on.
    QVERIFY(w.Op1->Value() != w.Op2->Value());
    // The menu bar, with its captions and blanks.
    QCOMPARE(w.matinh->Caption(), QString::fromUtf8("de 0h à 12h "));
    QCOMPARE(w.quitter->Caption(), QString("&Quitter"));
    QCOMPARE(w.apropos->Caption(), QString("A propos de"));
}

// aiguilleH counts sixtieths of a turn, five to the hour: 3 h is 15.0, and 15 minutes add 15 / 12
// = 1.25. A null point in the last column means that the row leaves the hour hand unchecked.
void TestDemarrage::handEndPoints_data()
{
    QTest::addColumn<int>("aiguilleM");
    QTest::addColumn<double>("aiguilleH");
    QTest::addColumn<QPointF>("minute");
    QTest::addColumn<QPointF>("heure");
    QTest::newRow("0 h 15") << 15 << 15.0 / 12 << QPointF(3155 + 2685, 4245) << QPointF();
    QTest::newRow("0 h 30") << 30 << 30.0 / 12 << QPointF(3155, 4245 + 2685) << QPointF();
    QTest::newRow("3 h 00") << 0 << 15.0 << QPointF(3155, 4245 - 2685) << QPointF(3155 + 2280, 4200);
}

void TestDemarrage::handEndPoints()
{
    QFETCH(int, aiguilleM);
    QFETCH(double, aiguilleH);
    QFETCH(QPointF, minute);
    QFETCH(QPointF, heure);
    Fenêtre f;
    // The reset must come before the two values are set, since it puts both back to 0.
    f.w->rmiseà0();
    f.w->moteurAiguilles.aiguilleM = aiguilleM;
    f.w->moteurAiguilles.aiguilleH = float(aiguilleH);
    f.w->placerAiguillesExercice();
    QVERIFY(qAbs(f.w->Line1->X2() - minute.x()) < 1e-6);
    QVERIFY(qAbs(f.w->Line1->Y2() - minute.y()) < 1e-6);
    if (!heure.isNull()) {
        // aiguilleH is a float, and the hour hand gets a tolerance of 1e-3 where the minute hand
        // gets 1e-6.
        QVERIFY(qAbs(f.w->Line2->X2() - heure.x()) < 1e-3);
        QVERIFY(qAbs(f.w->Line2->Y2() - heure.y()) < 1e-3);
    }
}

// First leaves traces of an answer of 16 h 40 everywhere the reset has to clean: 80 is 16 hours at
// five units each, and 1000 is 16 * 60 + 40. Without them the zeros found afterwards would prove
// nothing.
void TestDemarrage::resetPutsHandsBackOnTwelve()
{
    Fenêtre f(QTime(16, 40, 0));
    MémoireRH &w = *f.w;
    w.moteurAiguilles.aiguilleM = 40;
    w.moteurAiguilles.aiguilleH = 80;
    w.moteurAiguilles.minutesTotales = 1000;
    w.Label3.setCaption("1000");
    w.Label1.setCaption("40");
    w.hhasard->show();
    w.infoT->setCaption("x");
    w.clignoteH = w.clignoteM = 1;
    w.réponse[3]->setBackColor(Qt::red);
    w.rmiseà0();
    // Straight up means the X of the centre and a Y less by the length: 4245 - 2685 = 1560 for the
    // minutes and 4200 - 2280 = 1920 for the hours.
    QCOMPARE(w.Line1->X2(), 3155.0);
    QCOMPARE(w.Line1->Y2(), 1560.0);
    QCOMPARE(w.Line2->X2(), 3155.0);
    QCOMPARE(w.Line2->Y2(), 1920.0);
    QCOMPARE(w.Line1->X1(), 3155.0);
    QCOMPARE(w.gLine1->Y1(), 4245.0);
    QCOMPARE(w.PLine2->Y1(), 4200.0);
    for (const Cellule *c : {&w.Label1, &w.Label2, &w.Label3, &w.Label4})
        QCOMPARE(c->Caption(), QString("0"));
    QCOMPARE(w.moteurAiguilles.aiguilleM, 0);
    QCOMPARE(w.moteurAiguilles.aiguilleH, 0.0f);
    QCOMPARE(w.moteurAiguilles.minutesTotales, 0);
    QVERIFY(w.hhasard->isHidden());
    QCOMPARE(w.infoT->Caption(), QString());
    QVERIFY(w.infoT->isHidden());
    QCOMPARE(w.clignoteH + w.clignoteM, 0);
    QCOMPARE(w.réponse[3]->BackColor(), QColor(0xC0, 0xFF, 0xFF));
    QCOMPARE(w.départ->Caption(), QString("Go"));
    QCOMPARE(w.départ->FontSize(), 23.0);
    QCOMPARE(w.gus->Left(), 150.0);
    // The reset reads the checked set to choose where Gus starts: 150 is the place of 0 h, and
    // 4500 that of 12 h for an afternoon set.
    w.soirmin->setChecked(true);
    w.rmiseà0();
    QCOMPARE(w.gus->Left(), 4500.0);
}

void TestDemarrage::quitAnsweredNoChangesOnlyDepartAndHelp()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    // The button is disabled and the help opened beforehand, so that the changes a "no" brings can
    // be seen.
    w.départ->setEnabled(false);
    w.aide->setCaption("Fermer aide");
    w.RichTextBox1->show();
    const QString mms = w.MMS->Caption();
    f.réponseOuiNon = false;
    w.quitter_Click();
    QCOMPARE(f.questions,
             QStringList{QString::fromUtf8("CADRELIA    M. Vindrel|Es-tu sûr de vouloir quitter ce logiciel?")});
    // mid(1) skips the start-up cue. The empty sound comes after the question and cuts the
    // farewell short.
    QCOMPARE(f.lecteur->joués.mid(1), (QStringList{"quitter.wav", "vide.wav"}));
    QVERIFY(w.départ->isEnabled());
    QCOMPARE(w.aide->Caption(), QString("Aide"));
    QVERIFY(w.RichTextBox1->isHidden());
    QCOMPARE(w.MMS->Caption(), mms);
    QVERIFY(w.Timer2.Enabled());
}

// The command list is cleared after start-up, so its first four entries are the stop, close, open
// and play of "quitter.wav". What follows is the silence a "yes" must leave behind.
void TestDemarrage::quitAnsweredYesStopsTheSound()
{
    Fenêtre f;
    f.réponseOuiNon = true;
    f.lecteur->commandes.clear();
    f.w->quitter_Click();
    QCOMPARE(f.lecteur->joués.last(), QString("quitter.wav"));
    QCOMPARE(f.lecteur->commandes.mid(4), (QStringList{"stop", "close"}));
}

// Goes through the QAction instead of calling the handler, which also covers the connection: one
// trigger must ask one question, and the entry must not stay checked.
void TestDemarrage::quitThroughTheRealMenuAction()
{
    Fenêtre f;
    f.w->quitter->qaction()->trigger();
    QCOMPARE(f.questions.size(), 1);
    QVERIFY(!f.w->quitter->Checked());
}

// Each cue stops and closes the previous sound before opening its own, even when nothing is
// playing, so two cues in a row give the same four commands twice.
void TestDemarrage::cuesBackToBackFollowTheProtocol()
{
    Fenêtre f;
    f.lecteur->commandes.clear();
    f.w->bruit3();
    f.w->bruit7();
    const QString d = QStringLiteral(CADRELIA_SOURCE_DATA);
    QCOMPARE(f.lecteur->commandes, (QStringList{"stop", "close", "open " + d + "bravo.wav", "play", "stop", "close",
                                                "open " + d + "faux.wav", "play"}));
}

// The folder of "/cadrelia" is "/", which already ends in a separator; adding one blindly would
// give "//".
void TestDemarrage::programFolderGetsOneSeparator_data()
{
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("dossier");
    QTest::newRow("a folder") << "/opt/cadrelia/cadrelia" << "/opt/cadrelia/";
    QTest::newRow("the root") << "/cadrelia" << "/";
}

void TestDemarrage::programFolderGetsOneSeparator()
{
    QFETCH(QString, programme);
    QFETCH(QString, dossier);
    Services s;
    s.horloge = std::make_unique<HorlogeFixe>();
    s.aléatoire = std::make_unique<AléatoireScripté>();
    s.lecteur = std::make_unique<LecteurEnregistreur>();
    s.cheminProgramme = programme;
    // The folders are worked out while the window is built, so the path must be in the services
    // beforehand and Form_Load is not needed.
    MémoireRH w(std::move(s));
    QCOMPARE(w.dossierProg, dossier);
    QCOMPARE(w.dossierImages, dossier);
}

void TestDemarrage::missingDataFolderStillOpens()
{
    Services s;
    s.horloge = std::make_unique<HorlogeFixe>();
    s.aléatoire = std::make_unique<AléatoireScripté>();
    // The window takes ownership of the player through the services; the plain pointer is kept to
    // read its record and is valid as long as the window lives.
    auto *lecteur = new LecteurEnregistreur;
    s.lecteur.reset(lecteur);
    // filePath only composes a name and creates nothing, so the folder does not exist.
    s.cheminProgramme = QDir::temp().filePath("cadrelia-absent/cadrelia");
    MémoireRH w(std::move(s));
    w.Form_Load();
    w.show();
    // The cue is still asked for although its file is absent, pictures stay empty, and the reset
    // below must work on such a window.
    QCOMPARE(lecteur->joués.value(0), QString("bigben.wav"));
    QVERIFY(w.gus->estVide());
    w.rmiseà0();
    QCOMPARE(w.Label2.Caption(), QString("0"));
}

void TestDemarrage::textsLieOverTheHands()
{
    Fenêtre f;
    // Qt keeps the children of a widget in stacking order, the lowest first, so a greater index
    // means nearer to the eye.
    const QObjectList ordre = f.w->zone->children();
    // The hands are painted by the dial, which lies over the dial's pictures and under the cap.
    for (QWidget *texte : std::initializer_list<QWidget *>{f.w->MMS, f.w->hhasard, f.w->Label7, f.w->heus[3]})
        QVERIFY(ordre.indexOf(texte) > ordre.indexOf(f.w->cadran));
    for (QWidget *dessous : std::initializer_list<QWidget *>{f.w->frame2, f.w->renvoientrainement, f.w->quart1, f.w->flèche})
        QVERIFY(ordre.indexOf(dessous) < ordre.indexOf(f.w->cadran));
    QVERIFY(ordre.indexOf(f.w->Shape1) > ordre.indexOf(f.w->cadran));
}

void TestDemarrage::rightAlignedLabelGrowsToTheLeft()
{
    Fenêtre f;
    Étiquette *heure = f.w->Label7;
    const double droite = heure->Left() + heure->Width();
    // The right edge is the fixed point of a right-aligned label: when the width grows by 100,
    // Left must fall by 100 for the edge to stay at 3015.
    QCOMPARE(droite, 2730.0 + 285);
    heure->setCaption("14");
    heure->show();
    QVERIFY(heure->Width() > 285);
    QCOMPARE(heure->Left() + heure->Width(), droite);
}

// Written while the window is built, measured when it is first shown, before its first frame.
void TestDemarrage::labelsWrittenBeforeTheWindowIsShownFitTheirTexts()
{
    Fenêtre f(QTime(17, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (Étiquette *é : {w.MMS, w.matin, w.soir}) {
        const QSize vue = é->size();
        const QString texte = é->Caption();
        // The extra character makes the caption really change, so that writing the text back
        // measures it afresh. If the size is then the same as before, the label already fitted its
        // text when first shown.
        é->setCaption(texte + "-");
        é->setCaption(texte);
        QCOMPARE(é->size(), vue);
    }
}

QTEST_MAIN(TestDemarrage)
#include "test_demarrage.moc"
