// SPDX-License-Identifier: GPL-3.0-or-later
// A child's review read from the results kept: the kind of each question, and that child's questions only.

#include "core/ensemblesclasse.h"
#include "results/lignes.h"
#include "results/magasin.h"
#include "results/revisionseleve.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Sets start at this instant and questions are stamped from it, so results do not depend on the
// day of the run.
const QDateTime hier(QDate(2027, 1, 3), QTime(10, 0), Qt::UTC);

// The time asked also sets the instant: 14:45 gives 14 * 60 + 45 = 885 seconds, hence 10:14:45.
// The same time asked twice gets the same instant, so a test that relies on their order must set
// quand itself.
QuestionJugée question(int heure, int minutes, int niveau, const QString &verdict, bool juste = false)
{
    QuestionJugée q;
    q.quand = hier.addSecs(heure * 60 + minutes);
    q.heureCible = heure;
    q.minutesCible = minutes;
    q.niveau = niveau;
    q.verdict = verdict;
    q.juste = juste;
    return q;
}

// A fresh key for every call keeps two sets of the same child apart.
EnsembleJoué ensemble(const QString &élève, const QString &exercice, std::vector<QuestionJugée> questions)
{
    EnsembleJoué e;
    e.clé = QUuid::createUuid().toString();
    e.élève = élève;
    e.exercice = exercice;
    e.début = hier;
    e.questions = std::move(questions);
    return e;
}

QString décrire(const HeureManquée &r)
{
    // Indexed by the numeric value of Tournure, so the words must stay in the order of that
    // enumeration, and a new value needs its word here or the read runs past the end.
    static const char *tournures[] = {"chiffres", "quarts", "moins"};
    return QString::asprintf("%02d:%02d n%d %s%s", r.heure, r.minutes, r.façon.niveau,
                             tournures[int(r.façon.tournure)], r.façon.avecMinutes ? "" : " sans minutes");
}

// One line per child and missed time, with kind, status, number of misses and the instant it is
// due again, in UTC to the millisecond. Comparing two such lists compares all of these at once,
// and a failure shows the line that differs.
QStringList décrire(const HeuresManquées &manquées)
{
    QStringList d;
    for (const auto &[élève, heures] : manquées)
        for (const HeureManquée &h : heures)
            d << QStringLiteral("%1 %2 %3 x%4 %5")
                     .arg(élève.prénom, décrire(h), texteStatut(h.statut))
                     .arg(h.manquée)
                     .arg(h.àReposerLe.toUTC().toString(Qt::ISODateWithMs));
    return d;
}

} // namespace

// Missed times are reached by two ways: heuresManquéesParÉlève works from sets in memory, and the
// store's own heuresManquées reads from what it kept. Hand-built sets pin down the first, then the
// second must give the same as the first. The remaining tests cover the reading of dates and of
// errors beneath them.
class TestRevisionsReleve : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindOfEachQuestion_data();
    void kindOfEachQuestion();
    void nobodyElsesMistakes();
    void instantsReadAsTheSlowWay_data();
    void instantsReadAsTheSlowWay();
    void missedTimesReadAsFromTheSets_data();
    void missedTimesReadAsFromTheSets();
    void refusedStatementSaysWhy_data();
    void refusedStatementSaysWhy();
};

void TestRevisionsReleve::kindOfEachQuestion_data()
{
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QString>("définition");
    QTest::addColumn<int>("heure");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("lue"); // empty: left out

    QTest::newRow("the hands of a whole hours set") << "soirh" << "" << 14 << 0 << 1 << "Haprèsmidi 3"
                                                    << "14:00 n1 chiffres sans minutes";
    QTest::newRow("the lists of a minutes set") << "matinsoirmin" << "" << 14 << 45 << 2 << "ChoixHeuresMinutes 2"
                                                << "14:45 n2 chiffres";
    // The level 3 verdict does not say whether minutes were asked, so the key "matinh" has to.
    QTest::newRow("the boxes: the set tells") << "matinh" << "" << 9 << 0 << 3 << "Niveau3 2"
                                              << "09:00 n3 chiffres sans minutes";
    // The verdict names "moins le quart", yet the kind is quarts: the moins kind belongs to the
    // negative hours set of the next row.
    QTest::newRow("a quarter set's moins le quart") << "quartdemiepositive" << "" << 14 << 45 << 1
                                                    << "MoinsLeQuart 4" << "14:45 n1 quarts";
    QTest::newRow("a moins set") << "hnégatives" << "" << 7 << 40 << 1 << "HeuresNégatives 2" << "07:40 n1 moins";
    // Kept before sets had keys: the judge's table still tells.
    QTest::newRow("an older row without key") << "" << "" << 8 << 15 << 1 << "HmatinetMinutes 5" << "08:15 n1 chiffres";
    QTest::newRow("a class set since deleted, read from its kept definition")
        << "4b7c0c5e-class" << "clé=4b7c0c5e-class\nnom=Les quarts\nheures=13-17\nminutes=quarts\n" << 15 << 15 << 1
        << "" << "15:15 n1 quarts";
    QTest::newRow("the boxes of a set kept by its menu path alone")
        << "" << "" << 9 << 5 << 3 << "Niveau3 faux" << "09:05 n3 chiffres";
    QTest::newRow("the boxes of a set no longer known, with minutes") << "inconnu" << "" << 8 << 20 << 3
                                                                      << "Niveau3 faux" << "08:20 n3 chiffres";
    QTest::newRow("no judge, no set: left out") << "inconnu" << "" << 8 << 0 << 2 << "" << "";
    // A moins set asks no quarter past, so 7:15 is dropped although both its set and its verdict
    // are known.
    QTest::newRow("a time the kind cannot ask: left out")
        << "hnégatives" << "" << 7 << 15 << 1 << "HeuresNégatives 2" << "";
}

void TestRevisionsReleve::kindOfEachQuestion()
{
    QFETCH(QString, exercice);
    QFETCH(QString, définition);
    QFETCH(int, heure);
    QFETCH(int, minutes);
    QFETCH(int, niveau);
    QFETCH(QString, verdict);
    QFETCH(QString, lue);
    EnsembleJoué e = ensemble("Léa", exercice, {question(heure, minutes, niveau, verdict)});
    e.définition = définition;
    // Every row gets this menu path, which the row with neither key nor definition needs for its
    // boxes. It must not outweigh a known key: "matinh" still reads as without minutes although
    // the path mentions them.
    e.ensemble = QString::fromUtf8("Heures et minutes, simples, de 0h à 24h");
    // As the CSV and the teacher's view read the sets kept.
    const HeuresManquées parÉlève = heuresManquéesParÉlève({e});
    const std::vector<HeureManquée> &r = heuresDe(parÉlève, {{}, "Léa"});
    // A question left out leaves the child no missed time, which becomes the empty text expected
    // in "lue"; the test for emptiness also guards front().
    QCOMPARE(r.empty() ? QString() : décrire(r.front()), lue);
}

// 2:45 and 14:45 look alike on a dial but are different times, and 9:05 was asked of both
// children: a mix-up between children or between halves of the day would show.
void TestRevisionsReleve::nobodyElsesMistakes()
{
    const Relevé relevé{
        ensemble("Léa", "matinsoirmin", {question(14, 45, 1, "HmatinsoirMinutes 2"), question(9, 5, 1, "HmatinsoirMinutes 2")}),
        ensemble("Tom", "matinsoirmin", {question(2, 45, 1, "HmatinsoirMinutes 2"), question(9, 5, 1, "HmatinsoirMinutes 1", true)}),
        ensemble("Léa", "matinsoirmin", {question(14, 45, 1, "HmatinsoirMinutes 1", true)}),
    };
    const auto parÉlève = heuresManquéesParÉlève(relevé);
    QCOMPARE(parÉlève.size(), std::size_t(2));
    const std::vector<HeureManquée> &léa = parÉlève.at({{}, "Léa"});
    QCOMPARE(léa.size(), std::size_t(2));
    for (const HeureManquée &h : léa)
        QVERIFY(!(h.heure == 2 && h.minutes == 45));
    // Tom's right answer at 9 h 05 does not count for Léa.
    const auto neufHeures = std::ranges::find_if(léa, [](const HeureManquée &h) { return h.heure == 9; });
    QCOMPARE(neufHeures->statut, Statut::àRevoir);
    // Tom's 9:05 was right and never missed, so 2:45 is his one entry.
    QCOMPARE(parÉlève.at({{}, "Tom"}).size(), std::size_t(1));
    // Léa's single right answer at 14:45 is not enough to learn it, so it is counted along with
    // 9:05.
    QCOMPARE(nombreÀRevoir(léa, hier.addDays(1)), 2);
}

// The review reads the tables' dates by hand: the same instant as the usual reading, whatever the text.
void TestRevisionsReleve::instantsReadAsTheSlowWay_data()
{
    QTest::addColumn<QVariant>("valeur");
    QTest::newRow("UTC, as written now") << QVariant("2027-01-04T09:15:07.250Z");
    QTest::newRow("local, as written before") << QVariant("2026-03-02T09:15:00.000");
    QTest::newRow("with an offset") << QVariant("2026-03-02T09:15:00.000+01:00");
    QTest::newRow("a month that is none") << QVariant("2026-13-02T09:15:00.000Z");
    QTest::newRow("a letter among the digits") << QVariant("2026-03-0xT09:15:00.000Z");
    QTest::newRow("a server's timestamp") << QVariant(QDateTime(QDate(2027, 1, 4), QTime(8, 0), Qt::UTC));
}

void TestRevisionsReleve::instantsReadAsTheSlowWay()
{
    QFETCH(QVariant, valeur);
    // A driver may return a real date rather than text; that value is then the reference itself,
    // and dateLue is used for the texts.
    const QDateTime attendu = valeur.typeId() == QMetaType::QDateTime ? valeur.toDateTime() : dateLue(valeur);
    const QDateTime lu = instantLu(valeur);
    // Validity is compared first, since two unreadable texts agree by both being invalid. The
    // equality that follows compares instants, so one side may be in local time and the other in
    // UTC.
    QCOMPARE(lu.isValid(), attendu.isValid());
    if (attendu.isValid())
        QCOMPARE(lu, attendu);
}

// "manquées" counts pairs of child and time, not misses: the row missed again once learnt has two
// misses but expects 1.
void TestRevisionsReleve::missedTimesReadAsFromTheSets_data()
{
    // Answers in order, "Léa 3 juste": a child, the hour asked, right or wrong.
    QTest::addColumn<QStringList>("réponses");
    QTest::addColumn<int>("manquées");
    QTest::newRow("right before the first miss") << QStringList{"Léa 3 juste", "Léa 3 faux"} << 1;
    QTest::newRow("right twice after the miss") << QStringList{"Léa 3 faux", "Léa 3 juste", "Léa 3 juste"} << 1;
    QTest::newRow("missed again once learnt")
        << QStringList{"Léa 3 faux", "Léa 3 juste", "Léa 3 juste", "Léa 3 faux", "Léa 3 juste"} << 1;
    // Léa was right at 3 and never missed it, so Tom's miss must not bring her answers in: Tom's 3
    // and Léa's 4 make 2.
    QTest::newRow("another child's miss") << QStringList{"Tom 3 faux", "Léa 3 juste", "Léa 3 juste", "Léa 4 faux"} << 2;
    QTest::newRow("never missed") << QStringList{"Léa 3 juste", "Tom 4 juste"} << 0;
}

// The teacher's view reads only the answers to the times each child missed: what it finds is what every answer
// of the sets gives.
void TestRevisionsReleve::missedTimesReadAsFromTheSets()
{
    QFETCH(QStringList, réponses);
    QFETCH(int, manquées);
    // Declared before the store so that it is destroyed after it, and the folder outlives whoever
    // uses it.
    QTemporaryDir dossier;
    MagasinRésultats magasin(dossier.path());
    std::map<QString, EnsembleJoué> ensembles;
    int rang = 0;
    for (const QString &r : réponses) {
        const QStringList mots = r.split(' ');
        // A child's set is opened once, at the first answer, before anything is noted under its
        // key.
        if (!ensembles.contains(mots[0])) {
            ensembles[mots[0]] = ensemble(mots[0], "matinh", {});
            magasin.débuter(ensembles[mots[0]]);
        }
        QuestionJugée q = question(mots[1].toInt(), 0, 1, QStringLiteral("Hmatin 1"), mots[2] == "juste");
        // question() would stamp every 3:00 alike; one more second per answer keeps the order of
        // the row, on which the streaks depend.
        q.quand = hier.addSecs(++rang);
        magasin.noter(ensembles[mots[0]].clé, q);
    }
    // Answers still waiting to be written would be absent from both readings below, so the queue
    // must empty first, within 10 seconds.
    QVERIFY(QTest::qWaitFor([&] { return magasin.enAttente() == 0; }, 10000));
    const Résultat<HeuresManquées> manquéesLues = magasin.heuresManquées();
    const Résultat<Relevé> relevé = magasin.lire();
    QVERIFY(manquéesLues && relevé);
    const QStringList lues = décrire(*manquéesLues);
    QCOMPARE(lues, décrire(heuresManquéesParÉlève(*relevé)));
    // Without this count, two readings that both came back empty would pass as equal.
    QCOMPARE(lues.size(), manquées);
}

void TestRevisionsReleve::refusedStatementSaysWhy_data()
{
    QTest::addColumn<QString>("tables");
    QTest::addColumn<QString>("dit");
    QTest::newRow("no sets table") << "CREATE TABLE autre (x)" << "no such table: ensembles";
    // The first table exists here, so the refusal must name the second.
    QTest::newRow("no questions table") << "CREATE TABLE ensembles (cle, eleve, ensemble)" << "no such table: questions";
}

// A statement the file refuses says why, not that the child's name found no parameter to bind.
void TestRevisionsReleve::refusedStatementSaysWhy()
{
    QFETCH(QString, tables);
    QFETCH(QString, dit);
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refus"));
        // An in-memory database starts empty for every row, so no table of the row before is left.
        base.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(base.open());
        QSqlQuery q(base);
        QVERIFY2(q.exec(tables), qPrintable(q.lastError().text()));
        const QSqlError erreur = lireRéponses(base, QString::fromUtf8("Léa")).erreur;
        QVERIFY(erreur.isValid());
        QVERIFY2(erreur.text().contains(dit), qPrintable(erreur.text()));
    }
    // Done outside the block because the connection and its query must be destroyed first; Qt
    // warns when a connection is removed while still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("refus"));
}

// Creates a core application without a display, which the SQL drivers and the wait on the store's
// queue rely on.
QTEST_GUILESS_MAIN(TestRevisionsReleve)
#include "test_revisions_releve.moc"
