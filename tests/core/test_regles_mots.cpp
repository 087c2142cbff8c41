// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the texts under the dial: numbers as captions hold them, signs, centring.

#include "core/centrage.h"
#include "core/nombres.h"
#include "core/tables.h"

#include <QtTest>

// Checks, row by row, the functions that turn a caption into a number and back, that put the sign
// in its place and that set two or three texts side by side around an axis. Qt Test runs a slot
// once for each row of the slot named after it with _data, so a column's name and type must match
// what QFETCH asks for. Nothing is kept from one row to the next.
class TestReglesMots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionValue_data();
    void captionValue();
    void numberText_data();
    void numberText();
    void signPosition_data();
    void signPosition();
    void pairRule_data();
    void pairRule();
    void trioRule_data();
    void trioRule();
};

void TestReglesMots::captionValue_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("valeur");
    QTest::newRow("whole") << "15" << 15.0;
    QTest::newRow("blanks around") << "  7 " << 7.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("leading number of a phrase") << "45 min" << 45.0;
    QTest::newRow("decimal") << "60.000065" << 60.000065;
    // Without a number at its head, a text gives the same 0 as "0" would: the result alone does
    // not tell them apart.
    QTest::newRow("a phrase reads 0") << "et quart" << 0.0;
    QTest::newRow("empty reads 0") << "" << 0.0;
}

void TestReglesMots::captionValue()
{
    QFETCH(QString, texte);
    QFETCH(double, valeur);
    QCOMPARE(valeurTexte(texte), valeur);
}

void TestReglesMots::numberText_data()
{
    QTest::addColumn<double>("nombre");
    QTest::addColumn<QString>("texte");
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("negative") << -5.0 << "-5";
    // The digits must all survive: six significant digits, Qt's default for a double, would give
    // "60.0001".
    QTest::newRow("nine digits") << 60.000065 << "60.000065";
}

void TestReglesMots::numberText()
{
    QFETCH(double, nombre);
    QFETCH(QString, texte);
    QCOMPARE(texteNombre(nombre), texte);
}

void TestReglesMots::signPosition_data()
{
    QTest::addColumn<double>("nombre");
    QTest::addColumn<QString>("texte");
    // A blank takes the place of the sign when there is none to show, so that the digits of 25 and
    // of -5 start in the same column. Zero counts as positive.
    QTest::newRow("positive") << 25.0 << " 25";
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("negative") << -5.0 << "-5";
}

void TestReglesMots::signPosition()
{
    QFETCH(double, nombre);
    QFETCH(QString, texte);
    QCOMPARE(avecPositionSigne(nombre), texte);
}

void TestReglesMots::pairRule_data()
{
    QTest::addColumn<double>("largeur1");
    QTest::addColumn<double>("largeur2");
    QTest::addColumn<double>("écart");
    QTest::addColumn<double>("gauche1");
    QTest::addColumn<double>("gauche2");
    // The two texts and the gap are centred as one block: 2000 + 150 + 1000 = 3150, half is 1575,
    // and 3155 - 1575 = 1580. The second starts at 1580 + 2000 + 150 = 3730.
    QTest::newRow("words") << 2000.0 << 1000.0 << 150.0 << 1580.0 << 3730.0;
    QTest::newRow("training") << 1100.0 << 901.0 << 50.0 << 2129.5 << 3279.5;
    QTest::newRow("equal widths") << 500.0 << 500.0 << 150.0 << 2580.0 << 3230.0;
}

void TestReglesMots::pairRule()
{
    QFETCH(double, largeur1);
    QFETCH(double, largeur2);
    QFETCH(double, écart);
    QFETCH(double, gauche1);
    QFETCH(double, gauche2);
    const GauchesPaire g = centrerPaire(axeCadran, largeur1, largeur2, écart);
    QCOMPARE(g.premier, gauche1);
    QCOMPARE(g.second, gauche2);
}

void TestReglesMots::trioRule_data()
{
    QTest::addColumn<double>("axe");
    QTest::addColumn<QList<double>>("largeurs");
    QTest::addColumn<QList<double>>("gauches");
    // The gaps differ: 50 after the hour, 75 after the letter. The block is 435 + 50 + 345 + 75 +
    // 345 = 1250 wide, so it starts at 3155 - 625 = 2530, then come 2530 + 485 = 3015 and 3015 +
    // 420 = 3435.
    QTest::newRow("15 h 20") << 3155.0 << QList<double>{435, 345, 345} << QList<double>{2530, 3015, 3435};
    QTest::newRow("et quart") << 4255.0 << QList<double>{435, 345, 4000} << QList<double>{1802.5, 2287.5, 2707.5};
    QTest::newRow("moins le quart") << 3655.0 << QList<double>{435, 345, 4000}
                                    << QList<double>{1202.5, 1687.5, 2107.5};
}

void TestReglesMots::trioRule()
{
    QFETCH(double, axe);
    QFETCH(QList<double>, largeurs);
    QFETCH(QList<double>, gauches);
    // Read by index, so a row must give three widths: hour, letter, minutes.
    const GauchesTrio g = centrerTrio(axe, largeurs[0], largeurs[1], largeurs[2]);
    QCOMPARE(QList<double>({g.heure, g.lettreH, g.minutes}), gauches);
}

QTEST_GUILESS_MAIN(TestReglesMots)
#include "test_regles_mots.moc"
