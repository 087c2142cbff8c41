// SPDX-License-Identifier: GPL-3.0-or-later
// The hands' engine without a window: the 5-minute steps, the wrap of the hour and of the day, the hour of
// the minutes since 0 h, the move to a target and the hold of an arrow button.

#include "core/moteuraiguilles.h"

#include <QtTest>
#include <cmath>

namespace {

// The hidden cells as the window holds them, written as the engine says; the writes are kept in order.
struct Cadran {
    MoteurAiguilles moteur;
    CasesAiguilles cases;
    // Two cells the engine writes that are not part of CasesAiguilles, kept here so that those
    // writes have somewhere to land.
    double renvoiH = 0, renvoiM = 0;
    QStringList faits;

    // Carries out the gestures in the order given: a drawing is just noted, a write changes its
    // cell and is noted. The engine gets the cells back at its next call, so skipping a write
    // would distort the following step.
    void faire(const Gestes &gestes)
    {
        // Indexed by the number of the cell, like the array of pointers below: both must follow
        // the order of the engine's enumeration, or a value lands in one cell under the name of
        // another.
        static const char *noms[] = {"Label1", "Label2", "Label3", "Label4", "renvoiH", "renvoiM"};
        for (const Geste &g : gestes) {
            if (const auto *d = std::get_if<Dessin>(&g)) {
                faits << QString("draw %1 %2").arg(d->aiguilleM).arg(d->aiguilleH);
                continue;
            }
            const Écriture &é = std::get<Écriture>(g);
            double *cellules[] = {&cases.Label1, &cases.Label2, &cases.Label3, &cases.Label4, &renvoiH, &renvoiM};
            *cellules[int(é.cellule)] = é.valeur;
            // Numbers are noted with six significant digits, so 55/12 reads 4.58333 and the tiny
            // drift of the hour hand does not show in the lists.
            faits << QString("%1 %2").arg(noms[int(é.cellule)]).arg(é.valeur);
        }
    }
    // Forward for a positive count of steps, back for a negative one.
    void tourner(int pas)
    {
        // The gestures of one step are applied before the next is asked for, as each step starts
        // from the cells the last one left.
        for (int i = 0; i < std::abs(pas); ++i)
            faire(pas > 0 ? moteur.avaiguilles(cases) : moteur.reaiguilles(cases));
    }
};

struct Cible {
    int heure = -1, minutes = 0; // no target: the hands start from 0 h 00
};

} // namespace

// Lets QTest keep a Cible in a data column; the macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Cible)

class TestReglesAiguilles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void steps_data();
    void steps();
    void hourHandDriftsInSinglePrecision();
    void writeOrder_data();
    void writeOrder();
    void hourOfTheMinutes_data();
    void hourOfTheMinutes();
    void hold_data();
    void hold();
    void bothButtonsHeldShareOneCount();
    void leavingTheButtonKeepsTheCount();
};

// The hour hand is counted in minute marks of the dial, 5 to an hour, so one step moves it by
// 5/12. Twelve steps make 60 minutes and 5 marks.
void TestReglesAiguilles::steps_data()
{
    QTest::addColumn<Cible>("cible");
    QTest::addColumn<QList<int>>("tours");   // steps forward when positive, back when negative, in turn
    QTest::addColumn<int>("minutes");        // Label1 and aiguilleM
    QTest::addColumn<int>("heure");          // Label2
    QTest::addColumn<int>("minutesTotales"); // Label3 and minutesTotales
    QTest::addColumn<double>("aiguilleH");
    const Cible aucune;
    QTest::newRow("twelve forward: 1 h 00") << aucune << QList{12} << 0 << 1 << 60 << 5.0;
    QTest::newRow("forward past 23 h 55: every counter back at 0") << aucune << QList{288} << 0 << 0 << 0 << 0.0;
    // The minutes since 0 h go below zero instead of wrapping: the hour reads 23 while Label3
    // holds -5.
    QTest::newRow("back from 0 h 00: 23 h 55, hour hand just before 12")
        << aucune << QList{-1} << 55 << 23 << -5 << -5.0 / 12;
    QTest::newRow("back from 1 h 00: the hour follows the minutes")
        << aucune << QList{12, -1} << 55 << 0 << 55 << 11 * 5.0 / 12;
    // 288 steps of 5 minutes are 1440, which brings the minutes back to 0, but the hour hand stays
    // at -288 * 5/12 = -120, ten turns back and so the same place on the dial.
    QTest::newRow("back a whole day: 0 at -1440, the hour hand's counter not reset")
        << aucune << QList{-288} << 0 << 0 << 0 << -120.0;
    QTest::newRow("a whole day back, then forward: the day's wrap puts the counter back to 0")
        << aucune << QList{-288, 288} << 0 << 0 << 0 << 0.0;
    // 14 * 60 + 35 = 875 minutes, and the hour hand stands at 70 + 2.917 marks. The next row
    // checks that steps carry on from these values.
    QTest::newRow("target 14 h 35") << Cible{14, 35} << QList<int>{} << 35 << 14 << 875 << 5 * 14 + 35 / 12.0;
    QTest::newRow("target 14 h 35, then forward") << Cible{14, 35} << QList{1} << 40 << 14 << 880 << 5 * 14 + 40 / 12.0;
    QTest::newRow("target 23 h 55, then forward: midnight") << Cible{23, 55} << QList{1} << 0 << 0 << 0 << 0.0;
    QTest::newRow("target 0 h 00, then back") << Cible{0, 0} << QList{-1} << 55 << 23 << -5 << -5.0 / 12;
}

void TestReglesAiguilles::steps()
{
    QFETCH(Cible, cible);
    QFETCH(QList<int>, tours);
    QFETCH(int, minutes);
    QFETCH(int, heure);
    QFETCH(int, minutesTotales);
    QFETCH(double, aiguilleH);
    // Without a target the engine and the cells keep their starting values, which stand for 0 h
    // 00.
    Cadran c;
    if (cible.heure >= 0)
        c.faire(c.moteur.bougeraiguilles(cible.heure, cible.minutes, c.cases));
    for (int pas : tours)
        c.tourner(pas);
    QCOMPARE(c.cases.Label1, double(minutes));
    QCOMPARE(c.moteur.aiguilleM, minutes);
    QCOMPARE(c.cases.Label2, double(heure));
    QCOMPARE(c.cases.Label3, double(minutesTotales));
    QCOMPARE(c.moteur.minutesTotales, minutesTotales);
    // A tolerance is needed because the hour hand is a sum of rounded steps; the minutes are whole
    // numbers and compare exactly.
    QVERIFY2(std::abs(c.moteur.aiguilleH - aiguilleH) < 1e-3, qPrintable(QString::number(c.moteur.aiguilleH)));
}

void TestReglesAiguilles::hourHandDriftsInSinglePrecision()
{
    Cadran c;
    c.tourner(144);
    QCOMPARE(c.cases.Label2, 12.0);
    // 144 steps of 5/12 should make 60, but the rounding of each step adds up to 0.000065 more. A
    // hand worked out afresh from the minutes would give 60 and fail: the drift itself is what is
    // held here.
    QVERIFY2(std::abs(c.moteur.aiguilleH - 60.000065) < 1e-6, qPrintable(QString::number(c.moteur.aiguilleH, 'f', 7)));
}

// The change handlers of Label1 and Label2 run inside the writes, and the hands are drawn before the wrap.
void TestReglesAiguilles::writeOrder_data()
{
    // The first column counts the steps taken beforehand to reach the starting hour, 10 for 0 h
    // 50; the second is the step whose writes are compared.
    QTest::addColumn<int>("départ");
    QTest::addColumn<int>("pas");
    QTest::addColumn<QStringList>("faits");
    QTest::newRow("0 h 50 forward") << 10 << 1
                                    << QStringList{"draw 55 4.58333", "Label3 55", "Label1 55", "Label4 0", "Label2 0"};
    // Label2 is written twice: once as the hour passes, while Label1 still holds 60, and again
    // when the hour is worked out from the minutes.
    QTest::newRow("0 h 55 forward: 60 for an instant")
        << 11 << 1
        << QStringList{"draw 60 5", "Label3 60", "Label1 60", "Label2 1", "Label1 0", "Label4 1", "Label2 1"};
    QTest::newRow("23 h 55 forward: the hands drawn before the day wraps")
        << 287 << 1 << QStringList{"draw 60 120", "Label3 1440", "Label1 60", "Label2 24", "Label1 0", "Label2 0",
                                   "Label4 24",   "Label4 24",   "Label4 0",  "Label3 0",  "Label2 0"};
    // From 0 minutes, Label1 first goes to 60 so that taking 5 away gives 55 and not -5. The next
    // row does the same from 1 h 00.
    QTest::newRow("0 h 00 back: 60 written before the hands are drawn")
        << 0 << -1 << QStringList{"Label1 60", "draw 55 -0.416667", "Label3 -5", "Label1 55", "Label4 23", "Label2 23"};
    QTest::newRow("1 h 00 back") << 12 << -1 << QStringList{"Label1 60", "draw 55 4.58333", "Label3 55",
                                                            "Label1 55", "Label4 0",        "Label2 0"};
    // 287 steps back leave the total at -1435, which reads 0 h 05. Label1 holds 5, so no 60 is
    // written first, and the step reaches -1440, where Label3 goes back to 0.
    QTest::newRow("0 h 05 a whole day back: -1440 is 0")
        << -287 << -1
        << QStringList{"draw 0 -120", "Label3 -1440", "Label1 0", "Label4 0", "Label3 0", "Label4 0", "Label2 0"};
}

void TestReglesAiguilles::writeOrder()
{
    QFETCH(int, départ);
    QFETCH(int, pas);
    QFETCH(QStringList, faits);
    Cadran c;
    c.tourner(départ);
    // Drops the writes of the approach, leaving just those of the step under test.
    c.faits.clear();
    c.tourner(pas);
    QCOMPARE(c.faits, faits);
}

void TestReglesAiguilles::hourOfTheMinutes_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("heure");
    QTest::addColumn<int>("minutesAprès");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("55") << 55 << 0 << 55;
    QTest::newRow("60") << 60 << 1 << 60;
    QTest::newRow("715") << 715 << 11 << 715;
    QTest::newRow("720") << 720 << 12 << 720;
    QTest::newRow("1435") << 1435 << 23 << 1435;
    // The total goes back to 0 at a whole day either way; between the two it is left alone,
    // negative or not.
    QTest::newRow("a whole day") << 1440 << 0 << 0;
    // Below zero the hour rounds down and counts from 24: -5 and -60 both give 23, -65 gives 22,
    // -1435 gives 0.
    QTest::newRow("-5") << -5 << 23 << -5;
    QTest::newRow("-60") << -60 << 23 << -60;
    QTest::newRow("-65") << -65 << 22 << -65;
    QTest::newRow("-1435") << -1435 << 0 << -1435;
    QTest::newRow("a whole day back") << -1440 << 0 << 0;
}

void TestReglesAiguilles::hourOfTheMinutes()
{
    QFETCH(int, minutes);
    QFETCH(int, heure);
    QFETCH(int, minutesAprès);
    Cadran c;
    // The engine's total and its cell are set together, as a step leaves them equal.
    c.moteur.minutesTotales = minutes;
    c.cases.Label3 = minutes;
    c.faire(c.moteur.heure(c.cases));
    QCOMPARE(c.cases.Label2, double(heure));
    QCOMPARE(c.cases.Label3, double(minutesAprès));
    QCOMPARE(c.moteur.minutesTotales, minutesAprès);
}

// One step at the first tick, a pause of four ticks, then a step every tick.
void TestReglesAiguilles::hold_data()
{
    QTest::addColumn<bool>("avance");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("pas");
    for (bool avance : {true, false}) {
        const char *sens = avance ? "forward" : "back";
        QTest::addRow("%s, 1 tick", sens) << avance << 1 << 1;
        QTest::addRow("%s, 5 ticks: the pause", sens) << avance << 5 << 1;
        QTest::addRow("%s, 6 ticks", sens) << avance << 6 << 2;
        // 25 ticks to a second: one step at the first tick, none for four, then 20, which makes
        // 21. Two seconds give 1 + 45 = 46.
        QTest::addRow("%s, 1 s", sens) << avance << 25 << 21;
        QTest::addRow("%s, 2 s", sens) << avance << 50 << 46;
    }
}

void TestReglesAiguilles::hold()
{
    QFETCH(bool, avance);
    QFETCH(int, ticks);
    QFETCH(int, pas);
    using Sens = MoteurAiguilles::Sens;
    const Sens sens = avance ? Sens::avance : Sens::recule;
    MoteurAiguilles m;
    QVERIFY(!m.tenu());
    m.appuyer(sens);
    QVERIFY(m.tenu());
    int faits = 0;
    for (int t = 1; t <= ticks; ++t) {
        const MoteurAiguilles::PasDuTick p = m.répéterAppui();
        // The direction that is not held must never step, whatever the count.
        QCOMPARE(avance ? p.recule : p.avance, false);
        const bool pasFait = avance ? p.avance : p.recule;
        // Checked tick by tick, since the total alone would not show a step taken during the
        // pause.
        QCOMPARE(pasFait, t == 1 || t > 5);
        faits += pasFait;
    }
    QCOMPARE(faits, pas);
    m.relâcher(sens);
    QVERIFY(!m.tenu());
    // Releasing puts the count back to 0; without that, the next press would start in the middle
    // of the pause or of the fast steps.
    QCOMPARE(m.compteAppui, 0);
    // A tick with nothing held gives no step.
    const MoteurAiguilles::PasDuTick après = m.répéterAppui();
    QVERIFY(!après.avance && !après.recule);
    // Pressed again, the hold starts over with its step at once.
    m.appuyer(sens);
    const MoteurAiguilles::PasDuTick deNouveau = m.répéterAppui();
    QCOMPARE(avance ? deNouveau.avance : deNouveau.recule, true);
}

// Each held button counts a tick on the one counter, forward first.
void TestReglesAiguilles::bothButtonsHeldShareOneCount()
{
    MoteurAiguilles m;
    m.appuyer(MoteurAiguilles::Sens::avance);
    m.appuyer(MoteurAiguilles::Sens::recule);
    QStringList pas;
    for (int t = 0; t < 4; ++t) {
        const MoteurAiguilles::PasDuTick p = m.répéterAppui();
        pas << QString("%1%2").arg(p.avance ? "+" : ".").arg(p.recule ? "-" : ".");
    }
    // The count goes up by two a tick, and steps fall on 1 and from 6 on. Tick 1 has 1 and 2,
    // forward alone; tick 2 has 3 and 4, none; tick 3 has 5 and 6, back alone; tick 4 has 7 and 8,
    // both.
    QCOMPARE(pas, (QStringList{"+.", "..", ".-", "+-"}));
    QCOMPARE(m.compteAppui, 8);
}

void TestReglesAiguilles::leavingTheButtonKeepsTheCount()
{
    MoteurAiguilles m;
    m.appuyer(MoteurAiguilles::Sens::recule);
    m.répéterAppui();
    m.répéterAppui();
    // Unlike relâcher, lâcher ends the hold but leaves the count at 2.
    m.lâcher();
    QVERIFY(!m.tenu());
    QCOMPARE(m.compteAppui, 2);
    const MoteurAiguilles::PasDuTick p = m.répéterAppui();
    QVERIFY(!p.avance && !p.recule);
    // Ticks with no button held do not count either.
    QCOMPARE(m.compteAppui, 2);
}

QTEST_GUILESS_MAIN(TestReglesAiguilles)
#include "test_regles_aiguilles.moc"
