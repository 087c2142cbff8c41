// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the clock face and the day strip: the period names, the places of Gus, the caterpillar.

#include "core/gus.h"
#include "core/periode.h"

#include <QtTest>

namespace {

// The places in the tables start at 150, so a negative value cannot be mistaken for one.
const double enPlace = -1; // Gus is not moved

} // namespace

// Each rule is a plain function from a number or a text to a name or a position, so the tests need
// no window. Every test method reads one row prepared by its _data twin, and the column names must
// match the names fetched there.
class TestReglesHorloge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodNames_data();
    void periodNames();
    void placesByRule_data();
    void placesByRule();
    void writtenHour_data();
    void writtenHour();
    void caterpillarStep_data();
    void caterpillarStep();
    void caterpillarProgress_data();
    void caterpillarProgress();
};

void TestReglesHorloge::periodNames_data()
{
    QTest::addColumn<RèglePériode>("règle");
    QTest::addColumn<int>("heure");
    QTest::addColumn<QString>("nom");
    using enum RèglePériode;
    // The same hour gets different names by rule. Hour 12 is Midi for the day, Minuit for the
    // morning and Après-midi for the afternoon hands. Hour 24 is out of range for four of the
    // rules and gives an empty name, but the morning rule still answers Matin.
    const std::tuple<const char *, RèglePériode, int, const char *> lignes[] = {
        {"day 0", journée, 0, "Minuit"},
        {"day 1", journée, 1, "Matin"},
        {"day 11", journée, 11, "Matin"},
        {"day 12", journée, 12, "Midi"},
        {"day 13", journée, 13, "Après-midi"},
        {"day 17", journée, 17, "Après-midi"},
        {"day 18", journée, 18, "Soir"},
        {"day 23", journée, 23, "Soir"},
        {"day 24 names nothing", journée, 24, ""},
        {"morning 0", matinée, 0, "Minuit"},
        {"morning 12", matinée, 12, "Minuit"},
        {"morning 7", matinée, 7, "Matin"},
        {"morning 24", matinée, 24, "Matin"},
        {"afternoon 0", aprèsMidi, 0, "Midi"},
        {"afternoon 12", aprèsMidi, 12, "Midi"},
        {"afternoon 5", aprèsMidi, 5, "Après-midi"},
        {"afternoon 6", aprèsMidi, 6, "Soir"},
        {"afternoon 17", aprèsMidi, 17, "Après-midi"},
        {"afternoon 18", aprèsMidi, 18, "Soir"},
        {"afternoon 24 names nothing", aprèsMidi, 24, ""},
        {"morning hands 0", matinéeAiguilles, 0, "Minuit"},
        {"morning hands 23", matinéeAiguilles, 23, "Matin"},
        {"morning hands 24 names nothing", matinéeAiguilles, 24, ""},
        {"afternoon hands 0", aprèsMidiAiguilles, 0, "Midi"},
        {"afternoon hands 5", aprèsMidiAiguilles, 5, "Après-midi"},
        {"afternoon hands 6", aprèsMidiAiguilles, 6, "Soir"},
        {"afternoon hands 12", aprèsMidiAiguilles, 12, "Après-midi"},
        {"afternoon hands 18", aprèsMidiAiguilles, 18, "Soir"},
    };
    for (const auto &[nom, règle, heure, période] : lignes)
        QTest::newRow(nom) << règle << heure << QString(période);
}

void TestReglesHorloge::periodNames()
{
    QFETCH(RèglePériode, règle);
    QFETCH(int, heure);
    QFETCH(QString, nom);
    QCOMPARE(nomPériode(règle, heure), nom);
}

void TestReglesHorloge::placesByRule_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<double>("journée");
    QTest::addColumn<double>("matin");
    QTest::addColumn<double>("aprèsMidi");
    // A place is 150 plus 362.5 for each hour along the strip: hour 6 gives 150 + 2175 = 2325.
    QTest::newRow("0") << 0 << 150.0 << 150.0 << 4500.0;
    QTest::newRow("1") << 1 << 512.5 << 512.5 << 4862.5;
    QTest::newRow("6") << 6 << 2325.0 << 2325.0 << 6675.0;
    QTest::newRow("11") << 11 << 4137.5 << 4137.5 << 8487.5;
    // The morning rule folds the hour into 0 to 11 and the afternoon rule into 12 to 23. So 12
    // goes back to 150 for the morning, and 0 is placed at 4500, like 12, for the afternoon.
    QTest::newRow("12") << 12 << 4500.0 << 150.0 << 4500.0;
    QTest::newRow("13") << 13 << 4862.5 << 512.5 << 4862.5;
    QTest::newRow("18") << 18 << 6675.0 << 2325.0 << 6675.0;
    QTest::newRow("23") << 23 << 8487.5 << 4137.5 << 8487.5;
    // Hours outside 0 to 23 yield no place under any of the three rules; they are not wrapped
    // round.
    QTest::newRow("24") << 24 << enPlace << enPlace << enPlace;
    QTest::newRow("-1") << -1 << enPlace << enPlace << enPlace;
}

void TestReglesHorloge::placesByRule()
{
    QFETCH(int, heure);
    QFETCH(double, journée);
    QFETCH(double, matin);
    QFETCH(double, aprèsMidi);
    // An empty result becomes enPlace, so one column of doubles can hold both a position and the
    // absence of a move.
    QCOMPARE(placeGus(RègleGus::journée, heure).value_or(enPlace), journée);
    QCOMPARE(placeGus(RègleGus::matin, heure).value_or(enPlace), matin);
    QCOMPARE(placeGus(RègleGus::aprèsMidi, heure).value_or(enPlace), aprèsMidi);
}

void TestReglesHorloge::writtenHour_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<std::optional<int>>("heure");
    QTest::newRow("plain") << "15" << std::optional(15);
    // Reading a text does not check the range: -1 comes back as a number, and it is placeGus that
    // refuses it.
    QTest::newRow("negative") << "-1" << std::optional(-1);
    // A decimal is rejected whole, not cut down to 9.
    QTest::newRow("decimal") << "9.5" << std::optional<int>();
    QTest::newRow("words") << "neuf" << std::optional<int>();
    QTest::newRow("empty") << "" << std::optional<int>();
}

void TestReglesHorloge::writtenHour()
{
    QFETCH(QString, texte);
    QFETCH(std::optional<int>, heure);
    QCOMPARE(heureÉcrite(texte), heure);
}

void TestReglesHorloge::caterpillarStep_data()
{
    QTest::addColumn<double>("gauche");
    QTest::addColumn<double>("suivante");
    // The expected value goes through float and back because the step is rounded to single
    // precision. QCOMPARE on doubles is strict enough to tell 504.1667 in float from the same sum
    // kept in double.
    QTest::newRow("start") << 150.0 << double(float(150 + 8500.0 / 24));
    QTest::newRow("last step before the end") << 8100.0 << double(float(8100 + 8500.0 / 24));
    // The step starts over at the left edge instead of moving on to about 8554.
    QTest::newRow("past the end goes back") << 8200.0 << 150.0;
}

void TestReglesHorloge::caterpillarStep()
{
    QFETCH(double, gauche);
    QFETCH(double, suivante);
    QCOMPARE(pasChenille(gauche), suivante);
}

void TestReglesHorloge::caterpillarProgress_data()
{
    QTest::addColumn<int>("jugées");
    QTest::addColumn<float>("gauche");
    // The place is computed from the number judged, 150 + n * 8500 / 24, and not by adding up
    // steps. For 23 that is 150 + 8145.833 = 8295.833.
    QTest::newRow("none judged") << 0 << 150.0f;
    QTest::newRow("one") << 1 << 504.1667f;
    QTest::newRow("23 reach the last step") << 23 << 8295.833f;
    // Past the end of the strip: the end of the set puts it back, not the placing.
    QTest::newRow("all 24") << 24 << 8650.0f;
}

void TestReglesHorloge::caterpillarProgress()
{
    QFETCH(int, jugées);
    QFETCH(float, gauche);
    // Both sides are floats, for which QCOMPARE allows a relative difference of about one in
    // 100000, so the shortened decimals in the table are enough.
    QCOMPARE(placeChenille(jugées), gauche);
}

QTEST_GUILESS_MAIN(TestReglesHorloge)
#include "test_regles_horloge.moc"
