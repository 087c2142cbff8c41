// SPDX-License-Identifier: GPL-3.0-or-later
// The review's rules, from short histories written one answer a word: "day:hh:mm:kind:result", the kind
// being the level (1, 2, 3), "h" for a whole hours set's level 1, "q" a quarters set, "m" a "moins" set.

#include "core/ensemblerevision.h"
#include "core/revisions.h"
#include "core/seams.h"
#include "core/tirage.h"

#include <QtTest>

// Checks the rules of the review on plain values: the words of each data row become dated answers,
// heuresManquées condenses those into one entry per missed time, and the other tests hand that
// result on to see whether a review is offered, which questions it asks, in what order and in
// which set. Instants count from one fixed UTC origin and draws come from a scripted generator, so
// neither the clock nor chance changes a result. Statut is declared to the meta-type system
// because the test tables carry it in QVariant columns.
Q_DECLARE_METATYPE(Statut)

namespace {

const QDateTime origine(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC);

// The letter kinds are asked at level 1; a digit is its own level. A character that is neither
// gives level -1, since digitValue() does not fail, so a mistyped row shows up only later.
FaçonDeDemander façon(QChar c)
{
    switch (c.unicode()) {
    case 'q':
        return {1, Tournure::quarts, true};
    case 'm':
        return {1, Tournure::moins, true};
    case 'h':
        return {1, Tournure::chiffres, false};
    default:
        return {c.digitValue(), Tournure::chiffres, true};
    }
}

// "3:14:45:q:faux": day 3, 14 h 45, in a quarters set, missed; "3:14:45:q:faux:u7", stored as u7.
std::vector<RéponseDonnée> historique(const QStringList &réponses)
{
    std::vector<RéponseDonnée> h;
    for (const QString &r : réponses) {
        const QStringList c = r.split(':');
        Q_ASSERT(c.size() == 5 || c.size() == 6);
        // Each answer is stamped one second after the one before it in the list, so answers of the
        // same day keep their written order. Any result other than "juste" counts as a miss, and
        // value(5) gives an empty identifier when the sixth word is absent.
        h.push_back({origine.addDays(c[0].toInt()).addSecs(h.size()), c[1].toInt(), c[2].toInt(), façon(c[3][0]),
                     c[4] == "juste", c.value(5)});
    }
    return h;
}

// Pads to two digits: a row written "0:8:00:1:faux" must expect "08:00".
QString heure(const HeureManquée &h) { return QString::asprintf("%02d:%02d", h.heure, h.minutes); }

// Hands out the scripted draws in order, then 0.5 without end. Resetting from the clock does
// nothing, so a test that wants to replay draws must put i back to 0 itself.
class Suite : public GénérateurAléatoire {
public:
    std::vector<double> tirages;
    std::size_t i = 0;
    double Rnd() override { return i < tirages.size() ? tirages[i++] : 0.5; }
    void réinitialiserDepuisHorloge() override {}
};

} // namespace

class TestRevisions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void status_data();
    void status();
    void answersReadTwiceCountOnce_data();
    void answersReadTwiceCountOnce();
    void offered_data();
    void offered();
    void questionsAskedAsMissed();
    void orderAndLimit();
    void mostMissed();
    void reviewAsksEachTimeAsMissed();
};

// Every row speaks of a single time of day, because status() demands exactly one entry. The column
// "jour" counts days from the origin, and the entry is looked at an hour after that day's first
// possible answer.
void TestRevisions::status_data()
{
    QTest::addColumn<QStringList>("réponses");
    QTest::addColumn<int>("jour"); // when the review is looked at
    QTest::addColumn<QString>("heure");
    QTest::addColumn<int>("manquée");
    QTest::addColumn<Statut>("statut");
    QTest::addColumn<bool>("due");

    QTest::newRow("missed once: due at once") << QStringList{"0:14:45:1:faux"} << 0 << "14:45" << 1
                                              << Statut::àRevoir << true;
    QTest::newRow("missed then right once: still due")
        << QStringList{"0:14:45:1:faux", "0:14:45:2:juste"} << 0 << "14:45" << 1 << Statut::àRevoir << true;
    QTest::newRow("missed then right twice, in other sets: learnt")
        << QStringList{"0:14:45:1:faux", "1:14:45:2:juste", "2:14:45:3:juste"} << 2 << "14:45" << 1
        << Statut::acquise << false;
    // A miss wipes the right answers before it: two rights in all, but only one since the last
    // miss, so the time is not learnt.
    QTest::newRow("right, wrong, right: the streak starts again")
        << QStringList{"0:14:45:1:faux", "0:14:45:1:juste", "0:14:45:1:faux", "0:14:45:1:juste"} << 0 << "14:45"
        << 2 << Statut::àRevoir << true;
    // The miss falls on day 10 a few seconds after 9:00 and is looked at on day 10 at 10:00,
    // before the one-day wait is over; the next row looks on day 11.
    QTest::newRow("learnt, missed after 10 days: back the next day, not before")
        << QStringList{"0:14:45:1:faux", "0:14:45:1:juste", "0:14:45:1:juste", "10:14:45:1:faux"} << 10 << "14:45"
        << 2 << Statut::revenue << false;
    QTest::newRow("learnt, missed after 10 days, a day later: due")
        << QStringList{"0:14:45:1:faux", "0:14:45:1:juste", "0:14:45:1:juste", "10:14:45:1:faux"} << 11 << "14:45"
        << 2 << Statut::revenue << true;
    // The returns are the misses of days 5 and 9, each after two rights in a row. The second waits
    // 3 days: 9 + 3 = 12, so day 11 is too early.
    QTest::newRow("back a second time: 3 days")
        << QStringList{"0:8:00:1:faux",  "0:8:00:1:juste",  "0:8:00:1:juste", "5:8:00:1:faux",
                       "6:8:00:1:juste", "6:8:00:1:juste",  "9:8:00:1:faux"}
        << 11 << "08:00" << 3 << Statut::revenue << false;
    QTest::newRow("back a second time, 3 days later: due")
        << QStringList{"0:8:00:1:faux",  "0:8:00:1:juste",  "0:8:00:1:juste", "5:8:00:1:faux",
                       "6:8:00:1:juste", "6:8:00:1:juste",  "9:8:00:1:faux"}
        << 12 << "08:00" << 3 << Statut::revenue << true;
    // Misses fall on days 0, 1, 3, 7 and 15; the first is no return, so day 15 is the fourth. With
    // 7 days to wait it comes back on day 22, and day 21 is still too early.
    QTest::newRow("back a fourth time: 7 days, no more")
        << QStringList{"0:8:00:1:faux",  "0:8:00:1:juste", "0:8:00:1:juste", "1:8:00:1:faux", "2:8:00:1:juste",
                       "2:8:00:1:juste", "3:8:00:1:faux",  "6:8:00:1:juste", "6:8:00:1:juste", "7:8:00:1:faux",
                       "14:8:00:1:juste", "14:8:00:1:juste", "15:8:00:1:faux"}
        << 21 << "08:00" << 5 << Statut::revenue << false;
    QTest::newRow("missed again while being reviewed: not spaced")
        << QStringList{"0:14:45:1:faux", "1:14:45:1:faux"} << 1 << "14:45" << 2 << Statut::àRevoir << true;
    // Taken in list order, one right would precede the miss and leave a streak of one; only
    // sorting by instant gives the two rights that make the time learnt.
    QTest::newRow("the history in any order") << QStringList{"2:14:45:1:juste", "0:14:45:1:faux", "1:14:45:1:juste"}
                                              << 2 << "14:45" << 1 << Statut::acquise << false;
    QTest::newRow("missed in a quarters set") << QStringList{"0:14:45:q:faux"} << 0 << "14:45" << 1
                                              << Statut::àRevoir << true;
}

void TestRevisions::status()
{
    QFETCH(QStringList, réponses);
    QFETCH(int, jour);
    QFETCH(QString, heure);
    const std::vector<HeureManquée> heures = heuresManquées(historique(réponses));
    // A failed QCOMPARE leaves the function, so front() is not reached on an empty result.
    QCOMPARE(heures.size(), std::size_t(1));
    const HeureManquée &h = heures.front();
    // The scope operator is needed: the fetched column "heure" hides the function of the same
    // name.
    QCOMPARE(::heure(h), heure);
    QTEST(h.manquée, "manquée");
    QTEST(h.statut, "statut");
    QTEST(h.due(origine.addDays(jour).addSecs(3600)), "due");
}

// This computer's answers, then the school's server's, which holds them too.
void TestRevisions::answersReadTwiceCountOnce_data()
{
    QTest::addColumn<QStringList>("ici");
    QTest::addColumn<QStringList>("serveur");
    QTest::addColumn<int>("manquée");
    QTest::addColumn<Statut>("statut");

    QTest::newRow("a miss read here and from the server: once")
        << QStringList{"0:14:45:1:faux:a"} << QStringList{"0:14:45:1:faux:a"} << 1 << Statut::àRevoir;
    // The server's copy of "a" is second in its list, so historique stamps it one second later
    // than the local one. The identifier, not the instant, has to show that both are one answer: 2
    // misses, not 3.
    QTest::newRow("a miss made on another computer: added")
        << QStringList{"0:14:45:1:faux:a"} << QStringList{"1:14:45:1:faux:b", "0:14:45:1:faux:a"} << 2
        << Statut::àRevoir;
    QTest::newRow("right twice on another computer: learnt")
        << QStringList{"0:14:45:1:faux:a"} << QStringList{"2:14:45:1:juste:c", "1:14:45:1:juste:b", "0:14:45:1:faux:a"}
        << 1 << Statut::acquise;
    // Counted twice, "b" would make two rights in a row and the time would wrongly pass for
    // learnt.
    QTest::newRow("right here, the same answer from the server: not twice in a row")
        << QStringList{"0:14:45:1:faux:a", "1:14:45:1:juste:b"} << QStringList{"1:14:45:1:juste:b"} << 1
        << Statut::àRevoir;
    // Neither row has an identifier, and that shared absence must not make them one answer: both
    // misses count.
    QTest::newRow("rows of a file older than identifiers: each kept")
        << QStringList{"0:14:45:1:faux", "1:14:45:1:faux"} << QStringList{} << 2 << Statut::àRevoir;
}

void TestRevisions::answersReadTwiceCountOnce()
{
    QFETCH(QStringList, ici);
    QFETCH(QStringList, serveur);
    std::vector<RéponseDonnée> h = historique(ici);
    ajouterRéponsesLues(h, historique(serveur));
    const std::vector<HeureManquée> heures = heuresManquées(std::move(h));
    QCOMPARE(heures.size(), std::size_t(1));
    QTEST(heures.front().manquée, "manquée");
    QTEST(heures.front().statut, "statut");
}

// An offer needs enough different times that are recent, not yet learnt and possible for their
// kind. In the last row 24:00 is no hour of the day and 11:00 is no question of a quarters set, so
// of five misses only 10:30 remains.
void TestRevisions::offered_data()
{
    QTest::addColumn<QStringList>("réponses");
    QTest::addColumn<int>("jour");
    QTest::addColumn<bool>("offerte");

    QTest::newRow("never missed") << QStringList{"0:8:00:1:juste", "0:9:15:2:juste", "0:10:30:3:juste"} << 0
                                  << false;
    QTest::newRow("three times missed") << QStringList{"0:8:00:1:faux", "0:9:15:2:faux", "0:10:30:3:faux"} << 0
                                        << true;
    // Different times are counted, not misses: three misses of 8:00 make one time.
    QTest::newRow("one time missed three times") << QStringList{"0:8:00:1:faux", "0:8:00:2:faux", "0:8:00:3:faux"}
                                                 << 0 << false;
    QTest::newRow("three missed, more than 14 days ago")
        << QStringList{"0:8:00:1:faux", "0:9:15:2:faux", "0:10:30:3:faux"} << 15 << false;
    QTest::newRow("three missed, all since learnt")
        << QStringList{"0:8:00:1:faux",   "0:9:15:2:faux",   "0:10:30:3:faux", "1:8:00:1:juste", "1:8:00:1:juste",
                       "1:9:15:1:juste",  "1:9:15:1:juste",  "1:10:30:1:juste", "1:10:30:1:juste"}
        << 1 << false;
    // A "moins" set asks no quarter past, a whole hours set no minutes: such rows come from elsewhere.
    QTest::newRow("rows the kind could not ask are left out")
        << QStringList{"0:8:15:m:faux", "0:9:15:h:faux", "0:24:00:1:faux", "0:11:00:q:faux", "0:10:30:1:faux"} << 0
        << false;
}

void TestRevisions::offered()
{
    QFETCH(QStringList, réponses);
    QFETCH(int, jour);
    // The instant looked at is exactly 9:00, while the answers of a day are stamped from 9:00:00
    // onwards. In the "three times missed" row two of the three are thus slightly later than it
    // and must still count.
    QTEST(révisionOfferte(heuresManquées(historique(réponses)), origine.addDays(jour)), "offerte");
}

void TestRevisions::questionsAskedAsMissed()
{
    // The last miss says how the time is asked again.
    const auto heures = heuresManquées(historique({"0:14:45:2:faux", "1:14:45:q:faux", "1:7:40:m:faux"}));
    Suite aléatoire;
    const auto questions = questionsDeRévision(heures, origine.addDays(1).addSecs(3600), aléatoire);
    QCOMPARE(questions.size(), std::size_t(2));
    for (const HeureManquée &q : questions)
        QVERIFY(peutDemander(q.façon, q.heure, q.minutes));
    // The order is not at stake here, so the question is searched for by its hour.
    const auto quart = std::ranges::find_if(questions, [](const HeureManquée &q) { return q.heure == 14; });
    QVERIFY(quart != questions.end());
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(quart->façon, (FaçonDeDemander{1, Tournure::quarts, true}));
}

void TestRevisions::orderAndLimit()
{
    // 15 times missed: 3 on day 2 (one of them twice), 12 on day 1.
    QStringList réponses{"2:20:00:1:faux", "2:21:00:1:faux", "2:21:00:1:faux", "2:22:00:1:faux"};
    // Hours 0 to 11 at five past: the minutes alone are enough to recognise a day 1 time below.
    for (int h = 0; h < 12; ++h)
        réponses << QString("1:%1:05:1:faux").arg(h);
    const auto heures = heuresManquées(historique(réponses));
    Suite aléatoire;
    // Drawn in the order of the day: the twelve times of day 1, then 20 h, 21 h and 22 h.
    aléatoire.tirages.assign(12, 0.5);
    // 20 h draws 0.9, 21 h 0.1 and 22 h 0.3. Between times missed equally often on the same day
    // the smaller draw goes first, so 22 h comes before 20 h.
    aléatoire.tirages.insert(aléatoire.tirages.end(), {0.9, 0.1, 0.3});
    const auto questions = questionsDeRévision(heures, origine.addDays(2).addSecs(3600), aléatoire);
    QCOMPARE(questions.size(), questionsParRévision);
    // The latest day first, the time missed twice first, then the draws; only then the earlier day.
    QCOMPARE(heure(questions[0]), "21:00");
    QCOMPARE(heure(questions[1]), "22:00");
    QCOMPARE(heure(questions[2]), "20:00");
    for (std::size_t i = 3; i < questions.size(); ++i)
        QCOMPARE(questions[i].minutes, 5);
}

// The number of misses ranks first, then the latest miss, then the list is cut. 10:00 has the most
// recent miss of all, on day 3, yet comes third with its single one; 11:00, missed once on day 0,
// falls off.
void TestRevisions::mostMissed()
{
    const auto heures = heuresManquées(historique(
        {"0:8:00:1:faux", "1:8:00:1:faux", "0:9:00:1:faux", "3:10:00:1:faux", "2:9:00:1:faux", "0:11:00:1:faux"}));
    const auto cinq = plusManquées(heures, 3);
    QCOMPARE(cinq.size(), std::size_t(3));
    QCOMPARE(heure(cinq[0]), "09:00"); // twice, the latest on day 2
    QCOMPARE(heure(cinq[1]), "08:00"); // twice, the latest on day 1
    QCOMPARE(heure(cinq[2]), "10:00");
}

void TestRevisions::reviewAsksEachTimeAsMissed()
{
    const auto heures = heuresManquées(
        historique({"0:9:05:3:faux", "0:14:45:q:faux", "0:14:00:2:faux", "1:7:40:m:faux"}));
    Suite aléatoire;
    const Révision r = révision(questionsDeRévision(heures, origine.addDays(2), aléatoire));
    // Level 1 holds 7:40 and 14:45, level 2 holds 14:00 and level 3 holds 9:05.
    QCOMPARE(r.parNiveau, (std::array<int, 3>{2, 1, 1}));
    struct Attendue {
        int niveau, heure, minutes;
        Cible cible;
        Question genre;
    };
    // Levels ascend, and within level 1 the later miss goes first: 7:40 on day 1, then 14:45 on
    // day 0.
    const Attendue attendues[] = {{1, 7, 40, Cible::heuresNégatives, Question::réglage},
                                  {1, 14, 45, Cible::quartsEtDemies, Question::réglage},
                                  {2, 14, 0, Cible::heuresMinutes, Question::listes},
                                  {3, 9, 5, Cible::heuresMinutes, Question::choix}};
    for (std::size_t i = 0; i < std::size(attendues); ++i) {
        const Attendue &a = attendues[i];
        const Ensemble e = r.ensemble(i);
        QCOMPARE(e.clé, cléRévisions);
        QCOMPARE(e.cible, a.cible);
        // The levels follow the review's counts, whichever set lends its questions.
        QCOMPARE(e.plan.niveau(int(i) * appuisParQuestion + 2), a.niveau);
        // Five different pairs of draws, from 0 and 0.9 to 0.4 and 0.5, must give the same
        // question: the set lent for a review question leaves nothing to chance.
        for (int tirage = 0; tirage < 5; ++tirage) {
            aléatoire.tirages = {0.1 * tirage, 0.9 - 0.1 * tirage};
            // The reading position outlives the previous draw; without this the new script would
            // be skipped and 0.5 returned.
            aléatoire.i = 0;
            const QuestionPosée q = tirerQuestion(e, a.niveau, aléatoire);
            QCOMPARE(q.heure, a.heure);
            QCOMPARE(q.minutes, a.minutes);
            QCOMPARE(q.genre, a.genre);
        }
    }
}

// No application object is created, which suffices as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestRevisions)
#include "test_revisions.moc"
