// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's key: what is kept of the code, the files read, the wait of the gate by the clock, the command line.

#include "core/cleenseignant.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestCleEnseignant : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hashIsSaltedAndOnlyTheCodeMatches();
    void firstFileHoldingAHashIsRead();
    void waitDoublesAndOutlivesTheProgram();
    void commandLineWritesTheComputersFile_data();
    void commandLineWritesTheComputersFile();
};

void TestCleEnseignant::hashIsSaltedAndOnlyTheCodeMatches()
{
    const QString a = empreinteDuCode("4821"), b = empreinteDuCode("4821");
    QVERIFY(a.startsWith("$argon2id$"));
    QVERIFY(!a.contains("4821"));
    // Salted: the same code never gives the same line, and both lines hold it.
    QVERIFY(a != b);
    QVERIFY(codeConforme("4821", a) && codeConforme("4821", b));
    for (const char *autre : {"4812", "48210", "", "4821 x"})
        QVERIFY2(!codeConforme(QString::fromUtf8(autre), a), autre);
    // Blanks around it and the composed form of an accent are the same code.
    QVERIFY(codeConforme(QString::fromUtf8(" \u00e9t\u00e92024 "), empreinteDuCode(QString::fromUtf8("e\u0301te\u03012024"))));
    QVERIFY(!codeConforme("4821", "$argon2id$tronqu"));
    QVERIFY(!codeConforme("4821", ""));
}

void TestCleEnseignant::firstFileHoldingAHashIsRead()
{
    QTemporaryDir d;
    const QString système = d.filePath("etc/enseignant.conf"), compte = d.filePath("compte/enseignant.conf");
    QDateTime maintenant(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC);
    PorteEnseignant porte({système, compte}, [&] { return maintenant; });
    QVERIFY(porte.àCréer());
    QVERIFY(!porte.créer("12"));
    QVERIFY(porte.àCréer());
    QVERIFY(porte.créer("Ab12"));
    QVERIFY(!QFile::exists(système));
    QVERIFY(!porte.àCréer());
    QVERIFY(porte.essayer("Ab12"));
    // A file without a hash line counts as none.
    QDir().mkpath(d.filePath("etc"));
    QFile vide(système);
    QVERIFY(vide.open(QIODevice::WriteOnly));
    vide.write("# rien\nempreinte=\n");
    vide.close();
    QVERIFY(porte.essayer("Ab12"));
    QVERIFY(écrireEmpreinte(système, empreinteDuCode("Ecole77"), true));
    QCOMPARE(QFile(système).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::ReadOther);
    QVERIFY(!porte.essayer("Ab12"));
    QVERIFY(porte.essayer("Ecole77"));
    // A folder that cannot be made: the reason, and nothing kept.
    PorteEnseignant bloquée({système + "/dessous/enseignant.conf"}, [&] { return maintenant; });
    const Résultat<> r = bloquée.créer("Ab12");
    QVERIFY(!r);
    QVERIFY(r.raison().contains(QString::fromUtf8("n'a pas pu être enregistré")));
}

void TestCleEnseignant::waitDoublesAndOutlivesTheProgram()
{
    QTemporaryDir d;
    const QString fichier = d.filePath("compte/enseignant.conf");
    QDateTime maintenant(QDate(2027, 1, 4), QTime(23, 59, 40), Qt::UTC);
    const auto horloge = [&] { return maintenant; };
    auto porte = std::make_unique<PorteEnseignant>(QStringList{fichier}, horloge);
    QVERIFY(porte->créer("4821"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!porte->essayer("0000"));
    QCOMPARE(porte->attente(), 30);
    const QString essais = d.filePath("compte/" + PorteEnseignant::nomFichierEssais());
    QCOMPARE(QFile(essais).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Closing the program and opening it again, past midnight, ends nothing.
    maintenant = maintenant.addSecs(25);
    porte = std::make_unique<PorteEnseignant>(QStringList{fichier}, horloge);
    QCOMPARE(porte->attente(), 5);
    QVERIFY(!porte->essayer("4821"));
    maintenant = maintenant.addSecs(5);
    QCOMPARE(porte->attente(), 0);
    // The count goes on after the restart: one more wrong code doubles the wait.
    QVERIFY(!porte->essayer("0000"));
    QCOMPARE(porte->attente(), 60);
    // A clock set back a day does not make the wait a day longer.
    maintenant = maintenant.addDays(-1);
    QCOMPARE(PorteEnseignant(QStringList{fichier}, horloge).attente(), 60);
    maintenant = maintenant.addDays(1);
    // Doubling stops at an hour.
    for (int i = 0; i < 12; ++i) {
        maintenant = maintenant.addSecs(PorteEnseignant::attenteMaximale);
        QVERIFY(!porte->essayer("0000"));
    }
    QCOMPARE(porte->attente(), PorteEnseignant::attenteMaximale);
    maintenant = maintenant.addSecs(PorteEnseignant::attenteMaximale);
    QVERIFY(porte->essayer("4821"));
    // The right code starts the count again, for the next program too.
    porte = std::make_unique<PorteEnseignant>(QStringList{fichier}, horloge);
    QVERIFY(!porte->essayer("0000"));
    QCOMPARE(porte->attente(), 0);
    // A count that cannot be written still holds while the program runs.
    QVERIFY(QFile::remove(essais));
    QVERIFY(QDir().mkpath(essais));
    for (int i = 0; i < 2; ++i)
        QVERIFY(!porte->essayer("0000"));
    QCOMPARE(porte->attente(), 30);
}

void TestCleEnseignant::commandLineWritesTheComputersFile_data()
{
    QTest::addColumn<QByteArray>("tapé");
    QTest::addColumn<int>("sortie");
    QTest::newRow("a code") << QByteArray("Ecole77\n") << 0;
    QTest::newRow("too short") << QByteArray("482\n") << 1;
    QTest::newRow("nothing") << QByteArray() << 1;
}

// From a script, the code on the standard input; the file's former code stays when the new one is refused.
void TestCleEnseignant::commandLineWritesTheComputersFile()
{
    QFETCH(QByteArray, tapé);
    QFETCH(int, sortie);
    QTemporaryDir d;
    const QString fichier = d.filePath("cadrelia/enseignant.conf");
    QVERIFY(écrireEmpreinte(fichier, empreinteDuCode("Ancien1"), true));
    QProcess programme;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove("DISPLAY");
    programme.setProcessEnvironment(environnement);
    programme.start(QStringLiteral(CADRELIA_PROGRAMME), {"--code-enseignant", fichier});
    programme.write(tapé);
    programme.closeWriteChannel();
    QVERIFY(programme.waitForFinished(60000));
    QCOMPARE(programme.exitCode(), sortie);
    const QString lue = empreinteLue(fichier);
    QCOMPARE(codeConforme("Ecole77", lue), sortie == 0);
    QCOMPARE(codeConforme("Ancien1", lue), sortie != 0);
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("Ecole77"));
    QVERIFY(f.permissions() & QFileDevice::ReadOther);
}

QTEST_GUILESS_MAIN(TestCleEnseignant)
#include "test_cleenseignant.moc"
