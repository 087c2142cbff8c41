// SPDX-License-Identifier: GPL-3.0-or-later
// The class sets on the school's server, against the private PostgreSQL of the suite: what a teacher's login
// and a classroom's may do to the table, by psql as each; the program's reader and writer; the server stopped,
// the sets last read used; an older schema and an older program; the teacher's editor writing there.

#include "pgprive.h"

#include "core/revisionsclasse.h"
#include "reports/editeurensemble.h"
#include "reports/fenetreensembles.h"
#include "results/exercicesserveur.h"
#include "results/magasin.h"
#include "results/schemaserveur.h"
#include "support/doubles.h"
#include "support/aleatoiregraine.h"
#include "support/traces.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Must be logins that créerLogins makes: the first is in cadrelia_poste, the second in
// cadrelia_enseignant, and their rights come from those roles.
const QString poste = QStringLiteral("salle1"), enseignante = QStringLiteral("maitresse");

Ensemble ensemble(const QString &nom, const QString &clé, const QString &heures = QStringLiteral("13-17"))
{
    // The result is dereferenced unchecked, so the hours given must be ones validerEnsemble
    // accepts. A set meant to be wrong is written as raw text instead, as in
    // serverRowsGoThroughTheCheck.
    return *validerEnsemble(Définition::depuisChamps(
                                {{QString::fromUtf8("clé"), clé}, {"nom", nom}, {"heures", heures}, {"minutes", "quarts"}}))
                .ensemble;
}

QStringList noms(const LectureEnsembles &l)
{
    // Keeps the order of the reading, so comparing these lists checks the order as well as the
    // content.
    QStringList n;
    for (const Ensemble &e : l.ensembles)
        n << e.légende;
    return n;
}

// Key events that carry each character, accented ones included.
void frapper(QLineEdit *c, const QString &texte)
{
    c->setFocus();
    // Select all, then delete: what the field already held is replaced, which matters when an
    // existing set is being changed.
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c, Qt::Key_Delete);
    for (const QChar x : texte)
        QTest::sendKeyEvent(QTest::Click, c, Qt::Key_unknown, QString(x), Qt::NoModifier);
}

} // namespace

// Each test makes its own database, so rows never pass from one to another. The server itself is
// shared: the tests that stop it must start it again before the next one.
class TestExercicesServeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rightsByPsql_data();
    void rightsByPsql();
    void teacherWritesClassroomOnlyReads();
    void serverRowsGoThroughTheCheck();
    void stoppedServerLastSetsUsed();
    void olderSchemaAndOlderProgram();
    void editorWritesToTheServer();
    void classroomEditorCannotWriteThere();
    void windowReadsTheServerOnAThreadOfItsOwn();

private:
    // A failed query comes back as text beginning with "erreur: ", so the comparison fails and
    // shows PostgreSQL's message instead of an empty value.
    QString valeur(const QString &base, const QString &sql) const
    {
        QString sortie;
        const QString erreur = pg.psql(base, sql, &sortie);
        return erreur.isEmpty() ? sortie : QStringLiteral("erreur: ") + erreur;
    }
    // One object for all the tests: its counter is what gives their databases different names.
    ServeurPrivé pg;
    // Holds the password file that PGPASSFILE names, so it has to live as long as the test object.
    QTemporaryDir dossier;
};

void TestExercicesServeur::initTestCase()
{
    QVERIFY2(pg.lire(), "no private PostgreSQL: run through ctest, which starts it (pg_demarrer.sh)");
    // The name is not kept: this runs the script once before créerLogins, whose logins can only
    // join group roles that exist.
    QVERIFY(!pg.nouvelleBase(versionServeur).isEmpty());
    const QString erreur = pg.créerLogins(dossier.filePath("pgpass"));
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
}

void TestExercicesServeur::rightsByPsql_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refus"); // the error's words; empty: allowed
    // Two different refusals: the first for a login without the right, the second for a teacher
    // who has the right but whose value the table rejects. Matching the words tells one from the
    // other.
    const QString refusé = QStringLiteral("permission denied"), contrainte = QStringLiteral("violates check constraint");
    QTest::newRow("classroom reads the sets") << poste << "SELECT cle, texte, auteur, quand FROM cadrelia.exercices_classe" << "";
    QTest::newRow("classroom reads the review setting") << poste << "SELECT texte FROM cadrelia.reglages_classe" << "";
    // Writing is tried both through the functions and straight on the tables, since closing one
    // way would not close the other.
    QTest::newRow("classroom writes a set") << poste << "SELECT cadrelia.ecrire_exercice('k2', 'nom=x')" << refusé;
    QTest::newRow("classroom writes the setting") << poste << "SELECT cadrelia.ecrire_reglage('revisions', 'revisions=non')"
                                                  << refusé;
    QTest::newRow("classroom inserts a set") << poste
                                             << "INSERT INTO cadrelia.exercices_classe (cle, texte) VALUES ('k2', 'x')"
                                             << refusé;
    QTest::newRow("classroom changes a set") << poste << "UPDATE cadrelia.exercices_classe SET texte = 'x'" << refusé;
    QTest::newRow("classroom erases a set") << poste << "DELETE FROM cadrelia.exercices_classe" << refusé;
    QTest::newRow("classroom erases the setting") << poste << "DELETE FROM cadrelia.reglages_classe" << refusé;
    QTest::newRow("teacher writes a set") << enseignante << "SELECT cadrelia.ecrire_exercice('k2', 'nom=x')" << "";
    // k1 is the row rightsByPsql puts in beforehand, so this replaces a set where the line above
    // adds one.
    QTest::newRow("teacher rewrites a set") << enseignante << "SELECT cadrelia.ecrire_exercice('k1', 'nom=y')" << "";
    QTest::newRow("teacher writes the setting") << enseignante
                                                << "SELECT cadrelia.ecrire_reglage('revisions', 'revisions=non')" << "";
    QTest::newRow("teacher erases a set") << enseignante << "DELETE FROM cadrelia.exercices_classe WHERE cle = 'k1'" << "";
    // A teacher may write, but not choose the name a set is signed with: naming another author is
    // refused, on a new row as on an existing one.
    QTest::newRow("teacher inserts unsigned") << enseignante
                                              << "INSERT INTO cadrelia.exercices_classe (cle, texte, auteur) "
                                                 "VALUES ('k2', 'x', 'salle1')"
                                              << refusé;
    QTest::newRow("teacher changes the author") << enseignante << "UPDATE cadrelia.exercices_classe SET auteur = 'x'"
                                                << refusé;
    QTest::newRow("key that is a path") << enseignante << "SELECT cadrelia.ecrire_exercice('../x', 'nom=x')" << contrainte;
    QTest::newRow("empty key") << enseignante << "SELECT cadrelia.ecrire_exercice('', 'nom=x')" << contrainte;
    // 64 KiB is 65536 characters of x, so 65537 is the first length over.
    QTest::newRow("text over 64 KiB") << enseignante << "SELECT cadrelia.ecrire_exercice('k2', repeat('x', 65537))"
                                      << contrainte;
    // The same function accepts the key revisions above; here the key is what is refused, not the
    // login.
    QTest::newRow("another setting") << enseignante << "SELECT cadrelia.ecrire_reglage('autre', 'x')" << contrainte;
}

void TestExercicesServeur::rightsByPsql()
{
    QFETCH(QString, login);
    QFETCH(QString, sql);
    QFETCH(QString, refus);
    // A database for each row of the table, so that a set erased or rewritten by one is intact for
    // the next.
    const QString base = pg.nouvelleBase(versionServeur);
    QVERIFY(!base.isEmpty());
    // Put in by the superuser but signed maitresse, so the count of other authors at the end
    // starts from zero.
    QVERIFY(pg.psql(base, "INSERT INTO cadrelia.exercices_classe (cle, texte, auteur) VALUES ('k1', 'nom=x', 'maitresse')")
                .isEmpty());
    // Run as the login itself over TCP: the superuser bypasses the permission checks this test is
    // about.
    const QString erreur = pg.psqlEn(login, base, sql);
    if (refus.isEmpty())
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    else
        QVERIFY2(erreur.contains(refus), qPrintable(erreur));
    // The author is always the login that wrote, whatever it asked.
    QCOMPARE(valeur(base, "SELECT count(*) FROM cadrelia.exercices_classe WHERE auteur NOT IN ('maitresse')"),
             QString("0"));
}

void TestExercicesServeur::teacherWritesClassroomOnlyReads()
{
    const QString base = pg.nouvelleBase(versionServeur);
    const Ensemble e = ensemble("Quarts du serveur", "k-quarts");
    const Résultat<> écrit = écrireExerciceServeur(pg.connexion(enseignante, base), e.clé, texteEnsemble(e));
    QVERIFY2(écrit, qPrintable(écrit.raison()));
    QVERIFY(écrireRévisionsServeur(pg.connexion(enseignante, base), "sans=Tom\n"));
    // Joined to text, the boolean is written true; alone, psql would print it as t. The minute
    // leaves room for a slow run while still showing that the server dated the row.
    QCOMPARE(valeur(base, "SELECT auteur || ' ' || (now() - quand < interval '1 minute') FROM cadrelia.exercices_classe"),
             QString("maitresse true"));

    // The classroom's login reads them, and is told it cannot write.
    bool enseignant = true;
    // enseignant starts at true, so a reader that left it untouched would fail the test.
    const Résultat<CopieClasse> lu = lireClasseServeur(pg.connexion(poste, base), &enseignant);
    QVERIFY2(lu, qPrintable(lu.raison()));
    QVERIFY(!enseignant);
    QCOMPARE((*lu).exercices.size(), std::size_t(1));
    QCOMPARE((*lu).exercices[0].auteur, enseignante);
    QCOMPARE((*lu).révisions, std::optional<QString>("sans=Tom\n"));
    // Uses a new key, so a refusal here is about adding a set; the deletion below tries the one
    // that exists.
    const Résultat<> refusé = écrireExerciceServeur(pg.connexion(poste, base), "k2", texteEnsemble(ensemble("Autre", "k2")));
    QVERIFY(!refusé);
    // The reason is the program's own sentence in French for the teacher to read, not PostgreSQL's
    // "permission denied".
    QVERIFY2(refusé.raison().contains(QString::fromUtf8("seul un enseignant")), qPrintable(refusé.raison()));
    QVERIFY(!supprimerExerciceServeur(pg.connexion(poste, base), e.clé));
    QCOMPARE(valeur(base, "SELECT count(*) FROM cadrelia.exercices_classe"), QString("1"));

    // The script run again, as after each update, keeps them.
    QVERIFY(pg.passerScript(base).isEmpty());
    QCOMPARE(valeur(base, "SELECT cle FROM cadrelia.exercices_classe"), QString("k-quarts"));
    // The same call that failed for the classroom's login succeeds for the teacher's, so the
    // earlier refusal came from the login and not from the key.
    QVERIFY(supprimerExerciceServeur(pg.connexion(enseignante, base), e.clé));
    QCOMPARE(valeur(base, "SELECT count(*) FROM cadrelia.exercices_classe"), QString("0"));
}

void TestExercicesServeur::serverRowsGoThroughTheCheck()
{
    const QString base = pg.nouvelleBase(versionServeur);
    for (const Ensemble &e : {ensemble("Quarts", "k1"), ensemble("Matin", "k2", "8-11")})
        QVERIFY(écrireExerciceServeur(pg.connexion(enseignante, base), e.clé, texteEnsemble(e)));
    // The server limits the key and the size but does not read the text, so these impossible hours
    // are stored. They have to be stopped on the reading side.
    QVERIFY(écrireExerciceServeur(pg.connexion(enseignante, base), "k3", "nom=Faux\nheures=25-3\nminutes=quarts\n"));
    const Résultat<CopieClasse> lu = lireClasseServeur(pg.connexion(poste, base));
    QVERIFY(lu);
    // Made before the sets are checked, so that the message about k3 is among those it counts.
    Traces traces;
    const LectureEnsembles l = ensemblesDeLaCopie(*lu);
    // Quarts was written first and has the smaller key, yet Matin comes first: the order is
    // neither that of writing nor that of the keys. One bad row does not cost the others.
    QCOMPARE(noms(l), (QStringList{"Matin", "Quarts"}));
    QCOMPARE(traces.nombre("cadrelia.donnees", "serveur/k3.exercice ligne 2"), 1);
}

void TestExercicesServeur::stoppedServerLastSetsUsed()
{
    const QString base = pg.nouvelleBase(versionServeur);
    const Ensemble e = ensemble("Quarts du serveur", "k-serveur");
    QVERIFY(écrireExerciceServeur(pg.connexion(enseignante, base), e.clé, texteEnsemble(e)));
    QVERIFY(écrireRévisionsServeur(pg.connexion(enseignante, base), "revisions=non\n"));
    QTemporaryDir compte;
    const QString copie = compte.filePath("serveur-classe.json");
    // This refresh must succeed while the server is up: what is read after the stop comes from the
    // copy it leaves.
    QVERIFY(actualiserCopieClasse(pg.connexion(poste, base), copie));

    QVERIFY(pg.arrêter());
    // The destructor starts the server again even when a QVERIFY below leaves the function early;
    // otherwise the tests after this one would find no server.
    struct Redémarrer {
        const ServeurPrivé &pg;
        ~Redémarrer() { pg.démarrer(); }
    } redémarrer{pg};
    // The whole content is kept, to show byte for byte that a failed refresh leaves the copy
    // alone.
    const QByteArray avant = [&] { QFile f(copie); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    const Résultat<CopieClasse> injoignable = actualiserCopieClasse(pg.connexion(poste, base), copie);
    QVERIFY(!injoignable);
    QVERIFY2(injoignable.raison().contains(QString::fromUtf8("ne répond pas")), qPrintable(injoignable.raison()));
    QFile f(copie);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), avant);
    // The child's window and the review's question read the sets and the setting last read.
    const LectureEnsembles l = ensemblesClasseConnus({compte.filePath("exercices")}, copie);
    // The exercices folder was never created in this temporary account, so the set can only come
    // from the copy.
    QCOMPARE(noms(l), QStringList{"Quarts du serveur"});
    // The refusal is the revisions=non written above, read back from the copy.
    QVERIFY(!révisionsPermises("Ali", {compte.filePath("exercices")}, copie));
}

void TestExercicesServeur::olderSchemaAndOlderProgram()
{
    // A server whose IT person has not run the newer script yet: no class sets, and said so.
    const QString ancienne = pg.nouvelleBase(versionExercicesClasse - 1);
    QVERIFY(!ancienne.isEmpty());
    const Résultat<CopieClasse> lu = lireClasseServeur(pg.connexion(poste, ancienne));
    QVERIFY(!lu);
    // The reason names the script to run, so that whoever reads it knows what the server lacks.
    QVERIFY2(lu.raison().contains("cadrelia-serveur.sql"), qPrintable(lu.raison()));

    // An older program on the newer server keeps sending its results as before.
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir données;
    {
        OptionsServeur ancien{pg.connexion(poste, base)};
        // Makes today's store announce the version an older program would, against a server
        // already ahead of it.
        ancien.version = versionExercicesClasse - 1;
        MagasinRésultats m(données.path(), ancien);
        m.débuter({"k-ancien", "Zoé", QString::fromUtf8("Heures entières, de 0h à 12h"), QDateTime::currentDateTime(), {},
                   FinEnsemble::enCours, 0, {}});
        m.clore("k-ancien", FinEnsemble::terminé, QDateTime::currentDateTime(), 20);
        // Both queues have to empty, the local file's and the server's. The store is then
        // destroyed at the end of the block, before the table is read.
        QVERIFY(QTest::qWaitFor([&] { return m.enAttente() == 0 && m.enAttenteServeur() == 0; }, 20000));
    }
    // One line expected: the start and the end of the set reach the same row, and the accented
    // name arrives whole.
    QCOMPARE(valeur(base, "SELECT eleve || ' ' || etat FROM cadrelia.ensembles"), QString::fromUtf8("Zoé 1"));
}

void TestExercicesServeur::editorWritesToTheServer()
{
    const QString base = pg.nouvelleBase(versionServeur);
    QTemporaryDir compte;
    AléatoireGraine aléa;
    // The window gets the teacher's connection and folders that do not exist yet, so what appears
    // in them later was written by the window.
    FenêtreEnsembles f(nullptr,
                       {compte.filePath("exercices"), compte.filePath("ordinateur"), pg.connexion(enseignante, base),
                        compte.filePath("serveur-classe.json")},
                       aléa, false);
    f.show();
    // The window answers at once; the server, on a thread of its own, a moment later.
    QVERIFY(QTest::qWaitFor([&] { return f.enAttenteServeur() == 0; }, 20000));
    QVERIFY2(f.étatServeur->text().contains(QString::fromUtf8("lus sur le serveur")), qPrintable(f.étatServeur->text()));
    // Nothing has been chosen yet: for a login that may write there, the server is the place
    // proposed.
    QCOMPARE(f.destination->currentData().toInt(), int(FenêtreEnsembles::Lieu::serveur));

    QTest::mouseClick(f.nouveau, Qt::LeftButton);
    ÉditeurEnsemble *é = f.éditeur();
    QVERIFY(é);
    // The apostrophe and the accent have to pass through the SQL, the server and the copy
    // unchanged; the copy is compared further down.
    frapper(é->champ("nom"), QString::fromUtf8("L'après-midi"));
    frapper(é->champ("heures"), "13-17");
    frapper(é->champ("minutes"), "0,30");
    QTest::mouseClick(é->enregistrer, Qt::LeftButton);
    // Saving ends later, on the server's thread: the editor must have closed and no request be
    // left before the table is read.
    QVERIFY(QTest::qWaitFor([&] { return !f.éditeur() && f.enAttenteServeur() == 0; }, 20000));
    QCOMPARE(valeur(base, "SELECT auteur FROM cadrelia.exercices_classe"), enseignante);
    QCOMPARE(f.liste->rowCount(), 1);
    // The sixth column says where the set is kept.
    QCOMPARE(f.liste->item(0, 5)->text(), QString::fromUtf8("sur le serveur de l'école"));
    // Nothing was written in the account's folder; the copy holds the set.
    QVERIFY(!QDir(compte.filePath("exercices")).exists());
    QCOMPARE(noms(ensemblesClasseConnus({compte.filePath("exercices")}, compte.filePath("serveur-classe.json"))),
             QStringList{QString::fromUtf8("L'après-midi")});

    // Chosen by the teacher, the account stays the place of the next sets, whatever the server answers.
    QTest::mouseClick(f.destination, Qt::LeftButton);
    // The click opens the list, and the keys then go to its view, not to the combo box. One step
    // down from the server is the account, as the next check confirms.
    QTest::keyClick(f.destination->view(), Qt::Key_Down);
    QTest::keyClick(f.destination->view(), Qt::Key_Return);
    QCOMPARE(f.destination->currentData().toInt(), int(FenêtreEnsembles::Lieu::compte));
    QTest::mouseClick(f.nouveau, Qt::LeftButton);
    // Asked for again: the earlier pointer was to the editor that closed on saving.
    é = f.éditeur();
    frapper(é->champ("nom"), "Du compte");
    frapper(é->champ("heures"), "8-11");
    frapper(é->champ("minutes"), "0");
    QTest::mouseClick(é->enregistrer, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !f.éditeur() && f.enAttenteServeur() == 0; }, 20000));
    // Reads the server again, since its answer is what might put the destination back to the
    // server.
    f.actualiser();
    QVERIFY(QTest::qWaitFor([&] { return f.enAttenteServeur() == 0; }, 20000));
    QCOMPARE(f.destination->currentData().toInt(), int(FenêtreEnsembles::Lieu::compte));
    QCOMPARE(noms(lireEnsemblesClasse({compte.filePath("exercices")})), QStringList{"Du compte"});
    // Still one: the second set went to the account alone.
    QCOMPARE(valeur(base, "SELECT count(*) FROM cadrelia.exercices_classe"), QString("1"));

    // Answers yes in place of the dialog, which would otherwise wait for somebody to click.
    f.dialogues.demanderOuiNon = [](QWidget *, const QString &, const QString &) { return true; };
    f.liste->selectRow(0);
    QTest::mouseClick(f.supprimer, Qt::LeftButton);
    // Two rows were listed, one from each place. The server's must be the one that goes, as the
    // count of zero below confirms; a first row from the account would leave it at 1.
    QVERIFY(QTest::qWaitFor([&] { return f.enAttenteServeur() == 0 && f.liste->rowCount() == 1; }, 20000));
    QCOMPARE(valeur(base, "SELECT count(*) FROM cadrelia.exercices_classe"), QString("0"));
}

void TestExercicesServeur::classroomEditorCannotWriteThere()
{
    const QString base = pg.nouvelleBase(versionServeur);
    const Ensemble e = ensemble("Quarts du serveur", "k-serveur");
    QVERIFY(écrireExerciceServeur(pg.connexion(enseignante, base), e.clé, texteEnsemble(e)));
    QTemporaryDir compte;
    AléatoireGraine aléa;
    FenêtreEnsembles f(nullptr,
                       {compte.filePath("exercices"), compte.filePath("ordinateur"), pg.connexion(poste, base),
                        compte.filePath("serveur-classe.json")},
                       aléa, false);
    f.show();
    // The set's row shows that the server's answer has reached the list, which the empty queue
    // alone would not prove.
    QVERIFY(QTest::qWaitFor([&] { return f.enAttenteServeur() == 0 && f.liste->rowCount() == 1; }, 20000));
    // -1 means the entry is absent: the server is not offered to this login at all, rather than
    // offered and refused on saving.
    QCOMPARE(f.destination->findData(int(FenêtreEnsembles::Lieu::serveur)), -1);
    f.liste->selectRow(0);
    // The set on the server can be selected but not erased from here, matching the DELETE refused
    // to this login in rightsByPsql.
    QVERIFY(!f.supprimer->isEnabled());
    // Changed from a classroom's login, it becomes this account's set of the same key.
    QTest::mouseClick(f.modifier, Qt::LeftButton);
    ÉditeurEnsemble *é = f.éditeur();
    QVERIFY(é);
    frapper(é->champ("heures"), "8-11");
    QTest::mouseClick(é->enregistrer, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !f.éditeur(); }, 20000));
    const LectureEnsembles compteLu = lireEnsemblesClasse({compte.filePath("exercices")});
    QCOMPARE(compteLu.ensembles.size(), std::size_t(1));
    // The key is kept, so the account's set is tied to the server's instead of being a new one.
    QCOMPARE(compteLu.ensembles[0].clé, e.clé);
    // The server's row still has its first hours although the editor saved 8-11. A bare boolean,
    // so psql prints t.
    QCOMPARE(valeur(base, "SELECT texte LIKE '%heures=13-17%' FROM cadrelia.exercices_classe"), QString("t"));
}

// The child's window starts without waiting for the server, then finds the server's sets in the account's
// copy; the server stopped, the copy stays as it was.
void TestExercicesServeur::windowReadsTheServerOnAThreadOfItsOwn()
{
    const QString base = pg.nouvelleBase(versionServeur);
    const Ensemble e = ensemble("Quarts du serveur", "k-serveur");
    QVERIFY(écrireExerciceServeur(pg.connexion(enseignante, base), e.clé, texteEnsemble(e)));
    QTemporaryDir données;
    const QByteArray avant = qgetenv("XDG_DATA_HOME");
    // Has to come before the first window: the copy's place depends on this variable, and the real
    // account must not be written to.
    qputenv("XDG_DATA_HOME", QFile::encodeName(données.path()));
    // Puts the variable back whichever way the function ends, so the tests that follow do not
    // inherit a deleted folder.
    struct Remettre {
        QByteArray valeur;
        ~Remettre() { qputenv("XDG_DATA_HOME", valeur); }
    } remettre{avant};
    // Each call makes a new window on the same folders, so the second start finds the copy the
    // first one left.
    auto démarrer = [&] {
        Services s;
        s.horloge = std::make_unique<HorlogeFixe>();
        s.aléatoire = std::make_unique<AléatoireScripté>();
        s.lecteur = std::make_unique<LecteurEnregistreur>();
        s.cheminProgramme = QStringLiteral(CADRELIA_SOURCE_DATA) + "cadrelia";
        s.dossierRésultats = données.filePath("resultats");
        s.fichiersClé = {données.filePath("enseignant.conf")};
        // The classroom's login, which can read the sets but not write them.
        s.connexionServeur = pg.connexion(poste, base);
        return std::make_unique<MémoireRH>(std::move(s));
    };
    {
        const auto w = démarrer();
        // Nothing here asks the window to read: the file appearing shows that it did so by itself.
        // The block then destroys the window before the copy is examined.
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(fichierCopieClasse()); }, 20000));
    }
    // Checks that the copy lies in the temporary folder and is not one left in the real account.
    QVERIFY(fichierCopieClasse().startsWith(données.path()));
    // No folder is given, so the names can only come from the copy.
    QCOMPARE(noms(ensemblesClasseConnus({}, fichierCopieClasse())), QStringList{"Quarts du serveur"});
    // Compared after the second start: an unchanged time shows that the file was not even
    // rewritten with the same content.
    const QDateTime lue = QFileInfo(fichierCopieClasse()).lastModified();

    QVERIFY(pg.arrêter());
    struct Redémarrer {
        const ServeurPrivé &pg;
        ~Redémarrer() { pg.démarrer(); }
    } redémarrer{pg};
    {
        const auto w = démarrer();
        // There is no event to wait for when nothing should happen, so the window gets a second,
        // with events running, to try the stopped server.
        QTest::qWait(1000);
    }
    QCOMPARE(QFileInfo(fichierCopieClasse()).lastModified(), lue);
    QCOMPARE(noms(ensemblesClasseConnus({}, fichierCopieClasse())), QStringList{"Quarts du serveur"});
}

// Not the guiless main: the windows and fields driven here are widgets and need a QApplication.
QTEST_MAIN(TestExercicesServeur)
#include "test_exercices_serveur.moc"
