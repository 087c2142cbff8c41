// SPDX-License-Identifier: GPL-3.0-or-later
// The beat of the exercise timer's hints without a window: the four periods, the phases, the phase the two
// period hints share, the ticks slept through, and when a tick can change nothing.

#include "core/moteurclignotement.h"

#include <QtTest>

namespace {

// What the child sees of the hints, changed as the engine says.
struct Tableau {
    // The dashes stand for an answer not coloured yet, so the first colour, blue or red, counts as
    // a visible change.
    QString CorrectH = "-", CorrectM = "-", matin = "white", soir = "white";
    bool gusCorrect = false, gLine1 = false, PLine2 = false;

    // An empty optional means that this tick leaves the part alone, so the earlier look is kept.
    // Overwriting with a default here would invent changes that the engine did not order.
    void appliquer(const Battement &b)
    {
        if (b.CorrectHRouge)
            CorrectH = *b.CorrectHRouge ? "red" : "blue";
        if (b.CorrectMRouge)
            CorrectM = *b.CorrectMRouge ? "red" : "blue";
        // Both hints can step on the same tick. The slow step is applied first, so the fast one
        // decides what is left on gusCorrect.
        for (const std::optional<PasPériode> &pas : {b.lent, b.rapide}) {
            if (!pas)
                continue;
            // The word is red while Gus is hidden and white while he is shown. Since it starts
            // white, the first step of a hint changes Gus alone. Index 3 matches neither word and
            // moves only Gus.
            if (pas->indice == 1)
                matin = pas->gusMontré ? "white" : "red";
            if (pas->indice == 2)
                soir = pas->gusMontré ? "white" : "red";
            gusCorrect = pas->gusMontré;
        }
        if (b.gLine1Montrée)
            gLine1 = *b.gLine1Montrée;
        if (b.PLine2Montrée)
            PLine2 = *b.PLine2Montrée;
    }
    // One line of text holds the whole look, so two looks can be compared with a single string
    // comparison and a failure prints readably. The booleans come out as 0 or 1.
    QString regard() const
    {
        return QString("%1 %2 matin:%3 soir:%4 gus:%5 hands:%6/%7")
            .arg(CorrectH, CorrectM, matin, soir)
            .arg(gusCorrect)
            .arg(gLine1)
            .arg(PLine2);
    }
};

// The ticks (from 1) at which the look changes, each with the new look.
QStringList changements(MoteurClignotement &m, Tableau &t, const Clignotants &c, int ticks, int premier = 1)
{
    // The tick numbers are labels for the report; the beat itself is counted inside the engine. A
    // caller that goes on with the same engine and board must pass the next number as premier, or
    // the labels drift from the real ticks.
    QStringList vus;
    for (int tick = premier; tick < premier + ticks; ++tick) {
        const QString avant = t.regard();
        // The board is updated even when nothing visible comes of it, as when two steps on one
        // tick cancel out. Such a tick leaves no entry in the list.
        t.appliquer(m.battre(c));
        if (t.regard() != avant)
            vus << QString("%1 %2").arg(tick).arg(t.regard());
    }
    return vus;
}

} // namespace

Q_DECLARE_METATYPE(Clignotants)

class TestReglesClignotement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void beat_data();
    void beat();
    void slowAndFastShareOnePhase();
    void ticksSleptThroughKeepTheBeat_data();
    void ticksSleptThroughKeepTheBeat();
    void sleepsOnlyWhenNothingCanChange_data();
    void sleepsOnlyWhenNothingCanChange();
};

void TestReglesClignotement::beat_data()
{
    QTest::addColumn<Clignotants>("clignotants");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QStringList>("vus");
    // With a period of ten, 30 ticks give three steps: blue at 10, red at 20 and blue again at 30.
    // Ticks without a change are not listed, so an extra blink would fail the comparison too.
    QTest::newRow("correct answers every 10th tick, dark blue first")
        << Clignotants{.CorrectHVisible = true, .CorrectMVisible = true} << 30
        << QStringList{"10 blue blue matin:white soir:white gus:0 hands:0/0",
                       "20 red red matin:white soir:white gus:0 hands:0/0",
                       "30 blue blue matin:white soir:white gus:0 hands:0/0"};
    QTest::newRow("a hidden correct answer never changes")
        << Clignotants{.CorrectMVisible = true} << 20
        << QStringList{"10 - blue matin:white soir:white gus:0 hands:0/0",
                       "20 - red matin:white soir:white gus:0 hands:0/0"};
    // The first step, at 10, only shows Gus because the word is already white; the word turns red
    // at 20 when Gus goes away.
    QTest::newRow("matin with Gus's hint every 10th tick")
        << Clignotants{.clignoteMatinSoir = 1} << 30
        << QStringList{"10 - - matin:white soir:white gus:1 hands:0/0", "20 - - matin:red soir:white gus:0 hands:0/0",
                       "30 - - matin:white soir:white gus:1 hands:0/0"};
    QTest::newRow("soir with Gus's hint every 10th tick")
        << Clignotants{.clignoteMatinSoir = 2} << 20
        << QStringList{"10 - - matin:white soir:white gus:1 hands:0/0", "20 - - matin:white soir:red gus:0 hands:0/0"};
    QTest::newRow("Gus's hint alone") << Clignotants{.clignoteMatinSoir = 3} << 20
                                      << QStringList{"10 - - matin:white soir:white gus:1 hands:0/0",
                                                     "20 - - matin:white soir:white gus:0 hands:0/0"};
    QTest::newRow("fast soir every 5th tick")
        << Clignotants{.clignoteRapide = 2} << 15
        << QStringList{"5 - - matin:white soir:white gus:1 hands:0/0", "10 - - matin:white soir:red gus:0 hands:0/0",
                       "15 - - matin:white soir:white gus:1 hands:0/0"};
    // The same index 3 moves Gus in the slow hint, so the two hints do not accept the same range
    // of indices.
    QTest::newRow("the fast hint knows no Gus alone") << Clignotants{.clignoteRapide = 3} << 20 << QStringList{};
    // The board starts with both hands hidden. The first step shows PLine2, and from then on
    // exactly one of the two is shown.
    QTest::newRow("hint hands take turns every 6th tick")
        << Clignotants{.clignoteM = 1, .clignoteH = 1} << 18
        << QStringList{"6 - - matin:white soir:white gus:0 hands:0/1", "12 - - matin:white soir:white gus:0 hands:1/0",
                       "18 - - matin:white soir:white gus:0 hands:0/1"};
    QTest::newRow("nothing raised: nothing blinks") << Clignotants{} << 60 << QStringList{};
}

void TestReglesClignotement::beat()
{
    QFETCH(Clignotants, clignotants);
    QFETCH(int, ticks);
    QFETCH(QStringList, vus);
    MoteurClignotement m;
    Tableau t;
    QCOMPARE(changements(m, t, clignotants, ticks), vus);
}

// After the half-day reminders both run: each step of either turns the same phase.
void TestReglesClignotement::slowAndFastShareOnePhase()
{
    MoteurClignotement m;
    Tableau t;
    // The slow hint steps every 10 ticks and the fast one every 5. At 5 the fast step shows Gus.
    // At 10 the slow step hides him and the fast one shows him again, so nothing changes to the
    // eye. At 15 the fast step hides him and matin turns red, and at 20 the two steps cancel out
    // once more.
    const Clignotants c{.clignoteMatinSoir = 3, .clignoteRapide = 1};
    QCOMPARE(changements(m, t, c, 20), (QStringList{"5 - - matin:white soir:white gus:1 hands:0/0",
                                                    "15 - - matin:red soir:white gus:0 hands:0/0"}));
    // Six turns in 20 ticks, one each at 5 and 15 and two each at 10 and 20, bring the phase back
    // to where it began.
    QCOMPARE(m.phaseMatinSoir, 0);
}

// The timer sleeps while nothing blinks; a hint raised after the sleep blinks on the beat it would have had.
void TestReglesClignotement::ticksSleptThroughKeepTheBeat_data()
{
    QTest::addColumn<Clignotants>("clignotants");
    QTest::addColumn<int>("éveillés");
    QTest::addColumn<int>("sautés");
    const std::pair<const char *, Clignotants> indices[] = {
        {"correct answers", {.CorrectHVisible = true}},
        {"slow period", {.clignoteMatinSoir = 1}},
        {"fast period", {.clignoteRapide = 2}},
        {"hint hands", {.clignoteM = 1, .clignoteH = 1}},
    };
    // The pairs cover a short sleep, one spanning several periods, one from the very start, and
    // one of a single tick. In the last, the tick slept through is the tenth, the very one on
    // which the ten-tick hints step.
    for (const auto &[nom, c] : indices)
        for (auto [éveillés, sautés] : {std::pair(3, 4), std::pair(7, 30), std::pair(0, 61), std::pair(9, 1)})
            QTest::addRow("%s, %d ticks then %d slept through", nom, éveillés, sautés) << c << éveillés << sautés;
}

void TestReglesClignotement::ticksSleptThroughKeepTheBeat()
{
    QFETCH(Clignotants, clignotants);
    QFETCH(int, éveillés);
    QFETCH(int, sautés);
    MoteurClignotement éveillé, endormi;
    Tableau tÉveillé, tEndormi;
    // With no hint raised the list is empty and is dropped; the call is made for the ticks it
    // counts in the engine.
    changements(éveillé, tÉveillé, {}, éveillés + sautés);
    changements(endormi, tEndormi, {}, éveillés);
    // This must come before the next beat, so that both engines stand at the same tick when the
    // hint is raised. After 7 ticks awake and 30 slept through, both go on at tick 38.
    endormi.compterTicksSautés(sautés);
    const int suivant = éveillés + sautés + 1;
    const QStringList attendus = changements(éveillé, tÉveillé, clignotants, 60, suivant);
    // Two empty lists would compare equal and prove nothing, so the reference must blink at least
    // once.
    QVERIFY(!attendus.isEmpty());
    QCOMPARE(changements(endormi, tEndormi, clignotants, 60, suivant), attendus);
}

void TestReglesClignotement::sleepsOnlyWhenNothingCanChange_data()
{
    QTest::addColumn<Clignotants>("clignotants");
    QTest::addColumn<bool>("clignote");
    QTest::newRow("nothing") << Clignotants{} << false;
    QTest::newRow("correct hour shown") << Clignotants{.CorrectHVisible = true} << true;
    QTest::newRow("correct minutes shown") << Clignotants{.CorrectMVisible = true} << true;
    for (int i : {1, 2, 3})
        QTest::addRow("slow period %d", i) << Clignotants{.clignoteMatinSoir = i} << true;
    // Values outside the known indices must let the timer sleep, as no step would come of them.
    QTest::newRow("slow period 4 is none") << Clignotants{.clignoteMatinSoir = 4} << false;
    for (int i : {1, 2})
        QTest::addRow("fast period %d", i) << Clignotants{.clignoteRapide = i} << true;
    QTest::newRow("fast period 3 is none") << Clignotants{.clignoteRapide = 3} << false;
    QTest::newRow("minute hint") << Clignotants{.clignoteM = 1} << true;
    QTest::newRow("hour hint") << Clignotants{.clignoteH = 1} << true;
}

// Sleeping must never cost a blink, and a tick that can change something must not be slept through.
void TestReglesClignotement::sleepsOnlyWhenNothingCanChange()
{
    QFETCH(Clignotants, clignotants);
    QFETCH(bool, clignote);
    QCOMPARE(unIndiceClignote(clignotants), clignote);
    MoteurClignotement m;
    Tableau t;
    // The predicate is checked against the engine itself: 60 ticks are a multiple of the periods
    // 5, 6 and 10, so a hint that can blink has done so several times by then.
    QCOMPARE(!changements(m, t, clignotants, 60).isEmpty(), clignote);
}

QTEST_GUILESS_MAIN(TestReglesClignotement)
#include "test_regles_clignotement.moc"
