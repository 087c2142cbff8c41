// SPDX-License-Identifier: GPL-3.0-or-later
// The results on a real PostgreSQL server, private to the suite: the outbox through a lost acknowledgement,
// a kill -9, a server stopped mid-set and refused connections, an older server moved by the script and a
// newer one written to, a wrong clock and a class of computers at once.

#include "pgprive.h"
#include "support/abimer.h"
#include "support/traces.h"

#include "results/bilan.h"
#include "results/configserveur.h"
#include "results/magasin.h"
#include "results/schemaserveur.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// These names go into the connection strings and are compared with the server's poste column. The
// tests also write them out inside SQL text, as 'salle1' in rowsStoredOnceAcrossAReconnection and
// 'maitresse' in lateRowsOfAPupilErasedAreDropped, so a change here must be made there too.
const QString poste = QStringLiteral("salle1"), enseignante = QStringLiteral("maitresse");

// Builds a judged answer from a number: the target hour is n modulo 12, a right answer repeats it
// and a wrong one gives the next hour. For instance question(11, false) aims at 11 and answers (11
// + 1) % 12 = 0, hence "0 h 00", with erreurs at 1. Tests that need another level, other errors or
// a missing answer change the returned value.
QuestionJugée question(int n, bool juste = true)
{
    QuestionJugée q;
    q.quand = QDateTime::currentDateTime();
    q.heureCible = n % 12;
    q.réponse = QStringLiteral("%1 h 00").arg(juste ? n % 12 : (n + 1) % 12);
    q.heureRéponse = juste ? n % 12 : (n + 1) % 12;
    q.minutesRéponse = 0;
    q.verdict = juste ? QStringLiteral("Hmatin 1") : QStringLiteral("Hmatin 6");
    q.message = juste ? QStringLiteral("Super !") : QString::fromUtf8("Résultat faux !");
    q.juste = juste;
    q.erreurs = juste ? 0 : 1;
    return q;
}

// Each set a class set of its own, so that every row sent carries a key and a definition.
EnsembleJoué ensemble(const QString &clé, const QString &élève, const QDateTime &début = QDateTime::currentDateTime())
{
    // The braces fill the structure by position, so this list must follow the order of its fields.
    // The key "a" gives the exercise "classe-a" and a definition whose first line is "nom=a";
    // damagedOutboxIsMadeAgainFromTheRows rebuilds both texts in SQL from cle, so the two forms
    // must stay alike.
    return {clé, élève, QString::fromUtf8("Heures entières, de 0h à 12h"), début, {}, FinEnsemble::enCours, 0, {},
            "classe-" + clé, "nom=" + clé + "\nheures=0-11\nminutes=0\n"};
}

// The three conditions go together: enAttente() counts what the file has not taken yet,
// enAttenteServeur() what the server has not, and a server in failure must not pass for one that
// is up to date. With a full disk the first can stay above zero while the server already has the
// rows. The wait runs the event loop, so the store's signals and timers go on.
bool toutEnvoyé(MagasinRésultats &m, int ms = 20000)
{
    return QTest::qWaitFor([&] { return m.enAttente() == 0 && m.enAttenteServeur() == 0 && !m.serveurEnPanne(); }, ms);
}

// The outbox of a results file, in order, read on a connection of the test's own.
QStringList boîte(const QString &chemin)
{
    QStringList uids;
    {
        // The inner block destroys the query and the handle before removeDatabase(), which
        // otherwise warns that the connection is still in use. Ordering by n gives the order of
        // entry, so two lists can be compared whole. If the file can't be opened or read the list
        // comes back empty.
        QSqlDatabase local = QSqlDatabase::addDatabase("QSQLITE", "boite");
        local.setDatabaseName(chemin);
        QSqlQuery q(local);
        if (local.open() && q.exec("SELECT uid FROM envois ORDER BY n"))
            while (q.next())
                uids << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("boite");
    return uids;
}

// Waits for the results file alone. It is the wait to use while the server is stopped, when
// toutEnvoyé() could not succeed.
bool attendreÉcrit(MagasinRésultats &m) { return QTest::qWaitFor([&] { return m.enAttente() == 0; }, 20000); }

bool incidentContient(MagasinRésultats &m, const QString &mot, QStringList &vus, int ms = 20000)
{
    // Each poll adds what incidents() returns to vus and searches the whole list, so a message
    // taken on an earlier poll still counts. The caller keeps vus and can check afterwards how
    // many incidents came, or pass the same list to a second wait, as serverStoppedMidSet does.
    return QTest::qWaitFor([&] {
        vus << m.incidents();
        return vus.join('\n').contains(mot);
    }, ms);
}

} // namespace

// Qt Test runs the slots in the order declared here, after initTestCase, and repeats a slot for
// each row of its _data function. The tests share one PostgreSQL server but each makes its own
// database, so their rows don't mix. Stopping the server stops it for the whole suite, though: a
// test that calls pg.arrêter() has to call pg.démarrer() before the next one begins. A "computer"
// is a MagasinRésultats on a folder of its own, and reopening the same folder is the same computer
// started again.
class TestServeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void bothStoresHoldTheSameRows();
    void rowsStoredOnceAcrossAReconnection();
    void outboxKeptThroughAKill();
    void serverStoppedMidSet();
    void recoveredFileKeepsItsOutbox();
    void crashClosedSetIsClosedOnTheServer();
    void clockSetRightOfflineKeepsEachRowsCorrection();
    void fullDiskSendsFromMemory_data();
    void fullDiskSendsFromMemory();
    void damagedOutboxIsMadeAgainFromTheRows();
    void delayedEraseKeepsWhatArrivedAfterIt_data();
    void delayedEraseKeepsWhatArrivedAfterIt();
    void classroomEraseKeepsWhatWaitsForTheServer_data();
    void classroomEraseKeepsWhatWaitsForTheServer();
    void refusedConnectionKeepsEverything_data();
    void refusedConnectionKeepsEverything();
    void teacherSeesTheWholeClass();
    void setCountsKeptByTheServer_data();
    void setCountsKeptByTheServer();
    void setKeysReachTheTeacher_data();
    void setKeysReachTheTeacher();
    void lateRowsOfAPupilErasedAreDropped();
    void olderServerMovedByTheScript_data();
    void olderServerMovedByTheScript();
    void newerServerTakesTheRowsOfThisProgram();
    void sessionAsTheProgramSetsIt_data();
    void sessionAsTheProgramSetsIt();
    void wrongClockKeepsTheOrderOfSets();
    void classOfComputersAtOnce();

private:
    // The database's one value, read as the superuser.
    QString valeur(const QString &base, const QString &sql) const
    {
        // The search path lets the tests write table names bare: cadrelia is looked in first, then
        // public, where an older server keeps its tables. An error comes back as text beginning
        // with "erreur: ", so a failed comparison prints the reason instead of an empty value.
        QString sortie;
        const QString erreur = pg.psql(base, "SET search_path = cadrelia, public;\n" + sql, &sortie);
        return erreur.isEmpty() ? sortie : QStringLiteral("erreur: ") + erreur;
    }
    // An error text from valeur() converts to 0 here. In the waiting macros that reads as "not
    // there yet", and the poll goes on.
    int questions(const QString &base) const { return valeur(base, "SELECT count(*) FROM questions").toInt(); }

    ServeurPrivé pg;
    // A member, not a local of initTestCase: the folder is deleted with its object, and the
    // password file in it has to last for the connections of all the tests.
    QTemporaryDir motsDePasse;
};

void TestServeur::initTestCase()
{
    // When initTestCase fails Qt Test runs none of the tests, so a missing server gives this one
    // message rather than a failure per test.
    QVERIFY2(pg.lire(), "no private PostgreSQL: run through ctest, which starts it (pg_demarrer.sh)");
    // Once for the cluster; each test has a database of its own.
    QVERIFY(!pg.nouvelleBase(versionServeur).isEmpty());
    // Roles belong to the whole PostgreSQL cluster, not to a database, so logins made once here
    // serve the databases the tests create later.
    const QString erreur = pg.créerLogins(motsDePasse.filePath("pgpass"));
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
}

// Plays the same two sets into the file and the server, then runs the same SELECT on both and
// compares the rows as text.
void TestServeur::bothStoresHoldTheSameRows()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    // The quote would end a string literal if the name were pasted into SQL. The name must come
    // out of both stores unchanged, with the table still there to read it from. Its first three
    // letters serve as the key, so the two sets are "Zoé" and "Rob".
    const QString hostile = QStringLiteral("Robert'); DROP TABLE ensembles;--");
    for (const QString &élève : {QString::fromUtf8("Zoé"), hostile}) {
        const QString clé = élève.left(3);
        m.débuter(ensemble(clé, élève));
        m.noter(clé, question(1));
        QuestionJugée sansRéponse = question(2, false);
        // An answer with no hour and no minutes, and an empty message. Both stores must agree on
        // which of these is NULL and which is empty text.
        sansRéponse.heureRéponse = sansRéponse.minutesRéponse = std::nullopt;
        sansRéponse.message.clear();
        m.noter(clé, sansRéponse);
        // 13.3 has no exact binary form, so a column of lower precision on one side would show up
        // as a different text in the comparison.
        m.clore(clé, FinEnsemble::terminé, QDateTime::currentDateTime(), 13.3);
    }
    QVERIFY(toutEnvoyé(m));
    QVERIFY(m.incidents().isEmpty());
    const QString sets = "SELECT cle, eleve, ensemble, debut, fin, etat, score FROM ensembles ORDER BY cle";
    // Two questions of a set can carry the same millisecond in quand. The verdict then decides,
    // "Hmatin 1" before "Hmatin 6", so both databases return the rows in one order.
    const QString qs = "SELECT ensemble, quand, niveau, heure_cible, minutes_cible, reponse, reponse_heure, "
                       "reponse_minutes, verdict, message, juste, erreurs FROM questions ORDER BY ensemble, quand, verdict";
    // Turns a result into one line of text per row. A query that fails gives its error as the
    // single line, so the comparison fails and shows it.
    auto lignes = [](QSqlDatabase &b, const QString &sql) {
        QStringList r;
        QSqlQuery q(b);
        if (!q.exec(sql))
            return QStringList{q.lastError().text()};
        while (q.next()) {
            QStringList champs;
            // NULL is spelled out because toString() would make it the same as empty text, and a
            // store that mixed up the two would go unnoticed.
            for (int c = 0; c < q.record().count(); ++c)
                champs << (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
            r << champs.join('|');
        }
        return r;
    };
    QSqlDatabase local = QSqlDatabase::addDatabase("QSQLITE", "local");
    local.setDatabaseName(m.chemin());
    QVERIFY(local.open());
    QSqlDatabase serveur = QSqlDatabase::addDatabase("QPSQL", "serveur");
    serveur.setConnectOptions(pg.connexion(enseignante, base));
    QVERIFY2(serveur.open(), qPrintable(serveur.lastError().text()));
    // This connection is the test's own and not the store's, so the schema's search path has to be
    // set by hand before the bare table names in sets and qs can be found.
    QVERIFY(QSqlQuery(serveur).exec(instructionCheminServeur()));
    QCOMPARE(lignes(serveur, sets), lignes(local, sets));
    QCOMPARE(lignes(serveur, qs), lignes(local, qs));
    // Two empty lists would also be equal, so the number of sets is checked as well.
    QCOMPARE(lignes(serveur, sets).size(), 2);
    QCOMPARE(lignes(serveur, "SELECT DISTINCT poste FROM ensembles"), QStringList{poste});
    // Nothing waits any more in the outbox.
    QCOMPARE(lignes(local, "SELECT count(*) FROM envois"), QStringList{"0"});
    local.close();
    serveur.close();
    // Both variables let go of their connections before removeDatabase(), which expects no handle
    // left on the name.
    local = serveur = QSqlDatabase();
    QSqlDatabase::removeDatabase("local");
    QSqlDatabase::removeDatabase("serveur");
}

// Covers two ways a row could be stored twice: a connection cut between sends, and a confirmation
// that is lost after the server has stored the rows.
void TestServeur::rowsStoredOnceAcrossAReconnection()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    m.débuter(ensemble("a", "Ali"));
    for (int i = 0; i < 5; ++i)
        m.noter("a", question(i));
    QVERIFY(toutEnvoyé(m));
    // The server drops the connection: the next rows go through a new one.
    QVERIFY(pg.psql(base, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'salle1'").isEmpty());
    for (int i = 5; i < 8; ++i)
        m.noter("a", question(i));
    m.clore("a", FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
    QTRY_COMPARE_WITH_TIMEOUT(questions(base), 8, 20000);

    // The server confirmed, but the answer never came back: the same rows are in the outbox again.
    QSqlDatabase local = QSqlDatabase::addDatabase("QSQLITE", "perdue");
    local.setDatabaseName(m.chemin());
    QVERIFY(local.open());
    {
        // The block ends the SELECT, and with it its read of the SQLite file, before the store has
        // to write to that file again.
        QSqlQuery q(local);
        QVERIFY(q.exec("SELECT count(*) FROM envois") && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
    QVERIFY(pg.arrêter());
    m.noter("a", question(8)); // waits, its outbox row kept
    // Both halves matter: the row must be in the file before the test can copy it, and the failed
    // server must have been noticed, so that the outbox does not change under the copy.
    QVERIFY(QTest::qWaitFor([&] { return m.enAttente() == 0 && m.serveurEnPanne(); }, 20000));
    {
        QSqlQuery q(local);
        QVERIFY(q.exec("SELECT uid, eleve, contenu FROM envois"));
        QVERIFY(q.next());
        QSqlQuery copie(local);
        // The copy takes a new uid for the outbox row but the same contenu, so the server receives
        // one question twice. Whatever refuses the second must therefore go by what is inside the
        // message.
        copie.prepare("INSERT INTO envois (uid, eleve, contenu) VALUES (?, ?, ?)");
        copie.addBindValue(q.value(0).toString() + "-copie");
        copie.addBindValue(q.value(1));
        copie.addBindValue(q.value(2));
        QVERIFY(copie.exec());
    }
    local.close();
    local = QSqlDatabase();
    QSqlDatabase::removeDatabase("perdue");
    QVERIFY(pg.démarrer());
    m.réessayerServeur();
    QVERIFY(toutEnvoyé(m));
    // Five questions before the cut, three after it and the one noted while the server was stopped
    // make 9, the copied message adding none. That last question came after the closing, and the
    // set keeps its state 1 and its score of 20.
    QCOMPARE(questions(base), 9);
    QCOMPARE(valeur(base, "SELECT count(DISTINCT uid) FROM questions"), QString("9"));
    QCOMPARE(valeur(base, "SELECT etat || ' ' || score FROM ensembles"), QString("1 20"));
}

void TestServeur::outboxKeptThroughAKill()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    // The server is stopped before the player starts, so nothing can leave that process and its
    // rows can reach the server only through the file it leaves behind.
    QVERIFY(pg.arrêter());
    QProcess joueur;
    joueur.start(QStringLiteral(CADRELIA_JOUEUR), {dossier.path(), pg.connexion(poste, base), "Nina", "16"});
    QVERIFY(joueur.waitForReadyRead(20000));
    // The player's word is awaited before the kill, so the signal falls after the play and not in
    // the middle of it. SIGKILL can't be caught, so no destructor gets to flush anything.
    QCOMPARE(joueur.readAllStandardOutput().trimmed(), QByteArray("joué"));
    joueur.kill(); // SIGKILL
    QVERIFY(joueur.waitForFinished(5000));
    QVERIFY(pg.démarrer());
    MagasinRésultats suivant(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    QVERIFY(toutEnvoyé(suivant));
    QCOMPARE(questions(base), 16);
    // The player's 16 questions make two closed sets, as 24 make three in classOfComputersAtOnce.
    QCOMPARE(valeur(base, "SELECT count(*) FROM ensembles WHERE etat = 1"), QString("2"));
}

void TestServeur::serverStoppedMidSet()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    // Declared before the store so that it is already listening when the store opens and still
    // there when it closes.
    const Traces traces;
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    m.débuter(ensemble("a", "Ali"));
    for (int i = 0; i < 3; ++i)
        m.noter("a", question(i));
    QVERIFY(toutEnvoyé(m));
    QVERIFY(pg.arrêter());
    for (int i = 3; i < 8; ++i)
        m.noter("a", question(i, i % 2));
    m.clore("a", FinEnsemble::terminé, QDateTime::currentDateTime(), 12.5);
    QStringList vus;
    QVERIFY(incidentContient(m, QString::fromUtf8("ne répond pas"), vus));
    // Six rows are held back, yet the incident is reported once and not once per row.
    QCOMPARE(vus.size(), 1);
    // The set and its questions are all in the file meanwhile.
    QCOMPARE(m.lire()->front().questions.size(), 8u);
    // Five questions and the closing. The opening and the first three questions were confirmed
    // before the stop and are not counted again.
    QTRY_COMPARE(m.enAttenteServeur(), 6);
    QVERIFY(pg.démarrer());
    m.réessayerServeur();
    QVERIFY(toutEnvoyé(m));
    QCOMPARE(questions(base), 8);
    QCOMPARE(valeur(base, "SELECT score FROM ensembles"), QString("12.5"));
    QVERIFY(incidentContient(m, QString::fromUtf8("répond de nouveau"), vus));
    // The lost connection was let go with none of its handles left behind.
    QCOMPARE(traces.nombre("default", "still in use"), 0);
}

// The outbox lives in the same file as the results, so repairing a damaged file must bring back
// the rows still to send without bringing back those already confirmed.
void TestServeur::recoveredFileKeepsItsOutbox()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(MagasinRésultats::nomFichier());
    // A failure here leaves the server running for the tests after it.
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    {
        MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
        m.débuter(ensemble("a", "Ali"));
        for (int i = 0; i < 3; ++i)
            m.noter("a", question(i));
        m.clore("a", FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
        QVERIFY(toutEnvoyé(m));
        QVERIFY(pg.arrêter());
        enMarche = false;
        m.débuter(ensemble("b", "Nina"));
        for (int i = 3; i < 7; ++i)
            m.noter("b", question(i, i % 2));
        m.clore("b", FinEnsemble::terminé, QDateTime::currentDateTime(), 10);
        // One opening, four questions and one closing for set "b". The wait also makes sure they
        // are in the outbox before the store is destroyed and the file read.
        QTRY_COMPARE(m.enAttenteServeur(), 6);
    }
    const QStringList enBoîte = boîte(chemin);
    QCOMPARE(enBoîte.size(), 6);
    // Damages an index and leaves the store to find it on the next opening. The two sets read back
    // and the incident that follows show that the file went through its recovery.
    QVERIFY(abîmerIndex(chemin, "questions_ensemble"));

    MagasinRésultats repris(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    QCOMPARE(repris.lire()->size(), 2u);
    QVERIFY(repris.incidents().join('\n').contains(QString::fromUtf8("ont pu en être relus")));
    // What the server confirmed stays out of the outbox, what it had not is there as it was.
    QCOMPARE(boîte(chemin), enBoîte);
    QVERIFY(pg.démarrer());
    enMarche = true;
    repris.réessayerServeur();
    QVERIFY(toutEnvoyé(repris));
    // Three questions of "a" and four of "b". The count of distinct uids, equal to it, shows that
    // none was stored twice.
    QCOMPARE(questions(base), 7);
    QCOMPARE(valeur(base, "SELECT count(DISTINCT uid) FROM questions"), QString("7"));
    QCOMPARE(valeur(base, "SELECT string_agg(cle || ' ' || etat, ',' ORDER BY cle) FROM ensembles"), QString("a 1,b 1"));
}

namespace {

// A set of three questions, closed.
void jouer(MagasinRésultats &m, const QString &clé, const QString &élève)
{
    // Puts five rows in the outbox: the opening, three questions and the closing.
    // damagedOutboxIsMadeAgainFromTheRows counts on that number.
    m.débuter(ensemble(clé, élève));
    for (int i = 0; i < 3; ++i)
        m.noter(clé, question(i));
    m.clore(clé, FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
}

} // namespace

// A set left open in the file is closed as interrupted the next time the store opens the folder,
// and that closing must reach the server like any other.
void TestServeur::crashClosedSetIsClosedOnTheServer()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    {
        // Left without its closing, as a crash leaves it.
        MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
        m.débuter(ensemble("a", "Ali"));
        for (int i = 0; i < 3; ++i)
            m.noter("a", question(i));
        m.débuter(ensemble("b", "Nina"));
        QVERIFY(toutEnvoyé(m));
    }
    QCOMPARE(valeur(base, "SELECT string_agg(cle || ' ' || etat, ',' ORDER BY cle) FROM ensembles"), QString("a 0,b 0"));
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    QCOMPARE(m.lire()->front().état, FinEnsemble::interrompu);
    QVERIFY(toutEnvoyé(m));
    const QString interrompus = QStringLiteral("a %1 3,b %1 0").arg(int(FinEnsemble::interrompu));
    // Each set is given with its state and its number of questions. Set "b" was opened and got no
    // question, and must still be there, closed, with 0.
    QCOMPARE(valeur(base, "SELECT string_agg(cle || ' ' || etat || ' ' || (SELECT count(*) FROM questions q "
                          "WHERE q.ensemble = cle), ',' ORDER BY cle) FROM ensembles"),
             interrompus);
    // Closed for good: no later closing gives it a score.
    QVERIFY(pg.psqlEn(poste, base, "SELECT cadrelia.clore_ensemble('a', 'x', 1, 20)").isEmpty());
    QCOMPARE(valeur(base, "SELECT etat || ' ' || score FROM ensembles WHERE cle = 'a'"),
             QStringLiteral("%1 0").arg(int(FinEnsemble::interrompu)));
}

void TestServeur::clockSetRightOfflineKeepsEachRowsCorrection()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    // The computer's clock an hour fast, then set right while the network is away.
    std::atomic<qint64> avance = 3600 * 1000;
    OptionsServeur options{pg.connexion(poste, base)};
    // The store reads its time through this function, so changing avance moves the computer's
    // clock without touching the real one. The lambda holds avance by reference, hence its
    // declaration before the store, and it is atomic so that it can be read on another thread
    // while the test changes it.
    options.horloge = [&] { return QDateTime::currentDateTime().addMSecs(avance); };
    MagasinRésultats m(dossier.path(), options);
    m.débuter(ensemble("a", "Ali", options.horloge()));
    QVERIFY(toutEnvoyé(m));
    QVERIFY(pg.arrêter());
    enMarche = false;
    QuestionJugée avantRéglage = question(1);
    avantRéglage.quand = options.horloge();
    m.noter("a", avantRéglage);
    // The first row must be written before avance changes, so that the two rows enter the outbox
    // under two different clock settings.
    QVERIFY(attendreÉcrit(m));
    avance = 0;
    QuestionJugée aprèsRéglage = question(2);
    aprèsRéglage.quand = options.horloge();
    m.noter("a", aprèsRéglage);
    QVERIFY(attendreÉcrit(m));
    QVERIFY(pg.démarrer());
    enMarche = true;
    m.réessayerServeur();
    QVERIFY(toutEnvoyé(m));
    // Both on the server's clock, which is the right one here.
    for (const QString &heure : valeur(base, "SELECT string_agg(quand, ',' ORDER BY heure_cible) FROM questions").split(',')) {
        const QDateTime lue = QDateTime::fromString(heure, Qt::ISODateWithMs);
        // A minute of tolerance is far below the hour at stake. If the correction of the moment of
        // sending were used for both rows, the first question would stay 3600 seconds ahead and
        // fail here.
        QVERIFY2(std::abs(lue.msecsTo(QDateTime::currentDateTime())) < 60000, qPrintable(heure));
    }
    const QDateTime début = QDateTime::fromString(valeur(base, "SELECT debut FROM ensembles"), Qt::ISODateWithMs);
    QVERIFY(std::abs(début.msecsTo(QDateTime::currentDateTime())) < 60000);
}

void TestServeur::fullDiskSendsFromMemory_data()
{
    // With the server reachable the rows must arrive whether or not the disk is freed. The row
    // with neither disk nor server is the one where losing them is expected, and must be logged.
    QTest::addColumn<bool>("libéré");
    QTest::addColumn<bool>("joignable");
    QTest::newRow("disk freed later") << true << true;
    QTest::newRow("disk never freed") << false << true;
    QTest::newRow("server down too") << false << false;
}

void TestServeur::fullDiskSendsFromMemory()
{
    QFETCH(bool, libéré);
    QFETCH(bool, joignable);
    QTemporaryDir point;
    const auto monter = [&](const QStringList &options) {
        return QProcess::execute("mount", QStringList{"-t", "tmpfs"} + options + QStringList{"tmpfs", point.path()}) == 0;
    };
    // A file system of 100 KiB stands for the full disk: fifty sets of ten rows each, with their
    // texts, are more than it holds. Mounting needs rights the test may not have, in which case it
    // is skipped.
    if (!monter({"-o", "size=100k"}))
        QSKIP("no tmpfs can be mounted here (needs root)");
    // The lazy option detaches the mount even if a file on it is still open. Guards run in reverse
    // order of declaration: the server is restarted first, then the disk unmounted, and the
    // temporary folder is deleted last.
    const auto démonter = qScopeGuard([&] { QProcess::execute("umount", {"-l", point.path()}); });
    const QString base = pg.nouvelleBase(versionServeur);
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    const QString dossier = point.path() + "/donnees";
    const Traces traces;
    constexpr int ensembles = 50;
    {
        MagasinRésultats m(dossier, OptionsServeur{pg.connexion(poste, base)});
        if (!joignable) {
            QVERIFY(pg.arrêter());
            enMarche = false;
        }
        for (int e = 0; e < ensembles; ++e) {
            const QString clé = QStringLiteral("e%1").arg(e);
            m.débuter(ensemble(clé, "Ali"));
            for (int i = 0; i < 8; ++i)
                m.noter(clé, question(i));
            m.clore(clé, FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
        }
        QStringList vus;
        QVERIFY2(incidentContient(m, QString::fromUtf8("Le disque est plein"), vus), qPrintable(vus.join('\n')));
        // What the disk refused is still held in memory, not dropped.
        QVERIFY(m.enAttente() > 0);
        // All 50 × 8 = 400 questions reach the server while the file can't take them, so sending
        // does not depend on their being written first.
        if (joignable)
            QTRY_COMPARE_WITH_TIMEOUT(questions(base), ensembles * 8, 30000);
        if (libéré) {
            // A remount changes the size in place and keeps the files, so the same open store can
            // go on writing to the same database.
            QVERIFY(QProcess::execute("mount", {"-o", "remount,size=20m", point.path()}) == 0);
            QVERIFY(QTest::qWaitFor([&] { return m.enAttente() == 0; }, 20000));
            std::size_t lues = 0;
            const Relevé relu = *m.lire();
            for (const EnsembleJoué &e : relu)
                lues += e.questions.size();
            QCOMPARE(lues, std::size_t(ensembles * 8));
            QVERIFY(toutEnvoyé(m));
        }
    }
    // Read after the block, since the store has to be destroyed before it can give up the rows it
    // still holds. The loss is logged exactly when neither the disk nor the server could take
    // them.
    QCOMPARE(traces.nombre("cadrelia.resultats", "are lost") > 0, !joignable);
    if (joignable) {
        QCOMPARE(questions(base), ensembles * 8);
        QCOMPARE(valeur(base, "SELECT count(*) FROM ensembles WHERE etat = 1"), QString::number(ensembles));
        QCOMPARE(valeur(base, "SELECT count(DISTINCT uid) FROM questions"), QString::number(ensembles * 8));
    }
}

void TestServeur::damagedOutboxIsMadeAgainFromTheRows()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(MagasinRésultats::nomFichier());
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    {
        MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
        // This set is confirmed before the server stops, so it has left the outbox when the damage
        // is done. It must not end up twice on the server once the outbox is made again.
        jouer(m, "envoye", "Ali");
        QVERIFY(toutEnvoyé(m));
        QVERIFY(pg.arrêter());
        enMarche = false;
        for (int e = 0; e < 40; ++e)
            jouer(m, QStringLiteral("e%1").arg(e), e % 2 ? "Ali" : "Nina");
        QVERIFY(attendreÉcrit(m));
    }
    // Forty sets of five rows, the confirmed one not among them. The number makes the table long
    // enough to have a page in its middle to damage.
    QCOMPARE(boîte(chemin).size(), 40 * 5);
    // The sets and questions are whole; a page of the outbox in their middle is not.
    QVERIFY(abîmerTable(chemin, "envois"));
    QVERIFY(pg.démarrer());
    enMarche = true;
    MagasinRésultats repris(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    QCOMPARE(repris.lire()->size(), 41u);
    QVERIFY(toutEnvoyé(repris));
    // 41 sets of three questions, 123 in all. Rows put back in the outbox must keep the uid of the
    // original question, or the server could not recognise one it already holds.
    QCOMPARE(questions(base), 41 * 3);
    QCOMPARE(valeur(base, "SELECT count(*) FROM ensembles WHERE etat = 1"), QString("41"));
    QCOMPARE(valeur(base, "SELECT count(DISTINCT uid) FROM questions"), QString::number(41 * 3));
    // The openings put back from the sets' rows carry their key and definition too.
    QCOMPARE(valeur(base, "SELECT count(*) FROM ensembles WHERE exercice = 'classe-' || cle "
                          "AND definition = 'nom=' || cle || E'\\nheures=0-11\\nminutes=0\\n'"),
             QString("41"));
}

void TestServeur::delayedEraseKeepsWhatArrivedAfterIt_data()
{
    QTest::addColumn<bool>("tous");
    QTest::addColumn<bool>("démarréeHorsLigne"); // the teacher's program started with the server already away
    QTest::addColumn<QString>("restent");
    QTest::newRow("one child") << false << false << "ali,apres";
    QTest::newRow("every child") << true << false << "apres";
    QTest::newRow("one child, started offline") << false << true << "ali,apres";
}

// An erase made offline applies to what existed when it was asked for. Here it reaches the server
// after a newer set of the same child, and must remove "avant" while leaving "apres".
void TestServeur::delayedEraseKeepsWhatArrivedAfterIt()
{
    QFETCH(bool, tous);
    QFETCH(bool, démarréeHorsLigne);
    QFETCH(QString, restent);
    const QString base = pg.nouvelleBase(versionServeur);
    // Two folders for two computers, each with its own file and outbox.
    QTemporaryDir salle, maîtresse;
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    {
        MagasinRésultats m(salle.path(), OptionsServeur{pg.connexion(poste, base)});
        jouer(m, "avant", QString::fromUtf8("Zoé"));
        jouer(m, "ali", "Ali");
        QVERIFY(toutEnvoyé(m));
    }
    const auto effacer = [&](MagasinRésultats &m) {
        // Only the file is waited for, as the server is stopped at this point and the order stays
        // in the outbox.
        tous ? m.toutEffacer() : m.effacerÉlève(QString::fromUtf8("Zoé"));
        return attendreÉcrit(m);
    };
    {
        MagasinRésultats m(maîtresse.path(), OptionsServeur{pg.connexion(enseignante, base)});
        // The erase goes to the server only for a teacher's login, so the store has to have learnt
        // which login it has before the network is cut.
        QTRY_VERIFY(m.serveurEnseignant());
        // The network goes: the teacher's erase waits in her outbox.
        QVERIFY(pg.arrêter());
        enMarche = false;
        if (!démarréeHorsLigne)
            QVERIFY(effacer(m));
    }
    if (démarréeHorsLigne) {
        // This store starts without ever reaching the server. It has only what the earlier run
        // left in the folder to tell it that the login is a teacher's.
        MagasinRésultats m(maîtresse.path(), OptionsServeur{pg.connexion(enseignante, base)});
        QVERIFY(effacer(m));
    }
    QVERIFY(pg.démarrer());
    enMarche = true;
    {
        // Meanwhile the child plays on another computer, whose results reach the server first.
        MagasinRésultats m(salle.path(), OptionsServeur{pg.connexion(poste, base)});
        jouer(m, "apres", QString::fromUtf8("Zoé"));
        QVERIFY(toutEnvoyé(m));
    }
    // Opening the teacher's folder again sends the waiting erase, now that "apres" is already on
    // the server.
    MagasinRésultats m(maîtresse.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(toutEnvoyé(m));
    QCOMPARE(valeur(base, "SELECT string_agg(cle, ',' ORDER BY cle) FROM ensembles"), restent);
    QCOMPARE(valeur(base, "SELECT count(*) FROM questions WHERE ensemble = 'apres'"), QString("3"));
}

void TestServeur::classroomEraseKeepsWhatWaitsForTheServer_data()
{
    QTest::addColumn<QString>("ensuite");
    QTest::newRow("the same classroom login") << poste;
    QTest::newRow("a teacher's login since") << enseignante;
}

// Erasing under a classroom login clears that computer's file and nothing else: rows still waiting
// must be sent all the same, and no erase must follow them.
void TestServeur::classroomEraseKeepsWhatWaitsForTheServer()
{
    QFETCH(QString, ensuite);
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    {
        MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
        jouer(m, "a", QString::fromUtf8("Zoé"));
        QVERIFY(toutEnvoyé(m));
        QVERIFY(pg.arrêter());
        enMarche = false;
        jouer(m, "b", QString::fromUtf8("Zoé"));
        jouer(m, "c", "Ali");
        m.effacerÉlève(QString::fromUtf8("Zoé"));
        // One child is erased and then everything, so both kinds of erase are tried over an outbox
        // that still holds sets "b" and "c".
        m.toutEffacer();
        QVERIFY(m.lire()->empty());
    }
    QVERIFY(pg.démarrer());
    enMarche = true;
    // The login may have become a teacher's in the meantime. The erases were made as a classroom
    // computer, and must not turn into erases on the server because of that.
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(ensuite, base)});
    QVERIFY(toutEnvoyé(m));
    // This computer's file is empty; the server, the teacher's, has every set.
    QCOMPARE(valeur(base, "SELECT string_agg(cle || ' ' || etat, ',' ORDER BY cle) FROM ensembles"),
             QString("a 1,b 1,c 1"));
    // Three sets of three questions: the one sent before the stop and the two that were waiting.
    QCOMPARE(questions(base), 9);
}

void TestServeur::refusedConnectionKeepsEverything_data()
{
    QTest::addColumn<QString>("login");
    // Added at the end of the connection string. When libpq meets a keyword twice it keeps the
    // last value, which is how " dbname=absente" replaces the test's own database.
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "salle2" << "" << "mot de passe";
    QTest::newRow("no password") << "personne" << "" << "mot de passe";
    QTest::newRow("TLS refused") << "salle1" << " sslmode=require" << "chiffrée (TLS)";
    QTest::newRow("certificate not found")
        << "salle1" << " sslmode=verify-full sslrootcert=/nonexistent/root.crt" << "chiffrée (TLS)";
    QTest::newRow("no database") << "salle1" << " dbname=absente" << "n'existe pas";
}

void TestServeur::refusedConnectionKeepsEverything()
{
    QFETCH(QString, login);
    QFETCH(QString, options);
    QFETCH(QString, message);
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    {
        MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(login, base) + options});
        m.débuter(ensemble("a", "Ali"));
        for (int i = 0; i < 4; ++i)
            m.noter("a", question(i));
        QStringList vus;
        QVERIFY2(incidentContient(m, message, vus), qPrintable(vus.join('\n')));
        // Five rows wait behind the refused connection, and the teacher is told once.
        QCOMPARE(vus.size(), 1);
        QVERIFY(vus.front().contains(QString::fromUtf8("gardés sur cet ordinateur")));
        // The opening and four questions, still in the outbox when the store closes.
        QTRY_COMPARE(m.enAttenteServeur(), 5);
        QCOMPARE(m.lire()->front().questions.size(), 4u);
    }
    MagasinRésultats réparé(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    // Told at once, before the first try: "nothing waits" would be taken for everything sent.
    QCOMPARE(réparé.enAttenteServeur(), 5);
    QVERIFY(toutEnvoyé(réparé));
    QCOMPARE(questions(base), 4);
}

void TestServeur::teacherSeesTheWholeClass()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    const QStringList enfants{"Ali", "Nina"};
    for (int i = 0; i < 2; ++i) {
        MagasinRésultats salle(dossier.filePath(enfants[i]), OptionsServeur{pg.connexion(poste, base)});
        salle.débuter(ensemble(enfants[i], enfants[i]));
        // Child i gets question i wrong, so each has three right answers out of four. The checks
        // below rely on it: the second child's question at index 1 is the wrong one, and the two
        // sets add up to 6 right answers.
        for (int n = 0; n < 4; ++n)
            salle.noter(enfants[i], question(n, n != i));
        salle.clore(enfants[i], FinEnsemble::terminé, QDateTime::currentDateTime(), 15);
        QVERIFY(toutEnvoyé(salle));
        // A classroom computer shows what it holds, and offers the class's names.
        QCOMPARE(élèves(*salle.lire()), QStringList{enfants[i]});
        // The list comes from the server a moment after the rows, hence the wait. The first
        // computer sees one name and the second sees two, although its own file holds one child.
        QTRY_COMPARE(salle.élèvesDuServeur(), enfants.mid(0, i + 1));
    }
    MagasinRésultats maîtresse(dossier.filePath("maitresse"), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return maîtresse.serveurEnseignant(); }, 20000));
    const Relevé r = *maîtresse.lire();
    QCOMPARE(élèves(r), enfants);
    QCOMPARE(r[1].questions.size(), 4u);
    QCOMPARE(r[1].questions[1].juste, false);
    // The class view's own queries, run on the server.
    std::vector<BilanEnsemble> bilans;
    // The function runs on the store's own server connection and returns the query's error;
    // consulter() is true when there was none.
    QVERIFY(maîtresse.consulter([&](QSqlDatabase &b) { return bilanEnsembles(b, Période{}).dans(bilans); }));
    QCOMPARE(bilans.size(), 2u);
    QCOMPARE(bilans[0].justes + bilans[1].justes, 6);
    // The teacher erases on the server.
    maîtresse.effacerÉlève("Ali");
    QTRY_COMPARE(valeur(base, "SELECT string_agg(eleve, ',') FROM ensembles"), QString("Nina"));
    QCOMPARE(questions(base), 4);
}

void TestServeur::setCountsKeptByTheServer_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("kept as the questions arrive and go") << versionServeur;
    // The version just before the counts existed, so the questions are already stored when the
    // script adds the columns and has to fill them.
    QTest::newRow("counted by the script on an older server") << versionComptesEnsembles - 1;
}

// Each set's counts of its questions, which the class's lines read on the server, are the questions' own: a question
// sent twice counts once, one erased is taken away, the script counts those an older server holds.
void TestServeur::setCountsKeptByTheServer()
{
    QFETCH(int, version);
    const QString base = pg.nouvelleBase(version);
    QTemporaryDir dossier;
    {
        MagasinRésultats salle(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
        for (int e = 0; e < 3; ++e) {
            const QString clé = QStringLiteral("k%1").arg(e);
            salle.débuter(ensemble(clé, e == 2 ? "Nina" : "Ali"));
            for (int n = 0; n < 5 + e; ++n) {
                // The sets get 5, 6 and 7 questions, with right and wrong answers, levels 1 to 3
                // and error masks spread unevenly. In set k1 the wrong ones are n = 2 and n = 5,
                // with masks 3 and 6, so that one question adds to several error counts at once.
                QuestionJugée q = question(n, (n + e) % 3 != 0);
                q.niveau = 1 + (n + e) % 3;
                q.erreurs = q.juste ? 0 : unsigned(1 + n % 15);
                salle.noter(clé, q);
            }
        }
        QVERIFY(toutEnvoyé(salle));
    }
    if (version < versionServeur)
        QCOMPARE(pg.passerScript(base), QString());
    // The same uid goes in twice, and the second insertion does nothing. A count raised on each
    // attempt, and not on each row stored, would be one too high. The mask 5 adds to two error
    // counts.
    for (int fois = 0; fois < 2; ++fois)
        QCOMPARE(pg.psqlEn(poste, base, "INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, "
                                        "minutes_cible, reponse, verdict, juste, erreurs) VALUES ('k1-u', 'k1', "
                                        "'2026-03-02', 3, 3, 0, '4 h 00', 'Hmatin 6', 0, 5) ON CONFLICT DO NOTHING"),
                 QString());
    // Takes away the last question stored for k2, so its counts have to go down and its highest
    // level be worked out again if that question held it.
    QCOMPARE(pg.psqlEn(enseignante, base, "DELETE FROM cadrelia.questions WHERE id IN "
                                          "(SELECT max(id) FROM cadrelia.questions WHERE ensemble = 'k2')"),
             QString());
    // Every set's counts against its questions counted again.
    QCOMPARE(valeur(base, "SELECT count(*) FROM ensembles e LEFT JOIN (SELECT ensemble, count(*) n, "
                          "count(*) FILTER (WHERE juste = 1) j, max(niveau) m, "
                          "count(*) FILTER (WHERE juste = 0 AND erreurs & 1 <> 0) f1, "
                          "count(*) FILTER (WHERE juste = 0 AND erreurs & 2 <> 0) f2, "
                          "count(*) FILTER (WHERE juste = 0 AND erreurs & 4 <> 0) f4, "
                          "count(*) FILTER (WHERE juste = 0 AND erreurs & 8 <> 0) f8 "
                          "FROM questions GROUP BY ensemble) c ON c.ensemble = e.cle "
                          "WHERE (nb_questions, nb_justes, niveau_max, fautes_heure, fautes_minutes, fautes_matin, "
                          "fautes_moins) IS DISTINCT FROM (COALESCE(n, 0), COALESCE(j, 0), COALESCE(m, 0), "
                          "COALESCE(f1, 0), COALESCE(f2, 0), COALESCE(f4, 0), COALESCE(f8, 0))"),
             QString("0"));
    // The comparison above would also give 0 on an empty table, so the totals are checked by
    // value: k0 keeps its 5, k1 has 6 and the one inserted, k2 has 7 less the one erased.
    QCOMPARE(valeur(base, "SELECT string_agg(nb_questions::text, ',' ORDER BY cle) FROM ensembles"), QString("5,7,6"));

    // The class's lines read from the counts are those counted from the questions.
    MagasinRésultats maîtresse(dossier.filePath("maitresse"), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return maîtresse.serveurEnseignant(); }, 20000));
    std::vector<BilanEnsemble> gardés, comptés;
    // Both readings are made in one call, one after the other on the same connection. Passing
    // false reads the counts kept with the sets; the default counts the questions themselves. An
    // error in the first returns at once.
    QVERIFY(maîtresse.consulter([&](QSqlDatabase &b) {
        if (const QSqlError e = bilanEnsembles(b, Période{}, std::nullopt, false).dans(gardés); e.isValid())
            return e;
        return bilanEnsembles(b, Période{}).dans(comptés);
    }));
    QCOMPARE(gardés.size(), 3u);
    QCOMPARE(gardés.size(), comptés.size());
    for (std::size_t i = 0; i < gardés.size(); ++i) {
        QCOMPARE(gardés[i].clé, comptés[i].clé);
        QCOMPARE(gardés[i].questions, comptés[i].questions);
        QCOMPARE(gardés[i].justes, comptés[i].justes);
        QCOMPARE(gardés[i].niveau, comptés[i].niveau);
        QCOMPARE(gardés[i].erreurs, comptés[i].erreurs);
    }
}

void TestServeur::setKeysReachTheTeacher_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<bool>("gardes"); // the server keeps them
    // Line breaks, an apostrophe and accents, which would each show a mistake in quoting or
    // encoding on the way to the server.
    const QString classe = QString::fromUtf8("nom=Les quarts de l'après-midi\nheures=13-17\nminutes=quarts\n"
                                             "pour=Léa, Tom\n");
    const QString clé = QStringLiteral("0b6f4c2e-8d1a-4f3b-9c5e-7a2d1e0f9b84");
    QTest::newRow("a class set") << versionServeur << clé << classe << true;
    QTest::newRow("one of the eight sets") << versionServeur << "matinsoirmin" << "" << true;
    QTest::newRow("a set kept before keys") << versionServeur << "" << "" << true;
    // The largest file a class set may be, in two-byte letters.
    QTest::newRow("a definition of 64 KiB") << versionServeur << clé << QString(32768, QChar(0xe9)) << true;
    QTest::newRow("a server whose script was not run again") << versionClésEnsembles - 1 << clé << classe << false;
}

// A set played on a classroom login reaches the server with the set's key and definition as played, and a
// teacher's login reads them back; a server that predates them still takes the rows, and is read without them.
void TestServeur::setKeysReachTheTeacher()
{
    QFETCH(int, version);
    QFETCH(QString, exercice);
    QFETCH(QString, definition);
    QFETCH(bool, gardes);
    const QString base = pg.nouvelleBase(version);
    QVERIFY(!base.isEmpty());
    QTemporaryDir salle, maîtresse;
    {
        MagasinRésultats m(salle.path(), OptionsServeur{pg.connexion(poste, base)});
        EnsembleJoué e = ensemble("lea", QString::fromUtf8("Léa"));
        e.exercice = exercice;
        e.définition = definition;
        m.débuter(e);
        m.noter("lea", question(1));
        m.clore("lea", FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
        QVERIFY(toutEnvoyé(m));
        QVERIFY(m.incidents().isEmpty());
        // The classroom's own file keeps them whatever the server.
        const Relevé ici = *m.lire();
        QCOMPARE(ici.size(), 1u);
        QCOMPARE(ici[0].exercice, exercice);
        QCOMPARE(ici[0].définition, definition);
    }
    QCOMPARE(valeur(base, "SELECT etat || ' ' || score FROM ensembles"), QString("1 20"));
    QCOMPARE(questions(base), 1);
    if (gardes) {
        QCOMPARE(valeur(base, "SELECT exercice FROM ensembles"), exercice);
        // Hashing on the server compares the definition byte for byte without sending up to 64 KiB
        // through psql's text output, where its line breaks could be altered. Both sides hash the
        // UTF-8 form.
        QCOMPARE(valeur(base, "SELECT md5(definition) FROM ensembles"),
                 QString::fromLatin1(QCryptographicHash::hash(definition.toUtf8(), QCryptographicHash::Md5).toHex()));
    }
    MagasinRésultats m(maîtresse.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return m.serveurEnseignant(); }, 20000));
    const Relevé r = *m.lire();
    QCOMPARE(r.size(), 1u);
    QCOMPARE(r[0].élève, QString::fromUtf8("Léa"));
    QCOMPARE(r[0].questions.size(), 1u);
    // From a server without these columns the set is still read, with both fields empty.
    QCOMPARE(r[0].exercice, gardes ? exercice : QString());
    QCOMPARE(r[0].définition, gardes ? definition : QString());
    if (gardes)
        return;
    // Once the script is run again, the sets the classroom sends after it keep theirs.
    const QString erreur = pg.passerScript(base);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    MagasinRésultats salle2(salle.path(), OptionsServeur{pg.connexion(poste, base)});
    EnsembleJoué e = ensemble("lea2", QString::fromUtf8("Léa"));
    e.exercice = exercice;
    e.définition = definition;
    salle2.débuter(e);
    QVERIFY(toutEnvoyé(salle2));
    // The set sent before the script has an empty key and a definition of length 0, hence the two
    // spaces after "lea". Empty is not the same as NULL, which would make the whole joined text
    // NULL and drop that set from the list.
    QCOMPARE(valeur(base, "SELECT string_agg(cle || ' ' || exercice || ' ' || length(definition), ',' ORDER BY cle) "
                          "FROM ensembles"),
             QStringLiteral("lea  0,lea2 %1 %2").arg(exercice).arg(definition.size()));
}

// The teacher erases Tom from her class while his computer still has rows of him to send: they are refused
// when they arrive, and dropped from the outbox with a trace, instead of holding back the rows after them.
void TestServeur::lateRowsOfAPupilErasedAreDropped()
{
    const QString base = pg.nouvelleBase(versionServeur);
    // Sets up class A as the superuser, with its teacher, its computer and two pupils. Once the
    // pupils are enrolled the server accepts from this computer only sets of children in its
    // classes.
    QVERIFY(pg.psql(base, "INSERT INTO cadrelia.classes VALUES ('A'); "
                          "INSERT INTO cadrelia.enseignants_classes VALUES ('A', 'maitresse'); "
                          "INSERT INTO cadrelia.postes_classes VALUES ('A', 'salle1'); "
                          "INSERT INTO cadrelia.inscrits VALUES ('A', 'Tom'), ('A', 'Léa')").isEmpty());
    Traces traces;
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    // The class's pupils, without the results kept under no name, in the French order.
    QVERIFY(QTest::qWaitFor([&] { return m.élèvesDuServeur() == QStringList{QString::fromUtf8("Léa"), "Tom"}; }, 20000));
    m.débuter(ensemble("tom", "Tom"));
    m.noter("tom", question(1));
    QVERIFY(toutEnvoyé(m));
    QCOMPARE(valeur(base, "SELECT classe || ' ' || count(*) FROM questions GROUP BY classe"), QString("A 1"));
    // Striking the child off the list is enough to remove his results, as the next line checks.
    // His computer knows nothing of it and still has set "tom" open.
    QVERIFY(pg.psqlEn(enseignante, base, "DELETE FROM cadrelia.inscrits WHERE prenom = 'Tom'").isEmpty());
    QCOMPARE(valeur(base, "SELECT count(*) FROM ensembles"), QString("0"));
    // Sent in one lot once the server is back, the refused rows behind others.
    QVERIFY(pg.arrêter());
    // In order of sending: a question and a closing for a set that is gone, an opening for a child
    // no longer enrolled and its question, then the other child's set and question. Both questions
    // fail for want of their set and the opening for want of a pupil, which gives the traces
    // counted at the end. The last two rows must get through in spite of those before them.
    m.noter("tom", question(2));
    m.clore("tom", FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
    m.débuter(ensemble("tom2", "Tom"));
    m.noter("tom2", question(3));
    m.débuter(ensemble("lea", QString::fromUtf8("Léa")));
    m.noter("lea", question(4));
    QVERIFY(QTest::qWaitFor([&] { return m.enAttente() == 0; }, 20000));
    QVERIFY(pg.démarrer());
    QVERIFY(toutEnvoyé(m));
    // The teacher hears of the server stopped and back, never of the rows refused.
    for (const QString &incident : m.incidents())
        QVERIFY2(incident.contains(QString::fromUtf8("ne répond pas")) || incident.contains("de nouveau"),
                 qPrintable(incident));
    QCOMPARE(valeur(base, "SELECT string_agg(eleve, ',') FROM ensembles"), QString::fromUtf8("Léa"));
    QCOMPARE(questions(base), 1);
    // The refused rows have left the outbox too; kept, they would be tried again with every send.
    QVERIFY(boîte(m.chemin()).isEmpty());
    // Tom is no longer offered to the children; the server's list is read in the background.
    QVERIFY(QTest::qWaitFor([&] { return m.élèvesDuServeur() == QStringList{QString::fromUtf8("Léa")}; }, 20000));
    // The question of the set erased, and the set of the pupil erased with its question, each left one trace.
    QCOMPARE(traces.nombre("cadrelia.resultats", "questions_ensemble_fkey"), 2);
    QCOMPARE(traces.nombre("cadrelia.resultats", "Tom is a pupil of none of the classes of salle1"), 1);
}

void TestServeur::olderServerMovedByTheScript_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
}

void TestServeur::olderServerMovedByTheScript()
{
    QFETCH(int, version);
    const QString base = pg.nouvelleBase(version);
    QVERIFY(!base.isEmpty());
    // The table names are bare because an older server has its tables in public. Each use of %1
    // takes the same number, so question q0 belongs to set v0.
    const QString ajout = QStringLiteral(
        "INSERT INTO ensembles (cle, eleve, ensemble, debut) VALUES ('v%1', 'Lou', 'x', '2026-03-02T10:00:00.000');"
        "INSERT INTO questions (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, verdict, juste) "
        "VALUES ('q%1', 'v%1', '2026-03-02T10:00:01.000', 1, 3, 0, '3 h 00', 'Hmatin 1', 1);");
    for (int n = 0; n < 3; ++n)
        QVERIFY(pg.psqlEn(poste, base, ajout.arg(n)).isEmpty());
    // A name an older server took, longer than the 40 characters now checked: moved all the same.
    QVERIFY(pg.psqlEn(poste, base, "INSERT INTO ensembles (cle, eleve, ensemble, debut) "
                                   "VALUES ('long', repeat('a', 60), 'x', '')").isEmpty());
    QTemporaryDir dossier;
    QStringList vus;
    {
        // No login changes the schema any more: the rows wait on the computer, a teacher's as a classroom's.
        MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(enseignante, base)});
        m.débuter(ensemble("a", "Ali"));
        m.noter("a", question(1));
        QVERIFY(incidentContient(m, QString::fromUtf8("cadrelia-serveur.sql"), vus));
        // The opening and its question. The message names the script to run, and the rows stay on
        // the computer until then.
        QTRY_COMPARE(m.enAttenteServeur(), 2);
    }
    // The three sets and the one with the long name, none from the store.
    QCOMPARE(valeur(base, "SELECT count(*) FROM public.ensembles"), QString("4"));
    const QString erreur = pg.passerScript(base);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    QCOMPARE(valeur(base, "SELECT version FROM cadrelia.version_schema"), QString::number(versionServeur));
    QCOMPARE(valeur(base, "SELECT string_agg(cle || ' ' || length(eleve), ',' ORDER BY cle) FROM cadrelia.ensembles"),
             QString("long 60,v0 3,v1 3,v2 3"));
    // The questions keep their ids through the move, 1 to 3.
    QCOMPARE(valeur(base, "SELECT string_agg(uid || ' ' || id, ',' ORDER BY id) FROM cadrelia.questions"),
             QString("q0 1,q1 2,q2 3"));
    // pg_class lists tables, indexes and sequences, so 0 means that nothing was left behind in the
    // old schema.
    QCOMPARE(valeur(base, "SELECT count(*) FROM pg_class WHERE relnamespace = 'public'::regnamespace"), QString("0"));
    // The same folder again: the rows that waited under the old schema go out now without being
    // played a second time.
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(toutEnvoyé(m));
    QCOMPARE(questions(base), 4);
    // The sequence goes on after the rows moved.
    QCOMPARE(valeur(base, "SELECT max(id) FROM questions"), QString("4"));
    // A new name is checked, a moved one kept.
    QVERIFY(!pg.psqlEn(poste, base, "INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) "
                                    "VALUES ('long2', repeat('a', 60), 'x', '')").isEmpty());
}

void TestServeur::newerServerTakesTheRowsOfThisProgram()
{
    const QString base = pg.nouvelleBase(versionServeur);
    // A later version's step: a column this program does not know.
    QVERIFY(pg.psql(base, "ALTER TABLE cadrelia.ensembles ADD COLUMN remarque text; "
                          "UPDATE cadrelia.version_schema SET version = version + 1").isEmpty());
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path(), OptionsServeur{pg.connexion(poste, base)});
    m.débuter(ensemble("a", "Ali"));
    m.noter("a", question(1));
    m.clore("a", FinEnsemble::abandonné, QDateTime::currentDateTime(), 0);
    QVERIFY(toutEnvoyé(m));
    QVERIFY(m.incidents().isEmpty());
    // State 2 is an abandoned set. The unknown column stays NULL, which shows that the program
    // names the columns it writes and does not count on their number.
    QCOMPARE(valeur(base, "SELECT etat || ' ' || (remarque IS NULL) FROM ensembles"), QString("2 true"));
    QCOMPARE(questions(base), 1);
}

void TestServeur::wrongClockKeepsTheOrderOfSets()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir juste, fausse;
    const QDateTime maintenant = QDateTime::currentDateTime();
    {
        // Played first, on a computer whose clock is right.
        MagasinRésultats m(juste.path(), OptionsServeur{pg.connexion(poste, base)});
        // Started a minute ago by the right clock, so it must come before the second set, whose
        // uncorrected date is three days earlier.
        m.débuter(ensemble("premier", "Zoé", maintenant.addSecs(-60)));
        QVERIFY(toutEnvoyé(m));
    }
    // Then on one whose clock is three days late.
    OptionsServeur retard{pg.connexion(poste, base)};
    retard.horloge = [] { return QDateTime::currentDateTime().addDays(-3); };
    MagasinRésultats m(fausse.path(), retard);
    m.débuter(ensemble("second", "Zoé", maintenant.addDays(-3)));
    QVERIFY(toutEnvoyé(m));
    QCOMPARE(valeur(base, "SELECT string_agg(cle, ',' ORDER BY debut) FROM ensembles"), QString("premier,second"));
    // The date as the computer gave it is kept beside the corrected one, in UTC with milliseconds.
    QCOMPARE(valeur(base, "SELECT debut_poste FROM ensembles WHERE cle = 'second'"),
             maintenant.addDays(-3).toUTC().toString(Qt::ISODateWithMs));
    const QDateTime corrigé =
        QDateTime::fromString(valeur(base, "SELECT debut FROM ensembles WHERE cle = 'second'"), Qt::ISODateWithMs);
    // Three days back are made up to within ten seconds, which leaves room for the time the test
    // itself takes.
    QVERIFY2(std::abs(corrigé.msecsTo(maintenant)) < 10000, qPrintable(corrigé.toString()));
}

void TestServeur::classOfComputersAtOnce()
{
    const QString base = pg.nouvelleBase(versionServeur);
    constexpr int ordinateurs = 30, parOrdinateur = 24;
    QTemporaryDir dossier;
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> joueurs;
    for (int i = 0; i < ordinateurs; ++i) {
        joueurs.push_back(std::make_unique<QProcess>());
        // The players' errors show in the test's own output, so a failed one among thirty can be
        // understood.
        joueurs.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each player has its own folder, as a computer would, and the two logins alternate, so
        // both roles write at the same moment.
        joueurs.back()->start(QStringLiteral(CADRELIA_JOUEUR),
                              {dossier.filePath(QString::number(i)), pg.connexion(i % 2 ? "salle1" : "maitresse", base),
                               QStringLiteral("Élève %1").arg(i), QString::number(parOrdinateur), "20"});
    }
    // The server crashes while they play.
    QTRY_VERIFY_WITH_TIMEOUT(questions(base) > 0, 20000);
    // The stop waits for a first question to arrive, so that it falls while rows are being sent
    // and not before the players have connected.
    QVERIFY(pg.arrêter());
    QTest::qWait(500);
    QVERIFY(pg.démarrer());
    for (auto &j : joueurs) {
        // The state is tested first because waitForFinished() returns false for a process that has
        // already ended.
        QVERIFY(j->state() == QProcess::NotRunning || j->waitForFinished(60000));
        QCOMPARE(j->exitCode(), 0);
    }
    // 30 players with 24 questions each make 720, and with three sets each, 90 closed sets. Rows
    // confirmed just before the stop must not come back as doubles, nor those under way be
    // missing.
    QCOMPARE(questions(base), ordinateurs * parOrdinateur);
    QCOMPARE(valeur(base, "SELECT count(DISTINCT uid) FROM questions"), QString::number(ordinateurs * parOrdinateur));
    QCOMPARE(valeur(base, "SELECT count(*) FROM ensembles WHERE etat = 1"), QString::number(ordinateurs * 3));
}

void TestServeur::sessionAsTheProgramSetsIt_data()
{
    QTest::addColumn<QString>("connexion");
    QTest::addColumn<QString>("réglages");
    // In order, statement_timeout, lock_timeout and the search path, as the query in
    // sessionAsTheProgramSetsIt joins them.
    const QString programme = "5s 2s pg_catalog, cadrelia, pg_temp";
    // The %1 stands for the database, which does not exist yet when the rows are built; the test
    // puts its name in.
    QTest::newRow("keywords") << pg.connexion(enseignante, "%1") << programme;
    // The last "%1" is added after the two arg() calls, so they can't fill it and it is left for
    // the database name.
    QTest::newRow("a URI") << QStringLiteral("postgresql://%1@127.0.0.1:%2/").arg(enseignante).arg(pg.port) + "%1"
                           << programme;
    // Its own options are kept; the search path is the program's whatever they say.
    QTest::newRow("its own options") << pg.connexion(enseignante, "%1") + " options='-c search_path=public'"
                                     << "0 0 pg_catalog, cadrelia, pg_temp";
}

void TestServeur::sessionAsTheProgramSetsIt()
{
    QFETCH(QString, connexion);
    QFETCH(QString, réglages);
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    MagasinRésultats m(dossier.path(), OptionsServeur{connexion.arg(base)});
    m.débuter(ensemble("a", "Ali"));
    QVERIFY(toutEnvoyé(m));
    QVERIFY(m.serveurEnseignant());
    QString lus;
    // These settings belong to a session, so they are read on the store's own connection. valeur()
    // would show those of psql.
    QVERIFY(m.consulter([&](QSqlDatabase &b) {
        QSqlQuery q(b);
        if (q.exec("SELECT current_setting('statement_timeout') || ' ' || current_setting('lock_timeout') || ' ' "
                   "|| current_setting('search_path')") && q.next())
            lus = q.value(0).toString();
        return q.lastError();
    }));
    // A connection string with options of its own gets no timeouts from the program, hence "0 0"
    // in that row, yet its search_path=public is overridden like the rest.
    QCOMPARE(lus, réglages);
    // The server records the login as the row's computer, whichever form of connection string
    // carried it.
    QCOMPARE(valeur(base, "SELECT poste FROM ensembles"), enseignante);
}

// Gives the tests an event loop, which their waits need, without asking for a display.
QTEST_GUILESS_MAIN(TestServeur)
#include "test_serveur.moc"
