// SPDX-License-Identifier: GPL-3.0-or-later
// The results database on a real SQLite file in a temporary folder, its faults, its migrations,
// the first names and the spreadsheet export. No widgets.

#include "results/csv.h"
#include "results/erreurs.h"
#include "results/magasin.h"
#include "results/prenom.h"
#include "results/schema.h"
#include "support/abimer.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// Monday 2 March 2026 at 09:15, with no zone named, so Qt takes it as local time. The helpers
// count from this instant: question(2, ...) falls at 09:17 and jouer closes its set at 09:19.
const QDateTime lundi(QDate(2026, 3, 2), QTime(9, 15, 0));

// The target is fixed at 7 h 30 and the default answer matches it. The verdict comes from juste
// alone and is not worked out from the answer, so a caller must pass both in agreement:
// question(2, false, 7, 35) is a right hour with wrong minutes. The erreurs argument is ignored
// when juste is true.
QuestionJugée question(int minute, bool juste, int heureRéponse = 7, int minutesRéponse = 30,
                       unsigned erreurs = minutesFausses)
{
    QuestionJugée q;
    q.quand = lundi.addSecs(60 * minute);
    q.niveau = 1;
    q.heureCible = 7;
    q.minutesCible = 30;
    q.réponse = texteHeure(heureRéponse, minutesRéponse);
    q.heureRéponse = heureRéponse;
    q.minutesRéponse = minutesRéponse;
    q.verdict = juste ? QStringLiteral("HmatinetMinutes 1") : QStringLiteral("HmatinetMinutes 3");
    q.message = juste ? QStringLiteral("Super !") : QStringLiteral("OK pour les heures mais les minutes sont fausses.");
    q.juste = juste;
    q.erreurs = juste ? 0 : erreurs;
    return q;
}

// Gives a set as it stands when it begins: no end, state, score or questions. Tests that skip the
// store, such as the CSV and summary ones, fill those in by hand.
EnsembleJoué ensemble(const QString &clé, const QString &élève, QDateTime début = lundi)
{
    EnsembleJoué e;
    e.clé = clé;
    e.élève = élève;
    e.ensemble = QString::fromUtf8("Heures et minutes, simples, de 0h à 12h");
    e.début = début;
    return e;
}

// A set of three questions, two right, finished with its score.
void jouer(MagasinRésultats &m, const QString &clé, const QString &élève)
{
    // A set has to be begun before its questions are noted, because a question whose set is
    // unknown is dropped. The calls here make five writes, one to begin, three questions and one
    // to close, which is the count enAttente() is checked against when nothing can be written.
    m.débuter(ensemble(clé, élève));
    m.noter(clé, question(1, true));
    m.noter(clé, question(2, false, 7, 35));
    m.noter(clé, question(3, true));
    m.clore(clé, FinEnsemble::terminé, lundi.addSecs(240), 13.3);
}

// A second connection of the test's own, on the same file.
struct Connexion {
    // Qt keeps connections in a registry by name for the whole process. Building the name from the
    // object's address keeps two living Connexion objects from replacing each other's connection.
    QString nom = QStringLiteral("test-%1").arg(quintptr(this));
    QSqlDatabase base;
    explicit Connexion(const QString &chemin)
    {
        base = QSqlDatabase::addDatabase("QSQLITE", nom);
        base.setDatabaseName(chemin);
        base.open();
    }
    ~Connexion()
    {
        // The order matters: removeDatabase complains of a connection still in use while a
        // QSqlDatabase handle to it exists, so the member is emptied first. A QSqlQuery made on
        // base must be gone by then as well.
        base.close();
        base = {};
        QSqlDatabase::removeDatabase(nom);
    }
    QVariant valeur(const QString &requête)
    {
        // The query is local so that it ends on return. Left alive, it could keep a read open on
        // the file and hold back the store's own work.
        QSqlQuery q(base);
        // The first column of the first row, or an invalid QVariant when the statement fails or
        // finds no row; that reads as 0 or as an empty text.
        return q.exec(requête) && q.next() ? q.value(0) : QVariant();
    }
};

bool attendreÉcrit(MagasinRésultats &m, int ms = 10000)
{
    // qWaitFor runs the event loop between its checks, so queued events are still delivered while
    // the store writes. It returns false if writes are still waiting after ms milliseconds.
    return QTest::qWaitFor([&] { return m.enAttente() == 0; }, ms);
}

// Every file of the folder, the damaged copies and the journals included, as bytes.
QByteArray toutLeDossier(const QString &dossier)
{
    QByteArray tout;
    // Hidden files are listed too, so a leftover under a dotted name is searched like the rest.
    // Subfolders are not entered.
    for (const QFileInfo &f : QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile lu(f.filePath());
        if (lu.open(QIODevice::ReadOnly))
            tout += lu.readAll();
    }
    return tout;
}

// A temporary folder whose file modes bind as for an ordinary account. As root, which writes whatever the
// modes say, this thread takes the file rights of "nobody" while it lives: so do the threads of a store
// made meanwhile, which inherit them.
class DossierOrdinaire {
public:
    // setfsuid returns the previous identity, so avant is 0 when the switch was made from root,
    // and -1 stands for no switch. Only the calling thread is changed, which is why the store must
    // be created after this object and in the same thread.
    DossierOrdinaire() : avant(geteuid() == 0 ? setfsuid(65534) : -1), dossier(QDir::tempPath() + "/cadrelia-XXXXXX") {}
    ~DossierOrdinaire()
    {
        // A test may have removed the write right from the folder, and without it the entries
        // inside cannot be deleted. The right is given back first, then the folder is removed, and
        // last the thread returns to its former identity.
        QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dossier.remove();
        if (avant >= 0)
            setfsuid(uid_t(avant));
    }
    QString path() const { return dossier.path(); }
    QString filePath(const QString &nom) const { return dossier.filePath(nom); }
    // The modes bind: false when this account ignores them.
    bool ordinaire() const { return setfsuid(uid_t(-1)) != 0; }

private:
    // Declared before dossier because members are initialised in declaration order: the identity
    // has to change first for the folder to belong to the account that will use it. Swapped, root
    // would own a folder that the store could not write in.
    const int avant;
    QTemporaryDir dossier;
};

} // namespace

// QFETCH and addColumn carry values through QVariant, which needs these types declared as
// metatypes. The macro has to stand at global scope, hence its place after the anonymous
// namespace.
Q_DECLARE_METATYPE(HeureÉcrite)
Q_DECLARE_METATYPE(std::vector<HeureÉcrite>)

class TestResultats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the slots in this order and calls a slot ending in _data first to build the
    // rows of the test it is named after. The tests that touch files each make their own temporary
    // folder, so one can be run alone.
    void setsAndQuestionsComeBackAsWritten();
    void namesAreDataNeverSql();
    void sameInstantSameTextInAnyTimeZone_data();
    void sameInstantSameTextInAnyTimeZone();
    void olderLocalTimesReadInTheComputersZone_data();
    void olderLocalTimesReadInTheComputersZone();
    void fileAndFolderClosedToOtherAccounts_data();
    void fileAndFolderClosedToOtherAccounts();
    void erasingOneChildOrAll();
    void eachQuestionIsCommittedAtOnce();
    void corruptFileIsSetAsideAndANewOneStarted();
    void damagedIndexPageKeepsTheRowsItCovers();
    void erasingLeavesTheNameInNoFile_data();
    void erasingLeavesTheNameInNoFile();
    void lockedFileKeepsResultsInMemoryUntilFree();
    void readsOnlyTheChildAndPeriodAsked_data();
    void readsOnlyTheChildAndPeriodAsked();
    void namesErasedInMemoryAreNotOffered();
    void unopenableFolderKeepsResultsInMemory();
    void unwritableFileOrFolderWaitsAndIsNamed_data();
    void unwritableFileOrFolderWaitsAndIsNamed();
    void migrationFromTheFirstVersionKeepsTheRows();
    void firstName_data();
    void firstName();
    void csvField_data();
    void csvField();
    void csvMatchesTheFixture();
    void exportWritesAllOrNothing();
    void choiceVerdict_data();
    void choiceVerdict();
    void summaryPerChild();
};

void TestResultats::setsAndQuestionsComeBackAsWritten()
{
    QTemporaryDir dossier;
    {
        // The store lives in its own block so that it is destroyed before relu opens the folder.
        // What is compared afterwards has therefore come from the file and not from the memory of
        // the store that wrote it.
        MagasinRésultats m(dossier.path());
        jouer(m, "a", QString::fromUtf8("Zoé"));
        EnsembleJoué b = ensemble("b", QString::fromUtf8("Zoé"), lundi.addDays(1));
        b.exercice = QStringLiteral("3f2a");
        b.définition = QString::fromUtf8("clé=3f2a\nnom=Demies\nheures=8-11\nminutes=0,30\n");
        m.débuter(b);
        // A null QString is bound as SQL NULL by Qt, which a column declared NOT NULL would
        // refuse. The question must be stored all the same, and the count of one question in set b
        // checks that it was.
        QuestionJugée sansMessage = question(1, false, 19, 30);
        sansMessage.message = QString(); // an empty text stays one
        m.noter("b", sansMessage);
        m.clore("b", FinEnsemble::abandonné, lundi.addDays(1).addSecs(90), 0);
    }
    QVERIFY(QFile::exists(dossier.filePath(MagasinRésultats::nomFichier())));
    MagasinRésultats relu(dossier.path());
    const Relevé r = *relu.lire();
    QCOMPARE(r.size(), 2u);
    QCOMPARE(r[0].clé, QString("a"));
    QCOMPARE(r[0].élève, QString::fromUtf8("Zoé"));
    QCOMPARE(r[0].début, lundi);
    QCOMPARE(r[0].fin, lundi.addSecs(240));
    QCOMPARE(r[0].état, FinEnsemble::terminé);
    QCOMPARE(r[0].score, 13.3);
    QCOMPARE(r[0].questions.size(), 3u);
    // The second question of jouer, the wrong one: 7 h 35 was answered for 7 h 30. It covers the
    // answer's text, its numbers, the verdict and the error flags in one go.
    const QuestionJugée &q = r[0].questions[1];
    QCOMPARE(q.quand, lundi.addSecs(120));
    QCOMPARE(q.réponse, QString("7 h 35"));
    QCOMPARE(q.minutesRéponse, std::optional(35));
    QCOMPARE(q.verdict, QString("HmatinetMinutes 3"));
    QCOMPARE(q.erreurs, unsigned(minutesFausses));
    QVERIFY(!q.juste);
    QCOMPARE(r[1].état, FinEnsemble::abandonné);
    // A class set keeps its key and its definition as played.
    QCOMPARE(r[1].exercice, QString("3f2a"));
    QCOMPARE(r[1].définition, QString::fromUtf8("clé=3f2a\nnom=Demies\nheures=8-11\nminutes=0,30\n"));
    QCOMPARE(r[1].questions.size(), 1u);
    QCOMPARE(r[1].questions.front().heureRéponse, std::optional(19));

    // The journal mode and the schema number are kept in the database file itself, so a separate
    // connection can read what the store has set there.
    Connexion c(relu.chemin());
    QCOMPARE(c.valeur("PRAGMA journal_mode").toString(), QString("wal"));
    QCOMPARE(c.valeur("PRAGMA user_version").toInt(), versionActuelle());
}

void TestResultats::fileAndFolderClosedToOtherAccounts_data()
{
    QTest::addColumn<bool>("existant");
    QTest::newRow("made by the store") << false;
    QTest::newRow("left open by an older run") << true;
}

void TestResultats::fileAndFolderClosedToOtherAccounts()
{
    QFETCH(bool, existant);
    QTemporaryDir parent;
    // This folder does not exist yet, so in the first row the store has to create it as well as
    // the file. In the second row an earlier store creates both and the test then opens them to
    // everyone.
    const QString dossier = parent.filePath("donnees");
    const QFile::Permissions ouvert = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (existant) {
        {
            MagasinRésultats m(dossier);
            jouer(m, "a", "Ali");
        }
        QVERIFY(QFile::setPermissions(dossier, ouvert | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(dossier + "/" + MagasinRésultats::nomFichier(), ouvert));
    }
    // Opening the store is what must tighten the modes of a folder and file that already exist.
    // The count after it, 2 or 1, shows that the older set survived this.
    MagasinRésultats m(dossier);
    jouer(m, "b", "Nina");
    QCOMPARE(m.lire()->size(), existant ? 2u : 1u);
    const QFile::Permissions autres = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // QFileInfo also reports what the current user may do, under separate flags. The mask keeps
    // the owner, group and other bits alone, so the comparison means exactly read, write and
    // execute for the owner and nothing for the rest.
    QCOMPARE(QFileInfo(dossier).permissions() & (autres | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The empty suffix is the database itself. SQLite normally removes -wal and -shm when the last
    // connection closes, so they are looked at while m is still open.
    for (const char *suffixe : {"", "-wal", "-shm"}) {
        const QFileInfo f(m.chemin() + QLatin1String(suffixe));
        QVERIFY2(f.exists(), qPrintable(f.filePath()));
        QVERIFY2(!(f.permissions() & autres), qPrintable(f.filePath()));
    }
}

void TestResultats::sameInstantSameTextInAnyTimeZone_data()
{
    QTest::addColumn<QByteArray>("fuseau");
    QTest::newRow("Europe/Paris") << QByteArray("Europe/Paris");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("America/New_York") << QByteArray("America/New_York");
}

void TestResultats::sameInstantSameTextInAnyTimeZone()
{
    QFETCH(QByteArray, fuseau);
    const QByteArray avant = qgetenv("TZ");
    // QCOMPARE returns from the function when it fails, so the zone is put back by a guard and not
    // by a last line. A variable that was unset is unset again, since an empty TZ is not the same
    // thing. tzset makes the C library read the change.
    const auto rétablir = qScopeGuard([&] {
        avant.isNull() ? qunsetenv("TZ") : qputenv("TZ", avant);
        tzset();
    });
    qputenv("TZ", fuseau);
    tzset();
    // One instant shown in three zones: 08:15 UTC is 09:15 in Paris and 03:15 in New York, where
    // summer time has not begun on 2 March. The date is the same in all three, so the one-day
    // period asked for below must find the set.
    const QDateTime instant = QDateTime(QDate(2026, 3, 2), QTime(8, 15), Qt::UTC).toLocalTime();
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path());
    m.débuter(ensemble("a", "Ali", instant));
    QuestionJugée q = question(1, true);
    q.quand = instant.addSecs(30);
    m.noter("a", q);
    const Relevé r = *m.lire({}, Période{instant.date(), instant.date()});
    QCOMPARE(r.size(), 1u);
    QCOMPARE(r[0].début.toMSecsSinceEpoch(), instant.toMSecsSinceEpoch());
    QCOMPARE(r[0].début.time(), instant.time()); // shown in this computer's time
    Connexion c(m.chemin());
    // The stored text is in UTC, with milliseconds and a Z, whatever the zone. The local offset is
    // kept beside it in seconds: 3600 for Paris, 0 for UTC, -18000 for New York.
    QCOMPARE(c.valeur("SELECT debut FROM ensembles").toString(), QString("2026-03-02T08:15:00.000Z"));
    QCOMPARE(c.valeur("SELECT quand FROM questions").toString(), QString("2026-03-02T08:15:30.000Z"));
    QCOMPARE(c.valeur("SELECT decalage FROM ensembles").toInt(), instant.offsetFromUtc());
}

void TestResultats::olderLocalTimesReadInTheComputersZone_data()
{
    QTest::addColumn<bool>("abîmé");
    QTest::newRow("migrated") << false;
    QTest::newRow("read back from a damaged file") << true;
}

// Both rows start from the same version 5 file and must end with the same rows. One goes through
// the ordinary migration, the other through the rebuilding of a damaged file, which has to convert
// the old times too.
void TestResultats::olderLocalTimesReadInTheComputersZone()
{
    QFETCH(bool, abîmé);
    const QByteArray avant = qgetenv("TZ");
    const auto rétablir = qScopeGuard([&] {
        avant.isNull() ? qunsetenv("TZ") : qputenv("TZ", avant);
        tzset();
    });
    // The zone is fixed because the old texts carry no offset: 09:15 can be turned into 08:15 UTC
    // only by assuming the zone of the computer that reads it.
    qputenv("TZ", "Europe/Paris");
    tzset();
    QTemporaryDir dossier;
    {
        MagasinRésultats m(dossier.path());
        jouer(m, "a", "Ali");
    }
    {
        // As the version before wrote it: local wall-clock text, no offset kept.
        Connexion c(dossier.filePath(MagasinRésultats::nomFichier()));
        // Declared after c, so it is destroyed before c takes its connection out of Qt's registry.
        QSqlQuery q(c.base);
        // Takes a current file back to version 5: the offset column goes, the times become plain
        // local texts, and user_version is lowered so that the next store sees an older schema to
        // bring up to date.
        for (const char *instruction : {"ALTER TABLE ensembles DROP COLUMN decalage",
                                        "UPDATE ensembles SET debut = '2026-03-02T09:15:00.000', fin = '2026-03-02T09:19:00.000'",
                                        "UPDATE questions SET quand = '2026-03-02T09:16:00.000'", "PRAGMA user_version = 5"})
            QVERIFY2(q.exec(QString::fromLatin1(instruction)), qPrintable(q.lastError().text()));
    }
    // The earlier store and connection are closed by now, so nothing else has the file open while
    // its bytes are changed.
    if (abîmé)
        QVERIFY(abîmerIndex(dossier.filePath(MagasinRésultats::nomFichier()), "questions_ensemble"));
    MagasinRésultats m(dossier.path());
    const Relevé r = *m.lire();
    QCOMPARE(r.size(), 1u);
    QCOMPARE(r[0].début.toUTC(), QDateTime(QDate(2026, 3, 2), QTime(8, 15), Qt::UTC));
    QCOMPARE(r[0].début.time(), QTime(9, 15));
    Connexion c(m.chemin());
    QCOMPARE(c.valeur("SELECT debut || ' ' || fin || ' ' || decalage FROM ensembles").toString(),
             QString("2026-03-02T08:15:00.000Z 2026-03-02T08:19:00.000Z 3600"));
    // The questions were all given 09:16, so DISTINCT leaves one value when each was converted
    // alike. A row missed by the conversion would show up as a second text after a comma.
    QCOMPARE(c.valeur("SELECT group_concat(DISTINCT quand) FROM questions").toString(), QString("2026-03-02T08:16:00.000Z"));
}

void TestResultats::namesAreDataNeverSql()
{
    QTemporaryDir dossier;
    // Pasted into a statement, the quote and bracket would end the text early and the rest would
    // run as a command. Both the insert and the erase must treat the whole string as a plain name.
    const QString hostile = QStringLiteral("Robert'); DROP TABLE ensembles;--");
    MagasinRésultats m(dossier.path());
    jouer(m, "a", hostile);
    jouer(m, "b", QStringLiteral("Léa"));
    const Relevé r = *m.lire();
    QCOMPARE(r.size(), 2u);
    // The names come back sorted and not in the order of play: Léa is first although her set was
    // added second.
    QCOMPARE(élèves(r), (QStringList{QString::fromUtf8("Léa"), hostile}));
    m.effacerÉlève(hostile);
    QCOMPARE(élèves(*m.lire()), QStringList{QString::fromUtf8("Léa")});
}

void TestResultats::erasingOneChildOrAll()
{
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path());
    jouer(m, "a", "Ali");
    jouer(m, "b", "Nina");
    jouer(m, "c", "Ali");
    m.effacerÉlève("Ali");
    const Relevé r = *m.lire();
    QCOMPARE(élèves(r), QStringList{"Nina"});
    // Stays open while the store goes on writing. Each valeur call ends its query, so this reader
    // does not stand in the way.
    Connexion c(m.chemin());
    // The questions go with their sets.
    QCOMPARE(c.valeur("SELECT count(*) FROM questions").toInt(), 3);
    // A question of a set erased meanwhile is dropped and blocks nothing after it.
    m.noter("a", question(9, true));
    jouer(m, "d", "Nina");
    // Nina's sets b and d. The late question for a has not brought its set back, and the incident
    // list checked at the end shows that dropping it is not reported as a failure.
    QCOMPARE(m.lire()->size(), 2u);
    m.toutEffacer();
    QVERIFY(m.lire()->empty());
    QCOMPARE(c.valeur("SELECT count(*) FROM questions").toInt(), 0);
    QVERIFY(m.incidents().isEmpty());
}

void TestResultats::eachQuestionIsCommittedAtOnce()
{
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path());
    m.débuter(ensemble("a", "Ali"));
    Connexion c(m.chemin());
    for (int i = 1; i <= 3; ++i) {
        // The set is never closed here, so a store that saved questions at closing time would fail
        // on the first turn. The count is polled because the write may be finished only after
        // noter has returned.
        m.noter("a", question(i, true));
        // Seen from another connection, so committed, without the set being closed.
        QTRY_COMPARE(c.valeur("SELECT count(*) FROM questions").toInt(), i);
    }
}

void TestResultats::corruptFileIsSetAsideAndANewOneStarted()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(MagasinRésultats::nomFichier());
    // A genuine header has a zero byte after these fifteen characters. Here the sixteenth byte is
    // already 0x5A, so SQLite refuses the file as not being a database and there is nothing to
    // recover from it.
    QByteArray abîmé = "SQLite format 3";
    abîmé.append(4096, '\x5A');
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(abîmé);
    }
    MagasinRésultats m(dossier.path());
    jouer(m, "a", "Ali");
    const Relevé r = *m.lire();
    QCOMPARE(r.size(), 1u);
    QCOMPARE(r[0].questions.size(), 3u);
    // Exactly one copy is set aside, and it must hold the damaged bytes unchanged, so that what
    // was in the file is not lost by starting a new one.
    const QStringList mis = QDir(dossier.path()).entryList({"resultats.sqlite.abimee-*"}, QDir::Files);
    QCOMPARE(mis.size(), 1);
    QFile gardé(dossier.filePath(mis.front()));
    QVERIFY(gardé.open(QIODevice::ReadOnly));
    QCOMPARE(gardé.readAll(), abîmé);
    // incidents() hands over the messages and empties the list, so each is shown once; the second
    // call at the end of the test finds nothing. The message has to give the name of the copy, or
    // the user could not find it.
    const QStringList incidents = m.incidents();
    QCOMPARE(incidents.size(), 1);
    QVERIFY2(incidents.front().contains(QString::fromUtf8("abîmé")) && incidents.front().contains(mis.front()),
             qPrintable(incidents.front()));
    QVERIFY(m.incidents().isEmpty());
}

void TestResultats::damagedIndexPageKeepsTheRowsItCovers()
{
    QTemporaryDir dossier;
    {
        MagasinRésultats m(dossier.path());
        for (int i = 0; i < 15; ++i)
            jouer(m, QString::number(i), i % 2 ? "Ali" : "Nina");
    }
    const QString chemin = dossier.filePath(MagasinRésultats::nomFichier());
    // An index repeats what its table holds, so damage limited to its page leaves the rows
    // readable. The store must copy them into a new file, where the test with a wholly unreadable
    // file can expect no rows back.
    QVERIFY(abîmerIndex(chemin, "questions_ensemble"));

    MagasinRésultats m(dossier.path());
    const Relevé r = *m.lire();
    QCOMPARE(r.size(), 15u);
    int questions = 0;
    for (const EnsembleJoué &e : r)
        questions += int(e.questions.size());
    QCOMPARE(questions, 45);
    // The fifteen sets have the same questions and the same start, so the one found at position 3
    // does not depend on how ties are sorted.
    QCOMPARE(r[3].questions[1].message, question(2, false).message);
    QCOMPARE(r[3].état, FinEnsemble::terminé);
    const QStringList incidents = m.incidents();
    QCOMPARE(incidents.size(), 1);
    QVERIFY2(incidents.front().contains(QString::fromUtf8("15 exercices et 45 questions ont pu en être relus")),
             qPrintable(incidents.front()));
    QCOMPARE(QDir(dossier.path()).entryList({"resultats.sqlite.abimee-*"}, QDir::Files).size(), 1);
    // The new file is whole, its indexes too, and takes the next set.
    Connexion c(chemin);
    // integrity_check compares the indexes with their tables as well as the pages, so a new file
    // with rows copied but an index incomplete would not answer ok.
    QCOMPARE(c.valeur("PRAGMA integrity_check").toString(), QString("ok"));
    jouer(m, "suite", "Ali");
    QCOMPARE(m.lire()->size(), 16u);
}

void TestResultats::erasingLeavesTheNameInNoFile_data()
{
    QTest::addColumn<bool>("tous");
    QTest::newRow("one child") << false;
    QTest::newRow("every child") << true;
}

void TestResultats::erasingLeavesTheNameInNoFile()
{
    QFETCH(bool, tous);
    QTemporaryDir dossier;
    const QString zébulon = QString::fromUtf8("Zébulon"), nina = QString::fromUtf8("Ninon");
    {
        MagasinRésultats m(dossier.path());
        jouer(m, "a", zébulon);
        jouer(m, "b", nina);
    }
    // A damaged copy set aside beside the file keeps both names.
    QVERIFY(abîmerIndex(dossier.filePath(MagasinRésultats::nomFichier()), "ensembles_eleve"));
    // Opening this store on the damaged index is what makes the copy set aside. From here the
    // names are in at least two files, and erasing has to reach both.
    MagasinRésultats m(dossier.path());
    QCOMPARE(élèves(*m.lire()), (QStringList{nina, zébulon}));
    jouer(m, "c", zébulon);
    // Shows that the search by bytes does find the name before the erase. Without this, its
    // absence afterwards would prove nothing.
    QVERIFY(toutLeDossier(dossier.path()).contains(zébulon.toUtf8()));

    tous ? m.toutEffacer() : m.effacerÉlève(zébulon);
    QCOMPARE(élèves(*m.lire()), tous ? QStringList() : QStringList{nina});
    // The erase is hidden from readers at once, but the files change only when the write is done,
    // so the folder is not searched before the queue is empty.
    QVERIFY(attendreÉcrit(m));
    const QByteArray tout = toutLeDossier(dossier.path());
    // Deleting a row in SQLite can leave its bytes in free space or in the journal. Looking
    // through the raw files catches this, where a query would say that the name is gone.
    QVERIFY(!tout.contains(zébulon.toUtf8()));
    QCOMPARE(tout.contains(nina.toUtf8()), !tous);
    // The copies go even when a single child is erased, since a damaged copy holds the names of
    // the others too and cannot be cleaned row by row with confidence.
    QVERIFY(QDir(dossier.path()).entryList({"resultats.sqlite.abimee-*"}, QDir::Files).isEmpty());
}

void TestResultats::lockedFileKeepsResultsInMemoryUntilFree()
{
    QTemporaryDir dossier;
    { MagasinRésultats(dossier.path()).débuter(ensemble("vieux", "Ali")); }
    auto autreCopie = std::make_unique<Connexion>(dossier.filePath(MagasinRésultats::nomFichier()));
    // In WAL mode this lock stops other writers but still lets them read. That is why the old set
    // can be shown from the file while the new writes have to wait.
    QVERIFY(QSqlQuery(autreCopie->base).exec("BEGIN EXCLUSIVE"));

    MagasinRésultats m(dossier.path());
    jouer(m, "a", "Nina");
    const Relevé r = *m.lire();
    // The old set from the file, the new one from memory.
    QCOMPARE(élèves(r), (QStringList{"Ali", "Nina"}));
    QCOMPARE(r.back().questions.size(), 3u);
    QCOMPARE(r.back().état, FinEnsemble::terminé);
    QVERIFY(m.enAttente() > 0);
    const QStringList incidents = m.incidents();
    QCOMPARE(incidents.size(), 1);
    QVERIFY(incidents.front().contains(QString::fromUtf8("occupé")));
    // The teacher's figures count the set still in memory; the old one has no question to count.
    const std::vector<BilanEnsemble> enMémoire = *m.bilans({});
    // Ali's set has no question and gives no line in the figures, so Nina's alone is returned,
    // counted from memory.
    QCOMPARE(enMémoire.size(), 1u);
    QCOMPARE(enMémoire.front().élève, QString("Nina"));
    QCOMPARE(enMémoire.front().questions, 3);

    // Frees the file, and closing the connection follows. The store is not called again before the
    // wait, so it must retry by itself.
    QVERIFY(QSqlQuery(autreCopie->base).exec("COMMIT"));
    autreCopie.reset();
    QVERIFY(attendreÉcrit(m));
    Connexion c(m.chemin());
    QCOMPARE(c.valeur("SELECT count(*) FROM questions").toInt(), 3);
    QCOMPARE(m.incidents(), QStringList{QString::fromUtf8("Les résultats gardés en mémoire ont ensuite été écrits.")});
    // The same figures are now read from the file, and they must equal those counted from memory a
    // moment before, or the teacher's numbers would shift once the lock is gone.
    const std::vector<BilanEnsemble> écrits = *m.bilans({});
    QCOMPARE(écrits.size(), 1u);
    QCOMPARE(écrits.front().questions, 3);
    QCOMPARE(écrits.front().justes, enMémoire.front().justes);
}

void TestResultats::readsOnlyTheChildAndPeriodAsked_data()
{
    QTest::addColumn<QString>("élève"); // empty: every child
    QTest::addColumn<QDate>("du");
    QTest::addColumn<QDate>("au");
    QTest::addColumn<QStringList>("clés");
    // A null date leaves that side of the period open, and both days given are included. Set a is
    // on Monday; b, c and d are on Tuesday.
    const QDate l = lundi.date();
    QTest::newRow("everything") << QString() << QDate() << QDate() << QStringList{"a", "b", "c", "d"};
    QTest::newRow("one child") << "Ali" << QDate() << QDate() << QStringList{"a", "c"};
    QTest::newRow("one day, from the file and memory") << QString() << l.addDays(1) << l.addDays(1)
                                                        << QStringList{"b", "c", "d"};
    QTest::newRow("a child from a day on") << "Nina" << l.addDays(1) << QDate() << QStringList{"b", "d"};
    QTest::newRow("up to a day") << QString() << QDate() << l << QStringList{"a"};
    // Set d begins at 23:59:59.999 on Tuesday. A search from Wednesday must leave it out, while
    // the search for Tuesday alone must still return it, which pins both edges of a day to the
    // millisecond.
    QTest::newRow("the day after the last evening") << "Nina" << l.addDays(2) << l.addDays(9) << QStringList();
}

// Two sets in the file, two waiting in memory while another copy holds the file, the last one begun in the
// last millisecond of Tuesday.
void TestResultats::readsOnlyTheChildAndPeriodAsked()
{
    QFETCH(QString, élève);
    QFETCH(QDate, du);
    QFETCH(QDate, au);
    QFETCH(QStringList, clés);
    QTemporaryDir dossier;
    {
        MagasinRésultats m(dossier.path());
        jouer(m, "a", "Ali");
        m.débuter(ensemble("b", "Nina", lundi.addDays(1)));
        m.noter("b", question(1, true));
    }
    Connexion autreCopie(dossier.filePath(MagasinRésultats::nomFichier()));
    QVERIFY(QSqlQuery(autreCopie.base).exec("BEGIN EXCLUSIVE"));
    MagasinRésultats m(dossier.path());
    m.débuter(ensemble("c", "Ali", lundi.addDays(1)));
    m.noter("c", question(1, false));
    m.débuter(ensemble("d", "Nina", QDateTime(lundi.date().addDays(1), QTime(23, 59, 59, 999))));

    // An absent child means every child; an empty name is therefore turned into nullopt and not
    // searched for as a name.
    const Relevé r = *m.lire(élève.isEmpty() ? std::nullopt : std::optional(Inscrit{{}, élève}), Période{du, au});
    QStringList lues;
    for (const EnsembleJoué &e : r)
        lues << e.clé;
    QCOMPARE(lues, clés);
    // Filtering must not lose or mix questions: three for a, one each for b and c, and none for d,
    // which is still returned although nothing was answered in it.
    for (const EnsembleJoué &e : r)
        QCOMPARE(e.questions.size(), e.clé == "a" ? 3u : e.clé == "d" ? 0u : 1u);
    // Confirms that c and d were still in memory when they were read. The lock is then released
    // before m is destroyed, so the store can write them as it closes.
    QVERIFY(m.enAttente() > 0);
    QVERIFY(QSqlQuery(autreCopie.base).exec("COMMIT"));
}

// The erase dialog offers the names of the file and memory: one erased meanwhile is not among them.
void TestResultats::namesErasedInMemoryAreNotOffered()
{
    QTemporaryDir dossier;
    { jouer(*std::make_unique<MagasinRésultats>(dossier.path()), "a", "Ali"); }
    Connexion autreCopie(dossier.filePath(MagasinRésultats::nomFichier()));
    // With the file held, Ali's row cannot be deleted yet. The list of names has to take the
    // waiting erase into account, and in the same way the erase of everyone.
    QVERIFY(QSqlQuery(autreCopie.base).exec("BEGIN EXCLUSIVE"));
    MagasinRésultats m(dossier.path());
    jouer(m, "b", "Nina");
    QCOMPARE(*m.élèves(), (QStringList{"Ali", "Nina"}));
    m.effacerÉlève("Ali");
    QCOMPARE(*m.élèves(), QStringList{"Nina"});
    m.toutEffacer();
    QCOMPARE(*m.élèves(), QStringList());
    QVERIFY(m.enAttente() > 0);
    QVERIFY(QSqlQuery(autreCopie.base).exec("COMMIT"));
}

void TestResultats::unopenableFolderKeepsResultsInMemory()
{
    QTemporaryDir dossier;
    // A file where the folder should be: nothing can be created under it.
    QFile bouchon(dossier.filePath("pas-un-dossier"));
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    MagasinRésultats m(bouchon.fileName());
    jouer(m, "a", "Ali");
    // Reading still succeeds when there is no database at all: the result is built from the
    // waiting writes.
    const Relevé r = *m.lire();
    QCOMPARE(r.size(), 1u);
    QCOMPARE(r[0].questions.size(), 3u);
    // Five writes wait for the same reason, and the user is told once.
    QCOMPARE(m.incidents().size(), 1);
    QVERIFY(m.enAttente() > 0);
}

void TestResultats::unwritableFileOrFolderWaitsAndIsNamed_data()
{
    QTest::addColumn<bool>("lisible");
    QTest::addColumn<bool>("fichierÉcrivable");
    QTest::addColumn<bool>("dossierÉcrivable");
    QTest::addColumn<bool>("journalLaissé");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("serveur"); // a school server configured, out of reach
    QTest::newRow("file read-only") << true << false << true << false << QString("(lecture seule)") << false;
    // Another program read the file meanwhile: SQLite gave its journals the file's mode.
    QTest::newRow("journals left read-only") << true << false << true << true << QString("(lecture seule)") << false;
    QTest::newRow("file unreadable") << false << false << true << false << QString("ni lu ni modifié") << false;
    QTest::newRow("folder not writable") << true << true << false << false
                                         << QString::fromUtf8("n'accepte pas de nouveaux fichiers") << false;
    QTest::newRow("file and folder") << true << false << false << false << QString("(lecture seule)") << false;
    // The server's sender reads the outbox from the file too: it must leave no read-only journal either.
    QTest::newRow("file read-only, with a server") << true << false << true << false << QString("(lecture seule)")
                                                   << true;
}

// Set right by hand, the file and its folder only: the journals beside it are left as they were.
void TestResultats::unwritableFileOrFolderWaitsAndIsNamed()
{
    QFETCH(bool, lisible);
    QFETCH(bool, fichierÉcrivable);
    QFETCH(bool, dossierÉcrivable);
    QFETCH(bool, journalLaissé);
    QFETCH(QString, cause);
    QFETCH(bool, serveur);
    // Created before the store so that the store's threads inherit the changed identity, and
    // destroyed after it, since locals go in reverse order.
    DossierOrdinaire d;
    // setfsuid given an invalid id changes nothing and returns the current one. A 0 means that the
    // thread still acts as root, for whom the modes set below would have no effect.
    if (!d.ordinaire())
        QSKIP("this account writes whatever the modes say");
    const QString chemin = d.filePath(MagasinRésultats::nomFichier());
    { jouer(*std::make_unique<MagasinRésultats>(d.path()), "vieux", "Ali"); }
    // Gives read and write, read alone or no right at all, depending on the two columns. The file
    // was made by a store already closed, so these modes meet the next one from its first opening.
    QVERIFY(QFile::setPermissions(chemin, lisible ? QFile::ReadOwner | (fichierÉcrivable ? QFile::WriteOwner
                                                                                         : QFile::Permissions())
                                                  : QFile::Permissions()));
    if (journalLaissé) {
        Connexion lecteur(chemin);
        QCOMPARE(lecteur.valeur("SELECT count(*) FROM ensembles").toInt(), 1);
        // Checks that the situation wanted has really come about: the reader has left a
        // shared-memory file that its owner may not write.
        QVERIFY(QFile::exists(chemin + "-shm") && !(QFileInfo(chemin + "-shm").permissions() & QFile::WriteOwner));
    }
    // Read and execute still let the files inside be opened, but none can be created there, so
    // SQLite cannot make its journals even though the database itself is writable.
    if (!dossierÉcrivable)
        QVERIFY(QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::ExeOwner));

    MagasinRésultats m(d.path(), serveur ? OptionsServeur{"host=127.0.0.1 port=1 connect_timeout=2"} : OptionsServeur{});
    jouer(m, "a", "Nina");
    // What the file holds is still shown when it can be read, with what waits in memory.
    const QStringList vus = lisible ? QStringList{"Ali", "Nina"} : QStringList{"Nina"};
    QCOMPARE(élèves(*m.lire()), vus);
    QCOMPARE(*m.élèves(), vus);
    QCOMPARE(m.enAttente(), 5);
    if (serveur) {
        QVERIFY(QTest::qWaitFor([&] { return m.serveurEnPanne(); }, 10000));
        // A read-only journal left by the sender would go on blocking writes after the file's own
        // mode is put right, because the test repairs only the file and the folder.
        QVERIFY(!QFile::exists(chemin + "-shm") || (QFileInfo(chemin + "-shm").permissions() & QFile::WriteOwner));
    }
    // The server's failure is told too, maybe before the file's, maybe a moment after it is known.
    QStringList incidents;
    // Each call empties the store's list, so the messages are added up over the turns of the wait.
    // Two are expected with a server, one for it and one for the file, in whichever order they
    // come.
    QVERIFY(QTest::qWaitFor([&] { return (incidents << m.incidents()).size() >= (serveur ? 2 : 1); }, 10000));
    QCOMPARE(incidents.size(), serveur ? 2 : 1);
    QVERIFY2(incidents.filter(cause).size() == 1, qPrintable(incidents.join('\n')));

    QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(d.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The store must notice the repaired modes on its own, even in the row where the journals are
    // still read-only.
    QVERIFY(attendreÉcrit(m));
    QCOMPARE(m.incidents(), QStringList{QString::fromUtf8("Les résultats gardés en mémoire ont ensuite été écrits.")});
    Connexion c(chemin);
    // Three questions from the old set and three from the one that waited: nothing was lost, and
    // nothing written twice by the retries.
    QCOMPARE(c.valeur("SELECT count(*) FROM questions").toInt(), 6);
    QCOMPARE(élèves(*m.lire()), (QStringList{"Ali", "Nina"}));
}

void TestResultats::migrationFromTheFirstVersionKeepsTheRows()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(MagasinRésultats::nomFichier());
    {
        Connexion v1(chemin);
        QSqlQuery q(v1.base);
        // The first entry of migrations() builds the schema of version 1. Together with the
        // user_version set below, it gives a file on which the store must run every later step.
        for (const QString &instruction : migrations()[0])
            QVERIFY2(q.exec(instruction), qPrintable(q.lastError().text()));
        QVERIFY(q.exec("PRAGMA user_version = 1"));
        QVERIFY(q.exec("INSERT INTO ensembles VALUES ('a', 'Ali', 'Heures entières, de 0h à 12h', "
                       "'2025-01-06T10:00:00.000', '2025-01-06T10:20:00.000', 1, 17.5)"));
        QVERIFY(q.exec("INSERT INTO ensembles VALUES ('b', 'Ali', 'Heures et minutes, simples, de 12h à 24h', "
                       "'2025-01-07T10:00:00.000', '2025-01-07T10:20:00.000', 1, 10)"));
        // As the first version wrote them: the hands' hour, no words, a time's minutes without their zero,
        // and the minutes that whole-hour boxes drew without showing them.
        const char *const questions[] = {
            "('a', 1, 3, 0, '15 h 0', 15, 0, 'Hmatin 2', 1)",
            "('b', 1, 22, 20, '10 h 30', 10, 30, 'HsoirMinutes 4', 0)",
            "('a', 3, 2, 0, '11 h 35', 11, 35, 'Niveau3 2', 0)",
            "('b', 3, 14, 20, '14 h 20 ; 19 h 5', NULL, NULL, 'Niveau3 2', 0)",
        };
        // The time is added to each row by replacing its closing bracket, so a row must contain no
        // other one. The four rows share the same time, and the checks below expect them in the
        // order of insertion within each set.
        for (const char *valeurs : questions)
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO questions (ensemble, niveau, heure_cible, minutes_cible, "
                                           "reponse, reponse_heure, reponse_minutes, verdict, juste, quand) "
                                           "VALUES %1")
                                .arg(QString::fromUtf8(valeurs).replace(")", ", '2025-01-06T10:01:00.000')"))),
                     qPrintable(q.lastError().text()));
    }
    MagasinRésultats m(dossier.path());
    const Relevé r = *m.lire();
    QCOMPARE(r.size(), 2u);
    QCOMPARE(r[0].score, 17.5);
    // Kept under their menu paths, the sets get their keys.
    QCOMPARE(r[0].exercice, QString("matinh"));
    QCOMPARE(r[1].exercice, QString("soirmin"));
    QCOMPARE(r[0].questions.size(), 2u);
    // For a morning target of 3 h the first version kept the hand's hour as 15. The migration
    // takes off twelve hours, pads the minutes to 00, and rebuilds the message from the verdict.
    const QuestionJugée &matin = r[0].questions[0];
    QCOMPARE(matin.verdict, QString("Hmatin 2"));
    QCOMPARE(matin.message, QString("Super !"));
    QCOMPARE(matin.réponse, QString("3 h 00"));
    QCOMPARE(matin.heureRéponse, std::optional(3));
    // Set a is about whole hours, so the stored 35 minutes were not on show to the child. They are
    // dropped, and the mistake counts for the hour alone.
    const QuestionJugée &boîte = r[0].questions[1];
    QCOMPARE(boîte.réponse, QString("11 h 00"));
    QCOMPARE(boîte.minutesRéponse, std::optional(0));
    QCOMPARE(boîte.message, QString::fromUtf8("Mauvais choix : 11 h 00 au lieu de 2 h 00"));
    QCOMPARE(boîte.erreurs, unsigned(heureFausse));
    // The reverse case: 10 h 30 was kept for an evening target of 22 h 20. Twelve hours are added,
    // the hour becomes right and the minutes alone are wrong.
    const QuestionJugée &soir = r[1].questions[0];
    QCOMPARE(soir.réponse, QString("22 h 30"));
    QCOMPARE(soir.heureRéponse, std::optional(22));
    QCOMPARE(soir.message, QString("OK pour les heures mais les minutes sont fausses."));
    QCOMPARE(soir.erreurs, unsigned(minutesFausses));
    // Two boxes were chosen, so there is no single answer and the number columns are NULL. The
    // text is what remains to work from: 19 h 5 becomes 19 h 05, and both kinds of mistake are
    // flagged because the second box differs in hour and minutes.
    const QuestionJugée &deux = r[1].questions[1];
    QCOMPARE(deux.réponse, QString("14 h 20 ; 19 h 05"));
    QCOMPARE(deux.message, QString::fromUtf8("2 cases choisies (14 h 20, 19 h 05) au lieu de la seule 14 h 20"));
    QCOMPARE(deux.erreurs, unsigned(heureFausse | minutesFausses));

    // A migrated set must still accept a new question, written through the current schema beside
    // the converted rows.
    m.noter("a", question(5, true));
    QCOMPARE((*m.lire())[0].questions.back().message, QString("Super !"));
    Connexion c(chemin);
    QCOMPARE(c.valeur("PRAGMA user_version").toInt(), versionActuelle());
}

void TestResultats::firstName_data()
{
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<QString>("gardé");
    QTest::newRow("blanks trimmed") << "  Zoé \t" << "Zoé";
    QTest::newRow("any letters") << "Αλέξανδρος Ŋoa 李" << "Αλέξανδρος Ŋoa 李";
    QTest::newRow("40 kept") << QString(40, 'a') << QString(40, 'a');
    QTest::newRow("41 cut") << QString(41, 'b') << QString(40, 'b');
    // Thirty-nine letters, then e and a separate accent. Composed first they make forty
    // characters, so the é stays and the d goes; cutting before composing would have lost the
    // accent.
    QTest::newRow("an accent typed apart is composed")
        << QString(39, 'c') + QString::fromUtf8("e\u0301") + "d" << QString(39, 'c') + QString::fromUtf8("é");
    // No precomposed q with an acute: two code points, one over the server's 40.
    QTest::newRow("cut never splits an accent typed apart")
        << QString(39, 'c') + QString::fromUtf8("q\u0301") + "d" << QString(39, 'c');
    // 38 letters, the q and its accent make exactly 40 code points, so the pair is kept whole and
    // the d is cut.
    QTest::newRow("accents apart within 40 code points")
        << QString(38, 'c') + QString::fromUtf8("q\u0301") + "d" << QString(38, 'c') + QString::fromUtf8("q\u0301");
    // The escape character goes but the printable [31m after it stays: characters are removed one
    // by one, and terminal sequences are not recognised as such.
    QTest::newRow("control characters dropped") << QString::fromUtf8("Zo\u0007é\u001b[31m\u0085") << "Zoé[31m";
    QTest::newRow("direction marks dropped")
        << QString::fromUtf8("\u202eLou\u200f \u2067Zoé\u2069\u061c") << QString::fromUtf8("Lou Zoé");
    QTest::newRow("a line separator is a blank") << QString::fromUtf8("Lou\u2028Zoé") << QString::fromUtf8("Lou Zoé");
    // The zero-width non-joiner is invisible like the direction marks, but Persian spelling needs
    // it, so a rule dropping every format character would be too wide.
    QTest::newRow("joiners of other scripts kept")
        << QString::fromUtf8("نرگس\u200cی") << QString::fromUtf8("نرگس\u200cی");
    // Each of these characters takes two UTF-16 units, so the expected text has a QString length
    // of 41. The limit counts code points, and cutting by units would leave half a character.
    QTest::newRow("cut never splits a character outside the BMP")
        << QString(39, 'e') + QString::fromUtf8("\U0001F600\U0001F600") << QString(39, 'e') + QString::fromUtf8("\U0001F600");
    // The cut comes after the first trimming and can leave a blank at the end, so the end has to
    // be trimmed again.
    QTest::newRow("blank at the cut trimmed") << QString(39, 'f') + "  g" << QString(39, 'f');
    QTest::newRow("only blanks") << "   " << "";
    QTest::newRow("a pasted line break") << "Zoé\r\nMartin\n" << "Zoé Martin";
}

void TestResultats::firstName()
{
    QFETCH(QString, saisi);
    QFETCH(QString, gardé);
    QCOMPARE(prénomNettoyé(saisi), gardé);
}

void TestResultats::csvField_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("champ");
    QTest::newRow("plain") << "Zoé" << "\"Zoé\"";
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("semicolon and quote") << "a;\"b\"" << "\"a;\"\"b\"\"\"";
    // A spreadsheet takes a cell beginning with this sign for a formula, even inside quotes. The
    // apostrophe put in front makes it plain text; the rows after this one cover the other opening
    // characters treated the same way.
    QTest::newRow("equals") << "=1+1" << "\"'=1+1\"";
    QTest::newRow("plus") << "+33 1" << "\"'+33 1\"";
    QTest::newRow("minus") << "-2+3" << "\"'-2+3\"";
    QTest::newRow("at") << "@SUM(A1)" << "\"'@SUM(A1)\"";
    QTest::newRow("tab") << "\t=1" << "\"'\t=1\"";
    QTest::newRow("carriage return") << "\r=1" << "\"'\r=1\"";
    // The signs matter only in first place, so a name such as a=b-c is left as it is.
    QTest::newRow("inside is left") << "a=b-c" << "\"a=b-c\"";
}

void TestResultats::csvField()
{
    QFETCH(QString, texte);
    QFETCH(QString, champ);
    QCOMPARE(champCsv(texte), champ);
}

void TestResultats::csvMatchesTheFixture()
{
    Relevé r;
    EnsembleJoué a = ensemble("a", QString::fromUtf8("Zoé"));
    a.état = FinEnsemble::terminé;
    a.fin = lundi.addSecs(600);
    a.score = 13.3;
    a.questions = {question(1, true), question(2, false, 7, 35)};
    // One name needing each protection at once: an equals sign in front, quotes to double and a
    // semicolon that must not split the column.
    EnsembleJoué b = ensemble("b", QStringLiteral("=HYPERLINK(\"http://example.invalid\";\"clic\")"), lundi.addDays(1));
    b.ensemble = QString::fromUtf8("Heures et minutes, difficiles, heures négatives");
    b.état = FinEnsemble::abandonné;
    b.fin = lundi.addDays(1).addSecs(60);
    b.score = 0;
    // The answer 5 h 40 for 4 h 40, one hour too many with the right minutes. The hour is flagged
    // together with moins, to show a question carrying two kinds in the export.
    QuestionJugée moins = question(1, false, 5, 40, heureFausse | GenreErreur::moins);
    moins.quand = lundi.addDays(1).addSecs(20);
    moins.heureCible = 4;
    moins.minutesCible = 40;
    moins.verdict = QString::fromUtf8("HeuresNégatives 6");
    moins.message = QStringLiteral("L'heure est fausse mais les minutes sont justes.");
    QuestionJugée boîtes = question(2, false);
    boîtes.quand = lundi.addDays(1).addSecs(45);
    boîtes.niveau = 3;
    boîtes.réponse = QStringLiteral("7 h 30 ; 8 h 05");
    // With several boxes there is no single hour or minute to export, so both are absent and the
    // text alone tells what was chosen.
    boîtes.heureRéponse = boîtes.minutesRéponse = std::nullopt;
    boîtes.verdict = QStringLiteral("Niveau3 2");
    boîtes.message = QStringLiteral("2 cases choisies (7 h 30, 8 h 05) au lieu de la seule 7 h 30");
    boîtes.erreurs = heureFausse | minutesFausses;
    b.questions = {moins, boîtes};
    // Under way: its score is the one its questions make so far, not the 0 kept until it is closed.
    EnsembleJoué c = ensemble("c", QString::fromUtf8("Zoé"), lundi.addDays(2));
    c.questions = {question(1, true), question(2, false, 7, 35)};
    r = {a, b, c};

    QFile fixture(QFINDTESTDATA("data/resultats.csv"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a change of encoding, separator, line ending or column order in
    // csvRésultats also needs a new fixture.
    QCOMPARE(csvRésultats(r), fixture.readAll());
}

void TestResultats::exportWritesAllOrNothing()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("export.csv");
    QVERIFY(écrireFichier(chemin, "premier"));
    // Writing over an existing file must replace it whole. The two texts differ in length, so a
    // remainder of the first would be seen.
    QVERIFY(écrireFichier(chemin, "second"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("second"));

    // A folder that cannot take a file: a plain file stands in its place.
    const Résultat<> échec = écrireFichier(chemin + "/export.csv", "jamais");
    QVERIFY(!échec);
    QVERIFY(échec.raison().contains(QString::fromUtf8("Rien n'a été enregistré")));
    // Hidden files are included, so a temporary file left behind by the failed attempt would make
    // this fail.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.csv"});
}

void TestResultats::choiceVerdict_data()
{
    QTest::addColumn<HeureÉcrite>("juste");
    QTest::addColumn<std::vector<HeureÉcrite>>("choisies");
    QTest::addColumn<bool>("avecMinutes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<unsigned>("genres");
    QTest::newRow("right box") << HeureÉcrite{2, 0} << std::vector<HeureÉcrite>{{2, 0}} << false
                               << QString::fromUtf8("Bonne réponse") << 0u;
    QTest::newRow("whole hours, wrong box") << HeureÉcrite{2, 0} << std::vector<HeureÉcrite>{{11, 0}} << false
                                            << QString::fromUtf8("Mauvais choix : 11 h 00 au lieu de 2 h 00")
                                            << unsigned(heureFausse);
    // 15 h for 3 h is the right place on the dial in the wrong half of the day. It counts as a
    // morning and afternoon mistake and not as a wrong hour.
    QTest::newRow("whole day, twelve hours off") << HeureÉcrite{3, 0} << std::vector<HeureÉcrite>{{15, 0}} << false
                                                 << QString::fromUtf8("Mauvais choix : 15 h 00 au lieu de 3 h 00")
                                                 << unsigned(matinAprèsMidi);
    QTest::newRow("with minutes, wrong box") << HeureÉcrite{7, 35} << std::vector<HeureÉcrite>{{9, 5}} << true
                                             << QString::fromUtf8("Mauvais choix : 9 h 05 au lieu de 7 h 35")
                                             << unsigned(heureFausse | minutesFausses);
    // Choosing the right box does not help when another is ticked as well. The extra 11 h 00
    // differs in its hour, which gives the flag; minutes are not judged in a set without them.
    QTest::newRow("the right box and another")
        << HeureÉcrite{2, 0} << std::vector<HeureÉcrite>{{2, 0}, {11, 0}} << false
        << QString::fromUtf8("2 cases choisies (2 h 00, 11 h 00) au lieu de la seule 2 h 00") << unsigned(heureFausse);
}

void TestResultats::choiceVerdict()
{
    QFETCH(HeureÉcrite, juste);
    QFETCH(std::vector<HeureÉcrite>, choisies);
    QFETCH(bool, avecMinutes);
    QFETCH(QString, message);
    QFETCH(unsigned, genres);
    const VerdictChoix v = jugerChoix(juste, choisies, avecMinutes);
    QCOMPARE(v.message, message);
    QCOMPARE(v.genres, genres);
}

void TestResultats::summaryPerChild()
{
    Relevé r;
    EnsembleJoué a = ensemble("a", "Ali");
    // One right answer, one with wrong minutes, and 19 h 30 for 7 h 30, which is the right dial in
    // the wrong half of the day.
    a.questions = {question(1, true), question(2, false, 7, 35), question(3, false, 19, 30, matinAprèsMidi)};
    EnsembleJoué b = ensemble("b", "Nina");
    b.questions = {question(1, false, 8, 30, heureFausse)};
    EnsembleJoué c = ensemble("c", "Ali");
    c.questions = {question(1, false, 9, 45, heureFausse | minutesFausses)};
    r = {a, b, c};
    const RésuméÉlève s = résumer(r, "Ali");
    QCOMPARE(s.questions, 4);
    QCOMPARE(s.fausses, 3);
    // Order of the counts, as the data show: wrong hours, wrong minutes, morning and afternoon,
    // then the last kind, absent here. They add up to 4 for 3 wrong answers because 9 h 45 is
    // wrong in both hour and minutes and is counted twice.
    QCOMPARE(s.total, (Décompte{1, 2, 1, 0}));
    QCOMPARE(s.parEnsemble.size(), 2u);
    // One count per set of this child, in the order of the list. Nina's set lies between the two
    // and must not leave an empty place.
    QCOMPARE(s.parEnsemble[0], (Décompte{0, 1, 1, 0}));
    QCOMPARE(s.parEnsemble[1], (Décompte{1, 1, 0, 0}));
}

// Starts a QCoreApplication without widgets, so no display is needed while the waits still have an
// event loop. The generated file is included after it because the class with Q_OBJECT is defined
// in this source and not in a header.
QTEST_GUILESS_MAIN(TestResultats)
#include "test_resultats.moc"
