// SPDX-License-Identifier: GPL-3.0-or-later
// Placing the target labels under the dial.

#include "support/doubles.h"
#include "core/centrage.h"

#include <QtTest>

namespace {

// A label of the width a case gives; it no longer sizes itself to its text.
void fixerLargeur(Étiquette *é, double largeur)
{
    // With automatic sizing off, the width is a known number whatever font the machine has, so the
    // tests can state the expected Left values outright.
    é->setAutoSize(false);
    é->setWidth(largeur);
}

} // namespace

// Each test function builds its own Fenêtre, so no position, font or caption carries over from one
// case to the next.
class TestCentrage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordsPairCentred();
    void wordsHourAlone();
    void wordsWidthsReadBeforeFontChange();
    void digitsGroupCentred();
    void digitsWideMinutesNotCut();
    void digitsHourAlone();
    void digitsHourAloneWithRealWidths();
    void quartersGroup_data();
    void quartersGroup();
    void moinsFixedPlaces();
};

// The pair is centred as one block on the dial's axis, 3155, with a gap of 150 between the labels:
// 2000 + 150 + 1000 = 3150, so the hour starts at 3155 - 1575 = 1580 and the minutes at 1580 +
// 2000 + 150 = 3730.
void TestCentrage::wordsPairCentred()
{
    Fenêtre f;
    fixerLargeur(f.w->Htexte, 2000);
    fixerLargeur(f.w->Mtexte, 1000);
    f.w->Mtexte->show();
    f.w->CentrageDonnées();
    QCOMPARE(f.w->Htexte->Left(), 1580.0);
    QCOMPARE(f.w->Mtexte->Left(), 3730.0);
    QCOMPARE(f.w->Htexte->FontSize(), 14.0);
    QCOMPARE(f.w->Mtexte->FontSize(), 14.0);
}

// A hidden minute part takes no room and keeps its font.
void TestCentrage::wordsHourAlone()
{
    Fenêtre f;
    fixerLargeur(f.w->Htexte, 2000);
    // Font 9 and Left 111 are marks that differ from what the placement sets, so finding them
    // again afterwards shows that the hidden label was left alone.
    f.w->Mtexte->setFontSize(9);
    f.w->Mtexte->setLeft(111);
    f.w->Mtexte->hide();
    f.w->CentrageDonnées();
    // No gap is counted without the minutes: 3155 - 2000 / 2 = 2155.
    QCOMPARE(f.w->Htexte->Left(), 2155.0);
    QCOMPARE(f.w->Mtexte->Left(), 111.0);
    QCOMPARE(f.w->Mtexte->FontSize(), 9.0);
    QCOMPARE(f.w->Htexte->FontSize(), 14.0);
}

// The sizes change after the placement: the first call centres the old widths, a second the new ones.
void TestCentrage::wordsWidthsReadBeforeFontChange()
{
    Fenêtre f;
    f.w->Htexte->setFontSize(8);
    f.w->Mtexte->setFontSize(8);
    f.w->Htexte->setCaption("quinze heures");
    f.w->Mtexte->setCaption("vingt");
    f.w->Mtexte->show();
    // The widths have to be saved before the call, which raises the font from 8 to 14 and so
    // widens labels that still follow their texts.
    const double petitH = f.w->Htexte->Width(), petitM = f.w->Mtexte->Width();
    f.w->CentrageDonnées();
    QCOMPARE(f.w->Htexte->Left(), axeCadran - (petitH + petitM + 150) / 2);
    QVERIFY(f.w->Htexte->Width() > petitH);

    const double grandH = f.w->Htexte->Width(), grandM = f.w->Mtexte->Width();
    f.w->CentrageDonnées();
    QCOMPARE(f.w->Htexte->Left(), axeCadran - (grandH + grandM + 150) / 2);
    QCOMPARE(f.w->Mtexte->Left() - (f.w->Htexte->Left() + grandH), 150.0);
}

// The gaps are 50 after the hour and 75 after h: 435 + 50 + 345 + 75 + 345 = 1250, so the hour
// starts at 3155 - 625 = 2530, h at 2530 + 485 = 3015 and the minutes at 3015 + 420 = 3435.
void TestCentrage::digitsGroupCentred()
{
    Fenêtre f;
    f.w->hhasard->setCaption("15");
    f.w->minhasard->setCaption("20");
    fixerLargeur(f.w->hhasard, 435);
    fixerLargeur(f.w->h, 345);
    f.w->minhasard->setFontSize(8); // two digits narrower than 345
    f.w->minhasard->setWidth(4000); // as the quarters set leaves it
    f.w->minhasard->show();
    f.w->centrerHminhasard();
    QCOMPARE(f.w->minhasard->Width(), 345.0);
    QVERIFY(f.w->minhasard->alignment() & Qt::AlignRight);
    QCOMPARE(f.w->hhasard->Left(), 2530.0);
    QCOMPARE(f.w->h->Left(), 3015.0);
    QCOMPARE(f.w->minhasard->Left(), 3435.0);
}

// Digits wider than 345 widen the minutes label instead of being cut; the group stays chained and centred.
void TestCentrage::digitsWideMinutesNotCut()
{
    Fenêtre f;
    f.w->hhasard->setCaption("15");
    f.w->minhasard->setCaption("20");
    f.w->minhasard->setFontSize(40);
    f.w->minhasard->show();
    f.w->centrerHminhasard();
    // No width is fixed in this case, so the expected places are chained from the widths the
    // labels report after the call.
    const double wH = f.w->hhasard->Width(), wh = f.w->h->Width(), wMin = f.w->minhasard->Width();
    QVERIFY(wMin > 345);
    QCOMPARE(wMin, f.w->minhasard->largeurTexte());
    QCOMPARE(f.w->h->Left(), f.w->hhasard->Left() + wH + 50);
    QCOMPARE(f.w->minhasard->Left(), f.w->h->Left() + wh + 75);
    QCOMPARE((f.w->hhasard->Left() + f.w->minhasard->Left() + wMin) / 2, axeCadran);
}

// With the minutes hidden, the gap between the hour and h is 150 instead of 50: 435 + 150 + 345 =
// 930, so the hour starts at 3155 - 465 = 2690 and h at 2690 + 585 = 3275.
void TestCentrage::digitsHourAlone()
{
    Fenêtre f;
    fixerLargeur(f.w->hhasard, 435);
    fixerLargeur(f.w->h, 345);
    f.w->minhasard->setLeft(111);
    f.w->minhasard->hide();
    f.w->centrerHminhasard();
    QCOMPARE(f.w->hhasard->Left(), 2690.0);
    QCOMPARE(f.w->h->Left(), 3275.0);
    QCOMPARE(f.w->minhasard->Left(), 111.0);
}

void TestCentrage::digitsHourAloneWithRealWidths()
{
    Fenêtre f;
    f.w->hhasard->setCaption("17");
    f.w->minhasard->hide();
    f.w->centrerHminhasard();
    const double gauche = f.w->hhasard->Left(), droite = f.w->h->Left() + f.w->h->Width();
    QCOMPARE(f.w->h->Left() - (gauche + f.w->hhasard->Width()), 150.0);
    QCOMPARE((gauche + droite) / 2, axeCadran);
}

// The axis is the middle of the whole group: 4255 lies 1100 right of the dial's 3155, while the
// longer "moins le quart" gets 3655, only 500 to the right, so its text starts further left.
void TestCentrage::quartersGroup_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<double>("axe");
    QTest::newRow("et quart") << "et quart" << 4255.0;
    QTest::newRow("et demie") << "et demie" << 4255.0;
    QTest::newRow("moins le quart") << "moins le quart" << 3655.0;
}

// The minutes label is 4000 wide here, so the group's middle stands right of the dial.
void TestCentrage::quartersGroup()
{
    QFETCH(QString, phrase);
    QFETCH(double, axe);
    Fenêtre f;
    f.w->minhasard->setCaption(phrase);
    fixerLargeur(f.w->hhasard, 435);
    fixerLargeur(f.w->h, 345);
    // Starting from the opposite alignment makes sure that the left alignment found below comes
    // from the call.
    f.w->minhasard->setAlignement(Qt::AlignRight);
    f.w->centrerQuartDemi();
    QCOMPARE(f.w->minhasard->Width(), 4000.0);
    QVERIFY(f.w->minhasard->alignment() & Qt::AlignLeft);
    // Half of the group is 2452.5, from 435 + 50 + 345 + 75 + 4000 = 4905. With an axis of 4255
    // the hour starts at 1802.5, h at 2287.5 and the minutes at 2707.5.
    QCOMPARE(f.w->hhasard->Left(), axe - 2452.5);
    QCOMPARE(f.w->h->Left(), axe - 2452.5 + 485);
    QCOMPARE(f.w->minhasard->Left(), axe - 2452.5 + 905);
}

void TestCentrage::moinsFixedPlaces()
{
    Fenêtre f;
    f.w->minhasard->setCaption("moins  20");
    f.w->minhasard->setAlignement(Qt::AlignRight);
    // The label is put on top first, because the call must send it to the bottom: the first child
    // of a widget is the lowest in the stacking order.
    f.w->minhasard->raise();
    f.w->centrerdemie();
    QCOMPARE(f.w->hhasard->Left(), 1700.0);
    QCOMPARE(f.w->h->Left(), 2240.0);
    QCOMPARE(f.w->minhasard->Left(), 2800.0);
    QCOMPARE(f.w->minhasard->Width(), 3000.0);
    QVERIFY(f.w->minhasard->alignment() & Qt::AlignLeft);
    QCOMPARE(f.w->zone->children().first(), f.w->minhasard);
}

QTEST_MAIN(TestCentrage)
#include "test_centrage.moc"
