// SPDX-License-Identifier: GPL-3.0-or-later
// The flowers of the answers, the score out of 20 and the end-of-set panel.

#include "core/score.h"
#include "support/doubles.h"
#include "support/visibles.h"

#include <QLocale>
#include <QtTest>

namespace {

// A set chosen and its first questions answered: right answers first, then wrong ones.
void répondre(MémoireRH &w, int justes, int faux)
{
    for (int i = 0; i < justes; ++i)
        w.FleJuste();
    for (int i = 0; i < faux; ++i)
        w.fleFaux();
    // Three presses go to a question, so 2 right and 1 wrong give 9. The answers are entered here
    // without pressing the button, so the count has to be brought in step by hand.
    w.compteurDépart = 3 * (justes + faux);
}

// Presses the question button until the set is over, choosing a box when a level-3 check needs one.
void finirEnsemble(MémoireRH &w)
{
    // At three presses a question, 72 presses are the 24 questions of a set. Whether the first box
    // holds the right answer does not matter: no caller expects a given number of right answers.
    while (w.compteurDépart < 72) {
        if (w.niveau.Caption() == "3" && w.départ->Caption() == QString::fromUtf8("Vérification"))
            w.réponse_Click(0);
        w.départ_Click();
    }
}

} // namespace

// Every test builds its own Fenêtre, so no set, score or list of sounds passes from one to the
// next; what they share is the default locale.
class TestScore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The French locale writes the decimal comma that "13,3" depends on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void scoreInTheUsersNumberFormat();
    void flowersInAnswerOrder();
    void openAndCloseDuringASet();
    void openRightAfterChoosing();
    void closingAtLevel2BringsBackTheLists();
    void openingAtLevel3ClearsTheAnswerMarks();
    void counterLabel();
    void endPanelYes();
    void endPanelNo();
};

void TestScore::scoreInTheUsersNumberFormat()
{
    Fenêtre f;
    f.w->matinh_Click();
    // Two right out of three give 2 / 3 × 20 = 13.33, shown with one decimal.
    répondre(*f.w, 2, 1);
    f.w->score_Click();
    QCOMPARE(f.w->réScore->Caption(), QString("13,3"));
}

void TestScore::flowersInAnswerOrder()
{
    Fenêtre f;
    f.w->matinsoirh_Click();
    // Forgets whatever choosing the set may have played, so that the count below holds the
    // answers' sounds alone.
    f.lecteur->joués.clear();
    // Odd answers are right and even ones wrong, 12 and 11 in all. Neighbouring slots then hold
    // different pictures, so a flower placed one slot off would be noticed.
    for (int i = 1; i <= 23; ++i)
        i % 2 ? f.w->FleJuste() : f.w->fleFaux();
    QCOMPARE(f.lecteur->joués.count("bravo.wav"), 12);
    for (int i = 1; i <= 23; ++i)
        QVERIFY(f.w->fleur[i]->fichier().endsWith(i % 2 ? "fleur.wmf" : "fleurN.wmf"));
    QVERIFY(f.w->fleur[24]->estVide());
    // From the 24th answer on, the last slot always shows the latest result.
    f.w->FleJuste();
    // The index stays at 23 after the 24th answer: later results overwrite slot 24 and leave slot
    // 23 as it was.
    QCOMPARE(f.w->indexFleur, 23);
    QVERIFY(f.w->fleur[24]->fichier().endsWith("fleur.wmf"));
    f.w->fleFaux();
    QVERIFY(f.w->fleur[24]->fichier().endsWith("fleurN.wmf"));
    QVERIFY(f.w->fleur[23]->fichier().endsWith("fleur.wmf"));
    QCOMPARE(f.w->indexFleur, 23);
    // 12 + 1 right and 11 + 1 wrong: the counters go on to 25 answers although there are 24 slots.
    QCOMPARE(f.w->nbJustes, 13);
    QCOMPARE(f.w->nbFaux, 12);
}

void TestScore::openAndCloseDuringASet()
{
    Fenêtre f;
    f.w->matinmin_Click();
    // Four presses lead into the second question; the first was judged at the second press, so one
    // answer is already counted.
    for (int i = 0; i < 4; ++i)
        f.w->départ_Click();
    f.w->FleJuste();
    // Shown by hand, so that its hiding when the score opens can be observed.
    f.w->Command5->show();
    f.lecteur->joués.clear();

    // Goes through the menu item's action, as a user's choice does, instead of calling
    // score_Click.
    f.w->score->qaction()->trigger();

    QCOMPARE(f.w->score->Caption(), QString("&Fermer score"));
    QCOMPARE(f.lecteur->joués.value(0), QString("resultat.wav"));
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->Picture1, f.w->ScoreCaption, f.w->réScore, f.w->Label10,
                                                        f.w->Label11, f.w->OK})
        QVERIFY(montré(w));
    QVERIFY(!montré(f.w->Command5));
    QCOMPARE(f.w->ScoreCaption->Caption(), QString("Ton score est actuellement de :"));
    QCOMPARE(f.w->Label10->Caption(), QString("/"));
    QCOMPARE(f.w->Label11->Caption(), QString("20"));
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->départ, f.w->Command2, f.w->Command3})
        QVERIFY(!w->isEnabled());
    for (ÉlémentMenu *menu : {f.w->choix, f.w->Hactive, f.w->UdeH})
        QVERIFY(!menu->Enabled());
    // Counted while the panel is open and compared once it is closed, to show that closing removes
    // no flower in mid-set.
    const int fleurs = fleursOuvertes(*f.w);
    QVERIFY(fleurs >= 1);

    QTest::mouseClick(f.w->OK, Qt::LeftButton);

    QCOMPARE(f.w->score->Caption(), QString("Score"));
    QVERIFY(!montré(f.w->Picture1));
    QVERIFY(!montré(f.w->réScore));
    QVERIFY(f.w->départ->isEnabled());
    for (ÉlémentMenu *menu : {f.w->choix, f.w->Hactive, f.w->UdeH, f.w->hetmin, f.w->heurestotales,
                              f.w->optionLettres})
        QVERIFY(menu->Enabled());
    // A set under way keeps its flowers.
    QCOMPARE(fleursOuvertes(*f.w), fleurs);
}

void TestScore::openRightAfterChoosing()
{
    Fenêtre f;
    f.w->soirh_Click();
    f.w->nbJustes = 5; // whatever the counters hold, nothing has been asked yet
    // With compteurDépart still at 0 the score must be 0, although 5 right and none wrong would
    // otherwise make 20.
    f.w->score_Click();
    QCOMPARE(f.w->réScore->Caption(), QString("0"));
}

void TestScore::closingAtLevel2BringsBackTheLists()
{
    Fenêtre f;
    f.w->matinh_Click();
    // 28 is 9 × 3 + 1, the first press of the tenth question, where level 2 begins.
    while (f.w->compteurDépart < 28)
        f.w->départ_Click();
    QVERIFY(montré(f.w->Frame1));
    f.w->score_Click();
    QVERIFY(!montré(f.w->Frame1));
    f.w->score_Click();
    QVERIFY(montré(f.w->Frame1));

    Fenêtre difficile;
    difficile.w->hnégatives_Click();
    // Level 2 is imposed through the caption, without playing up to it. In this set the lists must
    // stay hidden after the score closes.
    difficile.w->niveau.setCaption("2");
    difficile.w->score_Click();
    difficile.w->score_Click();
    QVERIFY(!montré(difficile.w->Frame1));
}

void TestScore::openingAtLevel3ClearsTheAnswerMarks()
{
    Fenêtre f;
    f.w->matinsoirmin_Click();
    // 52 is 17 × 3 + 1, the first press of the eighteenth question. The loop ends before a level-3
    // check, so no box has to be chosen.
    while (f.w->compteurDépart < 52)
        f.w->départ_Click();
    const QString marque = QStringLiteral(CADRELIA_SOURCE_DATA) + "J.wmf";
    f.w->F[2]->LoadPicture(marque);
    f.w->Image2[2]->LoadPicture(marque);
    f.w->Image2[2]->show();
    // Had the picture failed to load, the marks would be empty from the start and the checks below
    // would prove nothing.
    QVERIFY(!f.w->F[2]->estVide());
    f.w->score_Click();
    f.w->score_Click();
    QVERIFY(f.w->F[2]->estVide() && f.w->Image2[2]->estVide());
    QVERIFY(!montré(f.w->Image2[2]));
    QVERIFY(!montré(f.w->Frame1));
}

void TestScore::counterLabel()
{
    Fenêtre f;
    f.w->matinh_Click();
    répondre(*f.w, 3, 2);
    f.w->score_Click();
    QTest::mouseClick(f.w->Label10, Qt::LeftButton);
    QCOMPARE(f.w->Label10->Caption(), QString("3"));
    QCOMPARE(f.w->Label11->Caption(), QString("2"));
    // The counts of that moment stay.
    f.w->score_Click();
    // The score is closed, a fourth right answer comes in, and the reopened panel must still show
    // 3.
    f.w->FleJuste();
    f.w->score_Click();
    QCOMPARE(f.w->Label10->Caption(), QString("3"));
}

void TestScore::endPanelYes()
{
    Fenêtre f;
    f.w->quartdemiepositive_Click();
    finirEnsemble(*f.w);
    QVERIFY(montré(f.w->Frame3));
    // Read before the click, because answering the panel ends the set and puts compteurDépart back
    // to 0.
    const int justes = f.w->nbJustes, faux = f.w->nbFaux;
    QCOMPARE(justes + faux, 24);

    QTest::mouseClick(f.w->oui, Qt::LeftButton);

    QCOMPARE(f.w->score->Caption(), QString("&Fermer score"));
    // The expected text is computed from the counts, as the number of right answers depends on how
    // the set went.
    QCOMPARE(f.w->réScore->Caption(), texteScore(justes, faux, 72, QLocale()));
    QVERIFY(montré(f.w->Picture1));
    QCOMPARE(fleursOuvertes(*f.w), 24);
    for (ÉlémentMenu *ensemble : f.w->ensembles())
        QVERIFY(!ensemble->Checked());
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->Frame3, f.w->départ, f.w->Shape2, f.w->Image3,
                                                        f.w->Image4, f.w->Image5, f.w->Frame1})
        QVERIFY(!montré(w));
    QVERIFY(f.w->score->Enabled());
    QCOMPARE(f.w->compteurDépart, 0);
    QCOMPARE(f.w->affichageMMS.Caption(), QString("0"));

    // The finished set's flowers go with the score.
    f.w->score_Click();
    QCOMPARE(fleursOuvertes(*f.w), 0);
    QVERIFY(!montré(f.w->Picture1));
    QVERIFY(f.w->choix->Enabled());
}

void TestScore::endPanelNo()
{
    Fenêtre f;
    f.w->soirmin_Click();
    finirEnsemble(*f.w);

    QTest::mouseClick(f.w->Command1, Qt::LeftButton);

    // After a no the finished set leaves no score to open, so this item alone is disabled while
    // the other menus come back.
    QVERIFY(!f.w->score->Enabled());
    QCOMPARE(f.w->score->Caption(), QString("Score"));
    QCOMPARE(fleursOuvertes(*f.w), 0);
    for (ÉlémentMenu *ensemble : f.w->ensembles())
        QVERIFY(!ensemble->Checked());
    for (ÉlémentMenu *menu : {f.w->UdeH, f.w->Hactive, f.w->montrer, f.w->choix})
        QVERIFY(menu->Enabled());
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->Frame3, f.w->départ, f.w->Picture1, f.w->OK,
                                                        f.w->horlogeTexte, f.w->Command2, f.w->réponse[0],
                                                        f.w->Image5})
        QVERIFY(!montré(w));
    QVERIFY(!f.w->Timer2.Enabled());
    QCOMPARE(f.w->compteurDépart, 0);
    QCOMPARE(f.w->départ->Caption(), QString("Go"));
}

QTEST_MAIN(TestScore)
#include "test_score.moc"
