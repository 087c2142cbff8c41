// SPDX-License-Identifier: GPL-3.0-or-later
// The press plan of a set: the level, the kind of question, the instruction and the end told by the count of
// presses of the question button.

#include "core/appuis.h"

#include <QtTest>

// Checks the rules that turn a running count of presses into a level, a question kind, an
// instruction flag and an end state. The table-driven tests feed single counts on both sides of
// each change of level, for the simple and the difficult plan. Another test walks a whole plan
// from press 1 to the closing press and tallies what it meets, so the thresholds are checked once
// as numbers and once as questions per level. The metatype declarations let the two enums travel
// through the test data columns.
Q_DECLARE_METATYPE(Question)
Q_DECLARE_METATYPE(Fin)

class TestReglesAppuis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void levelOfPress_data();
    void levelOfPress();
    void pressOfThePlan_data();
    void pressOfThePlan();
    void levelsHoldNineEightAndSevenQuestions_data();
    void levelsHoldNineEightAndSevenQuestions();
    void targetHiddenPastLevelOne();
};

void TestReglesAppuis::levelOfPress_data()
{
    QTest::addColumn<int>("compteur");
    QTest::addColumn<QString>("niveau");
    // Both sides of each threshold are listed: 26 is still level 1 and 27 is level 2, then 50/51
    // and 71/72. Count 90 shows that level 4 goes on past the closing press. The first pair spells
    // out its type so that the braces after it can take the same one.
    for (auto [c, n] : {std::pair{1, "1"}, {26, "1"}, {27, "2"}, {50, "2"}, {51, "3"}, {71, "3"}, {72, "4"},
                        {90, "4"}})
        QTest::addRow("%d", c) << c << QString(n);
}

void TestReglesAppuis::levelOfPress()
{
    QFETCH(int, compteur);
    QFETCH(QString, niveau);
    QCOMPARE(niveauDuCompteur(compteur), niveau);
}

void TestReglesAppuis::pressOfThePlan_data()
{
    // The columns are filled by position, so their order must match the tuple fields streamed into
    // each row below.
    QTest::addColumn<bool>("difficile");
    QTest::addColumn<int>("compteur");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<Question>("question");
    QTest::addColumn<bool>("consigne");
    QTest::addColumn<Fin>("fin");
    using enum Question;
    using enum Fin;
    // clang-format off
    const std::tuple<const char *, bool, int, int, Question, bool, Fin> appuis[] = {
        {"simple: first press", false, 1, 1, réglage, true, aucune},
        {"simple: second press", false, 2, 1, réglage, false, aucune},
        {"simple: last Go of level 1", false, 25, 1, réglage, false, aucune},
        {"simple: question 9 judged at level 1", false, 26, 1, réglage, false, aucune},
        {"simple: question 9 cleared as level 2", false, 27, 2, listes, false, aucune},
        {"simple: first Go of level 2", false, 28, 2, listes, true, aucune},
        {"simple: its check", false, 29, 2, listes, false, aucune},
        {"simple: second Go of level 2", false, 31, 2, listes, false, aucune},
        {"simple: question 17 cleared as level 3", false, 51, 3, choix, false, aucune},
        {"simple: first Go of level 3", false, 52, 3, choix, true, aucune},
        {"simple: last check", false, 71, 3, choix, false, aucune},
        {"simple: the end keeps the last question", false, 72, 4, choix, false, àLaPlace},
        {"difficult: first press", true, 1, 1, réglage, true, aucune},
        {"difficult: level 2 says nothing new", true, 28, 2, réglage, false, aucune},
        {"difficult: level 3 says nothing new", true, 52, 3, réglage, false, aucune},
        {"difficult: the end after the last Suivant", true, 72, 4, réglage, false, après},
    };
    // clang-format on
    for (const auto &[nom, difficile, compteur, niveau, question, consigne, fin] : appuis)
        QTest::newRow(nom) << difficile << compteur << niveau << question << consigne << fin;
}

void TestReglesAppuis::pressOfThePlan()
{
    QFETCH(bool, difficile);
    QFETCH(int, compteur);
    const Appui appui = appuiDuPlan(difficile ? planDifficile : planSimple, compteur);
    // QTEST fetches the expected value from the column of that name, which is why these four
    // columns have no QFETCH.
    QTEST(appui.niveau, "niveau");
    QTEST(appui.question, "question");
    QTEST(appui.consigne, "consigne");
    QTEST(appui.fin, "fin");
}

void TestReglesAppuis::levelsHoldNineEightAndSevenQuestions_data()
{
    QTest::addColumn<bool>("difficile");
    QTest::newRow("simple") << false;
    QTest::newRow("difficult") << true;
}

// Counted from the "Go" presses, as a child meets them: a slip of one threshold moves a question.
void TestReglesAppuis::levelsHoldNineEightAndSevenQuestions()
{
    QFETCH(bool, difficile);
    const PlanAppuis &plan = difficile ? planDifficile : planSimple;
    // Indexed by level, so levels must stay within 0 to 4. Slots 0 and 4 belong to no question and
    // reveal a Go press placed outside levels 1 to 3.
    std::array<int, 5> questions{};
    int consignes = 0;
    for (int compteur = 1; compteur <= appuiDeFin; compteur += appuisParQuestion) {
        const Appui appui = appuiDuPlan(plan, compteur);
        ++questions[std::size_t(appui.niveau)];
        consignes += appui.consigne ? 1 : 0;
    }
    // The Go presses run 1, 4 ... 25 for level 1, 28 ... 49 for level 2 and 52 ... 70 for level 3,
    // which makes 9, 8 and 7.
    QCOMPARE(questions, (std::array<int, 5>{0, 9, 8, 7, 0}));
    // The simple plan gives an instruction on the first Go of each level (1, 28 and 52), the
    // difficult one on press 1 alone.
    QCOMPARE(consignes, difficile ? 1 : 3);
    QCOMPARE(appuiDuPlan(plan, appuiDeFin - 1).fin, Fin::aucune);
    QVERIFY(appuiDuPlan(plan, appuiDeFin).fin != Fin::aucune);
}

void TestReglesAppuis::targetHiddenPastLevelOne()
{
    // Press 25 draws the last target shown; press 26 judges it, still on screen.
    QVERIFY(!cibleÀLire(25));
    // Reading starts with the first Go of level 2, while hiding already applies at 27, the press
    // that clears question 9.
    QVERIFY(cibleÀLire(28));
    QVERIFY(!ciblesCachées(26));
    QVERIFY(ciblesCachées(27));
}

QTEST_GUILESS_MAIN(TestReglesAppuis)
#include "test_regles_appuis.moc"
