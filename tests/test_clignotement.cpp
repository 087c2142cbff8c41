// SPDX-License-Identifier: GPL-3.0-or-later
// The hints of a wrong answer: where the hint hands and Gus's hint are put, and what the timer then blinks.

#include "support/doubles.h"

#include <QtTest>
#include <cmath>

namespace {

using Opération = void (MémoireRH::*)();

// The menu item is held as a pointer to member, so one constant table serves whichever window a
// test builds.
struct Ensemble {
    const char *nom;
    ÉlémentMenu *MémoireRH::*item; // nullptr: no set is running
};
// The rows must stay in the order of the enum below, whose values index this array; a row added to
// one needs its counterpart at the same place in the other.
const Ensemble ensembles[] = {
    {"none", nullptr},
    {"matinh", &MémoireRH::matinh},
    {"matinsoirmin", &MémoireRH::matinsoirmin},
    {"quartdemiepositive", &MémoireRH::quartdemiepositive},
    {"hnegatives", &MémoireRH::hnégatives},
};
enum { aucun, matinh, matinsoirmin, quarts, négatives };

// Indexed by the enum that follows, so the two orders must agree. The data tables store these
// indexes as int, which spares them a column of member pointers.
const Opération opérations[] = {&MémoireRH::ControleClignotement, &MémoireRH::ControleClignotementDemiQuart,
                                &MémoireRH::ControleClignotementMoins};
enum { simple, demiQuart, moins };

// A question of the given set, as the generators leave it, just after the reset of a new question.
void poser(Fenêtre &f, int ensemble, const QString &hhasard, const QString &minhasard, const QString &Mrenvoi)
{
    MémoireRH &w = *f.w;
    // The reset has to come first: it clears the blink flags and the hand values, and a later
    // reset would undo part of the question. It leaves the checked menu item alone, so the set is
    // chosen by the check that follows, and the index 0 checks nothing.
    w.rmiseà0();
    if (ensembles[ensemble].item)
        (w.*ensembles[ensemble].item)->setChecked(true);
    w.hhasard->setCaption(hhasard);
    w.minhasard->setCaption(minhasard);
    w.Mrenvoi.setCaption(Mrenvoi);
}

// Radians in one degree, as std::sin and std::cos expect.
constexpr double degré = 3.14159265358979323846 / 180;

// Checks the free end of a hand from its fixed end. Angles run clockwise from twelve and Y grows
// downwards, hence plus sine for X and minus cosine for Y: 90 degrees gives X1 + longueur and Y1.
// An angle above 360 needs no reduction, as 637.5 points the same way as 277.5. A failed check
// here returns from this helper only; the calling test runs on but is still reported as failed.
void vérifierExtrémité(const Ligne *aiguille, double longueur, double angleEnDegrés)
{
    const double a = angleEnDegrés * degré;
    QVERIFY2(std::abs(aiguille->X2() - (aiguille->X1() + longueur * std::sin(a))) < 1e-3,
             qPrintable(QString::number(aiguille->X2())));
    QVERIFY2(std::abs(aiguille->Y2() - (aiguille->Y1() - longueur * std::cos(a))) < 1e-3,
             qPrintable(QString::number(aiguille->Y2())));
}

} // namespace

class TestClignotement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hintHandsShowTheAskedTime_data();
    void hintHandsShowTheAskedTime();
    void hintHandsOnlyForTheirSets_data();
    void hintHandsOnlyForTheirSets();
    void gusHintAboveTheAskedHour_data();
    void gusHintAboveTheAskedHour();
    void timerBlinksOnlyTheHintsTheJudgeGave();
    void timerBlinksTheHalfOfTheDay_data();
    void timerBlinksTheHalfOfTheDay();
    void idleTimerSleepsUntilAnEventGivesItABlink();
};

// The minute hand turns 6 degrees a minute, the hour hand 30 an hour plus half a degree a minute:
// 21 h 15 gives 90 and 21 * 30 + 7.5 = 637.5. In the quarters and negative rows the minute comes
// from Mrenvoi, since minhasard holds words, and the "moins" phrases point at the hour before: 15
// h moins 25 is 14 h 35, so 14 * 30 + 17.5 = 437.5.
void TestClignotement::hintHandsShowTheAskedTime_data()
{
    QTest::addColumn<int>("ensemble");
    QTest::addColumn<int>("opération");
    QTest::addColumn<QString>("hhasard");
    QTest::addColumn<QString>("minhasard");
    QTest::addColumn<QString>("Mrenvoi");
    QTest::addColumn<int>("minute");
    QTest::addColumn<double>("angleMinutes");
    QTest::addColumn<double>("angleHeures");
    QTest::newRow("21 h 15: a quarter past 9 on the dial")
        << int(matinsoirmin) << int(simple) << "21" << "15" << "0" << 15 << 90.0 << 637.5;
    QTest::newRow("whole hour: minute straight up") << int(matinh) << int(simple) << "7" << "0" << "0" << 0 << 0.0
                                                    << 210.0;
    QTest::newRow("1 h moins le quart: 0 h 45")
        << int(quarts) << int(demiQuart) << "1" << "moins le quart" << "45" << 45 << 270.0 << 22.5;
    QTest::newRow("9 h et quart") << int(quarts) << int(demiQuart) << "9" << "et quart" << "15" << 15 << 90.0
                                  << 277.5;
    QTest::newRow("15 h et demie") << int(quarts) << int(demiQuart) << "15" << "et demie" << "30" << 30 << 180.0
                                   << 465.0;
    QTest::newRow("15 h moins 25: 14 h 35")
        << int(négatives) << int(moins) << "15" << "moins  25" << "35" << 35 << 210.0 << 437.5;
}

void TestClignotement::hintHandsShowTheAskedTime()
{
    QFETCH(int, ensemble);
    QFETCH(int, opération);
    QFETCH(QString, hhasard);
    QFETCH(QString, minhasard);
    QFETCH(QString, Mrenvoi);
    QFETCH(int, minute);
    QFETCH(double, angleMinutes);
    QFETCH(double, angleHeures);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    poser(f, ensemble, hhasard, minhasard, Mrenvoi);
    // The fixed ends are noted before the hint is placed, to be compared once it has moved the
    // free ends.
    const double x1M = w.gLine1->X1(), y1M = w.gLine1->Y1(), x1H = w.PLine2->X1(), y1H = w.PLine2->Y1();
    (w.*opérations[opération])();
    // The minute is read back as a number too, because the angle alone would not tell 0 from 60.
    QCOMPARE(w.moteurAiguilles.aiguilleM, minute);
    vérifierExtrémité(w.gLine1, 2685, angleMinutes);
    vérifierExtrémité(w.PLine2, 2280, angleHeures);
    // Only the free ends move.
    QCOMPARE(w.gLine1->X1(), x1M);
    QCOMPARE(w.gLine1->Y1(), y1M);
    QCOMPARE(w.PLine2->X1(), x1H);
    QCOMPARE(w.PLine2->Y1(), y1H);
    QCOMPARE(w.clignoteM, 1);
    QCOMPARE(w.clignoteH, 1);
    // The timer shows them.
    QVERIFY(w.gLine1->isHidden());
    QVERIFY(w.PLine2->isHidden());
}

// The simple and quarters hints look at the checked set and do nothing outside their own, whereas
// the negative hint acts here although the set checked is matinh.
void TestClignotement::hintHandsOnlyForTheirSets_data()
{
    QTest::addColumn<int>("ensemble");
    QTest::addColumn<int>("opération");
    QTest::addColumn<bool>("agit");
    QTest::newRow("simple hint in the quarters set") << int(quarts) << int(simple) << false;
    QTest::newRow("simple hint outside a set") << int(aucun) << int(simple) << false;
    QTest::newRow("quarters hint in a simple set") << int(matinsoirmin) << int(demiQuart) << false;
    QTest::newRow("quarters hint in the negative set") << int(négatives) << int(demiQuart) << false;
    QTest::newRow("negative hint in any set") << int(matinh) << int(moins) << true;
}

void TestClignotement::hintHandsOnlyForTheirSets()
{
    QFETCH(int, ensemble);
    QFETCH(int, opération);
    QFETCH(bool, agit);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    // The minute 40 differs from the 0 that the reset leaves in aiguilleM, so the value found
    // afterwards tells whether the operation ran.
    poser(f, ensemble, "9", "et quart", "40");
    const double x2 = w.gLine1->X2(), y2 = w.gLine1->Y2();
    (w.*opérations[opération])();
    QCOMPARE(w.clignoteM, agit ? 1 : 0);
    QCOMPARE(w.clignoteH, agit ? 1 : 0);
    QCOMPARE(w.moteurAiguilles.aiguilleM, agit ? 40 : 0);
    // A refused hint must leave the free end exactly where it was, so the coordinates are compared
    // without tolerance.
    QCOMPARE(w.gLine1->X2() != x2 || w.gLine1->Y2() != y2, agit);
}

// Gus stands at 150 + 362.5 for each hour: 21 h gives 150 + 7612.5 = 7762.5. "Moins le quart"
// counts the hour before, so 13 h gives 150 + 12 * 362.5 = 4500, while the negative set keeps the
// written hour: 15 h gives 5587.5.
void TestClignotement::gusHintAboveTheAskedHour_data()
{
    QTest::addColumn<int>("ensemble");
    QTest::addColumn<QString>("hhasard");
    QTest::addColumn<QString>("Mrenvoi");
    QTest::addColumn<double>("gauche");
    QTest::addColumn<int>("matinSoir");
    // Stands for "not moved": the test puts Gus's hint at this Left before the call, a place no
    // hour of the formula gives.
    constexpr double intact = -1;
    // The simple sets leave clignoteMatinSoir to their judge; the difficult ones make gusCorrect blink.
    QTest::newRow("21 h") << int(matinsoirmin) << "21" << "0" << 7762.5 << 1;
    QTest::newRow("0 h") << int(matinh) << "0" << "0" << 150.0 << 1;
    QTest::newRow("9 h et quart") << int(quarts) << "9" << "15" << 3412.5 << 3;
    QTest::newRow("15 h et demie") << int(quarts) << "15" << "30" << 5587.5 << 3;
    QTest::newRow("1 h moins le quart") << int(quarts) << "1" << "45" << 150.0 << 3;
    QTest::newRow("13 h moins le quart") << int(quarts) << "13" << "45" << 4500.0 << 3;
    QTest::newRow("15 h moins 25: the written hour") << int(négatives) << "15" << "35" << 5587.5 << 3;
    QTest::newRow("quarters set, not a quarter") << int(quarts) << "9" << "35" << intact << 1;
    QTest::newRow("no set") << int(aucun) << "9" << "15" << intact << 1;
}

void TestClignotement::gusHintAboveTheAskedHour()
{
    QFETCH(int, ensemble);
    QFETCH(QString, hhasard);
    QFETCH(QString, Mrenvoi);
    QFETCH(double, gauche);
    QFETCH(int, matinSoir);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    poser(f, ensemble, hhasard, "0", Mrenvoi);
    w.gusCorrect->setLeft(-1);
    // Preset to 1 so that both outcomes show: the difficult sets must turn it into 3, and the
    // other rows must leave it as it is.
    w.clignoteMatinSoir = 1;
    w.gusClignotement();
    QCOMPARE(w.gusCorrect->Left(), gauche);
    QCOMPARE(w.gusCorrect->Top(), 7470.0);
    QCOMPARE(w.clignoteMatinSoir, matinSoir);
    // The call places the hint but does not show it; appearing is left to the timer.
    QVERIFY(w.gusCorrect->isHidden());
}

// "OK pour les heures": the two hint hands blink, nothing beside Gus.
void TestClignotement::timerBlinksOnlyTheHintsTheJudgeGave()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    poser(f, matinsoirmin, "21", "15", "0");
    // Label2 holds the answered hour and Label1 the answered minute: 21 h 20 for 21 h 15, so the
    // half of the day is right and only the minute is wrong.
    w.Label2.setCaption("21");
    w.Label1.setCaption("20");
    w.testsHmatinsoirMinutes();
    QSet<bool> minuteVue, heureVue;
    // The handler is called directly, so the 60 ticks need neither an event loop nor real time.
    for (int tick = 0; tick < 60; ++tick) {
        w.Timer1_Timer();
        minuteVue << !w.gLine1->isHidden();
        heureVue << !w.PLine2->isHidden();
        QVERIFY(w.gusCorrect->isHidden());
        QCOMPARE(w.matin->ForeColor(), QColor(Qt::white));
        QCOMPARE(w.soir->ForeColor(), QColor(Qt::white));
    }
    // Having seen both states proves that the hand blinked; a hand that stayed shown or hidden
    // would leave a single value in the set.
    QCOMPARE(minuteVue, (QSet<bool>{true, false}));
    QCOMPARE(heureVue, (QSet<bool>{true, false}));
}

// Each answer is twelve hours away from the question, sometimes with a wrong minute as well: 21 h
// 15 answered as 9 h 20. The word to blink is that of the asked time, so soir is true for 21 h,
// and gauche follows the same 150 + 362.5 per hour as above.
void TestClignotement::timerBlinksTheHalfOfTheDay_data()
{
    QTest::addColumn<int>("ensemble");
    QTest::addColumn<QString>("hhasard");
    QTest::addColumn<QString>("minhasard");
    QTest::addColumn<QString>("Mrenvoi");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("M");
    QTest::addColumn<bool>("soir");
    QTest::addColumn<double>("gauche");
    QTest::newRow("21 h 15 at 9 h 20: evening") << int(matinsoirmin) << "21" << "15" << "0" << 9 << 20 << true
                                                << 7762.5;
    QTest::newRow("9 h 15 at 21 h 15: morning") << int(matinsoirmin) << "9" << "15" << "0" << 21 << 15 << false
                                                << 3412.5;
    QTest::newRow("15 h moins 25 at 2 h 35: fast evening")
        << int(négatives) << "15" << "moins  25" << "35" << 2 << 35 << true << 5587.5;
    QTest::newRow("9 h et quart at 21 h 15: fast morning")
        << int(quarts) << "9" << "et quart" << "15" << 21 << 15 << false << 3412.5;
}

void TestClignotement::timerBlinksTheHalfOfTheDay()
{
    QFETCH(int, ensemble);
    QFETCH(QString, hhasard);
    QFETCH(QString, minhasard);
    QFETCH(QString, Mrenvoi);
    QFETCH(int, H);
    QFETCH(int, M);
    QFETCH(bool, soir);
    QFETCH(double, gauche);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    poser(f, ensemble, hhasard, minhasard, Mrenvoi);
    w.Label2.setCaption(H);
    w.Label1.setCaption(M);
    // The rows do not name their judge: all three run in turn, and the state they leave together
    // must still be the one the row expects.
    for (auto juge : {&MémoireRH::testsHmatinsoirMinutes, &MémoireRH::testsquartdemie,
                      &MémoireRH::testsHeuresNégatives})
        (w.*juge)();
    // mot is the word that must blink and autre the one that must stay white on every tick.
    Étiquette *mot = soir ? w.soir : w.matin, *autre = soir ? w.matin : w.soir;
    QSet<QRgb> couleurs;
    bool gusVu = false;
    for (int tick = 0; tick < 60; ++tick) {
        w.Timer1_Timer();
        couleurs << mot->ForeColor().rgb();
        gusVu = gusVu || !w.gusCorrect->isHidden();
        QCOMPARE(autre->ForeColor(), QColor(Qt::white));
    }
    // The exact set matters: white alone would mean no blink, red alone a word that stays lit, and
    // a third colour a change nobody asked for.
    QCOMPARE(couleurs, (QSet<QRgb>{QColor(Qt::white).rgb(), QColor(Qt::red).rgb()}));
    QVERIFY(gusVu);
    QCOMPARE(w.gusCorrect->Left(), gauche);
}

namespace {

// The event loop alone for a while, as when nobody touches the program.
void laisserTourner(int ms, const std::function<void()> &auDébut = {})
{
    QEventLoop boucle;
    // A delay of zero runs the action as the loop's own event instead of before it, which is what
    // the sleeping timer must react to. With the loop as context object, a call still pending is
    // dropped when the loop goes.
    if (auDébut)
        QTimer::singleShot(0, &boucle, auDébut);
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

} // namespace

void TestClignotement::idleTimerSleepsUntilAnEventGivesItABlink()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.matinsoirmin_Click();
    // Starting the exercise is what enables Timer1; on the first screen it is off.
    w.départ_Click();
    QVERIFY(w.Timer1.Enabled());
    int ticks = 0;
    // The handler is copied before being replaced, so the wrapper below can count a tick and still
    // run the real work.
    const Gestionnaire tick = w.Timer1.Timer;
    // Shows and hides of the hour hint, seen after each tick: looking adds no event that could wake the timer.
    int apparitions = 0;
    // The starting state is noted so that only changes are counted: the first tick adds nothing if
    // the hand is still as it was.
    bool caché = w.PLine2->isHidden();
    w.Timer1.Timer = [&] {
        ++ticks;
        tick();
        if (w.PLine2->isHidden() != caché) {
            caché = !caché;
            ++apparitions;
        }
    };
    laisserTourner(600);
    // Awake it would have ticked 12 times; nothing blinks, so it slept.
    QVERIFY2(ticks <= 4, qPrintable(QString::number(ticks)));

    // A wrong answer judged in an event: the hint hands blink on the timer's own ticks.
    laisserTourner(1000, [&] {
        poser(f, matinsoirmin, "21", "15", "0");
        w.Label2.setCaption("21");
        w.Label1.setCaption("20");
        w.testsHmatinsoirMinutes();
    });
    // Two changes are the least that make a blink: one showing and one hiding, or the reverse.
    QVERIFY2(apparitions >= 2, qPrintable(QString::number(apparitions)));
}

QTEST_MAIN(TestClignotement)
#include "test_clignotement.moc"
