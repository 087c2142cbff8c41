// SPDX-License-Identifier: GPL-3.0-or-later
// "Classe…" with a teacher's login, against the private PostgreSQL of the suite: each change made in the editor
// by the teacher of class A, then what the server holds read by psql, class B's pupils and results untouched;
// the choice of a class for a teacher of two; a server that refuses or does not answer; a classroom's login,
// whose list stays this computer's.

#include "pgprive.h"
#include "support/traces.h"

#include "reports/editeurclasse.h"
#include "results/classe.h"
#include "results/magasin.h"
#include "results/schemaserveur.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString poste = QStringLiteral("salle1"), enseignante = QStringLiteral("maitresse");

// Two classes: A taught by maitresse and served by salle1, B taught by maitre_b and served by salle_b, each with
// a Léa of its own; and a set of before the classes, of none.
const char *const deuxClasses = R"(
INSERT INTO cadrelia.classes VALUES ('A'), ('B');
INSERT INTO cadrelia.enseignants_classes VALUES ('A', 'maitresse'), ('B', 'maitre_b');
INSERT INTO cadrelia.postes_classes VALUES ('A', 'salle1'), ('B', 'salle_b');
INSERT INTO cadrelia.inscrits VALUES ('A', 'Léa'), ('A', 'Tom'), ('B', 'Léa'), ('B', 'Inès');
INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES ('avant', 'Ancien', 'x', '2026-01-05');
INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, minutes_cible, reponse, verdict, juste)
    VALUES ('qavant', 'avant', '', 1, 3, 0, '3 h 00', 'v', 1);
)";

// What the server holds, in one line each.
const QString inscrits = QStringLiteral("SELECT string_agg(classe || '/' || prenom, ',' ORDER BY classe, prenom COLLATE \"C\") "
                                        "FROM cadrelia.inscrits");
const QString ensembles = QStringLiteral("SELECT string_agg(cle || ':' || coalesce(classe, '-') || '/' || eleve, ',' "
                                         "ORDER BY cle) FROM cadrelia.ensembles");
const QString questions = QStringLiteral("SELECT string_agg(ensemble || ':' || coalesce(classe, '-'), ',' ORDER BY ensemble) "
                                         "FROM cadrelia.questions");
const QString inscritsAvant = QString::fromUtf8("A/Léa,A/Sans prénom,A/Tom,B/Inès,B/Léa,B/Sans prénom");
const QString ensemblesAvant = QString::fromUtf8("avant:-/Ancien,la:A/Léa,lb:B/Léa,sa:A/Sans prénom,ta:A/Tom");
const QString questionsAvant = QStringLiteral("avant:-,la:A,lb:B,sa:A,ta:A");

void clic(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

bool répondu(const ÉditeurClasse &é) { return QTest::qWaitFor([&] { return é.enAttenteServeur() == 0; }, 20000); }

// Typed as the line edit takes it: key clicks of QtTest know no accent.
void taper(ÉditeurClasse &é, const QString &texte)
{
    é.prénom->clear();
    é.prénom->insert(texte);
}

bool choisir(ÉditeurClasse &é, const QString &nom)
{
    const QList<QListWidgetItem *> trouvés = é.liste->findItems(nom, Qt::MatchExactly);
    if (trouvés.isEmpty())
        return false;
    é.liste->setCurrentItem(trouvés.front());
    return true;
}

} // namespace

class TestInscritsServeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void teacherChangesHerClassOnTheServer_data();
    void teacherChangesHerClassOnTheServer();
    void teacherOfTwoClassesChoosesOne();
    void teacherOfNoClassIsToldSo();
    void serverThatRefusesOrIsDownSaysSo();
    void closedWhileTheServerWaitsWaitsNot();
    void lateSetsOfARenamedPupilFollowHer_data();
    void lateSetsOfARenamedPupilFollowHer();
    void classroomLoginKeepsThisComputersList();

private:
    QString valeur(const QString &base, const QString &sql) const
    {
        QString sortie;
        const QString erreur = pg.psql(base, sql, &sortie);
        return erreur.isEmpty() ? sortie : QStringLiteral("erreur: ") + erreur;
    }
    // A new server of that version with the two classes, each classroom having played its pupils.
    QString deuxClassesJouées(int version = versionServeur);
    Dialogues dialogues();

    ServeurPrivé pg;
    QTemporaryDir dossier;
    QString source, fichierÀLire; // the dialogues' answers
    QStringList proposées;        // the names the list dialog offered, each time
    QString questionPosée;
};

void TestInscritsServeur::initTestCase()
{
    QVERIFY2(pg.lire(), "no private PostgreSQL: run through ctest, which starts it (pg_demarrer.sh)");
    QVERIFY(!pg.nouvelleBase(versionServeur).isEmpty());
    const QString erreur = pg.créerLogins(dossier.filePath("pgpass"));
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
}

QString TestInscritsServeur::deuxClassesJouées(int version)
{
    const QString base = pg.nouvelleBase(version);
    if (base.isEmpty() || !pg.psql(base, QString::fromUtf8(deuxClasses)).isEmpty())
        return {};
    for (const auto &[login, élève, clé] : {std::tuple{"salle1", "Léa", "la"}, std::tuple{"salle1", "Tom", "ta"},
                                           std::tuple{"salle1", "Sans prénom", "sa"}, std::tuple{"salle_b", "Léa", "lb"}}) {
        const QString erreur = pg.psqlEn(
            QString::fromUtf8(login), base,
            QString::fromUtf8("INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES ('%1', '%2', 'x', "
                              "'2026-03-02'); INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, "
                              "minutes_cible, reponse, verdict, juste) VALUES ('q%1', '%1', '', 1, 3, 0, '3 h 00', 'v', 1)")
                .arg(QString::fromUtf8(clé), QString::fromUtf8(élève)));
        if (!erreur.isEmpty())
            return {};
    }
    return base;
}

Dialogues TestInscritsServeur::dialogues()
{
    Dialogues d;
    d.demanderOuiNon = [this](QWidget *, const QString &texte, const QString &) {
        questionPosée = texte;
        return true;
    };
    d.informer = [](QWidget *, const QString &, const QString &) {};
    d.choisirDansListe = [this](QWidget *, const QString &, const QString &, const QStringList &items, const QString &,
                                bool) -> std::optional<QString> {
        proposées << items.join(',');
        return source;
    };
    d.choisirFichierÀLire = [this](QWidget *, const QString &, const QString &) { return fichierÀLire; };
    return d;
}

void TestInscritsServeur::teacherChangesHerClassOnTheServer_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("choisi");   // the name selected in the list
    QTest::addColumn<QString>("saisi");    // typed in the name's field
    QTest::addColumn<QString>("donneur");  // picked in the list of names whose results to give
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("message");  // part of what the editor says
    QTest::addColumn<QStringList>("liste"); // the editor's list afterwards
    QTest::addColumn<QString>("inscritsApres");
    QTest::addColumn<QString>("ensemblesApres");
    QTest::addColumn<QString>("questionsApres");
    const QString léa = QString::fromUtf8("Léa");
    QTest::newRow("a pupil added")
        << versionServeur << "ajouter" << "" << QString::fromUtf8("  Zoé ") << "" << ""
        << QString::fromUtf8("« Zoé » est dans la classe") << QStringList{léa, "Tom", QString::fromUtf8("Zoé")}
        << QString::fromUtf8("A/Léa,A/Sans prénom,A/Tom,A/Zoé,B/Inès,B/Léa,B/Sans prénom") << ensemblesAvant
        << questionsAvant;
    QTest::newRow("a twin written alike refused")
        << versionServeur << "ajouter" << "" << " lea " << "" << ""
        << QString::fromUtf8("« Léa » est déjà dans la classe") << QStringList{léa, "Tom"} << inscritsAvant
        << ensemblesAvant << questionsAvant;
    QTest::newRow("a pupil renamed, her results follow")
        << versionServeur << "renommer" << "Tom" << "Tom B." << "" << ""
        << QString::fromUtf8("« Tom » s'appelle maintenant « Tom B. »") << QStringList{léa, "Tom B."}
        << QString::fromUtf8("A/Léa,A/Sans prénom,A/Tom B.,B/Inès,B/Léa,B/Sans prénom")
        << QString::fromUtf8("avant:-/Ancien,la:A/Léa,lb:B/Léa,sa:A/Sans prénom,ta:A/Tom B.") << questionsAvant;
    QTest::newRow("renamed as another pupil, refused")
        << versionServeur << "renommer" << "Tom" << QString::fromUtf8("LÉA") << "" << ""
        << QString::fromUtf8("« Léa » est déjà dans la classe") << QStringList{léa, "Tom"} << inscritsAvant
        << ensemblesAvant << questionsAvant;
    QTest::newRow("two names of one pupil merged")
        << versionServeur << "fusionner" << léa << "" << "Tom" << ""
        << QString::fromUtf8("Les résultats de Tom sont maintenant ceux de Léa") << QStringList{léa}
        << QString::fromUtf8("A/Léa,A/Sans prénom,B/Inès,B/Léa,B/Sans prénom")
        << QString::fromUtf8("avant:-/Ancien,la:A/Léa,lb:B/Léa,sa:A/Sans prénom,ta:A/Léa") << questionsAvant;
    QTest::newRow("the results kept without a name given to a pupil")
        << versionServeur << "fusionner" << "Tom" << "" << QString::fromUtf8("Sans prénom") << ""
        << QString::fromUtf8("Les résultats de Sans prénom sont maintenant ceux de Tom") << QStringList{léa, "Tom"}
        << inscritsAvant << QString::fromUtf8("avant:-/Ancien,la:A/Léa,lb:B/Léa,sa:A/Tom,ta:A/Tom") << questionsAvant;
    QTest::newRow("a name of before the classes given to a pupil, questions with it")
        << versionServeur << "fusionner" << léa << "" << "Ancien" << ""
        << QString::fromUtf8("Les résultats de Ancien sont maintenant ceux de Léa") << QStringList{léa, "Tom"}
        << inscritsAvant << QString::fromUtf8("avant:A/Léa,la:A/Léa,lb:B/Léa,sa:A/Sans prénom,ta:A/Tom")
        << QStringLiteral("avant:A,la:A,lb:B,sa:A,ta:A");
    QTest::newRow("a pupil removed, her results with her")
        << versionServeur << "retirer" << "Tom" << "" << "" << ""
        << QString::fromUtf8("Tom n'est plus dans la classe") << QStringList{léa}
        << QString::fromUtf8("A/Léa,A/Sans prénom,B/Inès,B/Léa,B/Sans prénom")
        << QString::fromUtf8("avant:-/Ancien,la:A/Léa,lb:B/Léa,sa:A/Sans prénom")
        << QStringLiteral("avant:-,la:A,lb:B,sa:A");
    QTest::newRow("a spreadsheet's names added, twins numbered")
        << versionServeur << "importer" << "" << "" << ""
        << QString::fromUtf8("\uFEFFPrénom;Nom\r\nZoé;Martin\r\nTom;Petit\r\nlea;Durand\r\n\r\n")
        << QString::fromUtf8("3 prénoms ajouté(s)")
        << QStringList{léa, QString::fromUtf8("lea 2"), "Tom", "Tom 2", QString::fromUtf8("Zoé")}
        << QString::fromUtf8("A/Léa,A/Sans prénom,A/Tom,A/Tom 2,A/Zoé,A/lea 2,B/Inès,B/Léa,B/Sans prénom")
        << ensemblesAvant << questionsAvant;
    QTest::newRow("merged on a server whose script was not run again")
        << versionFusion - 1 << "fusionner" << léa << "" << "Tom" << ""
        << QString::fromUtf8("passer à nouveau le script") << QStringList{léa, "Tom"} << inscritsAvant
        << ensemblesAvant << questionsAvant;
}

void TestInscritsServeur::teacherChangesHerClassOnTheServer()
{
    QFETCH(int, version);
    QFETCH(QString, bouton);
    QFETCH(QString, choisi);
    QFETCH(QString, saisi);
    QFETCH(QString, donneur);
    QFETCH(QString, csv);
    QFETCH(QString, message);
    QFETCH(QStringList, liste);
    QFETCH(QString, inscritsApres);
    QFETCH(QString, ensemblesApres);
    QFETCH(QString, questionsApres);
    const QString base = deuxClassesJouées(version);
    QVERIFY(!base.isEmpty());
    QTemporaryDir compte;
    MagasinRésultats m(compte.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return m.serveurEnseignant(); }, 20000));
    ÉditeurClasse é(nullptr, m, dialogues());
    é.show();
    QVERIFY(é.surLeServeur());
    QVERIFY(répondu(é));
    // Her one class: nothing to choose; "Sans prénom" is no pupil to rename or remove.
    QVERIFY(é.classes->isHidden());
    QCOMPARE(é.prénoms(), (QStringList{QString::fromUtf8("Léa"), "Tom"}));
    QVERIFY2(é.message->text().contains("Classe A"), qPrintable(é.message->text()));

    if (!choisi.isEmpty())
        QVERIFY(choisir(é, choisi));
    if (!saisi.isEmpty())
        taper(é, saisi);
    source = donneur;
    QTemporaryDir fichiers;
    fichierÀLire = fichiers.filePath("classe.csv");
    QFile f(fichierÀLire);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(csv.toUtf8());
    f.close();
    proposées.clear();
    const QHash<QString, QPushButton *> boutons{{"ajouter", é.ajouter}, {"renommer", é.renommer},
                                               {"fusionner", é.fusionner}, {"retirer", é.retirer},
                                               {"importer", é.importer}};
    clic(boutons.value(bouton));
    QVERIFY(répondu(é));
    QVERIFY2(é.message->text().contains(message), qPrintable(é.message->text()));
    QCOMPARE(é.prénoms(), liste);
    QCOMPARE(valeur(base, inscrits), inscritsApres);
    QCOMPARE(valeur(base, ensembles), ensemblesApres);
    QCOMPARE(valeur(base, questions), questionsApres);
    // The names whose results can be given: the class's others, the results kept without a name, and the names
    // of before the classes; never class B's.
    // Only a pupil of the class is said to leave it.
    if (bouton == "fusionner")
        QCOMPARE(questionPosée.contains(QString::fromUtf8("n'est plus dans la classe")), donneur == "Tom");
    if (bouton == "fusionner")
        QCOMPARE(proposées, QStringList{choisi == "Tom" ? QString::fromUtf8("Ancien,Léa,Sans prénom")
                                                        : QString::fromUtf8("Ancien,Sans prénom,Tom")});
    // This computer's own list is not the one changed.
    QVERIFY(lireClasse(compte.path()).isEmpty());
}

// A teacher of two classes picks one; the change goes to that one only, also after a class that could not be read.
void TestInscritsServeur::teacherOfTwoClassesChoosesOne()
{
    const QString base = deuxClassesJouées();
    QVERIFY(!base.isEmpty());
    QVERIFY(pg.psql(base, "INSERT INTO cadrelia.classes VALUES ('CE1'); "
                          "INSERT INTO cadrelia.enseignants_classes VALUES ('CE1', 'maitresse'); "
                          "INSERT INTO cadrelia.inscrits VALUES ('CE1', 'Noé')").isEmpty());
    QTemporaryDir compte;
    MagasinRésultats m(compte.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return m.serveurEnseignant(); }, 20000));
    ÉditeurClasse é(nullptr, m, dialogues());
    é.show();
    QVERIFY(répondu(é));
    QVERIFY(é.classes->isVisible());
    QCOMPARE(é.classes->count(), 2);
    QCOMPARE(é.classes->currentText(), QString("A"));
    QCOMPARE(é.prénoms(), (QStringList{QString::fromUtf8("Léa"), "Tom"}));
    é.classes->setFocus();
    QTest::keyClick(é.classes, Qt::Key_Down);
    // Nothing is changed while the class is read.
    QVERIFY(!é.ajouter->isEnabled());
    QVERIFY(répondu(é));
    QCOMPARE(é.prénoms(), QStringList{QString::fromUtf8("Noé")});
    taper(é, "Ali");
    clic(é.ajouter);
    QVERIFY(répondu(é));
    QCOMPARE(é.classes->currentText(), QString("CE1"));
    QCOMPARE(valeur(base, "SELECT string_agg(prenom, ',' ORDER BY prenom COLLATE \"C\") FROM cadrelia.inscrits "
                          "WHERE classe = 'CE1'"),
             QString::fromUtf8("Ali,Noé,Sans prénom"));
    QCOMPARE(valeur(base, "SELECT count(*) FROM cadrelia.inscrits WHERE prenom = 'Ali'"), QString("1"));

    // The other class chosen while the server is stopped: the box names again the class whose pupils are shown,
    // so that no change goes to one class checked against the other's list.
    QVERIFY(pg.arrêter());
    QTest::keyClick(é.classes, Qt::Key_Up);
    QVERIFY(répondu(é));
    const bool redémarré = pg.démarrer();
    QVERIFY2(é.message->text().contains(QString::fromUtf8("ne répond pas")), qPrintable(é.message->text()));
    QCOMPARE(é.classes->currentText(), QString("CE1"));
    QCOMPARE(é.prénoms(), (QStringList{"Ali", QString::fromUtf8("Noé")}));
    QVERIFY(redémarré);
}

// A teacher's login that IT has not given a class yet: told so, and nothing can be added to no class.
void TestInscritsServeur::teacherOfNoClassIsToldSo()
{
    const QString base = deuxClassesJouées();
    QVERIFY(!base.isEmpty());
    QVERIFY(pg.psql(base, "DELETE FROM cadrelia.enseignants_classes WHERE login = 'maitresse'").isEmpty());
    QTemporaryDir compte;
    MagasinRésultats m(compte.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return m.serveurEnseignant(); }, 20000));
    ÉditeurClasse é(nullptr, m, dialogues());
    é.show();
    QVERIFY(répondu(é));
    QVERIFY2(é.message->text().contains(QString::fromUtf8("n'enseigne dans aucune classe")), qPrintable(é.message->text()));
    QVERIFY(é.prénoms().isEmpty());
    for (QPushButton *b : {é.ajouter, é.renommer, é.fusionner, é.retirer, é.importer})
        QVERIFY(!b->isEnabled());
    QVERIFY(é.classes->isHidden());
}

// A name another teacher's session added meanwhile: refused by the server, said, and the list shown is the
// server's. The server stopped: the click is answered at once, the failure said and traced, nothing lost.
void TestInscritsServeur::serverThatRefusesOrIsDownSaysSo()
{
    const QString base = deuxClassesJouées();
    QVERIFY(!base.isEmpty());
    QTemporaryDir compte;
    MagasinRésultats m(compte.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return m.serveurEnseignant(); }, 20000));
    ÉditeurClasse é(nullptr, m, dialogues());
    é.show();
    QVERIFY(répondu(é));
    QVERIFY(pg.psqlEn(enseignante, base, "INSERT INTO cadrelia.inscrits VALUES ('A', 'Zoé')").isEmpty());
    Traces traces;
    taper(é, QString::fromUtf8("Zoé"));
    clic(é.ajouter);
    QVERIFY(répondu(é));
    QVERIFY2(é.message->text().contains(QString::fromUtf8("a refusé ce changement")), qPrintable(é.message->text()));
    QCOMPARE(é.prénoms(), (QStringList{QString::fromUtf8("Léa"), "Tom", QString::fromUtf8("Zoé")}));
    QCOMPARE(traces.nombre("cadrelia.resultats", "a refusé ce changement"), 1);

    QVERIFY(pg.arrêter());
    QVERIFY(choisir(é, "Tom"));
    taper(é, "Tom B.");
    QElapsedTimer chrono;
    chrono.start();
    clic(é.renommer);
    QVERIFY(chrono.elapsed() < 200);
    QCOMPARE(é.enAttenteServeur(), 1);
    QVERIFY(!é.renommer->isEnabled());
    QVERIFY(répondu(é));
    const bool redémarré = pg.démarrer();
    QVERIFY2(é.message->text().contains(QString::fromUtf8("ne répond pas")), qPrintable(é.message->text()));
    QCOMPARE(traces.nombre("cadrelia.resultats", "ne répond pas"), 1);
    // The list last read stays, to try again.
    QCOMPARE(é.prénoms(), (QStringList{QString::fromUtf8("Léa"), "Tom", QString::fromUtf8("Zoé")}));
    QVERIFY(redémarré);
    QVERIFY(choisir(é, "Tom"));
    taper(é, "Tom B.");
    clic(é.renommer);
    QVERIFY(répondu(é));
    QCOMPARE(é.prénoms(), (QStringList{QString::fromUtf8("Léa"), "Tom B.", QString::fromUtf8("Zoé")}));
    QCOMPARE(valeur(base, "SELECT eleve FROM cadrelia.ensembles WHERE cle = 'ta'"), QString("Tom B."));
}

// The teacher closes "Classe…" while the server holds her change back (a lock another session keeps, at most the
// connection's lock_timeout): the window does not wait; the results window keeps the thread until the answer.
void TestInscritsServeur::closedWhileTheServerWaitsWaitsNot()
{
    const QString base = deuxClassesJouées();
    QVERIFY(!base.isEmpty());
    QTemporaryDir compte;
    MagasinRésultats m(compte.path(), OptionsServeur{pg.connexion(enseignante, base)});
    QVERIFY(QTest::qWaitFor([&] { return m.serveurEnseignant(); }, 20000));
    QWidget fenêtre;
    const int enfants = int(fenêtre.children().size());
    auto *é = new ÉditeurClasse(&fenêtre, m, dialogues());
    é->show();
    QVERIFY(répondu(*é));
    {
        QSqlDatabase verrou = QSqlDatabase::addDatabase("QPSQL", "verrou");
        verrou.setConnectOptions(QStringLiteral("host=%1 port=%2 user=postgres dbname=%3").arg(pg.socket).arg(pg.port).arg(base));
        QVERIFY2(verrou.open(), qPrintable(verrou.lastError().text()));
        QSqlQuery q(verrou);
        QVERIFY(verrou.transaction() && q.exec("LOCK TABLE cadrelia.inscrits IN ACCESS EXCLUSIVE MODE"));
        taper(*é, QString::fromUtf8("Zoé"));
        clic(é->ajouter);
        QTest::qWait(300);
        QCOMPARE(é->enAttenteServeur(), 1);
        QElapsedTimer chrono;
        chrono.start();
        delete é;
        QVERIFY2(chrono.elapsed() < 200, qPrintable(QString::number(chrono.elapsed())));
        QCOMPARE(fenêtre.children().size(), enfants + 1);
        verrou.rollback();
        q = QSqlQuery();
    }
    QSqlDatabase::removeDatabase("verrou");
    // The answer come, nothing of the editor is left behind.
    QVERIFY(QTest::qWaitFor([&] { return fenêtre.children().size() == enfants; }, 20000));
}

void TestInscritsServeur::lateSetsOfARenamedPupilFollowHer_data()
{
    QTest::addColumn<QString>("enseignant");
    QTest::addColumn<QString>("changement"); // by the teacher's login
    QTest::addColumn<QString>("poste");      // the classroom that sends a set under the former name
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("arrive");     // where the set lands; empty: refused
    const QString renommé = QStringLiteral("UPDATE cadrelia.inscrits SET prenom = 'Tom B.' WHERE classe = 'A' AND prenom = 'Tom';");
    QTest::newRow("renamed") << enseignante << renommé << poste << "Tom" << "A/Tom B.";
    QTest::newRow("renamed twice")
        << enseignante << renommé + "UPDATE cadrelia.inscrits SET prenom = 'Thomas' WHERE prenom = 'Tom B.'" << poste
        << "Tom" << "A/Thomas";
    QTest::newRow("her results given to another")
        << enseignante << "SELECT cadrelia.fusionner_eleves('A', 'Tom', 'Léa')" << poste << "Tom" << QString::fromUtf8("A/Léa");
    QTest::newRow("renamed, then given to another")
        << enseignante << renommé + "SELECT cadrelia.fusionner_eleves('A', 'Tom B.', 'Léa')" << poste << "Tom"
        << QString::fromUtf8("A/Léa");
    QTest::newRow("removed") << enseignante << "DELETE FROM cadrelia.inscrits WHERE classe = 'A' AND prenom = 'Tom'"
                             << poste << "Tom" << "";
    QTest::newRow("renamed, then removed")
        << enseignante << renommé + "DELETE FROM cadrelia.inscrits WHERE prenom = 'Tom B.'" << poste << "Tom" << "";
    QTest::newRow("renamed, then another of that name added")
        << enseignante << renommé + "INSERT INTO cadrelia.inscrits VALUES ('A', 'Tom')" << poste << "Tom" << "A/Tom";
    QTest::newRow("a name of another class renamed")
        << "maitre_b" << "UPDATE cadrelia.inscrits SET prenom = 'Léa B.' WHERE prenom = 'Léa'" << poste
        << QString::fromUtf8("Léa") << QString::fromUtf8("A/Léa");
    QTest::newRow("that class's classroom follows it")
        << "maitre_b" << "UPDATE cadrelia.inscrits SET prenom = 'Léa B.' WHERE prenom = 'Léa'" << "salle_b"
        << QString::fromUtf8("Léa") << QString::fromUtf8("B/Léa B.");
}

// A computer that read the class before the change, or kept its rows while the server was out of reach, sends
// a set under the former name: it goes to the pupil now so named, or is refused when she left the class.
void TestInscritsServeur::lateSetsOfARenamedPupilFollowHer()
{
    QFETCH(QString, enseignant);
    QFETCH(QString, changement);
    QFETCH(QString, poste);
    QFETCH(QString, prenom);
    QFETCH(QString, arrive);
    const QString base = deuxClassesJouées();
    QVERIFY(!base.isEmpty());
    QString erreur = pg.psqlEn(enseignant, base, changement);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    erreur = pg.psqlEn(poste, base,
                       QString::fromUtf8("INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) VALUES ('tard', '%1', "
                                         "'x', '2026-03-03'); INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, "
                                         "heure_cible, minutes_cible, reponse, verdict, juste) VALUES ('qtard', 'tard', '', "
                                         "1, 3, 0, '3 h 00', 'v', 1)")
                           .arg(prenom));
    QCOMPARE(erreur.contains("pupil of none of the classes"), arrive.isEmpty());
    QCOMPARE(valeur(base, "SELECT classe || '/' || eleve FROM cadrelia.ensembles WHERE cle = 'tard'"), arrive);
    QCOMPARE(valeur(base, "SELECT classe FROM cadrelia.questions WHERE uid = 'qtard'"), arrive.section('/', 0, 0));
}

// A classroom computer's login edits this computer's list, as without a server; the server is not touched.
void TestInscritsServeur::classroomLoginKeepsThisComputersList()
{
    const QString base = deuxClassesJouées();
    QVERIFY(!base.isEmpty());
    QTemporaryDir compte;
    MagasinRésultats m(compte.path(), OptionsServeur{pg.connexion(poste, base)});
    QVERIFY(QTest::qWaitFor([&] { return !m.élèvesDuServeur().isEmpty(); }, 20000));
    ÉditeurClasse é(nullptr, m, dialogues());
    QVERIFY(!é.surLeServeur());
    QVERIFY(é.prénoms().isEmpty());
    taper(é, QString::fromUtf8("Zoé"));
    clic(é.ajouter);
    QCOMPARE(é.enAttenteServeur(), 0);
    QCOMPARE(lireClasse(compte.path()), QStringList{QString::fromUtf8("Zoé")});
    QCOMPARE(valeur(base, inscrits), inscritsAvant);
}

QTEST_MAIN(TestInscritsServeur)
#include "test_inscrits_serveur.moc"
