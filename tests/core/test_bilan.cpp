// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's figures read by the queries from a real results file: each set's shares, the class's
// lines, a child's progress per kind of set and level, the period. No widgets.

#include "results/bilan.h"
#include "results/magasin.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes small sets of judged questions through the store into a temporary folder, reads them back
// with the SQL queries and compares the figures with ones worked out by hand. Fichier carries this
// round trip: its écrire starts, fills and closes sets, its lire gives back one BilanEnsemble per
// set that has questions, and these go on to bilanClasse, progressions, semaines or séances. The
// tests of trends and named periods need no file and build their input in memory. Dates are
// written in the code (lundi is Monday 2 March 2026), so no result depends on the day of the run.
const QDateTime lundi(QDate(2026, 3, 2), QTime(9, 15, 0));
const QString simples = QString::fromUtf8("Heures et minutes, simples, de 0h à 12h");
const QString entières = QString::fromUtf8("Heures entières, de 0h à 12h");

// A question asked at 7 h 30: right, or wrong in its minutes, or in its hour.
enum Réponse { juste, minutesFausses_, heureFausse_ };

// The fields must agree with each other, because the queries count from what is stored. A question
// wrong in its minutes is 7 h 30 answered 7 h 35 with row 3 of the judge's table, one wrong in its
// hour is answered 9 h 30 with row 5, and a right one takes row 1.
QuestionJugée question(const QDateTime &quand, Réponse r, int niveau = 1)
{
    QuestionJugée q;
    q.quand = quand;
    q.niveau = niveau;
    q.heureCible = 7;
    q.minutesCible = 30;
    q.heureRéponse = r == heureFausse_ ? 9 : 7;
    q.minutesRéponse = r == minutesFausses_ ? 35 : 30;
    q.réponse = texteHeure(*q.heureRéponse, *q.minutesRéponse);
    // The name must be one that ligneNommée finds, since the row it returns is dereferenced just
    // below to get the kinds of mistake.
    q.verdict = QStringLiteral("HmatinetMinutes %1").arg(r == juste ? 1 : r == minutesFausses_ ? 3 : 5);
    // The kinds of the mistake are those of the judge's row, as the window keeps them.
    q.erreurs = ligneNommée(q.verdict).ligne->genres;
    q.juste = r == juste;
    return q;
}

// The tests fill this by position, so the order of the fields matters: pupil, set name, start,
// answers, then the end and the level, which may be left out for a finished set at level 1.
struct Exercice {
    QString élève, ensemble = simples;
    QDateTime début;
    std::vector<Réponse> réponses;
    FinEnsemble fin = FinEnsemble::terminé;
    int niveau = 1;
};

// Round brackets matter here: they ask for n copies of r. Joined with the operator below, fois(18,
// juste) + fois(4, minutesFausses_) is a set of 22 questions, the right ones first.
std::vector<Réponse> fois(int n, Réponse r) { return std::vector<Réponse>(std::size_t(n), r); }
std::vector<Réponse> operator+(std::vector<Réponse> a, const std::vector<Réponse> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The store writes the sets to a file in the folder; the queries read them back from it.
struct Fichier {
    // Declared before the store because members are built in order and destroyed in reverse: the
    // folder exists when the store gets its path, and the store is gone before the folder is
    // deleted.
    QTemporaryDir dossier;
    MagasinRésultats magasin{dossier.path()};
    // Source of the set keys "1", "2" and so on. It lives as long as the folder, so a second call
    // to écrire on the same object cannot reuse a key.
    int suivant = 0;

    // A set is started before its questions are noted under its key, and closed last. Question i
    // is stamped 20 seconds times i after the start, so 24 questions end 7 min 40 s in; the
    // sittings test depends on this spacing.
    void écrire(const std::vector<Exercice> &exercices)
    {
        for (const Exercice &x : exercices) {
            EnsembleJoué e;
            e.clé = QString::number(++suivant);
            e.élève = x.élève;
            e.ensemble = x.ensemble;
            e.début = x.début;
            magasin.débuter(e);
            for (std::size_t i = 0; i < x.réponses.size(); ++i)
                magasin.noter(e.clé, question(x.début.addSecs(qint64(i) * 20), x.réponses[i], x.niveau));
            // A set under way is left unclosed, as it would be while a child is still playing. The
            // others close ten minutes after their start, whatever their number of questions.
            if (x.fin != FinEnsemble::enCours)
                magasin.clore(e.clé, x.fin, x.début.addSecs(600), 10);
        }
    }
    // An empty name means all the pupils and a default period has no bounds. A failed query gives
    // an empty list, just like a period without sets, so a test that expects sets sees the failure
    // in its size check.
    std::vector<BilanEnsemble> lire(const Période &p = {}, const QString &élève = {})
    {
        std::vector<BilanEnsemble> b;
        const std::optional<Inscrit> qui = élève.isEmpty() ? std::nullopt : std::optional(Inscrit{{}, élève});
        const Résultat<> lu = magasin.consulter([&](QSqlDatabase &base) { return bilanEnsembles(base, p, qui).dans(b); });
        return lu ? b : std::vector<BilanEnsemble>{};
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs first and fills the table
// of its namesake, which is then called once per row, so the two names must stay matched.
class TestBilan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharesOfALongSetAndAShortOne();
    void classLinesOfAKnownClass();
    void trend_data();
    void trend();
    void periodAndChildBoundTheSets();
    void namedPeriods_data();
    void namedPeriods();
    void progressPerExercise_data();
    void progressPerExercise();
    void kindsOfTime_data();
    void kindsOfTime();
    void weekByWeek();
    void sittings_data();
    void sittings();
    void unreadableFileGivesNothing();
    void setsReadCountAsTheQueriesDo();
};

// A 24-question set, then a 3-question set given up: counted, the second looks like fewer mistakes.
void TestBilan::sharesOfALongSetAndAShortOne()
{
    Fichier f;
    // The first set has 18 + 4 + 2 = 24 questions and the second 1 + 2 = 3. They start 15 minutes
    // apart, which fixes their order in the list: b[0] is the long one.
    f.écrire({{QString::fromUtf8("Léa"), simples, lundi, fois(18, juste) + fois(4, minutesFausses_) + fois(2, heureFausse_)},
              {QString::fromUtf8("Léa"), simples, lundi.addSecs(900), fois(1, juste) + fois(2, minutesFausses_),
               FinEnsemble::abandonné}});
    const std::vector<BilanEnsemble> b = f.lire();
    QCOMPARE(b.size(), 2u);
    QCOMPARE(b[0].questions, 24);
    QCOMPARE(b[0].justes, 18);
    QCOMPARE(b[0].partJustes(), 0.75);
    // Index 1 of part is the share of wrong minutes and index 0 that of wrong hours, both over all
    // the questions of the set and not over its mistakes alone.
    QCOMPARE(b[0].part(1), 4 / 24.0);
    QCOMPARE(b[0].part(0), 2 / 24.0);
    QCOMPARE(b[1].questions, 3);
    QCOMPARE(b[1].état, FinEnsemble::abandonné);
    QCOMPARE(b[1].partJustes(), 1 / 3.0);
    // Two minutes wrong out of three is worse than four out of twenty-four.
    QCOMPARE(b[1].part(1), 2 / 3.0);
    QVERIFY(b[1].part(1) > b[0].part(1));
    QCOMPARE(b[1].début, lundi.addSecs(900));
}

// Three pupils, each for a different case: enough sets for a trend, a set still under way, and a
// set without questions.
void TestBilan::classLinesOfAKnownClass()
{
    Fichier f;
    const QString léa = QString::fromUtf8("Léa"), élodie = QString::fromUtf8("Élodie");
    f.écrire({
        // Léa gets better: half right twice, then nearly all twice.
        {léa, simples, lundi, fois(12, juste) + fois(12, minutesFausses_)},
        {léa, simples, lundi.addSecs(3600), fois(12, juste) + fois(12, minutesFausses_)},
        {léa, simples, lundi.addDays(1), fois(22, juste) + fois(1, minutesFausses_) + fois(1, heureFausse_)},
        {léa, simples, lundi.addDays(1).addSecs(3600), fois(22, juste) + fois(1, minutesFausses_) + fois(1, heureFausse_)},
        // Élodie: one set without a mistake, one under way.
        {élodie, entières, lundi.addDays(2), fois(6, juste)},
        {élodie, entières, lundi.addDays(3), fois(2, juste), FinEnsemble::enCours},
        // Tom mostly mistakes the hour; a set without questions counts for nothing.
        {"Tom", simples, lundi, fois(2, juste) + fois(3, heureFausse_) + fois(1, minutesFausses_)},
        {"Tom", simples, lundi.addDays(4), {}, FinEnsemble::abandonné},
    });
    // The lines come out by name with É sorted as E: Élodie, Léa, Tom. By plain character codes
    // Élodie would come last.
    const std::vector<LigneClasse> c = bilanClasse(f.lire());
    QCOMPARE(c.size(), 3u);
    QCOMPARE(c[0].élève, élodie);
    QCOMPARE(c[1].élève, léa);
    QCOMPARE(c[2].élève, QString("Tom"));

    // The set under way counts for the last time seen and for the questions (6 + 2 = 8), but not
    // for the finished sets. With no mistake at all there is no most frequent one, hence the empty
    // optional.
    QCOMPARE(c[0].dernièreFois, lundi.addDays(3));
    QCOMPARE(c[0].terminés, 1);
    QCOMPARE(c[0].questions, 8);
    QCOMPARE(c[0].partJustes(), 1.0);
    QVERIFY(!c[0].plusFréquente);
    QCOMPARE(c[0].tendance, Tendance::inconnue);

    QCOMPARE(c[1].dernièreFois, lundi.addDays(1).addSecs(3600));
    QCOMPARE(c[1].terminés, 4);
    QCOMPARE(c[1].questions, 96);
    // 12 + 12 + 22 + 22 = 68 right out of 96. Wrong minutes lead with 12 + 12 + 1 + 1 = 26 against
    // 2 wrong hours, and the share of right answers goes from 24/48 to 44/48, well over the ten
    // points a trend needs.
    QCOMPARE(c[1].justes, 68);
    QCOMPARE(c[1].plusFréquente, std::optional(minutesFausses));
    QCOMPARE(c[1].tendance, Tendance::mieux);

    // The set given up four days later has no question, so it does not move the last time seen. Of
    // the six questions left, three are wrong in the hour and one in the minutes.
    QCOMPARE(c[2].dernièreFois, lundi);
    QCOMPARE(c[2].questions, 6);
    QCOMPARE(c[2].plusFréquente, std::optional(heureFausse));
    QCOMPARE(c[2].tendance, Tendance::inconnue);
}

// The rows pin the rule of the trend: within one exercise the older finished sets are set against
// the newer ones, at least two and at most three on each side, and the gap in the share of right
// answers decides.
void TestBilan::trend_data()
{
    // The sets oldest first, each "exercise state questions right": state t finished, a given up, c under way.
    QTest::addColumn<QStringList>("ensembles");
    QTest::addColumn<Tendance>("attendue");
    QTest::newRow("one exercise, better") << QStringList{"A t 24 12", "A t 24 12", "A t 24 18", "A t 24 18"}
                                          << Tendance::mieux;
    QTest::newRow("one exercise, worse") << QStringList{"A t 24 18", "A t 24 18", "A t 24 12", "A t 24 12"}
                                         << Tendance::moinsBien;
    // 20 right of 40, then 22 of 40: 50 % to 55 %, five points, too little to tell.
    QTest::newRow("a gap under ten points") << QStringList{"A t 20 10", "A t 20 10", "A t 20 11", "A t 20 11"}
                                            << Tendance::stable;
    // 50 % to 60 %: the limit itself counts as progress. In floating point 0.6 - 0.5 falls just
    // under 0.1, so this row also catches a comparison that makes no allowance for rounding.
    QTest::newRow("ten points exactly") << QStringList{"A t 20 10", "A t 20 10", "A t 20 12", "A t 20 12"}
                                        << Tendance::mieux;
    QTest::newRow("one set") << QStringList{"A t 24 24"} << Tendance::inconnue;
    // 25 %, 50 %, then 100 % looks like clear progress, but three sets cannot put two on each
    // side.
    QTest::newRow("three sets: one side has one") << QStringList{"A t 24 6", "A t 24 12", "A t 24 24"}
                                                  << Tendance::inconnue;
    // 65 % on an easy exercise, then 25 % on a hard one: two exercises, nothing to compare.
    QTest::newRow("another exercise is no comparison")
        << QStringList{"A t 20 13", "A t 20 13", "B t 20 5", "B t 20 5"} << Tendance::inconnue;
    // Sets of five questions are too short to count. Without them two sets remain, one for each
    // side; if they counted, the fall from 65 % to 20 % would read as worse.
    QTest::newRow("short sets left out") << QStringList{"A t 20 13", "A t 20 13", "A t 5 1", "A t 5 1"}
                                         << Tendance::inconnue;
    // The two sets at 10 % are given up or under way. Once they are dropped, four sets at 65 %
    // remain, so nothing has changed.
    QTest::newRow("unfinished sets left out")
        << QStringList{"A t 20 13", "A t 20 13", "A a 20 2", "A c 20 2", "A t 20 13", "A t 20 13"} << Tendance::stable;
    // Only the last three on each side: an old bad start is forgotten.
    QTest::newRow("older sets left out")
        << QStringList{"A t 24 0", "A t 24 0", "A t 24 18", "A t 24 18", "A t 24 18", "A t 24 18", "A t 24 18",
                       "A t 24 18"}
        << Tendance::stable;
    // A twenty points better on 96 questions, B twenty worse on 48: a third of that left, steady.
    QTest::newRow("exercises weighed by their questions")
        << QStringList{"A t 24 12", "B t 12 9", "A t 24 12", "B t 12 9", "A t 24 17", "B t 12 6", "A t 24 17",
                       "B t 12 6"}
        << Tendance::stable;
    // B and C have one set each and give no comparison. A alone decides, from 50 % to 75 %, even
    // though its sets are not next to each other in the list.
    QTest::newRow("one exercise to compare among others")
        << QStringList{"B t 24 20", "A t 24 12", "A t 24 12", "C t 24 2", "A t 24 18", "A t 24 18"} << Tendance::mieux;
}

void TestBilan::trend()
{
    QFETCH(QStringList, ensembles);
    QFETCH(Tendance, attendue);
    std::vector<BilanEnsemble> b;
    for (const QString &e : ensembles) {
        const QStringList champs = e.split(' ');
        b.emplace_back();
        b.back().ensemble = champs[0];
        b.back().état = champs[1] == "t" ? FinEnsemble::terminé : champs[1] == "a" ? FinEnsemble::abandonné : FinEnsemble::enCours;
        b.back().questions = champs[2].toInt();
        b.back().justes = champs[3].toInt();
    }
    // The pointers are taken in a second loop, once b has its final size: emplace_back may move
    // the elements and would leave earlier pointers dangling.
    std::vector<const BilanEnsemble *> siens;
    for (const BilanEnsemble &e : b)
        siens.push_back(&e);
    // No start date is set on these sets, so only their order in the list tells the older from the
    // newer.
    QCOMPARE(tendance(siens), attendue);
    // Compares two booleans: the "not enough yet" wording must appear when the trend is unknown
    // and in no other case.
    QCOMPARE(texteTendance(tendance(siens)) == QString::fromUtf8("pas encore assez d'exercices"),
             attendue == Tendance::inconnue);
}

// The sets have 1 to 5 questions, so a count identifies its set. They fall a second before the
// period, on its first instant, inside it, on its last second and on the first instant after it.
// The apostrophe in the name checks that it reaches the query intact.
void TestBilan::periodAndChildBoundTheSets()
{
    Fichier f;
    const QString prénom = QString::fromUtf8("Jean-Noël d'Arc");
    f.écrire({{prénom, simples, QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)), fois(1, juste)},
              {prénom, simples, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), fois(2, juste)},
              {"Tom", simples, lundi, fois(3, juste)},
              {prénom, simples, QDateTime(QDate(2026, 3, 6), QTime(23, 59, 59)), fois(4, juste)},
              {prénom, simples, QDateTime(QDate(2026, 3, 7), QTime(0, 0)), fois(5, juste)}});
    auto questions = [](const std::vector<BilanEnsemble> &b) {
        QList<int> n;
        for (const BilanEnsemble &e : b)
            n << e.questions;
        return n;
    };
    const Période semaine{QDate(2026, 3, 2), QDate(2026, 3, 6)};
    QCOMPARE(questions(f.lire(semaine)), (QList<int>{2, 3, 4}));
    QCOMPARE(questions(f.lire(semaine, prénom)), (QList<int>{2, 4}));
    QCOMPARE(questions(f.lire({}, prénom)), (QList<int>{1, 2, 4, 5}));
    // A period with a start and no end: the set of 7 March comes in as well.
    QCOMPARE(questions(f.lire({QDate(2026, 3, 6), {}}, prénom)), (QList<int>{4, 5}));
    QCOMPARE(questions(f.lire(semaine, "Personne")), QList<int>{});
    // Both days are part of the period, so equal bounds mean one day and the text changes to "le".
    QCOMPARE(semaine.texte(), QString::fromUtf8("du 2 mars 2026 au 6 mars 2026"));
    QCOMPARE((Période{QDate(2026, 3, 2), QDate(2026, 3, 2)}.texte()), QString::fromUtf8("le 2 mars 2026"));
}

void TestBilan::namedPeriods_data()
{
    QTest::addColumn<PériodeNommée>("nommée");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QDate>("du");
    QTest::addColumn<QDate>("au");
    const QDate mercredi(2026, 3, 4);
    QTest::newRow("today") << PériodeNommée::aujourdhui << mercredi << mercredi << mercredi;
    // Weeks start on Monday, and the current one stops at today, not at the coming Sunday.
    QTest::newRow("this week, from Monday") << PériodeNommée::cetteSemaine << mercredi << QDate(2026, 3, 2) << mercredi;
    QTest::newRow("this week on a Monday") << PériodeNommée::cetteSemaine << QDate(2026, 3, 2) << QDate(2026, 3, 2)
                                           << QDate(2026, 3, 2);
    QTest::newRow("last week, Monday to Sunday") << PériodeNommée::semaineDernière << mercredi << QDate(2026, 2, 23)
                                                 << QDate(2026, 3, 1);
    // Sunday 8 March still belongs to the week of 2 March, so last week is the same as seen from
    // the Wednesday before.
    QTest::newRow("last week seen on a Sunday") << PériodeNommée::semaineDernière << QDate(2026, 3, 8)
                                                << QDate(2026, 2, 23) << QDate(2026, 3, 1);
    QTest::newRow("last week across the year") << PériodeNommée::semaineDernière << QDate(2027, 1, 4)
                                               << QDate(2026, 12, 28) << QDate(2027, 1, 3);
    QTest::newRow("this month") << PériodeNommée::ceMois << mercredi << QDate(2026, 3, 1) << mercredi;
    // The school year starts on 1 September: from January to August that is the September of the
    // year before, as the row for 31 August shows at the limit.
    QTest::newRow("since the start of the school year, in spring") << PériodeNommée::depuisLaRentrée << mercredi
                                                                   << QDate(2025, 9, 1) << mercredi;
    QTest::newRow("since the start of the school year, in September")
        << PériodeNommée::depuisLaRentrée << QDate(2026, 9, 15) << QDate(2026, 9, 1) << QDate(2026, 9, 15);
    QTest::newRow("the last day of the holidays") << PériodeNommée::depuisLaRentrée << QDate(2026, 8, 31)
                                                  << QDate(2025, 9, 1) << QDate(2026, 8, 31);
    // Null dates stand for no bound on either side, the same as a default Période.
    QTest::newRow("since the beginning") << PériodeNommée::toujours << mercredi << QDate() << QDate();
}

void TestBilan::namedPeriods()
{
    QFETCH(PériodeNommée, nommée);
    QFETCH(QDate, aujourdhui);
    QFETCH(QDate, du);
    QFETCH(QDate, au);
    const Période p = période(nommée, aujourdhui);
    QCOMPARE(p.du, du);
    QCOMPARE(p.au, au);
}

void TestBilan::progressPerExercise_data()
{
    // Each set: "exercise level right wrong", its questions all at that level.
    QTest::addColumn<QStringList>("ensembles");
    QTest::addColumn<QStringList>("lignes"); // exercise, times, levels 1 to 3
    QTest::newRow("one exercise over three levels, one row")
        << QStringList{"S 1 3 1", "S 2 4 0", "S 3 1 1"}
        << QStringList{"S|3|75 % (4 questions)|100 % (4 questions)|50 % (2 questions)"};
    // S adds up two sets at level 1: 3 + 1 right out of 6, or 67 %. E comes first though it was
    // played later, and a level without questions shows a dash, not 0 %.
    QTest::newRow("two exercises, in the order of their names")
        << QStringList{"S 1 3 1", "E 3 4 0", "S 1 1 1"}
        << QStringList{QString::fromUtf8("E|1|—|—|100 % (4 questions)"), QString::fromUtf8("S|2|67 % (6 questions)|—|—")};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
}

void TestBilan::progressPerExercise()
{
    QFETCH(QStringList, ensembles);
    QFETCH(QStringList, lignes);
    Fichier f;
    std::vector<Exercice> x;
    int jour = 0;
    for (const QString &e : ensembles) {
        const QStringList c = e.split(' ');
        // Each set starts a day after the one before, so the starts differ and the strict order
        // check further down has a meaning.
        x.push_back({"Tom", c[0], lundi.addDays(jour++), fois(c[2].toInt(), juste) + fois(c[3].toInt(), minutesFausses_),
                     FinEnsemble::terminé, c[1].toInt()});
    }
    f.écrire(x);
    QStringList lu;
    const std::vector<BilanEnsemble> b = f.lire();
    for (const Progression &p : progressions(b)) {
        QStringList champs{p.ensemble, QString::number(p.ensembles.size())};
        for (const Compte &n : p.parNiveau)
            champs << textePart(n);
        lu << champs.join('|');
        // Inside a row the sets must stay oldest first. They are reached through pointers, which
        // is why b is kept in a variable while the rows are read.
        for (std::size_t i = 1; i < p.ensembles.size(); ++i)
            QVERIFY(p.ensembles[i - 1]->début < p.ensembles[i]->début);
    }
    QCOMPARE(lu, lignes);
}

// The time asked, the judge's table: which kinds of time it counts for, the same in the queries and in C++.
void TestBilan::kindsOfTime_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("sortes"); // e d q m a: whole, half, quarter, "moins", afternoon
    QTest::newRow("7 h 00") << 7 << 0 << "Hmatin 1" << "e";
    QTest::newRow("19 h 00") << 19 << 0 << QString::fromUtf8("Haprèsmidi 1") << "ea";
    QTest::newRow("12 h 30") << 12 << 30 << "HsoirMinutes 1" << "da";
    QTest::newRow("8 h 15") << 8 << 15 << "QuartDemie 1" << "q";
    // The same time can be of several kinds: 45 minutes is a quarter, and the table of the verdict
    // adds "moins". The level 3 row at 11 h 45 has the quarter alone, so the minutes by themselves
    // do not make a "moins".
    QTest::newRow("7 h 45 said moins le quart") << 7 << 45 << "MoinsLeQuart 2" << "qm";
    QTest::newRow("14 h 35 said moins 25") << 14 << 35 << QString::fromUtf8("HeuresNégatives 1") << "ma";
    QTest::newRow("9 h 20") << 9 << 20 << "HmatinetMinutes 1" << "";
    QTest::newRow("level 3 at 11 h 45") << 11 << 45 << "Niveau3 1" << "q";
}

void TestBilan::kindsOfTime()
{
    QFETCH(int, heure);
    QFETCH(int, minutes);
    QFETCH(QString, verdict);
    QFETCH(QString, sortes);
    // Starts from a right answer and changes only the time asked and the verdict. It stays marked
    // right, which the check on each kind's counts below relies on.
    QuestionJugée q = question(lundi, juste);
    q.heureCible = heure;
    q.minutesCible = minutes;
    q.verdict = verdict;
    // One letter per entry of sortesHeure, in the same order: a kind added or moved there needs
    // the same change here.
    const QString lettres = "edqma";
    QString enCpp;
    for (std::size_t k = 0; k < sortesHeure.size(); ++k)
        if (estDeSorte(q, sortesHeure[k]))
            enCpp += lettres[qsizetype(k)];
    QCOMPARE(enCpp, sortes);

    Fichier f;
    EnsembleJoué e{"k", "Tom", simples, lundi, {}, FinEnsemble::enCours, 0, {}};
    f.magasin.débuter(e);
    f.magasin.noter("k", q);
    const std::vector<BilanEnsemble> b = f.lire();
    QCOMPARE(b.size(), 1u);
    QString enSql;
    for (std::size_t k = 0; k < sortesHeure.size(); ++k) {
        // The set holds one right question, so a kind has either 0 right of 0 or 1 right of 1. A
        // count of 1 then gives its letter, and the string can be compared with the one built in
        // C++.
        QCOMPARE(b[0].parSorte[k].justes, b[0].parSorte[k].questions);
        if (b[0].parSorte[k].questions == 1)
            enSql += lettres[qsizetype(k)];
    }
    QCOMPARE(enSql, sortes);
}

void TestBilan::weekByWeek()
{
    Fichier f;
    // Sunday evening and the next Monday morning are 14 hours apart but fall in different weeks,
    // which a count of seven days from the first set would also have to respect.
    const QDateTime dimanche(QDate(2026, 3, 8), QTime(18, 0)), lundiSuivant(QDate(2026, 3, 9), QTime(8, 0));
    f.écrire({{"Tom", simples, lundi, fois(3, juste) + fois(1, minutesFausses_)},
              {"Tom", simples, dimanche, fois(2, juste) + fois(2, heureFausse_)},
              {"Tom", simples, lundiSuivant, fois(5, juste)},
              {QString::fromUtf8("Léa"), simples, lundi, fois(9, juste)}});
    const std::vector<BilanEnsemble> b = f.lire({}, "Tom");
    std::vector<const BilanEnsemble *> siens;
    for (const BilanEnsemble &e : b)
        siens.push_back(&e);
    const std::vector<Semaine> s = semaines(siens);
    QCOMPARE(s.size(), 2u);
    // Monday to Sunday; every question here is a half hour in the morning.
    QCOMPARE(s[0].lundi, lundi.date());
    // 3 + 2 = 5 right of 8 is 62.5 %, shown as 63 %. Léa's nine right answers of the same Monday
    // would change it if the pupil were not filtered.
    QCOMPARE(textePart(s[0].toutes), QString("63 % (8 questions)"));
    QCOMPARE(textePart(s[0].parSorte[1]), QString("63 % (8 questions)"));
    QCOMPARE(textePart(s[0].parSorte[0]), QString::fromUtf8("—"));
    QCOMPARE(s[1].lundi, lundiSuivant.date());
    QCOMPARE(textePart(s[1].toutes), QString("100 % (5 questions)"));
}

void TestBilan::sittings_data()
{
    // Sets as "minutes from 9 h 00, questions": each question 20 s after the one before.
    QTest::addColumn<QList<QPoint>>("ensembles");
    QTest::addColumn<QStringList>("attendues"); // start, length, sets, questions
    // The second set starts at 10 min and its last question comes 23 times 20 s later, at 17 min
    // 40 s, shown as 17 min. The length thus stops at the last question, not at the closing time,
    // which would give 20 min.
    QTest::newRow("two sets in a row") << QList<QPoint>{{0, 24}, {10, 24}} << QStringList{"09:00|17 min|2|48"};
    // The pause runs from the last question, at 40 s, to the next start at 21 min: 20 min 20 s.
    // Each sitting lasts 40 s, hence the wording for under a minute.
    QTest::newRow("a pause of twenty minutes starts another")
        << QList<QPoint>{{0, 3}, {21, 3}} << QStringList{"09:00|moins d'une minute|1|3", "09:21|moins d'une minute|1|3"};
    // The last set starts at 60 min and ends at 67 min 40 s. The pauses of 7 min 20 s between sets
    // do not split the sitting.
    QTest::newRow("over an hour") << QList<QPoint>{{0, 24}, {15, 24}, {30, 24}, {45, 24}, {60, 24}}
                                  << QStringList{"09:00|1 h 07 min|5|120"};
}

void TestBilan::sittings()
{
    QFETCH(QList<QPoint>, ensembles);
    QFETCH(QStringList, attendues);
    Fichier f;
    const QDateTime neuf(QDate(2026, 3, 2), QTime(9, 0));
    std::vector<Exercice> x;
    // The point is only a pair of numbers: x is the start in minutes after nine, y the number of
    // questions.
    for (const QPoint &e : ensembles)
        x.push_back({"Tom", simples, neuf.addSecs(60 * e.x()), fois(e.y(), juste)});
    f.écrire(x);
    const std::vector<BilanEnsemble> b = f.lire();
    std::vector<const BilanEnsemble *> siens;
    for (const BilanEnsemble &e : b)
        siens.push_back(&e);
    QStringList lues;
    for (const Séance &s : séances(siens))
        lues << QStringList{s.début.toString("HH:mm"), texteDurée(s.secondes()), QString::number(s.ensembles),
                            QString::number(s.compte.questions)}
                    .join('|');
    QCOMPARE(lues, attendues);
}

void TestBilan::unreadableFileGivesNothing()
{
    QTemporaryDir dossier;
    // A plain file where the data folder should be: nothing can be opened under it.
    const QString chemin = dossier.filePath("fichier");
    QFile bouchon(chemin);
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    MagasinRésultats m(chemin);
    bool lu = false;
    // The callback would report success if it ran, so the failure has to come from the opening of
    // the file, and the flag proves that the callback was not called.
    QVERIFY(!m.consulter([&](QSqlDatabase &) {
        lu = true;
        return QSqlError();
    }));
    QVERIFY(!lu);
}


// The figures of sets still in memory are counted from the sets themselves: the same as the queries'.
void TestBilan::setsReadCountAsTheQueriesDo()
{
    Fichier f;
    f.écrire({
        {QString::fromUtf8("Léa"), simples, lundi, fois(3, juste) + fois(2, minutesFausses_) + fois(1, heureFausse_)},
        {"Tom", entières, lundi.addSecs(60), fois(2, heureFausse_), FinEnsemble::abandonné, 3},
        {"Tom", simples, lundi.addDays(1), {}, FinEnsemble::abandonné},
        {QString::fromUtf8("Léa"), simples, lundi.addDays(1), fois(1, juste), FinEnsemble::enCours, 2},
    });
    // The same name has two overloads: the queries inside lire count in the database, the other
    // one counts the sets that the store gives back. A rule changed in one must be changed in the
    // other.
    const std::vector<BilanEnsemble> requêtes = f.lire(), comptés = bilanEnsembles(*f.magasin.lire());
    QCOMPARE(comptés.size(), requêtes.size());
    // Four sets are written, but the one without questions is left out on both sides. The three
    // others cover a finished set, one given up at level 3 and one under way at level 2.
    QCOMPARE(comptés.size(), 3u);
    for (std::size_t i = 0; i < comptés.size(); ++i) {
        QCOMPARE(comptés[i].clé, requêtes[i].clé);
        QCOMPARE(comptés[i].élève, requêtes[i].élève);
        QCOMPARE(comptés[i].ensemble, requêtes[i].ensemble);
        QCOMPARE(comptés[i].début, requêtes[i].début);
        QCOMPARE(comptés[i].état, requêtes[i].état);
        QCOMPARE(comptés[i].niveau, requêtes[i].niveau);
        QCOMPARE(comptés[i].questions, requêtes[i].questions);
        QCOMPARE(comptés[i].justes, requêtes[i].justes);
        QCOMPARE(comptés[i].erreurs, requêtes[i].erreurs);
        QCOMPARE(comptés[i].score, requêtes[i].score);
        QCOMPARE(comptés[i].note(), requêtes[i].note());
        QCOMPARE(comptés[i].dernière, requêtes[i].dernière);
        for (std::size_t n = 0; n < comptés[i].parNiveau.size(); ++n)
            QCOMPARE(comptés[i].parNiveau[n].questions, requêtes[i].parNiveau[n].questions);
    }
}

// Makes a main with a QCoreApplication, so the tests run without a display. The .moc file is
// included after it because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestBilan)
#include "test_bilan.moc"
