// SPDX-License-Identifier: GPL-3.0-or-later
// Gus on the day strip, the hour change of the hands, the training flowers and the caterpillar.

#include "core/gus.h"
#include "support/doubles.h"

#include <QtTest>
#include <atomic>
#include <numeric>
#include <thread>

namespace {

const double enPlace = -1; // Gus is not moved

} // namespace

class TestGus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void levelOperations_data();
    void levelOperations();
    void morningSetHourChange();
    void afternoonSetHourChange_data();
    void afternoonSetHourChange();
    void fullDaySetsAndTrainingFollowTheHands();
    void hourChangeCopiesTheDigitsInDigitsMode();
    void trainingFlowers_data();
    void trainingFlowers();
    void flowersOutsideTrainingLeaveThePeriodAlone();
    void caterpillarCrawlsEveryOtherTick();
    void caterpillarStandsDuringASet();
    void idleTimerWakesForTheCaterpillarAndTheArrows();
    void sleepingTimerCountsTheTicksItSkips();
    void timerKeepsItsBeat_data();
    void timerKeepsItsBeat();
    void crawlStepsOnEveryOtherTickWhileTheOddOnesSleep();
    void caterpillarKeepsItsBeatUnderLoad();
    void arrowPressedWhenTheWakeUpIsOverdueKeepsTheStep();
};

void TestGus::levelOperations_data()
{
    QTest::addColumn<int>("opération");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<double>("gauche");
    QTest::addColumn<QString>("période");
    // 0 and 1 read the hands' hour, 2 to 4 the target hour.
    QTest::newRow("Matin 15") << 0 << "15" << 1237.5 << "";
    QTest::newRow("midi 0") << 1 << "0" << 4500.0 << "Midi";
    QTest::newRow("midi 12") << 1 << "12" << 4500.0 << "";
    QTest::newRow("midi 24") << 1 << "24" << enPlace << "";
    QTest::newRow("Matin2niveau 9") << 2 << "9" << 3412.5 << "";
    QTest::newRow("Matin2niveau 24") << 2 << "24" << enPlace << "";
    QTest::newRow("Midi2niveau 0") << 3 << "0" << 4500.0 << "Midi";
    QTest::newRow("Midi2niveau 20") << 3 << "20" << 7400.0 << "";
    QTest::newRow("Midi2niveau -1") << 3 << "-1" << enPlace << "";
    QTest::newRow("MetSniveau2 20") << 4 << "20" << 7400.0 << "";
    QTest::newRow("MetSniveau2 0") << 4 << "0" << 150.0 << "";
    QTest::newRow("MetSniveau2 24") << 4 << "24" << enPlace << "";
    QTest::newRow("MetSniveau2 not a number") << 4 << "et quart" << enPlace << "";
    QTest::newRow("MetSniveau2 empty") << 4 << "" << enPlace << "";
}

void TestGus::levelOperations()
{
    QFETCH(int, opération);
    QFETCH(QString, valeur);
    QFETCH(double, gauche);
    QFETCH(QString, période);
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    const std::pair<Cellule *, void (MémoireRH::*)()> opérations[] = {
        {&w.Label2, &MémoireRH::gusDéplacementMatin},         {&w.Label2, &MémoireRH::gusDéplacementmidi},
        {&w.renvoiH, &MémoireRH::gusDéplacementMatin2niveau}, {&w.renvoiH, &MémoireRH::gusDéplacementMidi2niveau},
        {&w.renvoiH, &MémoireRH::gusDéplacementMetSniveau2},
    };
    auto [source, déplacer] = opérations[opération];
    source->setCaption(valeur);
    w.gus->setLeft(999);
    w.MMS->setCaption("-");
    (w.*déplacer)();
    QCOMPARE(w.gus->Left(), gauche == enPlace ? 999.0 : gauche);
    QCOMPARE(w.gus->Top(), 7440.0);
    QCOMPARE(w.MMS->Caption(), période.isEmpty() ? QString("-") : période);
}

void TestGus::morningSetHourChange()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.matinh->setChecked(true);
    w.Label2.setCaption("7");
    w.rmiseà0();
    QCOMPARE(w.MMS->Caption(), QString("Minuit"));
    for (int i = 0; i < 11 * 12; ++i)
        w.avaiguilles();
    QCOMPARE(w.gus->Left(), 4137.5);
    QCOMPARE(w.MMS->Caption(), QString("Matin"));
    for (int i = 0; i < 12; ++i)
        w.avaiguilles();
    QCOMPARE(w.Label2.Caption(), QString("12"));
    QCOMPARE(w.gus->Left(), 150.0);
    QCOMPARE(w.MMS->Caption(), QString("Matin"));
}

void TestGus::afternoonSetHourChange_data()
{
    QTest::addColumn<QString>("ensemble");
    QTest::addColumn<int>("heures");
    QTest::addColumn<double>("gauche");
    QTest::addColumn<QString>("période");
    const QString am = QString::fromUtf8("Après-midi");
    for (const char *ensemble : {"soirh", "soirmin"}) {
        QTest::addRow("%s 0", ensemble) << ensemble << 0 << 4500.0 << "Midi";
        QTest::addRow("%s 1", ensemble) << ensemble << 1 << 4862.5 << am;
        QTest::addRow("%s 5", ensemble) << ensemble << 5 << 6312.5 << am;
        QTest::addRow("%s 6", ensemble) << ensemble << 6 << 6675.0 << "Soir";
        QTest::addRow("%s 11", ensemble) << ensemble << 11 << 8487.5 << "Soir";
        QTest::addRow("%s 12", ensemble) << ensemble << 12 << 4500.0 << am;
        QTest::addRow("%s 18", ensemble) << ensemble << 18 << 6675.0 << "Soir";
    }
}

void TestGus::afternoonSetHourChange()
{
    QFETCH(QString, ensemble);
    QFETCH(int, heures);
    QFETCH(double, gauche);
    QFETCH(QString, période);
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    (ensemble == "soirh" ? w.soirh : w.soirmin)->setChecked(true);
    w.Label2.setCaption("7");
    w.rmiseà0();
    for (int i = 0; i < heures * 12; ++i)
        w.avaiguilles();
    QCOMPARE(w.Label2.Caption(), QString::number(heures));
    QCOMPARE(w.gus->Left(), gauche);
    QCOMPARE(w.MMS->Caption(), période);
}

void TestGus::fullDaySetsAndTrainingFollowTheHands()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.gus->setLeft(999);
    w.Label2.setCaption("9");
    QCOMPARE(w.gus->Left(), 999.0); // no set, no training yet: Gus stays
    w.hnégatives->setChecked(true);
    w.Label2.setCaption("20");
    QCOMPARE(w.gus->Left(), 7400.0);
    w.hnégatives->setChecked(false);
    w.modeEntraînement = 1;
    w.Label2.setCaption("3");
    QCOMPARE(w.gus->Left(), 1237.5);
    // Once training has been entered, the reset of the live clock puts Gus at 150.
    w.Hactive_Click();
    QCOMPARE(w.gus->Left(), 150 + 362.5 * 10);
    w.Label2.setCaption("4");
    w.rmiseà0();
    QCOMPARE(w.gus->Left(), 150.0);
}

void TestGus::hourChangeCopiesTheDigitsInDigitsMode()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.Op1->setValue(true);
    w.Label2.setCaption("17");
    QCOMPARE(w.Label7->Caption(), QString("17"));
    w.Op2->setValue(true);
    w.Label2.setCaption("18");
    QCOMPARE(w.Label7->Caption(), QString("17"));
}

void TestGus::trainingFlowers_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<QString>("période");
    QTest::newRow("0") << 0 << "Minuit";
    QTest::newRow("5") << 5 << "Matin";
    QTest::newRow("12") << 12 << "Midi";
    QTest::newRow("17") << 17 << QString::fromUtf8("Après-midi");
    QTest::newRow("18") << 18 << "Soir";
    QTest::newRow("23") << 23 << "Soir";
}

void TestGus::trainingFlowers()
{
    QFETCH(int, heure);
    QFETCH(QString, période);
    Fenêtre f(QTime(20, 0, 0));
    MémoireRH &w = *f.w;
    w.entraînementActif = 1;
    w.MMS->setCaption("-");
    for (int i = 0; i < heure * 12; ++i)
        w.avaiguilles();
    if (heure == 0)
        w.caculFleursEssai();
    QCOMPARE(w.heureFleurs, heure);
    QCOMPARE(fleursOuvertes(w), heure);
    for (int i = 1; i <= heure; ++i)
        QVERIFY(!w.fleur[i]->estVide());
    QCOMPARE(w.MMS->Caption(), période);
    // Turning back an hour wilts nothing: the flowers are redrawn from the new hour.
    for (int i = 0; i < 12; ++i)
        w.reaiguilles();
    QCOMPARE(fleursOuvertes(w), heure == 0 ? 23 : heure - 1);
}

void TestGus::flowersOutsideTrainingLeaveThePeriodAlone()
{
    Fenêtre f(QTime(20, 0, 0));
    MémoireRH &w = *f.w;
    QCOMPARE(fleursOuvertes(w), 20);
    w.Label2.setCaption("3");
    w.MMS->setCaption("-");
    w.caculFleursEssai();
    QCOMPARE(fleursOuvertes(w), 3);
    QCOMPARE(w.MMS->Caption(), QString("-"));
}

void TestGus::caterpillarCrawlsEveryOtherTick()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.Timer4.setEnabled(false);
    QCOMPARE(w.chenille->Left(), 150.0);
    QVector<double> places;
    for (int t = 1; t <= 48; ++t) {
        w.Timer4_Timer();
        if (t % 2 == 1)
            QCOMPARE(w.chenille->Left(), places.isEmpty() ? 150.0 : places.last());
        else
            places << w.chenille->Left();
    }
    QVERIFY(std::abs(places[0] - (150 + 8500.0 / 24)) < 1e-3);
    // 23 steps reach 8295.83; the 24th would pass 8500 and starts again at 150.
    QVERIFY(std::abs(places[22] - 8295.83) < 0.01);
    QCOMPARE(places[23], 150.0);
    QCOMPARE(w.chenille->Top(), 6900.0);
    // Each step is stored in single precision.
    for (double p : places)
        QCOMPARE(p, double(float(p)));
}

void TestGus::caterpillarStandsDuringASet()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.Timer4.setEnabled(false);
    w.chenilleActive = 0;
    w.chenille->setLeft(1566.67);
    for (int t = 0; t < 20; ++t)
        w.Timer4_Timer();
    QCOMPARE(w.chenille->Left(), 1566.67);
    w.chenilleActive = 1;
    w.Timer4_Timer();
    w.Timer4_Timer();
    QVERIFY(w.chenille->Left() > 1566.67);
}

void TestGus::idleTimerWakesForTheCaterpillarAndTheArrows()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.matinmin_Click();
    const double debout = w.chenille->Left();
    QTest::qWait(200);
    QCOMPARE(w.chenille->Left(), debout);
    QVERIFY(w.Timer4.Enabled());
    // A held arrow steps the hands again on the timer's ticks.
    const int minutes = w.moteurAiguilles.minutesTotales;
    w.Command2_MouseDown();
    QTRY_VERIFY_WITH_TIMEOUT(w.moteurAiguilles.minutesTotales != minutes, 1000);
    w.Command2_MouseUp();
    QTest::qWait(120);
    w.Hactive_Click();
    QTRY_VERIFY_WITH_TIMEOUT(w.chenille->Left() != debout, 1000);
}

void TestGus::sleepingTimerCountsTheTicksItSkips()
{
    QObject propriétaire;
    Minuterie m(&propriétaire, 40, true);
    QElapsedTimer depuis;
    QVector<qint64> ticks;
    QVector<int> sautés;
    m.Réveil = [&](int n) { sautés << n; };
    m.Timer = [&] {
        ticks << depuis.elapsed();
        if (ticks.size() == 1)
            m.dormir(2);
        // Put to sleep and woken at once, within the tick, so that the next one cannot be due yet however
        // late the test looks.
        if (ticks.size() == 2) {
            m.dormir();
            m.réveiller();
        }
        // Asleep from the third on, so that the count waited for cannot run past it between two looks.
        if (ticks.size() == 3)
            m.dormir();
    };
    depuis.start();
    QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 3, 2000);
    // Woken by itself on the second beat, the one beat between told as skipped; woken before its next
    // tick was due, nothing more.
    QCOMPARE(sautés.front(), 1);
    QCOMPARE(std::accumulate(sautés.cbegin(), sautés.cend(), 0), 1);
    // Its beat is kept from its start, whenever the first tick ran: not before the third beat, at 120 ms.
    QVERIFY2(ticks[1] >= 118, qPrintable(QString::number(ticks[1])));

    // Woken 130 ms after the third tick: the beats at 40 and 80 ms are skipped, the one at 120 ms, overdue, runs.
    QTest::qWait(130);
    QCOMPARE(ticks.size(), 3);
    m.réveiller();
    QVERIFY(std::accumulate(sautés.cbegin(), sautés.cend(), 0) >= 3);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() > 3, 1000);
}

void TestGus::timerKeepsItsBeat_data()
{
    QTest::addColumn<int>("sommeil");
    QTest::addColumn<int>("réveilMs");
    QTest::newRow("awake") << -1 << 0;
    QTest::newRow("asleep through every other tick") << 2 << 0;
    QTest::newRow("asleep through two ticks in three") << 3 << 0;
    QTest::newRow("woken before its tick is due") << 0 << 3;
    QTest::newRow("woken with a tick overdue") << 0 << 25;
}

// The n-th tick, counting those skipped, runs n intervals after the start: never before, and lateness does
// not add up from tick to tick, so some of the last ticks are still close to their nominal time.
void TestGus::timerKeepsItsBeat()
{
    QFETCH(int, sommeil);
    QFETCH(int, réveilMs);
    constexpr int intervalle = 10;
    QObject propriétaire;
    Minuterie m(&propriétaire, intervalle, false);
    QElapsedTimer depuis;
    int nominaux = 0;
    QVector<qint64> retards;
    m.Réveil = [&](int n) { nominaux += n; };
    m.Timer = [&] {
        ++nominaux;
        retards << depuis.nsecsElapsed() / 1000 - qint64(nominaux) * intervalle * 1000;
        if (sommeil >= 0)
            m.dormir(sommeil);
    };
    QTimer réveil;
    QObject::connect(&réveil, &QTimer::timeout, &propriétaire, [&] { m.réveiller(); });
    if (réveilMs > 0)
        réveil.start(réveilMs);
    depuis.start();
    m.setEnabled(true);
    QTest::qWait(1500);
    m.setEnabled(false);
    QVERIFY2(retards.size() > 20, qPrintable(QString::number(retards.size())));
    const qint64 plusTôt = *std::min_element(retards.cbegin(), retards.cend());
    QVERIFY2(plusTôt > -1000, qPrintable(QString("a tick %1 µs early").arg(-plusTôt)));
    const qint64 meilleurRécent = *std::min_element(retards.cend() - 10, retards.cend());
    QVERIFY2(meilleurRécent < intervalle * 1000, qPrintable(QString("%1 µs behind the beat").arg(meilleurRécent)));
}

void TestGus::crawlStepsOnEveryOtherTickWhileTheOddOnesSleep()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    // Count the ticks, run or skipped, without changing what they do.
    int ticks = 0;
    const Gestionnaire tick = w.Timer4.Timer;
    const auto réveil = w.Timer4.Réveil;
    w.Timer4.Timer = [&] { ++ticks; tick(); };
    w.Timer4.Réveil = [&](int n) { ticks += n; réveil(n); };
    w.Hactive_Click();
    QVector<double> places{w.chenille->Left()};
    QVector<int> ticksDesPas;
    QElapsedTimer montre;
    montre.start();
    while (montre.elapsed() < 1000) {
        QTest::qWait(2);
        if (w.chenille->Left() != places.last()) {
            places << w.chenille->Left();
            ticksDesPas << ticks;
        }
    }
    const int pas = int(places.size()) - 1;
    QVERIFY2(pas >= 3, qPrintable(QString::number(pas)));
    // One step every second tick, run or skipped.
    for (int i = 1; i < ticksDesPas.size(); ++i)
        QCOMPARE(ticksDesPas[i] - ticksDesPas[i - 1], 2);
    for (int i = 1; i < places.size(); ++i)
        QCOMPARE(places[i], pasChenille(places[i - 1]));
}

void TestGus::caterpillarKeepsItsBeatUnderLoad()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int pas = 0;
    const Gestionnaire tick = w.Timer4.Timer;
    w.Timer4.Timer = [&] {
        const double avant = w.chenille->Left();
        tick();
        pas += w.chenille->Left() != avant;
    };
    w.Hactive_Click();
    std::atomic<bool> fini = false;
    std::thread charge([&] {
        while (!fini)
            ;
    });
    QElapsedTimer montre;
    montre.start();
    const int départ = pas;
    QTest::qWait(10000);
    const double attendus = montre.elapsed() / 80.0;
    const int comptés = pas - départ;
    fini = true;
    charge.join();
    // One step every 80 ms, 125 in 10 s: a step re-armed from the last, late, one would lose one in fifty.
    QVERIFY2(std::abs(comptés - attendus) <= 1.0, qPrintable(QString("%1 steps, %2 due").arg(comptés).arg(attendus)));
}

void TestGus::arrowPressedWhenTheWakeUpIsOverdueKeepsTheStep()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.Hactive_Click();
    QElapsedTimer depuisLePas;
    bool observer = false;
    struct Tick {
        bool chenille;
        int minutes;
    };
    QVector<Tick> aprèsAppui;
    const Gestionnaire tick = w.Timer4.Timer;
    w.Timer4.Timer = [&] {
        const double avant = w.chenille->Left();
        tick();
        if (observer)
            aprèsAppui << Tick{w.chenille->Left() != avant, w.moteurAiguilles.minutesTotales};
        else if (w.chenille->Left() != avant)
            depuisLePas.start();
    };
    // A step, after which the timer sleeps through one tick and wakes for the next step, 80 ms on.
    while (!depuisLePas.isValid())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Held up past that wake-up, the window takes the press before the timer's event.
    while (depuisLePas.elapsed() < 100)
        ;
    const int minutes = w.moteurAiguilles.minutesTotales;
    observer = true;
    QElapsedTimer depuisLAppui;
    depuisLAppui.start();
    w.Command2_MouseDown();
    QTRY_VERIFY_WITH_TIMEOUT(aprèsAppui.size() >= 2, 1000);
    const qint64 premierPas = depuisLAppui.elapsed();
    w.Command2_MouseUp();
    // The overdue tick runs: the caterpillar makes the step due on it; the held arrow makes its first step on
    // the tick a whole interval after the press.
    QVERIFY(aprèsAppui[0].chenille);
    QCOMPARE(aprèsAppui[0].minutes, minutes);
    QCOMPARE(aprèsAppui[1].minutes, minutes + 5);
    QVERIFY2(premierPas >= 40, qPrintable(QString::number(premierPas)));
}

QTEST_MAIN(TestGus)
#include "test_gus.moc"
