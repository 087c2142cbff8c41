// SPDX-License-Identifier: GPL-3.0-or-later
// What the teacher's editor keeps of the class sets: the files it writes in a folder, the review setting,
// and the copy of what the school's server last gave, each read back as the program reads them.

#include "core/copieclasse.h"
#include "core/fichiersensembles.h"
#include "core/revisionsclasse.h"
#include "support/traces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Goes through validerEnsemble, so a fixture can't hold hours or minutes that the check refuses.
// The fields are given as text, in the spelling a set's file uses.
Ensemble ensemble(const QString &nom, const QString &clé, const QString &heures = QStringLiteral("13-17"),
                  const QString &minutes = QStringLiteral("0,15,30,45"))
{
    const Validation v = validerEnsemble(Définition::depuisChamps(
        {{QString::fromUtf8("clé"), clé}, {"nom", nom}, {"heures", heures}, {"minutes", minutes}}));
    // A refused fixture stops the whole run. QVERIFY leaves by a bare return, which a function
    // that returns a value can't use. Reading front() relies on a refusal giving at least one
    // reason.
    if (!v.ensemble)
        qFatal("the fixture's set is refused: %s", qPrintable(v.raisons.front().pourquoi));
    return *v.ensemble;
}

// Creates the missing parent folders first, since opening a file doesn't, and replaces whatever
// the file held. QVERIFY returns from this helper only: a failed open is recorded, but the calling
// test runs on.
void écrire(const QString &chemin, const QByteArray &contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// A file that can't be opened gives the same empty array as an empty file, so callers must look
// for text that they expect to find.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the order of the reading, so comparing the list checks which set comes first as well as
// which ones are there.
QStringList noms(const LectureEnsembles &l)
{
    QStringList n;
    for (const Ensemble &e : l.ensembles)
        n << e.légende;
    return n;
}

} // namespace

// The tests that touch the disk each make their own QTemporaryDir, deleted at the end of its
// scope, so they share no files and can run in any order. Qt Test runs a slot once for each row
// that the slot of the same name ending in _data has filled.
class TestFichiersClasse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileNameFromSetName_data();
    void fileNameFromSetName();
    void writtenSetIsReadBackForEveryAccount();
    void anotherSetsFileIsNeverReplaced();
    void renamedSetLeavesNoSecondFile();
    void unwritableFolderSaysWhy();
    void reviewSetting_data();
    void reviewSetting();
    void reviewSettingPlaces_data();
    void reviewSettingPlaces();
    void serverCopyGoesThroughTheCheck();
    void serverCopyWinsOverTheFolders();
    void damagedCopyIsPassedOver();
};

// The expected names hold lower-case ASCII letters and single dashes, with no dash at either end.
// Accents are dropped and the ligature becomes two letters.
void TestFichiersClasse::fileNameFromSetName_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("accents and apostrophe") << QString::fromUtf8("Les quarts de l'après-midi")
                                            << "les-quarts-de-l-apres-midi";
    QTest::newRow("ligature") << QString::fromUtf8("Cœur de l'été") << "coeur-de-l-ete";
    // Dots and slashes count as separators and the leading ones go, so a set's name can't lead the
    // file out of its folder.
    QTest::newRow("path separators") << "../../etc/passwd" << "etc-passwd";
    QTest::newRow("leading dot") << ".cache" << "cache";
    // With no usable character left, a fixed name stands in, since the file needs something before
    // its extension.
    QTest::newRow("nothing left") << QString::fromUtf8("«  »") << "exercice";
    QTest::newRow("other scripts") << QString::fromUtf8("時計") << "exercice";
    // The 59 letters and "-b" would make 61 characters. A cut after the 60th would end on the
    // dash, so the expected name stops at the 59 letters.
    QTest::newRow("long name cut without a trailing dash")
        << QString(59, 'a') + " b" << QString(59, 'a');
}

void TestFichiersClasse::fileNameFromSetName()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    QCOMPARE(nomFichierEnsemble(nom), fichier);
}

void TestFichiersClasse::writtenSetIsReadBackForEveryAccount()
{
    QTemporaryDir dossier;
    // Neither of these two folders exists yet: writing the set has to create them.
    const QString exercices = dossier.filePath("cadrelia/exercices");
    Ensemble e = ensemble(QString::fromUtf8("Les quarts de l'après-midi"), "k-quarts");
    // The helper has no argument for the children's names, so they are set after the check. The
    // accent also tests that the names survive the trip through the file.
    e.pour = QStringList{QString::fromUtf8("Léa"), "Tom"};
    const Résultat<QString> écrit = écrireEnsembleDansDossier(exercices, e);
    QVERIFY2(écrit, qPrintable(écrit.raison()));
    QCOMPARE(*écrit, exercices + "/les-quarts-de-l-apres-midi.exercice");
    struct stat s {};
    QCOMPARE(::stat(QFile::encodeName(*écrit).constData(), &s), 0);
    // The mask keeps the permission bits and drops the file type. Only the owner may write, but
    // the other accounts must be able to read the set; a file left at 0600 would be invisible to
    // them.
    QCOMPARE(s.st_mode & 0777, mode_t(0644));
    // No temporary file is left beside it.
    QCOMPARE(QDir(exercices).entryList(QDir::Files | QDir::Hidden), QStringList{"les-quarts-de-l-apres-midi.exercice"});

    const LectureEnsembles lu = lireEnsemblesClasse({exercices});
    QVERIFY(lu.refus.empty());
    QCOMPARE(lu.ensembles.size(), std::size_t(1));
    QCOMPARE(lu.ensembles[0].clé, QString("k-quarts"));
    // A Plage is a first hour and a count, not two ends: "13-17" includes both hours, 13, 14, 15,
    // 16 and 17, which gives {13, 5}.
    QCOMPARE(lu.ensembles[0].heures, (Plage{13, 5}));
    QCOMPARE(lu.ensembles[0].minutes, (std::vector<int>{0, 15, 30, 45}));
    QCOMPARE(lu.ensembles[0].pour, e.pour);
}

void TestFichiersClasse::anotherSetsFileIsNeverReplaced()
{
    QTemporaryDir dossier;
    // A file written by hand whose name the new set's would take, and one of the same name with its key.
    écrire(dossier.filePath("quarts.exercice"), "nom=Quarts du matin\nheures=8-11\nminutes=quarts\n");
    // The file already there has no key, so it can't be taken for k1's own, and the new set gets
    // the suffix 2.
    const Résultat<QString> premier = écrireEnsembleDansDossier(dossier.path(), ensemble("Quarts", "k1"));
    QVERIFY(premier);
    QCOMPARE(QFileInfo(*premier).fileName(), QString("quarts-2.exercice"));
    // "Quarts!" also reduces to "quarts". That name and quarts-2 are both held by other sets, so
    // the next free number is 3.
    const Résultat<QString> second = écrireEnsembleDansDossier(dossier.path(), ensemble("Quarts!", "k2"));
    QVERIFY(second);
    QCOMPARE(QFileInfo(*second).fileName(), QString("quarts-3.exercice"));
    // The same set written again keeps its file.
    const Résultat<QString> encore = écrireEnsembleDansDossier(dossier.path(), ensemble("Quarts", "k1", "13-16"), *premier);
    // The last argument of the call above is the file the set already has. Its hours changed from
    // 13-17 to 13-16, yet it goes back to quarts-2 and takes no new number.
    QCOMPARE(*encore, *premier);
    QVERIFY(lire(dossier.filePath("quarts.exercice")).startsWith("nom=Quarts du matin"));
    const LectureEnsembles lu = lireEnsemblesClasse({dossier.path()});
    QVERIFY(lu.refus.empty());
    // One set written by hand, k1 and k2: the second writing of k1 added none, and the file
    // without a key is still read.
    QCOMPARE(lu.ensembles.size(), std::size_t(3));
}

void TestFichiersClasse::renamedSetLeavesNoSecondFile()
{
    QTemporaryDir dossier;
    const Résultat<QString> avant = écrireEnsembleDansDossier(dossier.path(), ensemble("Avant", "k1"));
    QVERIFY(avant);
    const Résultat<QString> après = écrireEnsembleDansDossier(dossier.path(), ensemble(QString::fromUtf8("Après"), "k1"), *avant);
    QVERIFY(après);
    // Passing the old path is what lets the writer drop avant.exercice. If it stayed, the key k1
    // would be in two files.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{"apres.exercice"});
    const LectureEnsembles lu = lireEnsemblesClasse({dossier.path()});
    QCOMPARE(noms(lu), QStringList{QString::fromUtf8("Après")});
    QCOMPARE(lu.ensembles[0].clé, QString("k1"));
    // A set from another folder saved here leaves that folder's file alone.
    QTemporaryDir autre;
    // The old path passed here lies in a different folder, so this is a copy and not a renaming,
    // although the key is the same.
    const Résultat<QString> ailleurs = écrireEnsembleDansDossier(autre.path(), ensemble("Ailleurs", "k1"), *après);
    QVERIFY(ailleurs);
    QVERIFY(QFileInfo::exists(*après));
}

void TestFichiersClasse::unwritableFolderSaysWhy()
{
    // Permission bits don't stop root, so the refusal expected below would not happen.
    if (::geteuid() == 0)
        QSKIP("root writes everywhere");
    QTemporaryDir dossier;
    // Reading and entering the folder stay allowed; only creating a file in it is denied.
    QVERIFY(QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Résultat<QString> écrit = écrireEnsembleDansDossier(dossier.path(), ensemble("Quarts", "k1"));
    // The right to write comes back before the first check: a failed QVERIFY returns at once, and
    // QTemporaryDir must still be able to delete whatever is in the folder.
    QFile::setPermissions(dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!écrit);
    QVERIFY2(écrit.raison().contains(QString::fromUtf8("Rien n'a été enregistré")), qPrintable(écrit.raison()));
    // The message says that nothing was saved, so no partial file may be there either.
    QVERIFY(QDir(dossier.path()).isEmpty());
}

void TestFichiersClasse::reviewSetting_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<bool>("lisible");
    QTest::addColumn<bool>("classe");
    QTest::addColumn<QStringList>("sans");
    QTest::addColumn<QString>("clé"); // of the reason, when refused
    QTest::newRow("off for the class") << QByteArray("revisions=non\n") << true << false << QStringList() << "";
    // The line starting with # is skipped and the space after the comma trimmed. The last letter
    // of the first name is written \x61 because a plain a after \xA9 would be read as one more
    // hexadecimal digit.
    QTest::newRow("on but for two") << QByteArray("# fin d'année\nrevisions=oui\nsans=L\xC3\xA9\x61, Tom\n") << true
                                    << true << QStringList{QString::fromUtf8("Léa"), "Tom"} << "";
    // Without a revisions line the class has its reviews; only the children named go without.
    QTest::newRow("names alone") << QByteArray("sans=Tom") << true << true << QStringList{"Tom"} << "";
    // An empty file is a valid setting, not a refused one: reviews are on for everyone.
    QTest::newRow("empty file") << QByteArray() << true << true << QStringList() << "";
    QTest::newRow("neither yes nor no") << QByteArray("revisions=peut-etre\n") << false << true << QStringList()
                                        << "revisions";
    // One unknown key refuses the whole file, even though its first line could be read alone.
    QTest::newRow("unknown key") << QByteArray("revisions=non\nvitesse=2\n") << false << true << QStringList()
                                 << "vitesse";
    // Neither line wins over the other: a repeated key refuses the file.
    QTest::newRow("key twice") << QByteArray("revisions=non\nrevisions=oui\n") << false << true << QStringList()
                               << "revisions";
    QTest::newRow("name too long") << QByteArray("sans=") + QByteArray(41, 'a') << false << true << QStringList()
                                   << "sans";
    // The byte E9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, which the a after
    // it can't continue.
    QTest::newRow("not UTF-8") << QByteArray("sans=L\xE9\x61\n") << false << true << QStringList() << "";
}

void TestFichiersClasse::reviewSetting()
{
    QFETCH(QByteArray, texte);
    QFETCH(bool, lisible);
    QFETCH(bool, classe);
    QFETCH(QStringList, sans);
    QFETCH(QString, clé);
    const LectureRévisions lu = lireRéglageRévisions("revisions.conf", texte);
    QCOMPARE(lu.réglage.has_value(), lisible);
    // A refused row ends here, since there is no setting to dereference. Only the first reason is
    // compared, and the classe and sans columns of such a row are not looked at.
    if (!lisible) {
        QVERIFY(!lu.raisons.empty());
        QCOMPARE(lu.raisons.front().clé, clé);
        return;
    }
    QCOMPARE(lu.réglage->pourLaClasse, classe);
    QCOMPARE(lu.réglage->sans, sans);
    // Written back, the same setting.
    QCOMPARE(lireRéglageRévisions("x", texteRéglageRévisions(*lu.réglage).toUtf8()).réglage, lu.réglage);
}

// Where the setting is kept: the server's copy over the account's folder over the computer's, the first
// readable one deciding; a refused file passed over with its trace.
void TestFichiersClasse::reviewSettingPlaces_data()
{
    QTest::addColumn<QByteArray>("serveur"); // "-" for no setting on the server
    QTest::addColumn<QByteArray>("compte");  // "-" for no file
    QTest::addColumn<QByteArray>("ordinateur");
    QTest::addColumn<bool>("léa");
    QTest::addColumn<bool>("tom");
    // With no setting in any of the three places, reviews are allowed.
    QTest::newRow("nothing anywhere") << QByteArray("-") << QByteArray("-") << QByteArray("-") << true << true;
    QTest::newRow("computer turns it off") << QByteArray("-") << QByteArray("-") << QByteArray("revisions=non") << false
                                           << false;
    // Settings are not merged. The account's file names only Tom and has no revisions line, which
    // means yes for the class, so Léa is allowed although the computer's file says no.
    QTest::newRow("account wins over computer") << QByteArray("-") << QByteArray("sans=Tom")
                                                << QByteArray("revisions=non") << true << false;
    // The server's copy names "léa" and the test asks for "Léa": the comparison ignores case.
    QTest::newRow("server wins over both") << QByteArray("sans=l\xC3\xA9\x61") << QByteArray("revisions=non")
                                           << QByteArray("revisions=non") << false << true;
    // The refused file decides nothing, not even a default: the computer's file is read next and
    // excludes Tom.
    QTest::newRow("refused account file passed over") << QByteArray("-") << QByteArray("revisions=plus tard")
                                                      << QByteArray("sans=Tom") << true << false;
}

void TestFichiersClasse::reviewSettingPlaces()
{
    QFETCH(QByteArray, serveur);
    QFETCH(QByteArray, compte);
    QFETCH(QByteArray, ordinateur);
    QFETCH(bool, léa);
    QFETCH(bool, tom);
    QTemporaryDir d;
    const QString dossierCompte = d.filePath("compte"), dossierOrdinateur = d.filePath("ordinateur");
    // The dash means that no file is made. An empty value would make an empty file, which is a
    // readable setting and would decide.
    if (compte != "-")
        écrire(dossierCompte + "/revisions.conf", compte);
    if (ordinateur != "-")
        écrire(dossierOrdinateur + "/revisions.conf", ordinateur);
    CopieClasse copie;
    if (serveur != "-")
        copie.révisions = QString::fromUtf8(serveur);
    // The copy is written in every row, so "no setting on the server" is tested with a copy that
    // exists and simply holds none.
    QVERIFY(écrireCopieClasse(d.filePath("copie.json"), copie));
    Traces traces;
    QCOMPARE(révisionsPermises(QString::fromUtf8("Léa"), {dossierCompte, dossierOrdinateur}, d.filePath("copie.json")), léa);
    // The spaces around the name must be trimmed before it is compared, or Tom would be allowed in
    // the rows that exclude him.
    QCOMPARE(révisionsPermises(" Tom ", {dossierCompte, dossierOrdinateur}, d.filePath("copie.json")), tom);
    // Both calls above go past the refused file and each may leave a trace, so the exact number is
    // left open.
    if (compte.startsWith("revisions=plus"))
        QVERIFY(traces.nombre("cadrelia.donnees", dossierCompte + "/revisions.conf") > 0);
}

void TestFichiersClasse::serverCopyGoesThroughTheCheck()
{
    CopieClasse copie;
    const Ensemble bon = ensemble("Quarts du serveur", "k-bon", "8-11", "quarts");
    copie.exercices.push_back({"k-bon", texteEnsemble(bon), "maitresse", QDateTime::currentDateTime()});
    // There is no hour 25, so the check refuses this text.
    copie.exercices.push_back({"k-faux", "nom=Faux\nheures=25-3\nminutes=0\n", "maitresse", {}});
    // A row whose text names another key: its results would be kept under a key the server does not know.
    copie.exercices.push_back({"k-autre", texteEnsemble(ensemble("Autre", "k-ailleurs")), "maitresse", {}});
    // Its key is its own, but its name is that of the first row. The first one keeps the name and
    // this one is refused.
    copie.exercices.push_back({"k-double", texteEnsemble(ensemble("Quarts du serveur", "k-double")), "maitresse", {}});
    QTemporaryDir d;
    QVERIFY(écrireCopieClasse(d.filePath("copie.json"), copie));
    const std::optional<CopieClasse> relue = lireCopieClasse(d.filePath("copie.json"));
    QVERIFY(relue);
    // Reading the copy back gives all four rows, faulty ones included; ensemblesDeLaCopie is what
    // sorts them out.
    QCOMPARE(relue->exercices.size(), std::size_t(4));
    QCOMPARE(relue->exercices[0].auteur, QString("maitresse"));
    Traces traces;
    const LectureEnsembles lu = ensemblesDeLaCopie(*relue);
    QCOMPARE(noms(lu), QStringList{"Quarts du serveur"});
    QCOMPARE(lu.ensembles[0].cible, Cible::quartsEtDemies);
    QCOMPARE(lu.refus.size(), std::size_t(3));
    // Each refused row leaves exactly one trace, under a path made from the key of the row and not
    // from the key in its text: k-autre, not k-ailleurs.
    for (const char *clé : {"k-faux", "k-autre", "k-double"})
        QCOMPARE(traces.nombre("cadrelia.donnees", QStringLiteral("serveur/%1.exercice").arg(clé)), 1);
}

void TestFichiersClasse::serverCopyWinsOverTheFolders()
{
    QTemporaryDir d;
    const QString compte = d.filePath("compte"), ordinateur = d.filePath("ordinateur");
    // Three sets share the name Commun under different keys. The name is what makes them compete,
    // and the key then tells which one won.
    QVERIFY(écrireEnsembleDansDossier(ordinateur, ensemble("Commun", "k-ordi", "0-11")));
    QVERIFY(écrireEnsembleDansDossier(ordinateur, ensemble("Du poste", "k-poste")));
    QVERIFY(écrireEnsembleDansDossier(compte, ensemble("Commun", "k-compte", "12-23")));
    CopieClasse copie;
    copie.exercices.push_back({"k-serveur", texteEnsemble(ensemble("Commun", "k-serveur", "13-17")), "maitresse", {}});
    QVERIFY(écrireCopieClasse(d.filePath("copie.json"), copie));
    const LectureEnsembles lu = ensemblesClasseConnus({compte, ordinateur}, d.filePath("copie.json"));
    // Commun appears once, while "Du poste", which has no rival, stays in the list from the last
    // folder.
    QCOMPARE(noms(lu), (QStringList{"Commun", "Du poste"}));
    QCOMPARE(lu.ensembles[0].clé, QString("k-serveur"));
    // No server configured: its copy is not read.
    const LectureEnsembles sansServeur = ensemblesClasseConnus({compte, ordinateur}, QString());
    // Between the folders the order of the list decides: compte comes before ordinateur, so its
    // Commun is kept.
    QCOMPARE(sansServeur.ensembles[0].clé, QString("k-compte"));
}

void TestFichiersClasse::damagedCopyIsPassedOver()
{
    QTemporaryDir d;
    QVERIFY(écrireEnsembleDansDossier(d.filePath("compte"), ensemble("Du compte", "k1")));
    // JSON broken off in the middle of an object, which can't be parsed.
    écrire(d.filePath("copie.json"), "{\"exercices\": [ {\"cle\": ");
    Traces traces;
    QVERIFY(!lireCopieClasse(d.filePath("copie.json")));
    // Counted before the next line, which reads the same copy again and may add a trace.
    QCOMPARE(traces.nombre("cadrelia.donnees", d.filePath("copie.json")), 1);
    QCOMPARE(noms(ensemblesClasseConnus({d.filePath("compte")}, d.filePath("copie.json"))), QStringList{"Du compte"});
}

// Runs on a QCoreApplication, so no display is needed. The .moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFichiersClasse)
#include "test_fichiers_classe.moc"
