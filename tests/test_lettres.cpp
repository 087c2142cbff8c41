// SPDX-License-Identifier: GPL-3.0-or-later
// The level-1 target in French words, and the draws of the quarters and "moins" sets.

#include "support/doubles.h"
#include "support/mots.h"
#include "core/tables.h"

#include <QRandomGenerator>
#include <QtTest>
#include <map>

namespace {

// A marker that none of the expected phrases equals. A caption that still holds it after a call
// was not written.
const QString avant = QStringLiteral("avant");

// Many uniform draws in [0, 1) from a fixed seed, fed to the window as its Rnd values.
void semer(Fenêtre &f, quint32 graine, int combien)
{
    // The same seed gives the same sequence on each run, so the distribution tests cannot pass one
    // time and fail the next. Each simulated draw of a target uses two values, one for the hour
    // and one for the minutes, which is why callers ask for twice their number of draws.
    QRandomGenerator g(graine);
    for (int i = 0; i < combien; ++i)
        f.aléatoire->tirages.push_back(g.generateDouble());
}

} // namespace

// Each test function builds its own window, so captions, checked sets and queued draws do not
// carry over from one row to the next.
class TestLettres : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyHourThroughEnLettres_data();
    void everyHourThroughEnLettres();
    void everyMinuteThroughEnLettres_data();
    void everyMinuteThroughEnLettres();
    void hourOutsideTableKeepsCaption_data();
    void hourOutsideTableKeepsCaption();
    void moinsPhraseByText_data();
    void moinsPhraseByText();
    void quartersBranchCopiesPhraseAndWinsOverMoins();
    void quartersDrawExact_data();
    void quartersDrawExact();
    void quartersDrawDistribution();
    void moinsDrawExact_data();
    void moinsDrawExact();
    void moinsDrawDistribution();
    void moinsDrawWritesWordsOnlyInWordsMode();
    void explanationOfMoinsTarget_data();
    void explanationOfMoinsTarget();
};

void TestLettres::everyHourThroughEnLettres_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<QString>("phrase");
    // "heure" stays singular below two.
    for (int n = 0; n <= 24; ++n)
        QTest::addRow("%d h", n) << n << nombresEnLettres[n] + (n < 2 ? " heure" : " heures");
}

// The caption of hhasard is the input and that of Htexte the output. No set is checked here, so
// this covers the default branch.
void TestLettres::everyHourThroughEnLettres()
{
    QFETCH(int, heure);
    QFETCH(QString, phrase);
    Fenêtre f;
    f.w->hhasard->setCaption(heure);
    f.w->enLettres();
    QCOMPARE(f.w->Htexte->Caption(), phrase);
}

void TestLettres::everyMinuteThroughEnLettres_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("mots");
    // Only multiples of five have words, and only 0 and 60 carry the unit. Minute 7, for example,
    // is not found, so its row expects the marker instead.
    const std::map<int, const char *> table2 = {
        {0, "zéro minute"}, {5, "cinq"},          {10, "dix"},       {15, "quinze"},
        {20, "vingt"},      {25, "vingt-cinq"},   {30, "trente"},    {35, "trente-cinq"},
        {40, "quarante"},   {45, "quarante-cinq"}, {50, "cinquante"}, {55, "cinquante-cinq"},
        {60, "soixante minutes"}};
    for (int m = 0; m <= 60; ++m) {
        const auto ligne = table2.find(m);
        QTest::addRow("%d min", m) << m << (ligne == table2.end() ? avant : QString::fromUtf8(ligne->second));
    }
}

// Plain sets (and no set): the minutes of Table 2; a minute off the table leaves the caption.
void TestLettres::everyMinuteThroughEnLettres()
{
    QFETCH(int, minutes);
    QFETCH(QString, mots);
    Fenêtre f;
    f.w->matinmin->setChecked(true);
    f.w->Mtexte->setCaption(avant);
    f.w->hhasard->setCaption("7");
    f.w->minhasard->setCaption(minutes);
    f.w->enLettres();
    QCOMPARE(f.w->Mtexte->Caption(), mots);
    // The hour must still be written when the minute is off the table: the two captions are
    // handled independently.
    QCOMPARE(f.w->Htexte->Caption(), QString("sept heures"));
}

void TestLettres::hourOutsideTableKeepsCaption_data()
{
    QTest::addColumn<QString>("hhasard");
    QTest::newRow("25") << "25";
    QTest::newRow("negative") << "-1";
    // A fraction between two valid hours must not be rounded or cut to 2.
    QTest::newRow("fraction") << "2.5";
}

// In every branch an hour off Table 1 leaves the hour caption as it was.
void TestLettres::hourOutsideTableKeepsCaption()
{
    QFETCH(QString, hhasard);
    Fenêtre f;
    // The sets are checked one at a time, and each is unchecked before the next, because
    // enLettres() gives one set priority over another. The marker is put back on each pass so that
    // an earlier one cannot hide a write.
    for (ÉlémentMenu *ensemble : {f.w->matinmin, f.w->quartdemiepositive, f.w->hnégatives}) {
        ensemble->setChecked(true);
        f.w->Htexte->setCaption(avant);
        f.w->hhasard->setCaption(hhasard);
        f.w->enLettres();
        QCOMPARE(f.w->Htexte->Caption(), avant);
        ensemble->setChecked(false);
    }
}

void TestLettres::moinsPhraseByText_data()
{
    QTest::addColumn<QString>("Mrenvoi");
    QTest::addColumn<QString>("Mtexte");
    QTest::newRow("55") << "55" << "moins cinq";
    QTest::newRow("50") << "50" << "moins dix";
    // The number alone does not decide the wording: under this set 45 reads "moins quinze", while
    // the quarters set says "moins le quart".
    QTest::newRow("45 is no quarter here") << "45" << "moins quinze";
    QTest::newRow("40") << "40" << "moins vingt";
    QTest::newRow("35") << "35" << "moins vingt-cinq";
    QTest::newRow("30 off the table") << "30" << avant;
    // The match is on the exact text, so a leading space, or the decimals in the next row, is
    // enough to miss the table even though the value is 40.
    QTest::newRow("same number, other text") << " 40" << avant;
    QTest::newRow("decimal text") << "40.0" << avant;
}

void TestLettres::moinsPhraseByText()
{
    QFETCH(QString, Mrenvoi);
    QFETCH(QString, Mtexte);
    Fenêtre f;
    f.w->hnégatives->setChecked(true);
    f.w->Mtexte->setCaption(avant);
    f.w->hhasard->setCaption("15");
    // This caption stays the same for all the rows while Mrenvoi changes, which shows that the
    // words come from Mrenvoi: with 55 the phrase is "moins cinq" although 20 is displayed.
    f.w->minhasard->setCaption("moins  20");
    f.w->Mrenvoi.setCaption(Mrenvoi);
    f.w->enLettres();
    QCOMPARE(f.w->Htexte->Caption(), QString("quinze heures"));
    QCOMPARE(f.w->Mtexte->Caption(), Mtexte);
}

void TestLettres::quartersBranchCopiesPhraseAndWinsOverMoins()
{
    Fenêtre f;
    f.w->quartdemiepositive->setChecked(true);
    f.w->hhasard->setCaption("3");
    f.w->minhasard->setCaption("moins le quart");
    // With 45 here the "moins" branch would write "moins quinze", so finding "moins le quart"
    // proves that the displayed phrase was copied.
    f.w->Mrenvoi.setCaption("45");
    f.w->enLettres();
    QCOMPARE(f.w->Htexte->Caption(), QString("trois heures"));
    QCOMPARE(f.w->Mtexte->Caption(), QString("moins le quart"));

    f.w->hnégatives->setChecked(true);
    f.w->minhasard->setCaption("et demie");
    f.w->enLettres();
    QCOMPARE(f.w->Mtexte->Caption(), QString("et demie"));
}

void TestLettres::quartersDrawExact_data()
{
    QTest::addColumn<double>("tirageHeure");
    QTest::addColumn<double>("tirageMinutes");
    QTest::addColumn<QString>("hhasard");
    QTest::addColumn<QString>("minhasard");
    QTest::addColumn<QString>("Mrenvoi");
    QTest::addColumn<QList<double>>("gauches");
    // Left positions of hhasard, h and minhasard, in that order; they depend on the phrase, not on
    // the hour.
    const QList<double> quart{1900, 2440, 2900}, demie{1760, 2340, 2800}, moinsLeQuart{1300, 1840, 2250};
    QTest::newRow("hour 0 and minute 0") << 0.0 << 0.0 << "1" << "et quart" << "15" << quart;
    QTest::newRow("hour 1 and 15") << 0.05 << 0.3 << "1" << "et quart" << "15" << quart;
    QTest::newRow("12 and a half") << 0.5 << 0.5 << "12" << "et demie" << "30" << demie;
    QTest::newRow("23 quarter to") << 0.999 << 0.999 << "23" << "moins le quart" << "45" << moinsLeQuart;
}

void TestLettres::quartersDrawExact()
{
    QFETCH(double, tirageHeure);
    QFETCH(double, tirageMinutes);
    QFETCH(QString, hhasard);
    QFETCH(QString, minhasard);
    QFETCH(QString, Mrenvoi);
    QFETCH(QList<double>, gauches);
    Fenêtre f;
    // The order matters: the hour takes the first value and the minutes the second.
    f.aléatoire->tirages = {tirageHeure, tirageMinutes};
    f.w->Heurequartdemie();
    QCOMPARE(f.w->hhasard->Caption(), hhasard);
    QCOMPARE(f.w->minhasard->Caption(), minhasard);
    QCOMPARE(f.w->Mrenvoi.Caption(), Mrenvoi);
    QCOMPARE(f.w->hhasard->Left(), gauches[0]);
    QCOMPARE(f.w->h->Left(), gauches[1]);
    QCOMPARE(f.w->minhasard->Left(), gauches[2]);
}

void TestLettres::quartersDrawDistribution()
{
    Fenêtre f;
    constexpr int tirages = 6000;
    semer(f, 2024, 2 * tirages);
    std::map<QString, int> phrases;
    std::map<int, int> heures;
    const std::map<QString, QString> minuteDeLaPhrase = {
        {"et quart", "15"}, {"et demie", "30"}, {"moins le quart", "45"}};
    for (int i = 0; i < tirages; ++i) {
        f.w->Heurequartdemie();
        const int heure = f.w->hhasard->Caption().toInt();
        QVERIFY2(heure >= 1 && heure <= 23, qPrintable(f.w->hhasard->Caption()));
        ++heures[heure];
        const QString phrase = f.w->minhasard->Caption();
        // An unknown phrase is reported here, before at() below would throw on it.
        QVERIFY2(minuteDeLaPhrase.count(phrase), qPrintable(phrase));
        QCOMPARE(f.w->Mrenvoi.Caption(), minuteDeLaPhrase.at(phrase));
        ++phrases[phrase];
    }
    // "et quart" takes the full hours as well: half of the draws; the hour 1 takes the 0.
    QVERIFY(qAbs(phrases["et quart"] - tirages / 2) < tirages / 20);
    QVERIFY(qAbs(phrases["et demie"] - tirages / 4) < tirages / 20);
    QVERIFY(qAbs(phrases["moins le quart"] - tirages / 4) < tirages / 20);
    // 250 draws per hour are expected, so hour 1 should come near 500 because it also takes the
    // zeros. The tolerance is 125 either way; for the phrases it is 300 around 3000 or 1500.
    const double parHeure = tirages / 24.0;
    QVERIFY(qAbs(heures[1] - 2 * parHeure) < parHeure / 2);
    for (int h = 2; h <= 23; ++h)
        QVERIFY2(qAbs(heures[h] - parHeure) < parHeure / 2, qPrintable(QString::number(h)));
}

// The target minute is 35 plus 5 times the whole part of 5 times the second draw: 0.2 gives 1, so
// 40, and 0.7 gives 3, so 50. The caption shows what is missing to the full hour, 60 - 40 = 20.
// Unlike in the quarters set, hour 0 becomes 23 here, not 1.
void TestLettres::moinsDrawExact_data()
{
    QTest::addColumn<double>("tirageHeure");
    QTest::addColumn<double>("tirageMinutes");
    QTest::addColumn<QString>("hhasard");
    QTest::addColumn<QString>("Mrenvoi");
    QTest::addColumn<QString>("minhasard");
    QTest::newRow("hour 0 becomes 23") << 0.0 << 0.0 << "23" << "35" << "moins  25";
    QTest::newRow("15 h moins 20") << 0.625 << 0.2 << "15" << "40" << "moins  20";
    QTest::newRow("1 h moins 15") << 0.05 << 0.5 << "1" << "45" << "moins  15";
    QTest::newRow("12 h moins 10") << 0.5 << 0.7 << "12" << "50" << "moins  10";
    QTest::newRow("23 h moins 5") << 0.999 << 0.999 << "23" << "55" << "moins  5";
}

void TestLettres::moinsDrawExact()
{
    QFETCH(double, tirageHeure);
    QFETCH(double, tirageMinutes);
    QFETCH(QString, hhasard);
    QFETCH(QString, Mrenvoi);
    QFETCH(QString, minhasard);
    Fenêtre f;
    f.aléatoire->tirages = {tirageHeure, tirageMinutes};
    f.w->HeuresNégatives();
    QCOMPARE(f.w->hhasard->Caption(), hhasard);
    QCOMPARE(f.w->Mrenvoi.Caption(), Mrenvoi);
    QCOMPARE(f.w->minhasard->Caption(), minhasard);
}

void TestLettres::moinsDrawDistribution()
{
    Fenêtre f;
    constexpr int tirages = 6000;
    semer(f, 77, 2 * tirages);
    std::map<int, int> heures, minutes;
    for (int i = 0; i < tirages; ++i) {
        f.w->HeuresNégatives();
        const int heure = f.w->hhasard->Caption().toInt();
        QVERIFY2(heure >= 1 && heure <= 23, qPrintable(f.w->hhasard->Caption()));
        ++heures[heure];
        const int visée = f.w->Mrenvoi.Caption().toInt();
        QVERIFY2(visée >= 35 && visée <= 55 && visée % 5 == 0, qPrintable(f.w->Mrenvoi.Caption()));
        // The displayed number and the stored target must add up to 60 on each draw. The two
        // spaces are part of the caption.
        QCOMPARE(f.w->minhasard->Caption(), "moins  " + QString::number(60 - visée));
        ++minutes[visée];
    }
    for (const auto &[visée, nombre] : minutes)
        QVERIFY2(qAbs(nombre - tirages / 5) < tirages / 25, qPrintable(QString::number(visée)));
    // The loop above visits only the targets that came up, so one that was never drawn would go
    // unnoticed without this count.
    QCOMPARE(minutes.size(), std::size_t(5));
    const double parHeure = tirages / 24.0;
    // Hour 23 also receives the zeros, so about 500 draws out of 6000 fall on it against 250 for
    // each of the others.
    QVERIFY(qAbs(heures[23] - 2 * parHeure) < parHeure / 2);
    for (int h = 1; h <= 22; ++h)
        QVERIFY2(qAbs(heures[h] - parHeure) < parHeure / 2, qPrintable(QString::number(h)));
}

void TestLettres::moinsDrawWritesWordsOnlyInWordsMode()
{
    Fenêtre f;
    f.w->hnégatives->setChecked(true);
    f.w->Htexte->setCaption(avant);
    f.w->Mtexte->setCaption(avant);
    // With Op1 on, the draw must leave both word captions alone; with Op2 on, the same draw writes
    // them.
    f.w->Op1->setValue(true);
    f.aléatoire->tirages = {0.625, 0.2};
    f.w->HeuresNégatives();
    QCOMPARE(f.w->Htexte->Caption(), avant);
    QCOMPARE(f.w->Mtexte->Caption(), avant);

    f.w->Op2->setValue(true);
    // The same two values are supplied again, so the only difference from the first call is the
    // mode: 0.625 gives 15 h and 0.2 gives the target 40, read as "moins vingt".
    f.aléatoire->tirages = {0.625, 0.2};
    f.w->HeuresNégatives();
    QCOMPARE(f.w->Htexte->Caption(), QString("quinze heures"));
    QCOMPARE(f.w->Mtexte->Caption(), QString("moins vingt"));
}

void TestLettres::explanationOfMoinsTarget_data()
{
    QTest::addColumn<QString>("Mrenvoi");
    QTest::addColumn<QString>("hhasard");
    QTest::addColumn<QString>("explication");
    // The minutes to take away are 60 minus the target, so 40 must read as 20 in the sentence.
    QTest::newRow("15 h moins 20") << "40" << "15" << QString::fromUtf8("Retranche  20 min à l'heure complète, ici:  15 h.");
    QTest::newRow("9 h moins 5") << "55" << "9" << QString::fromUtf8("Retranche  5 min à l'heure complète, ici:  9 h.");
}

void TestLettres::explanationOfMoinsTarget()
{
    QFETCH(QString, Mrenvoi);
    QFETCH(QString, hhasard);
    QFETCH(QString, explication);
    Fenêtre f;
    f.w->Mrenvoi.setCaption(Mrenvoi);
    f.w->hhasard->setCaption(hhasard);
    f.w->hhasard->show();
    f.w->hhasard->raise();
    f.w->négatExp();
    QCOMPARE(f.w->négatExplic->Caption(), explication);
    // isHidden() looks at the widget's own state, whereas isVisible() would also require the
    // window itself to be shown, which this test does not do.
    QVERIFY(!f.w->négatExplic->isHidden());
    QVERIFY(!f.w->flèche->isHidden());
    // QWidget::raise() moves a widget to the end of its parent's list of children, so being last
    // means the explanation is drawn above its siblings.
    QCOMPARE(f.w->zone->children().last(), f.w->négatExplic);
}

QTEST_MAIN(TestLettres)
#include "test_lettres.moc"
