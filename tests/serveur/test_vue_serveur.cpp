// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's results window over a real PostgreSQL, private to the suite: the server restarted while
// the window is open, a teacher's program started while the server is down, a reading the server stops
// part-way. What is shown is the class as read, or a banner saying it cannot be read; never an empty class
// nor the teacher computer's own file in its place.

#include "pgprive.h"
#include "support/doubles.h"

#include "window/memoirerh.h"

#include "reports/fenetreresultats.h"
#include "reports/vueclasse.h"
#include "results/csv.h"
#include "results/magasin.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString poste = QStringLiteral("salle1"), enseignante = QStringLiteral("maitresse");
// Another class's classroom and teacher.
const QString posteB = QStringLiteral("salle_b"), enseignantB = QStringLiteral("maitre_b");

// Question i asks hour i % heures, missed where that hour is among manquées.
void jouer(MagasinRésultats &m, const QString &clé, const QString &élève, int questions,
           const QList<int> &manquées = {}, int heures = 12)
{
    m.débuter({clé, élève, QString::fromUtf8("Heures entières, de 0h à 12h"), QDateTime::currentDateTime(), {},
               FinEnsemble::enCours, 0, {}});
    for (int i = 0; i < questions; ++i) {
        QuestionJugée q;
        q.quand = QDateTime::currentDateTime();
        q.heureCible = i % heures;
        q.juste = !manquées.contains(q.heureCible);
        q.réponse = texteHeure(q.juste ? q.heureCible : q.heureCible + 1, 0);
        q.verdict = QStringLiteral("Hmatin 1");
        m.noter(clé, q);
    }
    m.clore(clé, FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
}

bool toutEnvoyé(MagasinRésultats &m)
{
    return QTest::qWaitFor([&] { return m.enAttente() == 0 && m.enAttenteServeur() == 0 && !m.serveurEnPanne(); }, 20000);
}

QStringList colonneMontrée(const FenêtreRésultats &f, int colonne)
{
    QStringList textes;
    for (int l = 0; l < f.classe->table->rowCount(); ++l)
        textes << f.classe->table->item(l, colonne)->text();
    return textes;
}

QStringList élèvesMontrés(const FenêtreRésultats &f) { return colonneMontrée(f, 0); }

// The incidents of the sending met meanwhile may stay in the banner; the reading's does not.
bool montreLaClasse(const FenêtreRésultats &f, const QStringList &noms)
{
    return élèvesMontrés(f) == noms && !f.incidents->text().contains(QString::fromUtf8("ne peuvent pas être lus"))
           && !f.classe->table->isHidden();
}

// The window reads on a thread of the pool; against a server that does not answer, up to its timeouts.
bool lue(const FenêtreRésultats &f) { return QTest::qWaitFor([&] { return !f.enLecture(); }, 30000); }

// What was shown stays, and the banner says that it could not be read again, why and what to do.
void vérifierGardée(const FenêtreRésultats &f, const QStringList &noms)
{
    QCOMPARE(élèvesMontrés(f), noms);
    QVERIFY(!f.classe->table->isHidden());
    const QString bandeau = f.incidents->text();
    QVERIFY(!f.incidents->isHidden());
    QVERIFY2(bandeau.contains(QString::fromUtf8("ne peuvent pas être lus")), qPrintable(bandeau));
    QVERIFY2(bandeau.contains(QString::fromUtf8("Ce qui est montré a été lu le ")), qPrintable(bandeau));
    QVERIFY(bandeau.contains(QString::fromUtf8("Actualiser")));
}

// The class not shown, and said so: neither "nothing recorded" nor anyone's results.
void vérifierIllisible(const FenêtreRésultats &f)
{
    QVERIFY2(élèvesMontrés(f).isEmpty(), qPrintable(élèvesMontrés(f).join(',')));
    QVERIFY(!f.incidents->isHidden());
    QVERIFY2(f.incidents->text().contains(QString::fromUtf8("ne peuvent pas être lus")), qPrintable(f.incidents->text()));
    QVERIFY(f.incidents->text().contains(QString::fromUtf8("Actualiser")));
    QVERIFY(!f.classe->vide->isHidden());
    QVERIFY(!f.classe->vide->text().contains(QString::fromUtf8("Aucun")));
    QVERIFY(!f.résumé->text().contains(QString::fromUtf8("Aucun")));
}

} // namespace

class TestVueServeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void restartWhileTheTeachersViewIsOpen();
    void teachersProgramStartedWhileTheServerIsDown();
    void classroomComputerSaysItShowsOnlyItself();
    void readingStoppedPartWayIsNoEmptyClass_data();
    void readingStoppedPartWayIsNoEmptyClass();
    void olderReadingNeverShowsOverANewerOne();
    void exportWaitingOnALockLeavesTheWindowAnswering_data();
    void exportWaitingOnALockLeavesTheWindowAnswering();
    void eraseSaysWhereItErases_data();
    void eraseSaysWhereItErases();
    void pupilsOfTwoClassesSharingAName_data();
    void pupilsOfTwoClassesSharingAName();
    void erasingOneLeaKeepsTheOther();

private:
    QString deuxLéa(QTemporaryDir &dossier, bool sansClasse);
    ServeurPrivé pg;
    QTemporaryDir motsDePasse;
};

void TestVueServeur::initTestCase()
{
    QVERIFY2(pg.lire(), "no private PostgreSQL: run through ctest, which starts it (pg_demarrer.sh)");
    QVERIFY(!pg.nouvelleBase(versionServeur).isEmpty());
    const QString erreur = pg.créerLogins(motsDePasse.filePath("pgpass"));
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
}

void TestVueServeur::restartWhileTheTeachersViewIsOpen()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    const QString chezLaMaîtresse = dossier.filePath("maitresse");
    {
        // A set played on the teacher's computer before it had a server: in its file, not on the server.
        MagasinRésultats seul(chezLaMaîtresse);
        jouer(seul, "s", "Seule", 3);
    }
    {
        MagasinRésultats salle(dossier.filePath("salle"), OptionsServeur{pg.connexion(poste, base)});
        jouer(salle, "a", "Ali", 4);
        QVERIFY(toutEnvoyé(salle));
    }
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    MagasinRésultats maîtresse(chezLaMaîtresse, OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return maîtresse.serveurEnseignant(); }, 20000));
    FenêtreRésultats f(nullptr, maîtresse);
    f.show();
    f.actualiser();
    QVERIFY(lue(f));
    QVERIFY2(montreLaClasse(f, {"Ali"}), qPrintable(élèvesMontrés(f).join(',') + "|" + f.incidents->text()));

    // Restarted between two looks: the next one connects again and reads.
    QVERIFY(pg.arrêter());
    enMarche = false;
    QVERIFY(pg.démarrer());
    enMarche = true;
    QTest::mouseClick(f.actualiserMaintenant, Qt::LeftButton);
    QVERIFY(lue(f));
    QVERIFY2(montreLaClasse(f, {"Ali"}), qPrintable(élèvesMontrés(f).join(',') + "|" + f.incidents->text()));

    // Stopped: the class read before stays in view, said to be so.
    QVERIFY(pg.arrêter());
    enMarche = false;
    QTest::mouseClick(f.actualiserMaintenant, Qt::LeftButton);
    QVERIFY(lue(f));
    vérifierGardée(f, {"Ali"});
    if (QTest::currentTestFailed())
        return;
    // Nor is what the server may no longer hold exported as the class.
    QTemporaryDir exports;
    QStringList dits;
    f.dialogues.choisirFichier = [&](QWidget *, const QString &, const QString &proposé, const QString &) {
        return exports.filePath(QFileInfo(proposé).fileName());
    };
    f.dialogues.informer = [&](QWidget *, const QString &texte, const QString &) { dits << texte; };
    QTest::mouseClick(f.exporterTableur, Qt::LeftButton);
    QTRY_VERIFY(!f.enExport());
    QTest::mouseClick(f.exporterPdf, Qt::LeftButton);
    QTRY_VERIFY(!f.enExport());
    QCOMPARE(dits.size(), 2);
    for (const QString &dit : dits)
        QVERIFY2(dit.contains(QString::fromUtf8("ne peuvent pas être lus")) && dit.contains(QString::fromUtf8("Rien n'a été "
                                                                                                          "enregistré")),
                 qPrintable(dit));
    QVERIFY(QDir(exports.path()).isEmpty());
    // The sender finds it down too, and says so.
    maîtresse.réessayerServeur();
    QTRY_VERIFY_WITH_TIMEOUT((f.actualiser(), f.incidents->text().contains(QString::fromUtf8("ne répond pas. Les résultats"))),
                             20000);

    // Back, it is found again by the window's own refresh, with no click.
    QVERIFY(pg.démarrer());
    enMarche = true;
    f.minuterie->setInterval(200);
    QTRY_VERIFY_WITH_TIMEOUT(montreLaClasse(f, {"Ali"}), 20000);
    QCOMPARE(f.choixÉlève->currentText(), QString("Ali"));
    QCOMPARE(f.tableEnsembles->rowCount(), 1);
    // What was said of the server's failure holds no more.
    QTRY_VERIFY2_WITH_TIMEOUT(!f.incidents->text().contains(QString::fromUtf8("ne répond pas")),
                              qPrintable(f.incidents->text()), 20000);
}

void TestVueServeur::teachersProgramStartedWhileTheServerIsDown()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    {
        MagasinRésultats salle(dossier.filePath("salle"), OptionsServeur{pg.connexion(poste, base)});
        jouer(salle, "a", "Ali", 4);
        QVERIFY(toutEnvoyé(salle));
    }
    const QString chezLaMaîtresse = dossier.filePath("maitresse");
    {
        // Seen once as a teacher's login, with a set of the teacher's own in the file.
        MagasinRésultats seul(chezLaMaîtresse);
        jouer(seul, "s", "Seule", 3);
    }
    {
        MagasinRésultats maîtresse(chezLaMaîtresse, OptionsServeur{pg.connexion(enseignante, base)});
        QVERIFY(QTest::qWaitFor([&] { return maîtresse.serveurEnseignant(); }, 20000));
    }
    bool enMarche = true;
    const auto relancer = qScopeGuard([&] {
        if (!enMarche)
            pg.démarrer();
    });
    QVERIFY(pg.arrêter());
    enMarche = false;
    MagasinRésultats maîtresse(chezLaMaîtresse, OptionsServeur{pg.connexion(enseignante, base)});
    FenêtreRésultats f(nullptr, maîtresse);
    f.show();
    f.actualiser();
    QVERIFY(lue(f));
    vérifierIllisible(f);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pg.démarrer());
    enMarche = true;
    QTest::mouseClick(f.actualiserMaintenant, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(montreLaClasse(f, {"Ali"}), 20000);
}

void TestVueServeur::classroomComputerSaysItShowsOnlyItself()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    {
        MagasinRésultats autre(dossier.filePath("autre"), OptionsServeur{pg.connexion(poste, base)});
        jouer(autre, "a", "Ali", 4);
        QVERIFY(toutEnvoyé(autre));
    }
    MagasinRésultats salle(dossier.filePath("salle"), OptionsServeur{pg.connexion(poste, base)});
    QVERIFY(QTest::qWaitFor([&] { return salle.source() == MagasinRésultats::Source::fichierDuPoste; }, 20000));
    FenêtreRésultats f(nullptr, salle);
    f.show();
    f.actualiser();
    QVERIFY(lue(f));
    // Ali played on another computer of the class: not here, and the empty view says why.
    QVERIFY(élèvesMontrés(f).isEmpty());
    QVERIFY(!f.classe->vide->isHidden());
    QVERIFY2(f.classe->vide->text().contains(QString::fromUtf8("ne montre que les exercices faits sur lui")),
             qPrintable(f.classe->vide->text()));
    QVERIFY(f.incidents->isHidden());
}

void TestVueServeur::readingStoppedPartWayIsNoEmptyClass_data()
{
    QTest::addColumn<bool>("coupée"); // the connection cut while the reading waits, else the lock timeout
    QTest::addColumn<QString>("pourquoi");
    QTest::newRow("lock held past the lock timeout") << false << QString::fromUtf8("a interrompu la lecture");
    QTest::newRow("connection cut during the reading") << true << QString::fromUtf8("ne répond pas");
}

// Another session holds the results tables: the teacher's reading waits, then the server gives up on it (its
// lock_timeout, which the program sets) or the connection goes. The view says so, with what to do.
void TestVueServeur::readingStoppedPartWayIsNoEmptyClass()
{
    QFETCH(bool, coupée);
    QFETCH(QString, pourquoi);
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    {
        MagasinRésultats salle(dossier.filePath("salle"), OptionsServeur{pg.connexion(poste, base)});
        jouer(salle, "a", "Ali", 4);
        QVERIFY(toutEnvoyé(salle));
    }
    MagasinRésultats maîtresse(dossier.filePath("maitresse"), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return maîtresse.serveurEnseignant(); }, 20000));
    FenêtreRésultats f(nullptr, maîtresse);
    f.show();
    QString sortie;
    const auto lireTenue = [&] {
        const std::unique_ptr<QProcess> verrou =
            pg.psqlPendant(base, "BEGIN; LOCK TABLE cadrelia.ensembles IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(8); COMMIT;");
        QVERIFY(QTest::qWaitFor([&] {
            return pg.psql(base, "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                                 "WHERE c.relname = 'ensembles' AND l.mode = 'AccessExclusiveLock' AND l.granted",
                           &sortie).isEmpty() && sortie == "1";
        }, 10000));
        f.actualiser();
        if (coupée) {
            QVERIFY(QTest::qWaitFor([&] {
                return pg.psql(base, "SELECT count(*) FROM pg_stat_activity WHERE usename = 'maitresse' "
                                     "AND wait_event_type = 'Lock'", &sortie).isEmpty() && sortie == "1";
            }, 10000));
            QVERIFY(pg.psql(base, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'maitresse'")
                        .isEmpty());
        }
        QVERIFY(lue(f));
        // The session holding the lock ends, not only its psql.
        QVERIFY(pg.psql(base, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE '%pg_sleep(8)%' "
                              "AND pid <> pg_backend_pid()").isEmpty());
        verrou->waitForFinished();
    };

    // Nothing read yet: no class, and no "nothing recorded".
    lireTenue();
    vérifierIllisible(f);
    QVERIFY2(f.incidents->text().contains(pourquoi), qPrintable(f.incidents->text()));
    QVERIFY(!f.incidents->text().contains(QString::fromUtf8("Ce qui est montré")));
    if (QTest::currentTestFailed())
        return;

    QTest::mouseClick(f.actualiserMaintenant, Qt::LeftButton);
    QVERIFY(lue(f));
    QVERIFY2(montreLaClasse(f, {"Ali"}), qPrintable(élèvesMontrés(f).join(',') + "|" + f.incidents->text()));

    // Read once: kept, and said to be what was last read.
    lireTenue();
    vérifierGardée(f, {"Ali"});
    QVERIFY2(f.incidents->text().contains(pourquoi), qPrintable(f.incidents->text()));
    QCOMPARE(f.tableEnsembles->rowCount(), 1);
}

// The teacher changes the period while the window's reading waits on a lock: the older reading, of the period
// before, ends after and is never shown under the new one; "Lecture en cours…" stands meanwhile.
void TestVueServeur::olderReadingNeverShowsOverANewerOne()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir dossier;
    {
        MagasinRésultats salle(dossier.filePath("salle"), OptionsServeur{pg.connexion(poste, base)});
        jouer(salle, "a", "Ali", 4);
        const QDateTime autrefois(QDate(2020, 3, 2), QTime(9, 0));
        salle.débuter({"v", "Ancien", QString::fromUtf8("Heures entières, de 0h à 12h"), autrefois, {},
                       FinEnsemble::enCours, 0, {}});
        QuestionJugée q;
        q.quand = autrefois.addSecs(10);
        q.réponse = texteHeure(0, 0);
        q.verdict = QStringLiteral("Hmatin 1");
        q.juste = true;
        salle.noter("v", q);
        salle.clore("v", FinEnsemble::terminé, autrefois.addSecs(60), 20);
        QVERIFY(toutEnvoyé(salle));
    }
    MagasinRésultats maîtresse(dossier.filePath("maitresse"), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return maîtresse.serveurEnseignant(); }, 20000));
    FenêtreRésultats f(nullptr, maîtresse);
    f.show();
    f.actualiser();
    QVERIFY(lue(f));
    QCOMPARE(élèvesMontrés(f), (QStringList{"Ali", "Ancien"}));

    // Every state of the class's table once the period is changed.
    QList<QStringList> vus;
    bool changée = false;
    const auto noter = [&] {
        if (!changée)
            return;
        // Caught part-way through, a row may have no cell yet.
        QStringList noms;
        for (int l = 0; l < f.classe->table->rowCount(); ++l)
            if (const QTableWidgetItem *i = f.classe->table->item(l, 0))
                noms << i->text();
        vus << noms;
    };
    QAbstractItemModel *modèle = f.classe->table->model();
    QObject::connect(modèle, &QAbstractItemModel::dataChanged, &f, noter);
    QObject::connect(modèle, &QAbstractItemModel::rowsInserted, &f, noter);
    QObject::connect(modèle, &QAbstractItemModel::rowsRemoved, &f, noter);

    const std::unique_ptr<QProcess> verrou =
        pg.psqlPendant(base, "BEGIN; LOCK TABLE cadrelia.ensembles IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(1); COMMIT;");
    QString sortie;
    QVERIFY(QTest::qWaitFor([&] {
        return pg.psql(base, "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                             "WHERE c.relname = 'ensembles' AND l.mode = 'AccessExclusiveLock' AND l.granted",
                       &sortie).isEmpty() && sortie == "1";
    }, 10000));
    f.actualiser();
    QVERIFY(f.enLecture());
    changée = true;
    f.choixPériode->setCurrentIndex(f.choixPériode->findText(QString::fromUtf8("Aujourd'hui")));
    QCOMPARE(f.classe->vide->text(), QString::fromUtf8("Lecture en cours…"));
    QVERIFY(lue(f));
    verrou->waitForFinished();
    QCOMPARE(élèvesMontrés(f), QStringList{"Ali"});
    QVERIFY(!vus.isEmpty());
    for (const QStringList &v : vus)
        QVERIFY2(!v.contains("Ancien"), qPrintable(v.join(',')));
    QVERIFY(!f.incidents->text().contains(QString::fromUtf8("ne peuvent pas être lus")));
}

void TestVueServeur::exportWaitingOnALockLeavesTheWindowAnswering_data()
{
    QTest::addColumn<QString>("entrée");
    QTest::addColumn<bool>("rendu"); // the lock given back while the reading waits, else held past the lock timeout
    for (const char *entrée : {"Exporter en tableur", "Exporter en PDF", "Exporter", "Effacer les résultats"}) {
        QTest::addRow("%s, lock given back", entrée) << QString::fromUtf8(entrée) << true;
        QTest::addRow("%s, lock held past the lock timeout", entrée) << QString::fromUtf8(entrée) << false;
    }
}

// Another session holds the results tables while the teacher exports, or opens the erase list: the reading
// waits on the server, the window's thread goes on answering, "Lecture en cours…" said and no second export
// started meanwhile; then the class is written (or offered), or the server's reason said and nothing written.
void TestVueServeur::exportWaitingOnALockLeavesTheWindowAnswering()
{
    QFETCH(QString, entrée);
    QFETCH(bool, rendu);
    const QString base = pg.nouvelleBase(versionServeur);
    {
        QTemporaryDir salle;
        MagasinRésultats m(salle.path(), OptionsServeur{pg.connexion(poste, base)});
        jouer(m, "a", "Ali", 4);
        QVERIFY(toutEnvoyé(m));
    }
    Fenêtre f(pg.connexion(enseignante, base));
    QVERIFY(QTest::qWaitFor([&] { return f.w->résultats->serveurEnseignant(); }, 20000));
    FenêtreRésultats fenêtre(nullptr, *f.w->résultats);
    fenêtre.dialogues = f.w->dialogues;
    fenêtre.show();
    fenêtre.actualiser();
    QVERIFY(lue(fenêtre));
    QTemporaryDir exports;
    f.fichierExport = exports.filePath(entrée == "Exporter en PDF" ? "classe.pdf" : "classe.csv");
    f.choixDansListe.reset();

    const std::unique_ptr<QProcess> verrou =
        pg.psqlPendant(base, "BEGIN; LOCK TABLE cadrelia.ensembles IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(8); COMMIT;");
    const auto rendre = [&] {
        pg.psql(base, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE '%pg_sleep(8)%' "
                      "AND pid <> pg_backend_pid()");
        verrou->waitForFinished();
    };
    const auto rendreÀLaFin = qScopeGuard(rendre);
    QString sortie;
    QVERIFY(QTest::qWaitFor([&] {
        return pg.psql(base, "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation "
                             "WHERE c.relname = 'ensembles' AND l.mode = 'AccessExclusiveLock' AND l.granted",
                       &sortie).isEmpty() && sortie == "1";
    }, 10000));
    const bool duMenu = entrée == "Exporter" || entrée == "Effacer les résultats";
    const qsizetype dits = f.informations.size(), listes = f.listesProposées.size();
    if (entrée == "Exporter en tableur")
        QTest::mouseClick(fenêtre.exporterTableur, Qt::LeftButton);
    else if (entrée == "Exporter en PDF")
        QTest::mouseClick(fenêtre.exporterPdf, Qt::LeftButton);
    else if (entrée == "Exporter")
        f.w->exporterRésultats_Click();
    else
        f.w->effacerRésultats_Click();
    // Back at once, while the server holds the reading.
    QCOMPARE(f.informations.size(), dits);
    QCOMPARE(f.listesProposées.size(), listes);
    QVERIFY(QTest::qWaitFor([&] {
        return pg.psql(base, "SELECT count(*) FROM pg_stat_activity WHERE usename = 'maitresse' "
                             "AND wait_event_type = 'Lock'", &sortie).isEmpty() && sortie.toInt() >= 1;
    }, 10000));
    if (duMenu) {
        QVERIFY(f.w->lectureMenu);
        QCOMPARE(f.w->lectureMenu->Caption(), QString::fromUtf8("Lecture en cours…"));
        QVERIFY(!f.w->exporterRésultats->Enabled() && !f.w->effacerRésultats->Enabled());
    } else {
        QVERIFY(fenêtre.enExport());
        QTRY_VERIFY(fenêtre.lectureEnCours->isVisible());
        for (QPushButton *b : {fenêtre.imprimer, fenêtre.exporterPdf, fenêtre.exporterTableur})
            QVERIFY(!b->isEnabled());
    }
    QVERIFY(!QFile::exists(f.fichierExport));
    if (rendu)
        rendre();
    QTRY_VERIFY_WITH_TIMEOUT(duMenu ? !f.w->lectureMenu : !fenêtre.enExport(), 15000);
    QVERIFY(fenêtre.lectureEnCours->isHidden());
    QVERIFY(fenêtre.exporterTableur->isEnabled());
    QCOMPARE(f.w->exporterRésultats->Caption(), QString::fromUtf8("Exporter…"));
    QVERIFY(f.w->exporterRésultats->Enabled() && f.w->effacerRésultats->Enabled());

    if (!rendu) {
        QCOMPARE(f.informations.size(), dits + 1);
        QVERIFY2(f.informations.back().contains(QString::fromUtf8("a interrompu la lecture")), qPrintable(f.informations.back()));
        QVERIFY(QDir(exports.path()).isEmpty());
        QCOMPARE(f.listesProposées.size(), listes);
        return;
    }
    if (entrée == "Effacer les résultats") {
        QCOMPARE(f.listesProposées.size(), listes + 1);
        QVERIFY2(f.listesProposées.back().contains("|Ali,"), qPrintable(f.listesProposées.back()));
        return;
    }
    QCOMPARE(f.informations.size(), dits + 1);
    QVERIFY2(f.informations.back().contains(f.fichierExport), qPrintable(f.informations.back()));
    QFile écrit(f.fichierExport);
    QVERIFY(écrit.open(QIODevice::ReadOnly));
    const QByteArray contenu = écrit.readAll();
    QVERIFY(entrée == "Exporter en PDF" ? contenu.startsWith("%PDF") : contenu.contains("Ali"));
}

void TestVueServeur::eraseSaysWhereItErases_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("tous");
    QTest::addColumn<QString>("où");
    QTest::newRow("classroom computer") << poste
                                        << QString::fromUtf8("Tous les élèves, sur cet ordinateur seulement (le serveur "
                                                             "de l'école garde les siens)")
                                        << QString::fromUtf8("sur cet ordinateur seulement");
    QTest::newRow("teacher's login") << enseignante
                                     << QString::fromUtf8("Tous les élèves de la classe, sur le serveur de l'école")
                                     << QString::fromUtf8("sur le serveur de l'école");
}

// The real window with the school's server: the erase list and its question say what goes, and where.
void TestVueServeur::eraseSaysWhereItErases()
{
    QFETCH(QString, login);
    QFETCH(QString, tous);
    QFETCH(QString, où);
    const QString base = pg.nouvelleBase(versionServeur);
    {
        QTemporaryDir salle;
        MagasinRésultats m(salle.path(), OptionsServeur{pg.connexion(poste, base)});
        jouer(m, "a", "Ali", 4);
        QVERIFY(toutEnvoyé(m));
    }
    Fenêtre f(pg.connexion(login, base));
    MagasinRésultats &m = *f.w->résultats;
    jouer(m, "n", "Nina", 2);
    QVERIFY(toutEnvoyé(m));
    f.réponseOuiNon = false;
    f.choixDansListe = tous;
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QVERIFY(!f.listesProposées.isEmpty());
    QVERIFY2(f.listesProposées.back().endsWith(',' + tous), qPrintable(f.listesProposées.back()));
    QVERIFY(f.préchoisis.back() != tous);
    QVERIFY2(f.textesListes.back().contains(où), qPrintable(f.textesListes.back()));
    QVERIFY2(f.questions.back().contains(QString::fromUtf8("tous les élèves, ") + où), qPrintable(f.questions.back()));
}

// Léa of CE1 (4 questions) and Tom (3), Léa of CM1 (6 then 12, 3 h learnt, 5 h to review), and, sansClasse, a
// Léa's set of 2 questions sent before there were classes; maitresse teaches both classes, maitre_b CM1. The
// base's name; empty when it could not be made.
QString TestVueServeur::deuxLéa(QTemporaryDir &dossier, bool sansClasse)
{
    const QString base = pg.nouvelleBase(versionServeur);
    const QString léa = QString::fromUtf8("Léa");
    if (sansClasse) {
        MagasinRésultats avant(dossier.filePath("avant"), OptionsServeur{pg.connexion(poste, base)});
        jouer(avant, "x", léa, 2);
        if (!toutEnvoyé(avant))
            return {};
    }
    const QString erreur = pg.psql(base, QString::fromUtf8(
        "INSERT INTO cadrelia.classes VALUES ('CE1'), ('CM1'); "
        "INSERT INTO cadrelia.enseignants_classes "
        "VALUES ('CE1', 'maitresse'), ('CM1', 'maitresse'), ('CM1', 'maitre_b'); "
        "INSERT INTO cadrelia.postes_classes VALUES ('CE1', 'salle1'), ('CM1', 'salle_b'); "
        "INSERT INTO cadrelia.inscrits VALUES ('CE1', 'Léa'), ('CE1', 'Tom'), ('CM1', 'Léa')"));
    if (!erreur.isEmpty())
        return {};
    MagasinRésultats ce1(dossier.filePath("ce1"), OptionsServeur{pg.connexion(poste, base)});
    jouer(ce1, "a", léa, 4);
    jouer(ce1, "t", "Tom", 3);
    MagasinRésultats cm1(dossier.filePath("cm1"), OptionsServeur{pg.connexion(posteB, base)});
    // 3 h missed then answered right twice: learnt; 5 h missed again: to review.
    jouer(cm1, "b1", léa, 6, {3, 5}, 6);
    jouer(cm1, "b2", léa, 12, {5}, 6);
    return toutEnvoyé(ce1) && toutEnvoyé(cm1) ? base : QString();
}

void TestVueServeur::pupilsOfTwoClassesSharingAName_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("sansClasse");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("àRevoir");
    QTest::addColumn<QList<int>>("ensembles");
    QTest::addColumn<QList<int>>("lignesCsv"); // per class, in the order of the lines' classes; none: no column
    const QString léa = QString::fromUtf8("Léa");
    QTest::newRow("teacher of both classes")
        << enseignante << true
        << QStringList{léa, QString::fromUtf8("Léa (CE1)"), QString::fromUtf8("Léa (CM1)"), "Tom (CE1)"}
        << QStringList{"2", "4", "18", "3"} << QStringList{"0", "0", "1", "0"} << QList<int>{1, 1, 2, 1}
        << QList<int>{2, 7, 18};
    QTest::newRow("teacher of one, with the sets of no class")
        << enseignantB << true << QStringList{léa, QString::fromUtf8("Léa (CM1)")} << QStringList{"2", "18"}
        << QStringList{"0", "1"} << QList<int>{1, 2} << QList<int>{2, 18};
    QTest::newRow("teacher of one class, as without classes")
        << enseignantB << false << QStringList{léa} << QStringList{"18"} << QStringList{"1"} << QList<int>{2}
        << QList<int>{};
}

// Two pupils named Léa, one in CE1 and one in CM1, and maybe a Léa's set sent before there were classes: each is
// her own line, her own child in the list, with her own sets, missed times and rows of the spreadsheet.
void TestVueServeur::pupilsOfTwoClassesSharingAName()
{
    QFETCH(QString, login);
    QFETCH(bool, sansClasse);
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, àRevoir);
    QFETCH(QList<int>, ensembles);
    QFETCH(QList<int>, lignesCsv);
    QTemporaryDir dossier;
    const QString base = deuxLéa(dossier, sansClasse);
    QVERIFY(!base.isEmpty());
    MagasinRésultats m(dossier.filePath("enseignant"), OptionsServeur{pg.connexion(login, base)});
    QVERIFY(QTest::qWaitFor([&] { return m.serveurEnseignant(); }, 20000));
    FenêtreRésultats f(nullptr, m);
    f.show();
    f.actualiser();
    QVERIFY(lue(f));
    QCOMPARE(élèvesMontrés(f), lignes);
    QCOMPARE(colonneMontrée(f, 3), questions);
    QTRY_COMPARE_WITH_TIMEOUT(colonneMontrée(f, 7), àRevoir, 20000);
    QStringList choix;
    for (int i = 0; i < f.choixÉlève->count(); ++i)
        choix << f.choixÉlève->itemText(i);
    QCOMPARE(choix, lignes);
    for (int l = 0; l < lignes.size(); ++l) {
        f.onglets->setCurrentIndex(0);
        QTableWidget *t = f.classe->table;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(l, 0)).center());
        QVERIFY(lue(f));
        QCOMPARE(f.choixÉlève->currentText(), lignes[l]);
        QCOMPARE(f.tableEnsembles->rowCount(), ensembles[l]);
        QVERIFY2(f.résumé->text().startsWith(questions[l] + " question"), qPrintable(f.résumé->text()));
    }

    // The spreadsheet names each row's class where there are several, and has no such column otherwise.
    const QList<QByteArray> csv = csvRésultats(*m.lire()).split('\n');
    QCOMPARE(csv.front().trimmed().endsWith("\"Classe\""), !lignesCsv.isEmpty());
    if (!lignesCsv.isEmpty()) {
        QMap<QByteArray, int> parClasse;
        for (const QByteArray &ligne : csv.mid(1))
            if (!ligne.trimmed().isEmpty())
                ++parClasse[ligne.trimmed().split(';').back()];
        QCOMPARE(parClasse.values(), lignesCsv);
    }

    // The class's report: a page for each line, titled with the name as the view shows it.
    f.onglets->setCurrentIndex(0);
    QTemporaryDir rapports;
    const QString pdf = rapports.filePath("classe.pdf");
    QVERIFY(f.écrirePdf(pdf));
    QProcess texte;
    texte.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(texte.waitForFinished(30000));
    QStringList titres;
    const QRegularExpression titre(QString::fromUtf8("^\\s*Résultats de (.+?)\\s*$"),
                                   QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &t : titre.globalMatch(QString::fromUtf8(texte.readAllStandardOutput())))
        if (t.captured(1) != QStringLiteral("la classe"))
            titres << t.captured(1);
    QCOMPARE(titres, lignes);
}

// The erase list names each Léa with her class; erasing one keeps the other's sets, and those of no class.
void TestVueServeur::erasingOneLeaKeepsTheOther()
{
    QTemporaryDir dossier;
    const QString base = deuxLéa(dossier, true);
    QVERIFY(!base.isEmpty());
    Fenêtre f(pg.connexion(enseignante, base));
    QVERIFY(QTest::qWaitFor([&] { return f.w->résultats->serveurEnseignant(); }, 20000));
    f.réponseOuiNon = true;
    f.choixDansListe = QString::fromUtf8("Léa (CM1)");
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QVERIFY(!f.listesProposées.isEmpty());
    QVERIFY2(f.listesProposées.back().contains(QString::fromUtf8("|Léa,Léa (CE1),Léa (CM1),Tom (CE1),")),
             qPrintable(f.listesProposées.back()));
    QVERIFY2(f.questions.back().contains(QString::fromUtf8("Léa (CM1)")), qPrintable(f.questions.back()));
    QString restent;
    QTRY_VERIFY_WITH_TIMEOUT((pg.psql(base, "SELECT string_agg(cle, ',' ORDER BY cle) FROM cadrelia.ensembles", &restent),
                              restent.trimmed() == "a,t,x"),
                             20000);
}

QTEST_MAIN(TestVueServeur)
#include "test_vue_serveur.moc"
