// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery of a damaged results file killed with SIGKILL at points spread over it: the next start must
// hold every row an uninterrupted recovery holds, the outbox of the school's server included.

#include "results/magasin.h"
#include "support/abimer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Connections to port 1 of this machine are meant to fail, after one second at most, so the rows
// stay in the outbox.
const QString injoignable = QStringLiteral("host=127.0.0.1 port=1 connect_timeout=1");
// That makes 6400 questions, enough for the recovery to last a while and be cut at different
// moments.
constexpr int ensembles = 800, parEnsemble = 8;

// The rows of each table of the file, read on a connection of the test's own.
struct Comptes {
    // -1 means that the table could not be read, which 0, an empty table, must not be confused
    // with.
    int ensembles = -1, questions = -1, envois = -1;
    bool operator==(const Comptes &) const = default;
};

Comptes compter(const QString &chemin)
{
    Comptes c;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase("QSQLITE", "comptes");
        base.setDatabaseName(chemin);
        QSqlQuery q(base);
        if (base.open()) {
            int *n[] = {&c.ensembles, &c.questions, &c.envois};
            const char *tables[] = {"ensembles", "questions", "envois"};
            for (int i = 0; i < 3; ++i)
                if (q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(tables[i])) && q.next())
                    *n[i] = q.value(0).toInt();
        }
    }
    // Called outside the block above: the connection and its query must be destroyed first, or Qt
    // warns that the connection is still in use.
    QSqlDatabase::removeDatabase("comptes");
    return c;
}

// A file as a classroom computer leaves it after weeks offline, its outbox full, then one index page damaged.
bool préparer(const QString &dossier)
{
    {
        // The store creates the file and its tables itself. The set "premier" comes on top of the
        // 800 others, hence the ensembles + 1 further down.
        MagasinRésultats m(dossier, OptionsServeur{injoignable});
        m.débuter({"premier", "Ali", "x", QDateTime::currentDateTime(), {}, FinEnsemble::enCours, 0, {}});
        // The rows are added directly to the file afterwards, so the store must first have nothing
        // pending and be closed.
        if (!QTest::qWaitFor([&] { return m.enAttente() == 0; }, 10000))
            return false;
    }
    const QString chemin = QDir(dossier).filePath(MagasinRésultats::nomFichier());
    bool ok = false;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase("QSQLITE", "remplir");
        base.setDatabaseName(chemin);
        QSqlQuery q(base);
        // Counts from 1 to the number given, so that one statement inserts that many rows.
        const QString suite = QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) ");
        // One transaction, and the first failure stops the chain before the commit. Questions are
        // spread by whole division, (i - 1) / 8 + 1: 1 to 8 go to e1, 9 to e2, 6400 to e800. The
        // doubled percent signs become the SQL remainder sign once the number is filled in.
        ok = base.open() && base.transaction()
             && q.exec(suite.arg(ensembles)
                       + "INSERT INTO ensembles (cle, eleve, ensemble, debut, etat, score, envoye) SELECT 'e' || i, "
                         "'Enfant ' || (i % 30), 'Heures entières', strftime('%Y-%m-%dT%H:%M:%f', '2026-03-02', "
                         "'+' || i || ' minutes'), 1, 15, 0 FROM k")
             && q.exec(suite.arg(ensembles * parEnsemble)
                       + QStringLiteral("INSERT INTO questions (ensemble, quand, niveau, heure_cible, minutes_cible, "
                                        "reponse, reponse_heure, reponse_minutes, verdict, message, juste, erreurs, uid, "
                                        "envoyee) SELECT 'e' || ((i - 1) / %1 + 1), '2026-03-02T10:00:00.000', 1, i %% 12, "
                                        "0, (i %% 12) || ' h 00', i %% 12, 0, 'Hmatin 1', 'Super !', 1, 0, 'u' || i, 0 "
                                        "FROM k")
                             .arg(parEnsemble)
                             .replace("%%", "%"))
             && q.exec("INSERT INTO envois (uid, eleve, contenu) SELECT uid, '', json_object('g', 'question', 'uid', "
                       "uid, 'cle', ensemble, 'quand', quand, 'niveau', 1, 'heure_cible', heure_cible, "
                       "'minutes_cible', 0, 'reponse', reponse, 'reponse_heure', reponse_heure, 'reponse_minutes', 0, "
                       "'verdict', verdict, 'message', message, 'juste', 1, 'erreurs', 0) FROM questions ORDER BY id")
             && base.commit();
        // The query lets go of the connection before it is closed.
        q = QSqlQuery();
        base.close();
    }
    QSqlDatabase::removeDatabase("remplir");
    // Damaged last, once the file is filled and closed, because the insertions need a sound index.
    return ok && abîmerIndex(chemin, "questions_ensemble");
}

// QFile::copy doesn't overwrite, so the target folder must not hold a results file yet.
bool copier(const QString &de, const QString &vers)
{
    const QString nom = MagasinRésultats::nomFichier();
    return QDir().mkpath(vers) && QFile::copy(QDir(de).filePath(nom), QDir(vers).filePath(nom));
}

} // namespace

class TestReprise : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedRecoveryLosesNothing();
};

void TestReprise::killedRecoveryLosesNothing()
{
    QTemporaryDir racine;
    const QString modèle = racine.filePath("modele");
    QVERIFY(préparer(modèle));

    // Uninterrupted, for what every start must hold and how long the recovery takes.
    const QString entier = racine.filePath("entier");
    QVERIFY(copier(modèle, entier));
    QElapsedTimer durée;
    durée.start();
    QProcess lecteur;
    lecteur.start(QStringLiteral(CADRELIA_REPRENEUR), {entier});
    QVERIFY(lecteur.waitForFinished(60000));
    // Includes the start of the process, as do the delays computed from it below.
    const qint64 total = durée.elapsed();
    QCOMPARE(lecteur.readAllStandardOutput().trimmed(), QByteArray::number(ensembles + 1));
    const Comptes attendus = compter(QDir(entier).filePath(MagasinRésultats::nomFichier()));
    // Checked against the known number, because two failed readings, all at -1, would compare as
    // equal.
    QCOMPARE(attendus.questions, ensembles * parEnsemble);
    // At least, and not exactly: the store may have put rows of its own in the outbox for
    // "premier".
    QVERIFY(attendus.envois >= ensembles * parEnsemble);
    qInfo() << "recovery in a process of its own:" << total << "ms";

    // Every point is tried, and every one that lost something is named.
    QStringList pertes;
    for (int point = 1; point <= 10; ++point) {
        const QString dossier = racine.filePath(QStringLiteral("tue%1").arg(point));
        // Each point starts from a fresh damaged copy, untouched by the recovery cut before it.
        QVERIFY(copier(modèle, dossier));
        QProcess tué;
        tué.start(QStringLiteral(CADRELIA_REPRENEUR), {dossier});
        QVERIFY(tué.waitForStarted());
        // For a recovery of 1100 ms the kills come at 100, 200 and so on up to 1000 ms, so neither
        // at the very start nor at the very end.
        const qint64 après = total * point / 11;
        QThread::msleep(ulong(après));
        // SIGKILL on Unix: the process can't finish a write or tidy up. If it had already ended,
        // the checks below hold all the same.
        tué.kill();
        // The process must be gone before the next store opens the same file.
        QVERIFY(tué.waitForFinished(10000));
        std::size_t relus = 0;
        {
            // This is the next start. The block closes the store before the tables are counted on
            // another connection.
            MagasinRésultats suivant(dossier, OptionsServeur{injoignable});
            relus = suivant.lire()->size();
        }
        const Comptes lus = compter(QDir(dossier).filePath(MagasinRésultats::nomFichier()));
        // Nothing half done is left beside it either.
        const QStringList restes = QDir(dossier).entryList({"*.reprise*"}, QDir::Files | QDir::Hidden);
        // The number of sets the store gives is checked apart from the rows in the file, since
        // either could be short without the other.
        if (!(lus == attendus) || relus != std::size_t(ensembles + 1) || !restes.isEmpty())
            pertes << QStringLiteral("killed after %1 ms: %2 sets read, %3 sets, %4 questions, %5 outbox rows %6")
                          .arg(après)
                          .arg(relus)
                          .arg(lus.ensembles)
                          .arg(lus.questions)
                          .arg(lus.envois)
                          .arg(restes.join(' '));
    }
    QVERIFY2(pertes.isEmpty(), qPrintable(pertes.join('\n')));
}

QTEST_GUILESS_MAIN(TestReprise)
#include "test_reprise.moc"
