// SPDX-License-Identifier: GPL-3.0-or-later
// The hands of the dial as the window draws and drives them: the 5-minute steps, press and hold, arrow keys,
// the move to a target. The rules of the steps are the engine's, tested without a window.

#include "core/cadran.h"
#include "support/doubles.h"

#include <QtTest>
#include <cmath>

namespace {

// Expected positions start from the same rest pivots as the window's hands, so a change of those
// constants moves both sides of the comparison.
constexpr double pivotMinutesX = reposMinutes.pivot.x, pivotMinutesY = reposMinutes.pivot.y;
constexpr double pivotHeuresX = reposHeures.pivot.x, pivotHeuresY = reposHeures.pivot.y;

// A window on the exercise board: hands at rest, arrow buttons shown, no timer ticking by itself.
struct Plateau {
    // Must stay declared before w, which is bound to *f.w while the members are initialised in
    // order.
    Fenêtre f{QTime(14, 35, 0)};
    MémoireRH &w = *f.w;
    Plateau()
    {
        w.ArrêtHorloge();
        // Tests call Timer4_Timer themselves, so the number of ticks is exact and no real time
        // passes.
        w.Timer4.setEnabled(false);
        // A disabled widget takes neither focus nor key events, and the arrow key tests send their
        // keys here.
        w.Text3->setEnabled(true);
    }
    void avancer(int pas)
    {
        for (int i = 0; i < pas; ++i)
            w.avaiguilles();
    }
    void reculer(int pas)
    {
        for (int i = 0; i < pas; ++i)
            w.reaiguilles();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            w.Timer4_Timer();
    }
};

QPointF finLibre(const Ligne *l) { return {l->X2(), l->Y2()}; }

// A window whose repeat timer runs as it does for the child: asleep between presses at level 1 of a set,
// awake while the caterpillar crawls in training.
struct Tenue {
    Fenêtre f{QTime(14, 35, 0)};
    MémoireRH &w = *f.w;
    explicit Tenue(bool chenille)
    {
        if (chenille) {
            w.UdeH_Click();
        } else {
            w.matinmin_Click();
            w.départ_Click();
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.flèchesActives());
        QCOMPARE(w.chenilleActive, chenille ? 1 : 0);
    }
};

// Runs the event loop for that long, by a precise timer of its own rather than qWait's naps.
void laisserTourner(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, Qt::PreciseTimer, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// The steps a hold makes by the rule, from the ticks of 40 ms that have fallen due since the press.
int pasDuRythme(qint64 tenuMs)
{
    const qint64 ticks = tenuMs / 40;
    return ticks == 0 ? 0 : ticks < 5 ? 1 : int(ticks) - 4;
}

// The angle is in radians, clockwise from 12 o'clock, and y grows downwards. Angle 0 gives (x1, y1
// - longueur), straight up; π/2 gives (x1 + longueur, y1), pointing to 3 o'clock.
QPointF attendue(double x1, double y1, double angle, double longueur)
{
    return {x1 + longueur * std::sin(angle), y1 - longueur * std::cos(angle)};
}

// The tolerance absorbs rounding in the sines and cosines. A failed check marks the test as failed
// but returns from this helper only, so the calling test goes on to its next line.
void comparerPoints(QPointF obtenu, QPointF attendu)
{
    QVERIFY2(std::abs(obtenu.x() - attendu.x()) < 1e-6 && std::abs(obtenu.y() - attendu.y()) < 1e-6,
             qPrintable(QString("(%1, %2) instead of (%3, %4)")
                            .arg(obtenu.x(), 0, 'f', 4)
                            .arg(obtenu.y(), 0, 'f', 4)
                            .arg(attendu.x(), 0, 'f', 4)
                            .arg(attendu.y(), 0, 'f', 4)));
}

} // namespace

class TestAiguilles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void forwardTwelveStepsMakesOneHour();
    void cellWritesInStepOrder_data();
    void cellWritesInStepOrder();
    void pressAndHold_data();
    void pressAndHold();
    void pressGivesFocusToText3();
    void clickReleasedBeforeTheFirstTickMakesNoStep();
    void shortClicksMakeNoStep_data();
    void shortClicksMakeNoStep();
    void holdRepeatsAtTheRate_data();
    void holdRepeatsAtTheRate();
    void anyMouseButtonHolds();
    void arrowKeys_data();
    void arrowKeys();
    void typedCharactersNeverCollect();
    void moveToTarget();
};

void TestAiguilles::forwardTwelveStepsMakesOneHour()
{
    Plateau p;
    p.avancer(12);
    QCOMPARE(p.w.Label1.Caption(), QString("0"));
    QCOMPARE(p.w.Label2.Caption(), QString("1"));
    // Label3 holds the running total, 12 × 5 = 60, while the minutes cell has gone back to 0.
    QCOMPARE(p.w.Label3.Caption(), QString("60"));
    QCOMPARE(p.w.moteurAiguilles.aiguilleM, 0);
    comparerPoints(finLibre(p.w.Line1), {pivotMinutesX, pivotMinutesY - longueurAiguilleMinutes});
    // aiguilleH counts sixtieths of a turn, five to the hour. One hour is 2π × 5 / 60, or 30
    // degrees.
    comparerPoints(finLibre(p.w.Line2), attendue(pivotHeuresX, pivotHeuresY, 2 * π * p.w.moteurAiguilles.aiguilleH / 60,
                                                 longueurAiguilleHeures));
    // A step is 5/12 of a division, which has no exact binary form, so the sum is compared with a
    // tolerance.
    QVERIFY(std::abs(p.w.moteurAiguilles.aiguilleH - 5) < 1e-5);
}

// The change handlers run inside the writes, so the order of the writes is what they see.
void TestAiguilles::cellWritesInStepOrder_data()
{
    QTest::addColumn<int>("départ");
    QTest::addColumn<bool>("enAvant");
    QTest::addColumn<QStringList>("écritures");
    // 11 steps of 5 minutes lead to 0 h 55. The minutes cell passes through 60, and the hour
    // changes before the minutes fall to 0.
    QTest::newRow("0 h 55 forward") << 11 << true << QStringList{"minutes 60", "heure 1", "minutes 0"};
    // 287 × 5 = 1435 minutes, or 23 h 55. The hour is written as 24 first and becomes 0 only after
    // the minutes have.
    QTest::newRow("23 h 55 forward")
        << 287 << true << QStringList{"minutes 60", "heure 24", "minutes 0", "heure 0"};
    // Going back, the minutes show 60 and then 55 before the hour drops, here from 0 to 23.
    QTest::newRow("0 h 00 back") << 0 << false << QStringList{"minutes 60", "minutes 55", "heure 23"};
    QTest::newRow("1 h 00 back") << 12 << false << QStringList{"minutes 60", "minutes 55", "heure 0"};
}

void TestAiguilles::cellWritesInStepOrder()
{
    QFETCH(int, départ);
    QFETCH(bool, enAvant);
    QFETCH(QStringList, écritures);
    Plateau p;
    // The start is reached before the recording handlers are set, so the list holds the writes of
    // the last step alone.
    p.avancer(départ);
    QStringList vues;
    // This assignment takes the place of any handler the window had on the cell, and the same goes
    // for Label2 below.
    p.w.Label1.Change = [&] { vues << "minutes " + p.w.Label1.Caption(); };
    p.w.Label2.Change = [&] { vues << "heure " + p.w.Label2.Caption(); };
    if (enAvant)
        p.w.avaiguilles();
    else
        p.w.reaiguilles();
    QCOMPARE(vues, écritures);
}

void TestAiguilles::pressAndHold_data()
{
    QTest::addColumn<bool>("avance");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("pas");
    // The count itself is the engine's (tests/core); here the buttons and the repeat timer drive it.
    QTest::newRow("forward: a step, the pause, the repeat") << true << 6 << 2;
    QTest::newRow("back: a step, the pause, the repeat") << false << 6 << 2;
}

void TestAiguilles::pressAndHold()
{
    QFETCH(bool, avance);
    QFETCH(int, ticks);
    QFETCH(int, pas);
    Plateau p;
    Bouton *bouton = avance ? p.w.Command2 : p.w.Command3;
    QVector<int> pasParTick;
    // The press alone moves nothing; the steps come from the ticks that follow while the button is
    // down.
    QTest::mousePress(bouton, Qt::LeftButton);
    for (int i = 0; i < ticks; ++i) {
        const double avant = p.w.moteurAiguilles.minutesTotales;
        // One tick at a time shows on which tick each step falls, which a total would hide.
        p.ticks(1);
        pasParTick << int(std::abs(p.w.moteurAiguilles.minutesTotales - avant) / 5);
    }
    QTest::mouseRelease(bouton, Qt::LeftButton);
    // value(0) gives 0 instead of asserting should the list be empty.
    QCOMPARE(pasParTick.value(0), 1);
    // Indexes start at 0: a step at index 0, a pause from 1 to 4, then a step at 5. Six ticks thus
    // make two steps.
    for (int i = 1; i < ticks; ++i)
        QCOMPARE(pasParTick[i], i < 5 ? 0 : 1);
    // The total is signed and not wrapped at midnight: two steps back from 0 give -10.
    QCOMPARE(p.w.moteurAiguilles.minutesTotales, (avance ? 5 : -5) * pas);
    QCOMPARE(p.w.moteurAiguilles.compteAppui, 0);
    // Released: the hands stand still.
    p.ticks(10);
    // Ten ticks outlast the pause of four, so a hold that survived the release would show as a
    // further step.
    QCOMPARE(p.w.moteurAiguilles.minutesTotales, (avance ? 5 : -5) * pas);
}

void TestAiguilles::pressGivesFocusToText3()
{
    Plateau p;
    p.w.show();
    // The window is shown first so that the focus change happens on a visible window, as in use.
    QVERIFY(QTest::qWaitForWindowExposed(&p.w));
    p.w.activateWindow();
    QTest::mousePress(p.w.Command3, Qt::LeftButton);
    // With the focus in Text3, the arrow keys work straight after a click on an arrow button.
    QCOMPARE(p.w.focusWidget(), p.w.Text3);
    QCOMPARE(p.w.moteurAiguilles.appuiRecule, 1);
    QTest::mouseRelease(p.w.Command3, Qt::LeftButton);
    QCOMPARE(p.w.moteurAiguilles.appuiRecule, 0);
}

void TestAiguilles::clickReleasedBeforeTheFirstTickMakesNoStep()
{
    Plateau p;
    // Press and release both come before any tick, so the timer never finds the button held.
    QTest::mouseClick(p.w.Command2, Qt::LeftButton);
    p.ticks(10);
    QCOMPARE(p.w.moteurAiguilles.minutesTotales, 0);
    QCOMPARE(p.w.Label1.Caption(), QString("0"));
}

void TestAiguilles::shortClicksMakeNoStep_data()
{
    QTest::addColumn<bool>("chenille");
    QTest::addColumn<bool>("avance");
    QTest::newRow("timer asleep, forward") << false << true;
    QTest::newRow("timer asleep, back") << false << false;
    QTest::newRow("timer awake, forward") << true << true;
    QTest::newRow("timer awake, back") << true << false;
}

// Clicks of 15 ms on the real timer, pressed at every place of its beat, and on a timer that sleeps: each is
// released before the first tick of its hold, so none turns the hands, also by the tick that follows it.
void TestAiguilles::shortClicksMakeNoStep()
{
    QFETCH(bool, chenille);
    QFETCH(bool, avance);
    Tenue t(chenille);
    Bouton *bouton = avance ? t.w.Command2 : t.w.Command3;
    laisserTourner(150);
    int courts = 0;
    QElapsedTimer tenu;
    for (int essai = 0; essai < 60 && courts < 20; ++essai) {
        const int avant = t.w.moteurAiguilles.minutesTotales;
        tenu.start();
        QTest::mousePress(bouton, Qt::LeftButton);
        laisserTourner(15);
        // A loaded machine may stretch a click past the first tick: that one is a hold, not counted.
        const bool court = tenu.elapsed() < 40;
        QTest::mouseRelease(bouton, Qt::LeftButton);
        laisserTourner(60 + 7 * (essai % 6));
        if (!court)
            continue;
        ++courts;
        QVERIFY2(t.w.moteurAiguilles.minutesTotales == avant, qPrintable(QString("click %1").arg(courts)));
    }
    QCOMPARE(courts, 20);
}

void TestAiguilles::holdRepeatsAtTheRate_data()
{
    QTest::addColumn<bool>("chenille");
    QTest::addColumn<int>("ms");
    QTest::newRow("1 s, timer asleep") << false << 1000;
    QTest::newRow("2 s, timer asleep") << false << 2000;
    QTest::newRow("1 s, timer awake") << true << 1000;
    QTest::newRow("2 s, timer awake") << true << 2000;
}

// One step a whole tick after the press, the pause of four ticks, then a step every 40 ms: 21 steps in 1 s,
// 46 in 2 s. The tick that falls due with the release may come either side of it.
void TestAiguilles::holdRepeatsAtTheRate()
{
    QFETCH(bool, chenille);
    QFETCH(int, ms);
    Tenue t(chenille);
    laisserTourner(150);
    QElapsedTimer tenu;
    tenu.start();
    QTest::mousePress(t.w.Command2, Qt::LeftButton);
    laisserTourner(ms);
    const qint64 durée = tenu.elapsed();
    QTest::mouseRelease(t.w.Command2, Qt::LeftButton);
    const int pas = t.w.moteurAiguilles.minutesTotales / 5, attendus = pasDuRythme(durée);
    qInfo("held %lld ms: %d steps", durée, pas);
    QVERIFY2(pas <= attendus && pas >= attendus - 1,
             qPrintable(QString("%1 steps in %2 ms, %3 by the rule").arg(pas).arg(durée).arg(attendus)));
    laisserTourner(100);
    QCOMPARE(t.w.moteurAiguilles.minutesTotales, 5 * pas);
}

void TestAiguilles::anyMouseButtonHolds()
{
    Plateau p;
    // A plain Qt button reacts to the left button only, so the right one is tried here explicitly.
    QTest::mousePress(p.w.Command2, Qt::RightButton);
    p.ticks(1);
    QTest::mouseRelease(p.w.Command2, Qt::RightButton);
    QCOMPARE(p.w.moteurAiguilles.minutesTotales, 5);
}

void TestAiguilles::arrowKeys_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("boutonsVisibles");
    QTest::addColumn<bool>("boutonsActifs");
    QTest::addColumn<bool>("minuterie");
    QTest::addColumn<int>("minutes");
    QTest::newRow("right") << int(Qt::Key_Right) << true << true << true << 5;
    QTest::newRow("left") << int(Qt::Key_Left) << true << true << true << -5;
    QTest::newRow("up does nothing") << int(Qt::Key_Up) << true << true << true << 0;
    QTest::newRow("arrows hidden") << int(Qt::Key_Right) << false << true << true << 0;
    QTest::newRow("arrows disabled") << int(Qt::Key_Right) << true << false << true << 0;
    // The buttons are visible and enabled in this row, so Timer1 being stopped is the only thing
    // that can block the key.
    QTest::newRow("exercise timer stopped") << int(Qt::Key_Left) << true << true << false << 0;
}

void TestAiguilles::arrowKeys()
{
    QFETCH(int, touche);
    QFETCH(bool, boutonsVisibles);
    QFETCH(bool, boutonsActifs);
    QFETCH(bool, minuterie);
    QFETCH(int, minutes);
    Plateau p;
    // Only Command2 is changed, and the rows that hide or disable it press Right, the key that
    // goes its way.
    p.w.Command2->setVisible(boutonsVisibles);
    p.w.Command2->setEnabled(boutonsActifs);
    p.w.Timer1.setEnabled(minuterie);
    // Both flags are set as if both buttons were held. A key that steps must clear the two of
    // them, and a refused key must leave them at 1.
    p.w.moteurAiguilles.appuiAvance = 1;
    p.w.moteurAiguilles.appuiRecule = 1;
    // Some text is put in beforehand to show that an arrow key empties the field even when no step
    // is made.
    p.w.Text3->setText("1");
    QTest::keyClick(p.w.Text3, Qt::Key(touche));
    QCOMPARE(p.w.moteurAiguilles.minutesTotales, minutes);
    QCOMPARE(p.w.Text3->Text(), QString());
    // A step by key releases a held button.
    const int flags = minutes != 0 ? 0 : 1;
    QCOMPARE(p.w.moteurAiguilles.appuiAvance, flags);
    QCOMPARE(p.w.moteurAiguilles.appuiRecule, flags);
}

void TestAiguilles::typedCharactersNeverCollect()
{
    Plateau p;
    p.w.Timer1.setEnabled(true);
    QTest::keyClicks(p.w.Text3, "abcd");
    // Each character replaces the one before, so four typed letters leave only the last.
    QCOMPARE(p.w.Text3->Text(), QString("d"));
    QTest::keyClick(p.w.Text3, Qt::Key_Right);
    QCOMPARE(p.w.Text3->Text(), QString());
    QCOMPARE(p.w.moteurAiguilles.minutesTotales, 5);
}

void TestAiguilles::moveToTarget()
{
    Plateau p;
    p.w.hhasard->setCaption("14");
    p.w.minhasard->setCaption("35");
    p.w.bougeraiguilles();
    QCOMPARE(p.w.Label2.Caption(), QString("14"));
    QCOMPARE(p.w.Label1.Caption(), QString("35"));
    // 14 × 60 + 35 = 875 minutes since midnight.
    QCOMPARE(p.w.Label3.Caption(), QString("875"));
    QCOMPARE(p.w.renvoiH.Caption(), QString("14"));
    QCOMPARE(p.w.renvoiM.Caption(), QString("35"));
    QCOMPARE(p.w.moteurAiguilles.aiguilleM, 35);
    QCOMPARE(p.w.moteurAiguilles.minutesTotales, 875);
    // 35 minutes are 35/60 = 7/12 of a turn, or 210 degrees.
    comparerPoints(finLibre(p.w.Line1),
                   attendue(pivotMinutesX, pivotMinutesY, 2 * π * 7 / 12, longueurAiguilleMinutes));
    // 5 × 14 + 35/12 is about 72.92 divisions, more than one turn; sine and cosine bring it to the
    // same place as 12.92, just before 3 o'clock. The cast to float keeps single-precision
    // rounding, which by itself can exceed the 1e-6 allowed by comparerPoints.
    comparerPoints(finLibre(p.w.Line2), attendue(pivotHeuresX, pivotHeuresY, 2 * π * float(5 * 14 + 35 / 12.0) / 60,
                                                 longueurAiguilleHeures));
    // From the target the arrows go on from 14 h 35.
    p.w.avaiguilles();
    // The step starts from the target and stays within the hour, so only the minutes cell changes,
    // from 35 to 40.
    QCOMPARE(p.w.Label1.Caption(), QString("40"));
    QCOMPARE(p.w.Label2.Caption(), QString("14"));
}

// QTEST_MAIN creates the QApplication that the window's widgets need before any test runs.
QTEST_MAIN(TestAiguilles)
#include "test_aiguilles.moc"
