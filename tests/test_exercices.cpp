// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise sets, the draw of each question and the question button through a whole set.

#include "core/appuis.h"
#include "support/doubles.h"
#include "support/visibles.h"
#include "elements/etats.h"

#include <QRandomGenerator>

#include <QtTest>

namespace {

using Menu = ÉlémentMenu *MémoireRH::*;

// The simple sets answer at level 3 by choosing a box: the test chooses the first one.
void appuyer(MémoireRH &w)
{
    // Without a choice the level 3 check of a simple set is refused and the counter stands still,
    // as refusedLevel3Check shows. The first box may be right or wrong, so callers can count
    // judged answers but not right ones. Difficult sets have no boxes to choose from.
    if (w.niveau.Caption() == "3" && w.départ->Caption() == "Vérification" && !w.ensembleDifficile())
        w.réponse_Click(0);
    w.départ_Click();
}

// Brings the set to a given press by real presses, so levels, answers and flowers are those of a
// true run. It ends only because appuyer makes the counter advance each time; a counter already
// reached means no press at all.
void appuyerJusquà(MémoireRH &w, int compteur)
{
    while (w.compteurDépart < compteur)
        appuyer(w);
}

// The program's sets and one more, as a teacher would add it: minutes by fives from 13 h to 18 h, made from
// the row of the afternoon set with minutes, which judges it and places Gus.
struct CatalogueAgrandi {
    std::vector<Ensemble> ensembles{catalogueEnsembles().begin(), catalogueEnsembles().end()};
    CatalogueAgrandi()
    {
        // Copied by value before the push_back below: growing the vector can move its elements,
        // and a pointer into it would then dangle.
        Ensemble e = *ensembleDeClé(ensembles, u"soirmin");
        // A key of its own, or searching for the set by key could not tell it from the row it was
        // copied from.
        e.clé = "treizeàdixhuit";
        e.légende = "de 13h à 18h";
        e.introduction = "Exercices de 13 h à 18 h avec les minutes.";
        // First hour and number of hours: {13, 6} runs from 13 to 18.
        e.heures = {13, 6};
        // The hours offered in the list at level 2. They are a separate field from the hours
        // drawn, and both must be changed or the list would keep those of the copied row.
        e.listeHeures = {13, 6};
        ensembles.push_back(e);
    }
};

} // namespace

// Every test builds its own Fenêtre with scripted doubles for the clock, the sounds and the random
// draws. Many call the event handlers directly, which runs the same code without needing the
// window on screen.
class TestExercices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosingASet_data();
    void choosingASet();
    void choosingASetClosesTrainingAndClock();
    void choosingASetInTheMiddleOfAnother();
    void drawsOfTheSimpleSets_data();
    void drawsOfTheSimpleSets();
    void onlyTheCurrentSetDraws();
    void drawsOfTheDifficultSets_data();
    void drawsOfTheDifficultSets();
    void targetHiddenAtTheReadingLevels();
    void wordsOptionShowsTheWordLabels();
    void wholeSimpleSet();
    void wholeDifficultSet();
    void refusedLevel3Check();
    void scoreOpenWhenTheSetEnds();
    void mouseOnTheQuestionButton();
    void setAddedByOneRowPlaysToItsEnd();
};

// A pointer to member names the menu item, so one test body serves the eight sets. The
// introductions are compared to the letter, including their double spaces and the "\n\r" line
// breaks.
void TestExercices::choosingASet_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<QString>("introduction");
    QTest::addColumn<double>("gus");
    QTest::addColumn<QString>("période");
    QTest::addColumn<double>("hautCibles");
    // Vertical place of the target labels: the last two sets, whose minutes are told as quarters,
    // halves or "moins", put them higher than the six others.
    const double enBas = 4950, enHaut = 4550;
    QTest::newRow("matinh") << &MémoireRH::matinh
                            << QString::fromUtf8(" Exercices concernant uniquement les heures du matin.") << 150.0
                            << "Minuit" << enBas;
    // Gus stands at 150 for hour 0 and moves 362.5 per hour, so a set that begins at noon puts him
    // at 150 + 12 × 362.5 = 4500.
    QTest::newRow("soirh") << &MémoireRH::soirh
                           << QString::fromUtf8("Exercices concernant uniquement les heures de l'après-midi.")
                           << 4500.0 << "Midi" << enBas;
    QTest::newRow("matinsoirh")
        << &MémoireRH::matinsoirh
        << QString::fromUtf8("Exercices concernant les heures du matin et celles de l'après-midi.") << 150.0
        << "Minuit" << enBas;
    QTest::newRow("matinmin") << &MémoireRH::matinmin
                              << QString::fromUtf8("Exercices concernant uniquement les heures du matin\n\r"
                                                   "ainsi que les minutes.")
                              << 150.0 << "Minuit" << enBas;
    QTest::newRow("soirmin") << &MémoireRH::soirmin
                             << QString::fromUtf8("Exercices concernant uniquement les heures de l'après-midi\n\r"
                                                  " ainsi que les minutes.")
                             << 4500.0 << "Midi" << enBas;
    QTest::newRow("matinsoirmin")
        << &MémoireRH::matinsoirmin
        << QString::fromUtf8("Exercices concernant les heures du matin et celles de l'après-midi \n\r"
                             "ainsi que les minutes.")
        << 150.0 << "Minuit" << enBas;
    QTest::newRow("quartdemiepositive")
        << &MémoireRH::quartdemiepositive
        << QString::fromUtf8("Exercices concernant les quarts d'heure  et les demi-heures\n\r"
                             " du matin et de l'après-midi.")
        << 150.0 << "Minuit" << enHaut;
    QTest::newRow("hnégatives") << &MémoireRH::hnégatives
                                << QString::fromUtf8("Exercices concernant les heures négatives.") << 150.0
                                << "Minuit" << enHaut;
}

void TestExercices::choosingASet()
{
    QFETCH(Menu, ensemble);
    QFETCH(QString, introduction);
    QFETCH(double, gus);
    QFETCH(QString, période);
    QFETCH(double, hautCibles);
    Fenêtre f(QTime(14, 35, 0));
    // Another set checked before, to see that exactly one mark is left.
    f.w->hnégatives->setChecked(true);
    f.w->matinh->setChecked(true);
    // Sounds made while the window was built are dropped, so that index 0 below is the first one
    // played by the choice itself.
    f.lecteur->joués.clear();

    (f.w.get()->*ensemble)->qaction()->trigger();

    // The two marks set beforehand must be cleared and the chosen one set, so the whole menu is
    // gone through.
    for (ÉlémentMenu *item : f.w->ensembles())
        QCOMPARE(item->Checked(), item == f.w.get()->*ensemble);
    QCOMPARE(f.w->Label6->Caption(), introduction);
    QVERIFY(montré(f.w->Label6));
    QCOMPARE(f.w->départ->Caption(), QString("Go"));
    QVERIFY(f.w->départ->isEnabled());
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->départ, f.w->Shape2, f.w->Image3, f.w->Image4,
                                                        f.w->Image5})
        QVERIFY(montré(w));
    QCOMPARE(f.w->gus->Left(), gus);
    QCOMPARE(f.w->MMS->Caption(), période);
    // The targets are already in place but stay hidden: there is no question until the first press
    // on "Go".
    for (Étiquette *cible : {f.w->hhasard, f.w->h, f.w->minhasard}) {
        QCOMPARE(cible->Top(), hautCibles);
        QVERIFY(!montré(cible));
    }
    QCOMPARE(f.lecteur->joués.value(0), QString("coup.wav"));
    // Choosing a set does not count as a press.
    QCOMPARE(f.w->compteurDépart, 0);
    QVERIFY(f.w->score->Enabled());
    QVERIFY(!montré(f.w->Picture1));
    QVERIFY(f.w->Timer1.Enabled());
    QCOMPARE(f.w->affichageMMS.Caption(), QString("-1"));
}

void TestExercices::choosingASetClosesTrainingAndClock()
{
    Fenêtre f(QTime(9, 10, 0));
    // Training, help and the flower timer are put in their open state by hand, without going
    // through their own buttons. The test then depends only on what choosing a set closes.
    f.w->entraînementActif = 1;
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->frame2, f.w->Label7, f.w->Label8, f.w->Label9,
                                                        f.w->Htexte2, f.w->Mtexte2, f.w->renvoientrainement})
        w->show();
    f.w->aide->setCaption("Fermer l'aide");
    f.w->RichTextBox1->show();
    f.w->TimerF.setEnabled(true);
    f.w->Command5->show();
    // Given a value that a new set would not start with, to see below that the choice leaves it
    // alone.
    f.w->niveau.setCaption("3");

    f.w->matinmin_Click();

    QCOMPARE(f.w->entraînementActif, 0);
    // Besides the widgets shown above, the list holds the digital clock, the two arrows and the
    // level 2 frame, none of which belongs on screen before the first question.
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->frame2, f.w->Label7, f.w->Label8, f.w->Label9,
                                                        f.w->Htexte2, f.w->Mtexte2, f.w->renvoientrainement,
                                                        f.w->RichTextBox1, f.w->Command5, f.w->horlogeTexte,
                                                        f.w->Command2, f.w->Command3, f.w->Frame1})
        QVERIFY2(!montré(w), qPrintable(w->objectName()));
    QVERIFY(f.w->LineS->isHidden());
    QCOMPARE(f.w->aide->Caption(), QString("Aide"));
    QVERIFY(!f.w->Timer2.Enabled());
    QVERIFY(!f.w->TimerF.Enabled());
    QCOMPARE(f.w->chenilleActive, 0);
    // The level is left for the first press to recompute.
    QCOMPARE(f.w->niveau.Caption(), QString("3"));
    // The flowers of the live clock go.
    for (int i = 1; i <= 24; ++i)
        QVERIFY(f.w->fleur[i]->estVide());
}

void TestExercices::choosingASetInTheMiddleOfAnother()
{
    Fenêtre f(QTime(10, 0, 0));
    f.w->matinh_Click();
    // Seven presses are two complete questions of three presses and the "Go" of the third.
    appuyerJusquà(*f.w, 7);
    // Answers recorded directly, right and wrong mixed, so that flowers of both kinds and both
    // counters have something to clear.
    f.w->FleJuste();
    f.w->fleFaux();
    f.w->FleJuste();
    // The caterpillar moves on a press, not when an answer is recorded; without this one it might
    // not yet show those answers.
    f.w->départ_Click();
    QVERIFY(f.w->chenille->Left() > 150);

    f.w->soirmin_Click();

    QCOMPARE(f.w->compteurDépart, 0);
    // The sum is enough, as neither counter goes below zero.
    QCOMPARE(f.w->nbJustes + f.w->nbFaux, 0);
    QCOMPARE(f.w->chenille->Left(), 150.0);
    for (int i = 1; i <= 24; ++i)
        QVERIFY(f.w->fleur[i]->estVide());
    QCOMPARE(f.w->départ->Caption(), QString("Go"));
    QVERIFY(f.w->soirmin->Checked() && !f.w->matinh->Checked());
    // A wrong answer after the change must open flower 1. If the position of the next flower had
    // not been reset, it would open further along.
    f.w->fleFaux();
    QVERIFY(f.w->fleur[1]->fichier().endsWith("fleurN.wmf"));
    QVERIFY(f.w->fleur[2]->estVide());

    // The next press starts the new set at its first question.
    f.w->départ_Click();
    // The counter starts again at 1 and not at 9, so the new set opens with the level 1
    // instruction.
    QCOMPARE(f.w->compteurDépart, 1);
    QCOMPARE(f.w->Label6->Caption(), QString::fromUtf8("Mets le réveil à la bonne heure !"));
}

void TestExercices::drawsOfTheSimpleSets_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<double>("tirageHeure");
    QTest::addColumn<double>("tirageMinutes");
    QTest::addColumn<QString>("heure");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<bool>("minutesMontrées");
    // The high second draw shows that a set without minutes keeps them at 0 whatever the generator
    // would give.
    QTest::newRow("matinh lowest") << &MémoireRH::matinh << 0.0 << 0.99 << "0" << "0" << false;
    QTest::newRow("matinh highest, never 12") << &MémoireRH::matinh << 0.9999 << 0.0 << "11" << "0" << false;
    QTest::newRow("soirh lowest") << &MémoireRH::soirh << 0.0 << 0.0 << "12" << "0" << false;
    QTest::newRow("soirh highest, never 24") << &MémoireRH::soirh << 0.9999 << 0.0 << "23" << "0" << false;
    QTest::newRow("matinsoirh") << &MémoireRH::matinsoirh << 0.9999 << 0.0 << "23" << "0" << false;
    QTest::newRow("matinmin") << &MémoireRH::matinmin << 0.5 << 0.9999 << "6" << "55" << true;
    QTest::newRow("soirmin") << &MémoireRH::soirmin << 0.25 << 0.5 << "15" << "30" << true;
    QTest::newRow("matinsoirmin") << &MémoireRH::matinsoirmin << 0.5 << 0.0 << "12" << "0" << true;
}

void TestExercices::drawsOfTheSimpleSets()
{
    QFETCH(Menu, ensemble);
    QFETCH(double, tirageHeure);
    QFETCH(double, tirageMinutes);
    QFETCH(QString, heure);
    QFETCH(QString, minutes);
    QFETCH(bool, minutesMontrées);
    Fenêtre f;
    (f.w.get()->*ensemble)->qaction()->trigger();
    // Read after the set is chosen, so that only what the press does is counted: one reset of the
    // generator per question.
    const int réinitialisations = f.aléatoire->réinitialisations;
    // The double hands these out in order, the hour first and then the minutes.
    f.aléatoire->tirages = {tirageHeure, tirageMinutes};

    f.w->départ_Click();

    QCOMPARE(f.aléatoire->réinitialisations, réinitialisations + 1);
    QCOMPARE(f.w->hhasard->Caption(), heure);
    QCOMPARE(f.w->minhasard->Caption(), minutes);
    QVERIFY(montré(f.w->hhasard) && montré(f.w->h));
    // The minutes caption is filled in any case; for the sets of whole hours it is just not shown.
    QCOMPARE(montré(f.w->minhasard), minutesMontrées);
    // Digits are the option in force, so the labels in words stay hidden.
    QVERIFY(!montré(f.w->Htexte) && !montré(f.w->Mtexte));
    QCOMPARE(f.w->départ->Caption(), QString::fromUtf8("Vérification"));
    QCOMPARE(f.w->niveau.Caption(), QString("1"));
    QCOMPARE(f.w->départ->FontSize(), 15.0);
    QCOMPARE(f.w->départ->BackColor(), QColor(0xFF, 0x80, 0x80));
    QVERIFY(montré(f.w->Command2) && montré(f.w->Command3));
    // The last sound and not the first: the press may play others before the spoken instruction.
    QCOMPARE(f.lecteur->joués.last(), QString("niveau1.wav"));
}

// Each set has its own generator and each one first looks whether its set is the current one.
// Calling the seven others must change nothing, neither the target nor the button.
void TestExercices::onlyTheCurrentSetDraws()
{
    Fenêtre f;
    f.w->soirh_Click();
    // A single draw is supplied, so that using it up by mistake can be noticed.
    f.aléatoire->tirages = {0.5};
    for (auto générateur : {&MémoireRH::matinh_Checked, &MémoireRH::matinsoirh_Checked, &MémoireRH::matinmin_checked,
                            &MémoireRH::soirmin_Checked, &MémoireRH::matinsoirmin_Checked,
                            &MémoireRH::quartdemiepositive_checked, &MémoireRH::hnégatives_Checked})
        (f.w.get()->*générateur)();
    QCOMPARE(f.w->hhasard->Caption(), QString("0"));
    QCOMPARE(f.w->départ->Caption(), QString("Go"));
    // The captions would not reveal a draw taken and thrown away; the draw still waiting does.
    QCOMPARE(f.aléatoire->tirages.size(), size_t(1));
    f.w->soirh_Checked();
    // 12 + the whole part of 0.5 × 12 = 18, made from the draw that the other generators left.
    QCOMPARE(f.w->hhasard->Caption(), QString("18"));
    QCOMPARE(f.w->départ->Caption(), QString::fromUtf8("Vérification"));
}

// The minutes are told in words around the hour, while renvoi holds the minutes to set on the
// dial: "moins  25" is 60 − 25 = 35 and "moins  5" is 60 − 5 = 55. The two spaces after "moins"
// are part of the caption.
void TestExercices::drawsOfTheDifficultSets_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<bool>("lettres");
    QTest::addColumn<double>("tirageHeure");
    QTest::addColumn<double>("tirageMinutes");
    QTest::addColumn<QString>("heure");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("renvoi");
    QTest::newRow("moins 25 in digits") << &MémoireRH::hnégatives << false << 0.63 << 0.0 << "15"
                                        << QString::fromUtf8("moins  25") << "35";
    QTest::newRow("moins 5 in words") << &MémoireRH::hnégatives << true << 0.0 << 0.99 << "23"
                                      << QString::fromUtf8("moins  5") << "55";
    QTest::newRow("et demie in digits") << &MémoireRH::quartdemiepositive << false << 0.5 << 0.5 << "12"
                                        << "et demie" << "30";
    QTest::newRow("et quart in words") << &MémoireRH::quartdemiepositive << true << 0.0 << 0.0 << "1"
                                       << "et quart" << "15";
}

void TestExercices::drawsOfTheDifficultSets()
{
    QFETCH(Menu, ensemble);
    QFETCH(bool, lettres);
    QFETCH(double, tirageHeure);
    QFETCH(double, tirageMinutes);
    QFETCH(QString, heure);
    QFETCH(QString, minutes);
    QFETCH(QString, renvoi);
    Fenêtre f;
    // The two options are set as opposites, digits or words, and before the set is chosen, so that
    // the first question already follows them.
    f.w->Op2->setValue(lettres);
    f.w->Op1->setValue(!lettres);
    (f.w.get()->*ensemble)->qaction()->trigger();
    f.aléatoire->tirages = {tirageHeure, tirageMinutes};

    f.w->départ_Click();

    QCOMPARE(f.w->hhasard->Caption(), heure);
    QCOMPARE(f.w->minhasard->Caption(), minutes);
    // The hidden reference of the answer does not depend on the digits or words option; only the
    // labels shown do.
    QCOMPARE(f.w->Mrenvoi.Caption(), renvoi);
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->hhasard, f.w->h, f.w->minhasard})
        QCOMPARE(montré(w), !lettres);
    for (QWidget *w : std::initializer_list<QWidget *>{f.w->Htexte, f.w->Mtexte})
        QCOMPARE(montré(w), lettres);
    // Showing the labels is not enough: both must have been filled for this question.
    if (lettres)
        QVERIFY(!f.w->Htexte->Caption().isEmpty() && !f.w->Mtexte->Caption().isEmpty());
    QCOMPARE(f.w->hhasard->Top(), 4550.0);
    QCOMPARE(f.w->départ->Caption(), QString::fromUtf8("Vérification"));
    QVERIFY(montré(f.w->Command2) && montré(f.w->Command3));
}

// From level 2 the child reads the hands and gives the time, so a visible target would hand over
// the answer. The draw must still take place, and be hidden with both options.
void TestExercices::targetHiddenAtTheReadingLevels()
{
    for (bool lettres : {false, true}) {
        Fenêtre f;
        f.w->Op2->setValue(lettres);
        f.w->Op1->setValue(!lettres);
        f.w->matinsoirmin_Click();
        // Placed by hand just where the target stops being shown, which spares the presses before
        // it. The generator is then called directly, without the rest of what a press does.
        f.w->compteurDépart = 26;
        // Shown first on purpose: labels that were hidden from the start would pass the check
        // below without the generator doing anything.
        for (QWidget *w : std::initializer_list<QWidget *>{f.w->hhasard, f.w->h, f.w->minhasard, f.w->Htexte,
                                                            f.w->Mtexte})
            w->show();
        f.aléatoire->tirages = {0.75, 0.25};
        f.w->matinsoirmin_Checked();
        // 0.75 × 24 = 18 and 5 × (0.25 × 12) = 15: the captions are filled even though the labels
        // are hidden.
        QCOMPARE(f.w->hhasard->Caption(), QString("18"));
        QCOMPARE(f.w->minhasard->Caption(), QString("15"));
        for (QWidget *w : std::initializer_list<QWidget *>{f.w->hhasard, f.w->h, f.w->minhasard, f.w->Htexte,
                                                            f.w->Mtexte})
            QVERIFY(!montré(w));
        QCOMPARE(f.w->départ->Caption(), QString::fromUtf8("Vérification"));
    }
}

void TestExercices::wordsOptionShowsTheWordLabels()
{
    Fenêtre f;
    f.w->Op2->setValue(true);
    f.w->Op1->setValue(false);
    f.w->matinmin_Click();
    f.aléatoire->tirages = {0.25, 0.5};
    f.w->départ_Click();
    QCOMPARE(f.w->hhasard->Caption(), QString("3"));
    QVERIFY(!montré(f.w->hhasard) && !montré(f.w->minhasard));
    QVERIFY(montré(f.w->Htexte) && montré(f.w->Mtexte));
    QCOMPARE(f.w->Htexte->FontSize(), 14.0);
    QCOMPARE(f.w->Mtexte->FontSize(), 14.0);
    // The hour in words is aligned right when minutes follow it, and centred when it stands alone,
    // as the second half of the test checks.
    QVERIFY(f.w->Htexte->alignment() & Qt::AlignRight);

    // The set is changed in the same window, so the minutes label left by the previous set has to
    // be hidden, not merely never shown.
    f.w->matinh_Click();
    f.w->départ_Click();
    QVERIFY(!montré(f.w->hhasard) && !montré(f.w->h) && !montré(f.w->Mtexte));
    QVERIFY(montré(f.w->Htexte));
    QVERIFY(f.w->Htexte->alignment() & Qt::AlignHCenter);
}

// A whole simple set, press by press: levels, instructions, cues, milestones, caterpillar and the end panel.
void TestExercices::wholeSimpleSet()
{
    Fenêtre f(QTime(8, 0, 0));
    f.w->matinmin_Click();
    f.aléatoire->tirages = {0.3, 0.6};
    const QString consigne1 = QString::fromUtf8("Mets le réveil à la bonne heure !");
    const QString consigne2 = QString::fromUtf8("Dans la liste déroulante,\n\rchoisis la bonne heure !");
    const QString consigne3 = QString::fromUtf8("Parmi cette liste,\n\rchoisis la bonne heure !");
    // What the button reads before each press. It turns in threes: presses 1, 4, 7 find "Go",
    // presses 2, 5, 8 "Vérification", presses 3, 6, 9 "Suivant".
    const QString étapes[] = {"Go", QString::fromUtf8("Vérification"), "Suivant"};
    // 24 questions of three presses each make 72.
    for (int appui = 1; appui <= 72; ++appui) {
        // Read before the press because the caterpillar shows these answers and not the one being
        // judged. At press 5, the second check, one answer has been judged so far: 5 / 3 = 1.
        const int jugées = f.w->nbJustes + f.w->nbFaux;
        // The caption is kept because the press replaces it, and the checks below depend on which
        // kind of press it was.
        const QString avant = f.w->départ->Caption();
        f.lecteur->joués.clear();
        appuyer(*f.w);
        // Kept whole: the text of a temporary would be freed before the failure message is read.
        const QByteArray contexte = QString("press %1").arg(appui).toLocal8Bit();
        const char *c = contexte.constData();
        QVERIFY2(f.w->compteurDépart == appui, c);
        QVERIFY2(f.w->niveau.Caption() == niveauDuCompteur(appui), c);
        QVERIFY2(avant == étapes[(appui - 1) % 3], c);
        // The caterpillar shows the answers judged before the press (put back at the start by the end of set).
        if (appui < 72)
            QVERIFY2(qAbs(f.w->chenille->Left() - (150 + jugées * 354.1667)) < 0.01, c);
        // Every "Vérification" before this press was judged once, at every level.
        QVERIFY2(jugées == appui / 3, c);

        // Instructions come with the first "Go" of a level: press 28 opens question 10 and press
        // 52 question 18. That makes 9, 8 and 7 questions for the three levels. At the other
        // presses the label is hidden and empty.
        const QString attendue = appui == 1 ? consigne1 : appui == 28 ? consigne2 : appui == 52 ? consigne3 : "";
        QVERIFY2(f.w->Label6->Caption() == attendue, c);
        QVERIFY2(montré(f.w->Label6) == !attendue.isEmpty(), c);
        // Each spoken instruction goes with its written one and must not be repeated on later
        // questions.
        QVERIFY2(f.lecteur->joués.contains("niveau1.wav") == (appui == 1), c);
        QVERIFY2(f.lecteur->joués.contains("niveau2.wav") == (appui == 28), c);
        QVERIFY2(f.lecteur->joués.contains("niveau3.wav") == (appui == 52), c);
        if (appui >= 2 && appui <= 26)
            QVERIFY2(f.lecteur->joués.value(0) == "coup.wav", c);

        // One picture goes as each level is finished, on the last press of its last question: 9 ×
        // 3 = 27, 17 × 3 = 51 and 24 × 3 = 72.
        QVERIFY2(montré(f.w->Image3) == (appui < 27), c);
        QVERIFY2(montré(f.w->Image4) == (appui < 51), c);
        QVERIFY2(montré(f.w->Image5) == (appui < 72), c);
        const bool niveau1 = appui <= 26;
        // After "Go" a question is on screen, and each level has its own way to answer: the arrows
        // at level 1, the frame of lists at level 2, the boxes at level 3. The other two must be
        // hidden, or the child would have several places to answer.
        if (appui < 72 && avant == "Go") {
            // The target is shown only while the child sets the hands.
            QVERIFY2(montré(f.w->hhasard) == niveau1, c);
            QVERIFY2(montré(f.w->Command2) == niveau1, c);
            // Press 49 is the "Go" of question 17, the last one answered with the lists.
            QVERIFY2(montré(f.w->Frame1) == (appui >= 28 && appui <= 49), c);
            QVERIFY2(montré(f.w->réponse[0]) == (appui >= 52), c);
            QVERIFY2(f.w->départ->Caption() == QString::fromUtf8("Vérification"), c);
        }
        if (appui < 72 && avant == "Suivant") {
            QVERIFY2(f.w->départ->Caption() == "Go", c);
            QVERIFY2(f.w->départ->FontSize() == 23, c);
        }
        // The end panel must appear at press 72 and not before.
        QVERIFY2(!montré(f.w->Frame3) == (appui < 72), c);
    }
    QCOMPARE(f.w->nbJustes + f.w->nbFaux, 24);
    for (int i = 1; i <= 24; ++i)
        QVERIFY(!f.w->fleur[i]->estVide());
    // The last question stays on screen behind the end panel.
    QCOMPARE(f.w->départ->Caption(), QString("Suivant"));
    QVERIFY(montré(f.w->réponse[0]));
    // With the button and these menus off, the child can only go on through the end panel.
    QVERIFY(!f.w->départ->isEnabled());
    for (ÉlémentMenu *menu : {f.w->UdeH, f.w->Hactive, f.w->montrer, f.w->choix, f.w->score})
        QVERIFY(!menu->Enabled());
    QCOMPARE(f.w->chenille->Left(), 150.0);
}

// The difficult sets set the hands at every level; every question is judged by its judge.
void TestExercices::wholeDifficultSet()
{
    Fenêtre f(QTime(8, 0, 0));
    f.w->quartdemiepositive_Click();
    f.aléatoire->tirages = {0.5, 0.5};
    for (int appui = 1; appui <= 72; ++appui) {
        // The same count as for a simple set, computed here from the press number: the answer of
        // press 2 moves the caterpillar at press 3, where 3 / 3 = 1.
        const int jugées = appui / 3;
        f.lecteur->joués.clear();
        // No choice is needed before a check, whatever the level, since the hands always give an
        // answer.
        f.w->départ_Click();
        const QByteArray contexte = QString("press %1").arg(appui).toLocal8Bit();
        const char *c = contexte.constData();
        QVERIFY2(f.w->niveau.Caption() == niveauDuCompteur(appui), c);
        // Left out at press 72, where the end of the set has already put the caterpillar back at
        // the start.
        if (appui < 72)
            QVERIFY2(qAbs(f.w->chenille->Left() - (150 + jugées * 354.1667)) < 0.01, c);
        QVERIFY2(f.lecteur->joués.value(0) == (appui == 1 ? "niveau1.wav" : "coup.wav"), c);
        // Presses 1, 4, 7 and so on ask a question. Target and arrows are there even at levels 2
        // and 3, and the lists and boxes of the simple sets never replace them.
        if (appui % 3 == 1 && appui < 72) {
            QVERIFY2(montré(f.w->hhasard) && montré(f.w->minhasard), c);
            QVERIFY2(montré(f.w->Command2), c);
            QVERIFY2(!montré(f.w->Frame1) && !montré(f.w->réponse[0]), c);
        }
        // Each "Vérification" records one answer.
        QVERIFY2(f.w->nbJustes + f.w->nbFaux == (appui + 1) / 3, c);
    }
    QCOMPARE(f.w->nbJustes + f.w->nbFaux, 24);
    // Unlike a simple set, which stops on "Suivant", a difficult one ends with the button back at
    // "Go".
    QCOMPARE(f.w->départ->Caption(), QString("Go"));
    QVERIFY(montré(f.w->Frame3));
    QVERIFY(!montré(f.w->Image5));
    QVERIFY(!montré(f.w->Command2));
    QCOMPARE(f.w->chenille->Left(), 150.0);
}

void TestExercices::refusedLevel3Check()
{
    Fenêtre f;
    f.w->matinh_Click();
    // Press 52 is the "Go" of the first level 3 question, so the next press is a check and no box
    // has been chosen yet.
    appuyerJusquà(*f.w, 52);
    QCOMPARE(f.w->départ->Caption(), QString::fromUtf8("Vérification"));
    const int jugées = f.w->nbJustes + f.w->nbFaux;
    // Repeated, because a refusal must leave everything as it was: a counter moved by one each
    // time would shift the level and the button's cycle for the rest of the set.
    for (int essai = 0; essai < 3; ++essai) {
        f.lecteur->joués.clear();
        // The reminder disables the question button until it is closed, so each new attempt starts
        // by closing it.
        if (essai > 0)
            f.w->Command4_Click(); // "OK" of the reminder
        f.w->départ_Click();
        QCOMPARE(f.w->compteurDépart, 52);
        QCOMPARE(f.w->niveau.Caption(), QString("3"));
        QCOMPARE(f.w->départ->Caption(), QString::fromUtf8("Vérification"));
        QVERIFY(!f.w->départ->isEnabled());
        QVERIFY(montré(f.w->Frame4));
        QCOMPARE(f.lecteur->joués.last(), QString("ChoixObli.wav"));
        // A refused check is neither right nor wrong.
        QCOMPARE(f.w->nbJustes + f.w->nbFaux, jugées);
    }
    f.w->Command4_Click();
    // Any box will do: the check is accepted because a choice was made, and the sum below rises by
    // one whether it is right or not.
    f.w->réponse_Click(3);
    f.w->départ_Click();
    QCOMPARE(f.w->compteurDépart, 53);
    QCOMPARE(f.w->nbJustes + f.w->nbFaux, jugées + 1);
    QCOMPARE(f.w->départ->Caption(), QString("Suivant"));
}

void TestExercices::scoreOpenWhenTheSetEnds()
{
    Fenêtre f;
    f.w->soirh_Click();
    // One press before the end, so that the score is open at the very moment the set finishes.
    appuyerJusquà(*f.w, 71);
    f.w->score->qaction()->trigger();
    QCOMPARE(f.w->score->Caption(), QString("&Fermer score"));
    f.w->départ_Click();
    // The last press closes the score itself: its caption returns to the closed form and its panel
    // is hidden, leaving the end panel alone.
    QCOMPARE(f.w->score->Caption(), QString("Score"));
    QVERIFY(!f.w->score->Enabled());
    QVERIFY(!montré(f.w->Picture1));
    QVERIFY(montré(f.w->Frame3));
    QVERIFY(!f.w->départ->isEnabled());
    // Closing the score must not give back the menus the end panel takes away.
    for (ÉlémentMenu *menu : {f.w->UdeH, f.w->Hactive, f.w->montrer, f.w->choix})
        QVERIFY(!menu->Enabled());
}

void TestExercices::mouseOnTheQuestionButton()
{
    Fenêtre f;
    f.w->matinh_Click();
    // Needed here, as these are real mouse events and not direct calls to a handler.
    f.w->show();
    // Both set as if an arrow were still held down. Moving over the question button must release
    // them, or the hands would go on turning.
    f.w->moteurAiguilles.appuiAvance = 1;
    f.w->moteurAiguilles.appuiRecule = 1;
    QTest::mousePress(f.w->départ, Qt::LeftButton);
    QCOMPARE(f.w->départ->BorderStyle(), 1);
    QTest::mouseRelease(f.w->départ, Qt::LeftButton);
    QCOMPARE(f.w->départ->BorderStyle(), 0);
    f.w->départ_MouseMove();
    QCOMPARE(f.w->moteurAiguilles.appuiAvance, 0);
    QCOMPARE(f.w->moteurAiguilles.appuiRecule, 0);
    // A real click is a press of the question button.
    QCOMPARE(f.w->compteurDépart, 1);
}

// A set added by one row is in the menu, draws in its hours, lists them, and plays through the real driver to
// its end, every answer right.
void TestExercices::setAddedByOneRowPlaysToItsEnd()
{
    // Declared before the window, so the rows exist for as long as the window that was given them.
    static const CatalogueAgrandi catalogue;
    Fenêtre f(catalogue.ensembles, QTime(8, 0, 0));
    MémoireRH &w = *f.w;
    // A fixed seed gives the same draws in every run, so a failure can be played again. The supply
    // is far larger than 24 questions need.
    QRandomGenerator tirages(21);
    for (int i = 0; i < 5000; ++i)
        f.aléatoire->tirages.push_back(tirages.generateDouble());
    // The added row is the last one, hence size − 1.
    ÉlémentMenu *ajouté = w.élémentEnsemble(w.catalogue[catalogue.ensembles.size() - 1]);
    QCOMPARE(ajouté->Caption(), QString::fromUtf8("de 13h à 18h"));
    // The new item must sit in the same menu as the set it was copied from, without any menu code
    // of its own.
    QCOMPARE(ajouté->qaction()->parent(), w.soirmin->qaction()->parent());
    ajouté->qaction()->trigger();
    QVERIFY(ajouté->Checked() && !w.soirmin->Checked());
    QCOMPARE(w.Label6->Caption(), QString::fromUtf8("Exercices de 13 h à 18 h avec les minutes."));
    QCOMPARE(w.MMS->Caption(), QString("Midi"));

    for (int appui = 1; appui <= 72; ++appui) {
        const QByteArray contexte = QString("press %1").arg(appui).toLocal8Bit();
        const char *c = contexte.constData();
        // Level and caption are read before the press, which can change both; the answer has to
        // suit the question on screen.
        const QString niveau = w.niveau.Caption();
        const bool vérification = w.départ->Caption() == QString::fromUtf8("Vérification");
        // At level 1 the answer is the time on the dial. Writing the target in the hour and minute
        // labels stands for setting the hands.
        if (vérification && niveau == "1") {
            w.Label2.setCaption(w.hhasard->Caption());
            w.Label1.setCaption(w.minhasard->Caption());
        } else if (vérification && niveau == "2") {
            // At level 2 the target labels are hidden, so the right values are taken from the
            // references kept for judging.
            w.boiteH->setText(w.renvoiH.Caption());
            w.boiteM->setText(w.renvoiM.Caption());
        } else if (vérification && niveau == "3") {
            // At level 3 the right box is known by the colour that the draw stored for it;
            // choosing it goes through the normal handler.
            for (std::size_t i = 0; i < w.réponse.size(); ++i)
                if (w.mémoires.MémoireRH[i].BackColor == QColor(marqueJuste))
                    w.réponse_Click(int(i));
        }
        w.départ_Click();
        // Press 2 brings the first right answer, (2 + 1) / 3 = 1, and press 71 the last, 72 / 3 =
        // 24. One wrong judgement stops the test at its own press.
        if (vérification)
            QVERIFY2(w.nbJustes == (appui + 1) / 3 && w.nbFaux == 0, c);
        if (appui % 3 != 1 || appui == 72)
            continue;
        // What follows concerns a freshly asked question. The hour is read from the visible target
        // at level 1 and from the reference at the reading levels.
        const int heure = (w.niveau.Caption() == "1" ? w.hhasard->Caption() : w.renvoiH.Caption()).toInt();
        QVERIFY2(heure >= 13 && heure <= 18, c);
        if (w.niveau.Caption() == "2") {
            // Six entries from 13 to 18: the list follows the added row and not the twelve
            // afternoon hours of the set it came from.
            QCOMPARE(w.boiteH->ListCount(), 6);
            QCOMPARE(w.boiteH->List(0), QString("13"));
            QCOMPARE(w.boiteH->List(5), QString("18"));
        }
    }
    QCOMPARE(w.nbJustes, 24);
    // Each answer opens one flower, so all 24 are open when every question has been judged.
    QCOMPARE(fleursOuvertes(w), 24);
    QVERIFY(montré(w.Frame3));
    QVERIFY(!w.départ->isEnabled());
}

// Provides main() with a QApplication and runs the slots above; the moc file of the class declared
// here has to be included after it.
QTEST_MAIN(TestExercices)
#include "test_exercices.moc"
