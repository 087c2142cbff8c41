// SPDX-License-Identifier: GPL-3.0-or-later
// The class list of a computer without a server: the names it takes, the CSV it reads, the file it keeps.

#include "results/classe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the class list from raw text to the file kept on disk. Two tables of rows feed the CSV
// reader and the refusal of a name, and two plain tests cover the numbering of twins and a write
// followed by a read. Names are compared without regard to capitals or accents throughout.
class TestClasse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesOfASpreadsheet_data();
    void namesOfASpreadsheet();
    void nameRefused_data();
    void nameRefused();
    void twinsGetANumber();
    void fileIsReadCleanedAndKeptPrivate();
};

void TestClasse::namesOfASpreadsheet_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("prénoms");
    QTest::newRow("one a line") << QByteArray("Léa\nTom\n") << QStringList{"Léa", "Tom"};
    // Only the first column is kept, and the heading is dropped because it is the first line;
    // further down, "Nom" is taken as a pupil.
    QTest::newRow("heading, semicolons, CRLF")
        << QByteArray("\"Prénom\";\"Nom\"\r\nLéa;Martin\r\nTom;Petit\r\n") << QStringList{"Léa", "Tom"};
    QTest::newRow("heading without accent, commas") << QByteArray("prenom,classe\nLéa,CE1\n") << QStringList{"Léa"};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFLéa\n") << QStringList{"Léa"};
    // A doubled quote inside a quoted field is one quote, and a separator inside quotes does not
    // end the field.
    QTest::newRow("quotes inside, separator quoted")
        << QByteArray("\"Marie \"\"Mimi\"\"\";x\n\"Anne; Sophie\";y\n")
        << QStringList{"Marie \"Mimi\"", "Anne; Sophie"};
    QTest::newRow("blank lines and blanks") << QByteArray("\n  Léa  \n;\n\nTom") << QStringList{"Léa", "Tom"};
    QTest::newRow("a pupil named Nom after the first line") << QByteArray("Léa\nNom\n") << QStringList{"Léa", "Nom"};
    QTest::newRow("long name cut to 40") << QByteArray(60, 'a') << QStringList{QString(40, 'a')};
}

void TestClasse::namesOfASpreadsheet()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, prénoms);
    QCOMPARE(prénomsDuCsv(csv), prénoms);
}

void TestClasse::nameRefused_data()
{
    QTest::addColumn<QString>("prénom");
    QTest::addColumn<QString>("raison");
    QTest::newRow("free") << "Tom" << "";
    QTest::newRow("empty") << "" << "vide";
    QTest::newRow("the same") << "Léa" << "déjà dans la classe";
    QTest::newRow("other capitals and accents") << "LEA" << "« Léa » est déjà dans la classe";
    QTest::newRow("with an initial") << "Léa B." << "";
    QTest::newRow("the name of the results without one") << "sans prenom" << "sans prénom";
}

void TestClasse::nameRefused()
{
    QFETCH(QString, prénom);
    QFETCH(QString, raison);
    const QString refus = refusPrénom(prénom, {QString::fromUtf8("Léa"), "Zoé"});
    // This check is the one that tests an accepted name: any text contains the empty string, so
    // the next line passes whatever the refusal says.
    QCOMPARE(refus.isEmpty(), raison.isEmpty());
    QVERIFY2(refus.contains(raison), qPrintable(refus));
}

void TestClasse::twinsGetANumber()
{
    // "lea" is a twin of Léa and gets 2, the next Léa gets 3, and each keeps its own spelling. The
    // result is sorted.
    QCOMPARE(classeAvec({QString::fromUtf8("Léa")}, {"Tom", "lea", QString::fromUtf8("Léa"), "Tom"}),
             (QStringList{QString::fromUtf8("Léa"), "lea 2", QString::fromUtf8("Léa 3"), "Tom", "Tom 2"}));
    // A long name keeps its number inside the 40 characters.
    const QStringList longs = classeAvec({QString(40, 'a')}, {QString(40, 'a')});
    QCOMPARE(longs.size(), 2);
    // The name is cut to 36 letters before the number is added, 38 characters in all.
    QCOMPARE(longs.front(), QString(36, 'a') + " 2");
}

void TestClasse::fileIsReadCleanedAndKeptPrivate()
{
    QTemporaryDir d;
    // No file yet: an empty list, not an error.
    QCOMPARE(lireClasse(d.path()), QStringList());
    QVERIFY(écrireClasse(d.path(), {"Zoé", QString::fromUtf8("Élodie"), "Emma"}));
    // In the French order.
    QCOMPARE(lireClasse(d.path()), (QStringList{QString::fromUtf8("Élodie"), "Emma", QString::fromUtf8("Zoé")}));
    QCOMPARE(QFile(fichierClasse(d.path())).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    // A file edited by hand: blanks, twins and empty lines are dropped.
    QFile f(fichierClasse(d.path()));
    // Opening for writing alone empties the file, so the three names saved above are gone.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("  Tom  \n\ntom\nSans prénom\nLéa\r\n");
    f.close();
    QCOMPARE(lireClasse(d.path()), (QStringList{QString::fromUtf8("Léa"), "Tom"}));
    // The path goes through the list file as if it were a folder, so the write has to fail, and
    // the result carries the reason to show.
    const Résultat<> r = écrireClasse(fichierClasse(d.path()) + "/dessous", {"Tom"});
    QVERIFY(!r);
    QVERIFY(r.raison().contains(QString::fromUtf8("n'a pas pu être enregistrée")));
}

QTEST_GUILESS_MAIN(TestClasse)
#include "test_classe.moc"
