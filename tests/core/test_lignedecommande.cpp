// SPDX-License-Identifier: GPL-3.0-or-later
// Where the data is found, and the two arguments answered without a display.

#include "core/dossierprogramme.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The file stays empty: the functions tested here go by names, not contents.
void créer(const QString &chemin)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Counted in the source data when the test runs, so adding a picture or a recording needs no
// change here.
int compter(const QString &filtre)
{
    return int(QDir(QStringLiteral(CADRELIA_SOURCE_DATA)).entryList({filtre}, QDir::Files).size());
}

} // namespace

// The first tests call the functions directly on made-up folders; the last one starts the real
// program and reads what it prints.
class TestLigneDeCommande : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dataFolder_data();
    void dataFolder();
    void inventoryCountsOnlyFiles();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();
};

void TestLigneDeCommande::dataFolder_data()
{
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("attendu");
    const QString propre = QStringLiteral("usr/lib/cadrelia/");
    const QString installé = QStringLiteral("usr/share/cadrelia/");
    // The presence of fond.svg decides which folder is taken.
    QTest::newRow("installed") << QStringList{installé + "fond.svg", installé + "Aide.rtf"} << installé;
    QTest::newRow("next to the program") << QStringList{propre + "fond.svg"} << propre;
    QTest::newRow("both: its own first") << QStringList{propre + "fond.svg", installé + "fond.svg"} << propre;
    // The help file alone doesn't make a data folder, so the answer falls back on the program's
    // own folder, as it does when there is nothing at all.
    QTest::newRow("installed folder without the data") << QStringList{installé + "Aide.rtf"} << propre;
    QTest::newRow("none") << QStringList{} << propre;
}

void TestLigneDeCommande::dataFolder()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QString, attendu);
    QTemporaryDir racine;
    for (const QString &fichier : fichiers)
        créer(racine.filePath(fichier));
    // No program is created at this path: only its text and the files around it count.
    QCOMPARE(dossierProgramme(racine.filePath("usr/lib/cadrelia/cadrelia")), racine.filePath(attendu));
}

void TestLigneDeCommande::inventoryCountsOnlyFiles()
{
    QTemporaryDir dossier;
    for (const char *fichier : {"fond.svg", "gus.svg", "bigben.wav", "Lisez-moi.txt"})
        créer(dossier.filePath(fichier));
    // A folder whose name ends in .wav must not be counted, so the recordings stay at 1.
    QDir(dossier.path()).mkdir("faux.wav");
    const QString chemin = dossier.path() + '/';
    QCOMPARE(inventaireDonnées(chemin),
             "Données : " + chemin + "\nImages : 2\nEnregistrements : 1\nAide : absente\n");
    créer(dossier.filePath("Aide.rtf"));
    QVERIFY(inventaireDonnées(chemin).endsWith("\nAide : Aide.rtf\n"));
}

void TestLigneDeCommande::programAnswersWithoutDisplay_data()
{
    // The program must announce its own folder, but the numbers expected come from the source
    // data: both must hold as many pictures and recordings.
    const QString dossier = QFileInfo(QStringLiteral(CADRELIA_PROGRAMME)).absolutePath() + '/';
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("motif");
    // The path is escaped so that its dots and other signs match only themselves in the pattern.
    const QString version = QStringLiteral("^Cadrelia \\d+\\.\\d+\nDonnées : %1\nImages : %2\n"
                                           "Enregistrements : %3\nAide : Aide.rtf\n$")
                                .arg(QRegularExpression::escape(dossier))
                                .arg(compter("*.svg"))
                                .arg(compter("*.wav"));
    QTest::newRow("--version") << QStringList{"--version"} << version;
    // An unknown argument is skipped and doesn't stop the search for a known one.
    QTest::newRow("after an ignored argument") << QStringList{"-x", "--version"} << version;
    // Anchored at the start only, so the lines that follow can change freely.
    QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("^Utilisation : cadrelia \\[--version \\| --help \\| --code-enseignant \\[FICHIER\\]\\]\n");
    // The order given decides: --help comes first, so the version is not printed.
    QTest::newRow("the first of the two") << QStringList{"--help", "--version"} << QStringLiteral("^Utilisation");
}

void TestLigneDeCommande::programAnswersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, motif);
    // Any window would need the X server that is not there and make the program fail.
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove("DISPLAY");
    environnement.remove("WAYLAND_DISPLAY");
    // Set outright, because an inherited value such as offscreen would let a window open without a
    // display and hide the mistake.
    environnement.insert("QT_QPA_PLATFORM", "xcb");
    QProcess programme;
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(CADRELIA_PROGRAMME), arguments);
    // Also false if the program could not be started.
    QVERIFY(programme.waitForFinished(60000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 0);
    const QString sortie = QString::fromUtf8(programme.readAllStandardOutput());
    QVERIFY2(QRegularExpression(motif).match(sortie).hasMatch(), qPrintable(sortie));
    // A warning from Qt or from the program is enough to fail the test.
    QCOMPARE(programme.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestLigneDeCommande)
#include "test_lignedecommande.moc"
