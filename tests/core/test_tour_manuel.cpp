// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a hand with the finger, without widgets: the angle of the finger about the pivot, the mark a turn
// points the hand at, and which hand a press takes.

#include "core/cadran.h"
#include "core/tourmanuel.h"

#include <QtTest>
#include <cmath>

Q_DECLARE_METATYPE(AiguillePrise)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

constexpr double uneMarque = 2 * π / 12;
// A finger's place in marks of the dial: 0 is 12 o'clock, 3 is 3 o'clock; NaN stands over the pivot.
const double surLePivot = std::nan("");

std::optional<double> angle(double marques)
{
    if (std::isnan(marques))
        return std::nullopt;
    const double a = std::fmod(marques * uneMarque, 2 * π);
    return a < 0 ? a + 2 * π : a;
}

const QPointF pivotMinutes(reposMinutes.pivot.x, reposMinutes.pivot.y), pivotHeures(reposHeures.pivot.x, reposHeures.pivot.y);

// A hand from its pivot pointing at that many marks.
Segment aiguille(QPointF pivot, double longueur, double marques)
{
    const double a = marques * uneMarque;
    return {pivot, pivot + longueur * QPointF(std::sin(a), -std::cos(a))};
}

} // namespace

class TestTourManuel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marksPassed_data();
    void marksPassed();
    void angleAboutThePivot_data();
    void angleAboutThePivot();
    void handUnderThePress_data();
    void handUnderThePress();
};

void TestTourManuel::marksPassed_data()
{
    QTest::addColumn<QList<double>>("doigt");
    QTest::addColumn<QList<int>>("marques");
    // The first place is the press; each following one is a move, with where the hand then points, in marks
    // from where it was taken.
    QTest::newRow("a press that does not move") << QList<double>{0, 0} << QList<int>{0, 0};
    QTest::newRow("less than half a mark either way") << QList<double>{0, 0.45, -0.45, 0.3} << QList<int>{0, 0, 0, 0};
    QTest::newRow("12 to 3, mark by mark") << QList<double>{0, 1, 2, 3} << QList<int>{0, 1, 2, 3};
    QTest::newRow("12 to 3 in one move") << QList<double>{0, 3} << QList<int>{0, 3};
    // A tenth of a mark is 3 degrees.
    QTest::newRow("3 degrees short of a mark") << QList<double>{0, 2.9} << QList<int>{0, 3};
    QTest::newRow("3 degrees past a mark") << QList<double>{0, 3.1} << QList<int>{0, 3};
    QTest::newRow("short of half-way to the next") << QList<double>{0, 2.45} << QList<int>{0, 2};
    QTest::newRow("past half-way to the next") << QList<double>{0, 2.55} << QList<int>{0, 3};
    QTest::newRow("3 degrees short, going back") << QList<double>{0, -2.9} << QList<int>{0, -3};
    QTest::newRow("a whole turn back") << QList<double>{0, -3, -6, -9, -12} << QList<int>{0, -3, -6, -9, -12};
    QTest::newRow("across 12 forward") << QList<double>{11, 11.4, 12.2, 13.1} << QList<int>{0, 0, 1, 2};
    QTest::newRow("across 12 back") << QList<double>{1, 0.6, -0.2, -1.1} << QList<int>{0, 0, -1, -2};
    QTest::newRow("back and forth over half-way") << QList<double>{0, 0.6, 0.4, 0.6, 0.4} << QList<int>{0, 1, 0, 1, 0};
    QTest::newRow("fast forward across 7 marks") << QList<double>{0, 0.3, 7.3} << QList<int>{0, 0, 7};
    QTest::newRow("fast back across 7 marks") << QList<double>{0, -0.3, -7.3} << QList<int>{0, 0, -7};
    // With no way yet to go by, more than half a turn is the shorter way round.
    QTest::newRow("a first jump of 7 marks") << QList<double>{0, 7} << QList<int>{0, -5};
    QTest::newRow("over the pivot nothing moves")
        << QList<double>{0, 2.4, surLePivot, 2.4, 3.2} << QList<int>{0, 2, 2, 2, 3};
    QTest::newRow("pressed over the pivot: the first angle is the press")
        << QList<double>{surLePivot, 5, 6.1} << QList<int>{0, 0, 1};
    // Taken beside the hand, a third of a mark ahead of it: the hand keeps that lead.
    QTest::newRow("taken ahead of the hand") << QList<double>{0.33, 1.2, 5.33} << QList<int>{0, 1, 5};
    QList<double> cinqTours;
    QList<int> attendues;
    for (int m = 0; m <= 60; m += 2) {
        cinqTours << m + 0.1;
        attendues << m;
    }
    QTest::newRow("five whole turns") << cinqTours << attendues;
}

void TestTourManuel::marksPassed()
{
    QFETCH(QList<double>, doigt);
    QFETCH(QList<int>, marques);
    Tour tour;
    QList<int> vues;
    int somme = 0;
    for (double place : doigt) {
        somme += tour.suivre(angle(place));
        vues << tour.marques();
    }
    QCOMPARE(vues, marques);
    // What each move returns adds up to where the turn stands: no mark is lost or made twice.
    QCOMPARE(somme, marques.last());
}

void TestTourManuel::angleAboutThePivot_data()
{
    QTest::addColumn<QPointF>("depuisLePivot");
    QTest::addColumn<std::optional<double>>("marques");
    QTest::newRow("12") << QPointF(0, -1000) << std::optional<double>(0);
    QTest::newRow("3") << QPointF(1000, 0) << std::optional<double>(3);
    QTest::newRow("6") << QPointF(0, 1000) << std::optional<double>(6);
    QTest::newRow("9") << QPointF(-1000, 0) << std::optional<double>(9);
    QTest::newRow("just before 12") << QPointF(-1, -1000) << std::optional<double>(12 - 0.0019099);
    QTest::newRow("over the pivot") << QPointF(100, 100) << std::optional<double>();
    QTest::newRow("just out of the pivot") << QPointF(0, 150) << std::optional<double>(6);
}

void TestTourManuel::angleAboutThePivot()
{
    QFETCH(QPointF, depuisLePivot);
    QFETCH(std::optional<double>, marques);
    const std::optional<double> a = angleAutour(pivotHeures, pivotHeures + depuisLePivot);
    QCOMPARE(a.has_value(), marques.has_value());
    if (a) {
        QVERIFY(*a >= 0 && *a < 2 * π);
        QVERIFY2(std::abs(*a / uneMarque - *marques) < 1e-6, qPrintable(QString::number(*a / uneMarque, 'f', 7)));
    }
}

void TestTourManuel::handUnderThePress_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("heures");
    QTest::addColumn<QPointF>("appui");
    QTest::addColumn<AiguillePrise>("prise");
    using enum AiguillePrise;
    const double m = longueurAiguilleMinutes, h = longueurAiguilleHeures;
    // Both hands at 12: the minute tip stands at y 1560, the hour tip at 1920, three quarters of the hour hand
    // at 2490.
    QTest::newRow("minute tip") << 0.0 << 0.0 << QPointF(3155, 4245 - m) << minutes;
    QTest::newRow("just past the minute tip") << 0.0 << 0.0 << QPointF(3155, 4245 - m - 235) << minutes;
    QTest::newRow("too far past the minute tip") << 0.0 << 0.0 << QPointF(3155, 4245 - m - 245) << aucune;
    QTest::newRow("beside the minute hand") << 0.0 << 6.0 << QPointF(3155 + 235, 3000) << minutes;
    QTest::newRow("too far beside it") << 0.0 << 6.0 << QPointF(3155 + 245, 3000) << aucune;
    QTest::newRow("both under: near the pivot") << 0.0 << 0.0 << QPointF(3155, 3900) << heures;
    QTest::newRow("both under: within three quarters of the hour hand") << 0.0 << 0.0 << QPointF(3155, 2520) << heures;
    QTest::newRow("both under: past three quarters") << 0.0 << 0.0 << QPointF(3155, 2460) << minutes;
    QTest::newRow("both under: over the hour tip") << 0.0 << 0.0 << QPointF(3155, 1920) << minutes;
    QTest::newRow("both under: beside them, within three quarters")
        << 0.0 << 0.0 << QPointF(3155 + 200, 3000) << heures;
    QTest::newRow("nearly aligned: past three quarters") << 0.0 << 0.2 << QPointF(3200, 2300) << minutes;
    QTest::newRow("hour hand at 3") << 0.0 << 3.0 << QPointF(3155 + 0.5 * h, 4200) << heures;
    QTest::newRow("hour tip at 3") << 0.0 << 3.0 << QPointF(3155 + h + 100, 4150) << heures;
    QTest::newRow("over the pivots") << 0.0 << 3.0 << QPointF(3160, 4230) << heures;
    QTest::newRow("between the hands") << 0.0 << 3.0 << QPointF(4000, 3300) << aucune;
    QTest::newRow("far from both") << 0.0 << 3.0 << QPointF(1000, 1000) << aucune;
}

void TestTourManuel::handUnderThePress()
{
    QFETCH(double, minutes);
    QFETCH(double, heures);
    QFETCH(QPointF, appui);
    QFETCH(AiguillePrise, prise);
    QCOMPARE(aiguilleSous(appui, aiguille(pivotMinutes, longueurAiguilleMinutes, minutes),
                          aiguille(pivotHeures, longueurAiguilleHeures, heures)),
             prise);
}

QTEST_GUILESS_MAIN(TestTourManuel)
#include "test_tour_manuel.moc"
