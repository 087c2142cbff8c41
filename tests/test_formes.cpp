// SPDX-License-Identifier: GPL-3.0-or-later
// Word forms of the level-2 lists and correction, the level-3 answers and the training display.

#include "support/doubles.h"
#include "support/mots.h"
#include "core/centrage.h"

#include <QtTest>

namespace {

// Sentinel put into captions and word cells before the call under test. A row that expects it back
// asserts that the call left its target alone; this works because no word table in these tests
// holds the same text.
const QString avant = QStringLiteral("avant");

// Both ends are included when the step lands on them: chiffres(0, 55, 5) gives the twelve strings
// "0", "5" up to "55". A first number above the last gives an empty list, and pas must be positive
// or the loop does not end.
QStringList chiffres(int premier, int dernier, int pas = 1)
{
    QStringList l;
    for (int n = premier; n <= dernier; n += pas)
        l << QString::number(n);
    return l;
}

// Travels through the data tables as a column type, which is why it is registered with the
// meta-type system below.
enum Mode { Chiffres, Lettres };

// Turns one button on and does not clear the other, so a test that switches mode halfway relies on
// the two buttons excluding each other.
void choisirMode(MémoireRH &w, Mode mode) { (mode == Lettres ? w.Op2 : w.Op1)->setValue(true); }

// Maps the name used in the data rows to the menu item of this particular window. The table is
// rebuilt on each call because its pointers belong to w. Data rows cannot hold the pointers
// themselves: they are filled before the test body creates its window.
ÉlémentMenu *ensemble(MémoireRH &w, const QString &nom)
{
    const std::pair<const char *, ÉlémentMenu *> ensembles[] = {
        {"matinh", w.matinh},     {"soirh", w.soirh},         {"matinsoirh", w.matinsoirh},
        {"matinmin", w.matinmin}, {"soirmin", w.soirmin},     {"matinsoirmin", w.matinsoirmin},
        {"quartdemiepositive", w.quartdemiepositive},          {"hnégatives", w.hnégatives}};
    // One of the names carries an accent, so the bytes are decoded as UTF-8 explicitly before
    // comparing.
    for (const auto &[n, e] : ensembles)
        if (nom == QString::fromUtf8(n))
            return e;
    return nullptr;
}

// A name that is not in the table checks nothing and reports nothing. The "none" rows depend on
// this to test a window with no set chosen; a misspelt name in a row would behave the same way
// instead of failing.
void cocher(MémoireRH &w, const QString &nom)
{
    if (ÉlémentMenu *e = ensemble(w, nom))
        e->setChecked(true);
}

} // namespace

// Needed for Mode to pass through addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stay outside the anonymous namespace.
Q_DECLARE_METATYPE(Mode)

class TestFormes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its data by name, so a test and its _data slot must be renamed
    // together. Each test body creates its own Fenêtre, hence no checked set, caption or mode
    // carries over from one row to the next.
    void convertiseurZeroToSixtyNine();
    void convertiseurOutsideRuleGivesEmpty_data();
    void convertiseurOutsideRuleGivesEmpty();
    void wordListsFollowDigitLists_data();
    void wordListsFollowDigitLists();
    void everyHourInEachWordForm_data();
    void everyHourInEachWordForm();
    void everyMinuteInEachWordForm_data();
    void everyMinuteInEachWordForm();
    void frameLayouts_data();
    void frameLayouts();
    void frameLayoutKeepsUntouchedProperties_data();
    void frameLayoutKeepsUntouchedProperties();
    void frameTopStaysAfterWordsLayout();
    void frameLayoutWithoutOption();
    void correction_data();
    void correction();
    void answers_data();
    void answers();
    void answersLookInEachMode();
    void answersFollowTheirOwnCells();
    void answersKeepWordsOffTable();
    void training_data();
    void training();
};

// One window serves all seventy conversions, so each result must also replace the one before it.
// nombresEnLettres is indexed by the number itself and therefore needs at least 70 entries.
void TestFormes::convertiseurZeroToSixtyNine()
{
    Fenêtre f;
    for (int n = 0; n <= 69; ++n) {
        f.w->Convertiseur(QString::number(n));
        QCOMPARE(f.w->motConverti, nombresEnLettres[n]);
    }
}

// 70 is the first whole number past the range tested above. The two fractions stand on either side
// of ten, so that a fraction is tried both among the units and among the teens.
void TestFormes::convertiseurOutsideRuleGivesEmpty_data()
{
    QTest::addColumn<QString>("n");
    QTest::newRow("negative") << "-3";
    QTest::newRow("fraction below ten") << "2.5";
    QTest::newRow("fraction in the teens") << "12.5";
    QTest::newRow("seventy") << "70";
}

// The previous word does not linger: the result starts empty.
void TestFormes::convertiseurOutsideRuleGivesEmpty()
{
    QFETCH(QString, n);
    Fenêtre f;
    // Fills motConverti with a real word first; without this call an empty result could simply be
    // the initial state of a new window.
    f.w->Convertiseur("21");
    f.w->Convertiseur(n);
    QCOMPARE(f.w->motConverti, QString());
}

// The expected hours are slices of the same table, given as start and length: mid(12, 13) takes
// entries 12 to 24, matching chiffres(12, 24). The minutes go in steps of five, which is no
// contiguous slice, so they are spelled out.
void TestFormes::wordListsFollowDigitLists_data()
{
    QTest::addColumn<QStringList>("chiffres");
    QTest::addColumn<QStringList>("mots");
    QTest::newRow("morning") << chiffres(0, 12) << nombresEnLettres.mid(0, 13);
    QTest::newRow("afternoon") << chiffres(12, 24) << nombresEnLettres.mid(12, 13);
    QTest::newRow("full day") << chiffres(0, 23) << nombresEnLettres.mid(0, 24);
    QTest::newRow("minutes") << chiffres(0, 55, 5)
                             << QStringList{"zéro",     "cinq",          "dix",       "quinze",
                                            "vingt",    "vingt-cinq",    "trente",    "trente-cinq",
                                            "quarante", "quarante-cinq", "cinquante", "cinquante-cinq"};
}

// The fetched list hides the helper function chiffres inside this body. Results are collected and
// compared as whole lists, so a wrong order or count fails as well as a wrong word.
void TestFormes::wordListsFollowDigitLists()
{
    QFETCH(QStringList, chiffres);
    QFETCH(QStringList, mots);
    Fenêtre f;
    QStringList converti;
    for (const QString &item : chiffres) {
        f.w->Convertiseur(item);
        converti << f.w->motConverti;
    }
    QCOMPARE(converti, mots);
}

// One row gives the four forms of an hour. The answers differ between sets at two hours: 0 is
// "minuit" in the morning set but "zéro heure" in the afternoon one, and 12 is "midi" in the
// afternoon set but "douze heures" in the morning one. The unit is singular for 0 and 1, and the
// correction column has no unit at all.
void TestFormes::everyHourInEachWordForm_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<QString>("corrigé");
    QTest::addColumn<QString>("entraînement");
    QTest::addColumn<QString>("réponseMatin");
    QTest::addColumn<QString>("réponseSoir");
    QTest::newRow("0 h") << 0 << "zéro" << "zéro heure" << "minuit" << "zéro heure";
    QTest::newRow("1 h") << 1 << "une" << "une heure" << "une heure" << "une heure";
    QTest::newRow("2 h") << 2 << "deux" << "deux heures" << "deux heures" << "deux heures";
    QTest::newRow("3 h") << 3 << "trois" << "trois heures" << "trois heures" << "trois heures";
    QTest::newRow("4 h") << 4 << "quatre" << "quatre heures" << "quatre heures" << "quatre heures";
    QTest::newRow("5 h") << 5 << "cinq" << "cinq heures" << "cinq heures" << "cinq heures";
    QTest::newRow("6 h") << 6 << "six" << "six heures" << "six heures" << "six heures";
    QTest::newRow("7 h") << 7 << "sept" << "sept heures" << "sept heures" << "sept heures";
    QTest::newRow("8 h") << 8 << "huit" << "huit heures" << "huit heures" << "huit heures";
    QTest::newRow("9 h") << 9 << "neuf" << "neuf heures" << "neuf heures" << "neuf heures";
    QTest::newRow("10 h") << 10 << "dix" << "dix heures" << "dix heures" << "dix heures";
    QTest::newRow("11 h") << 11 << "onze" << "onze heures" << "onze heures" << "onze heures";
    QTest::newRow("12 h") << 12 << "douze" << "douze heures" << "douze heures" << "midi";
    QTest::newRow("13 h") << 13 << "treize" << "treize heures" << "treize heures" << "treize heures";
    QTest::newRow("14 h") << 14 << "quatorze" << "quatorze heures" << "quatorze heures" << "quatorze heures";
    QTest::newRow("15 h") << 15 << "quinze" << "quinze heures" << "quinze heures" << "quinze heures";
    QTest::newRow("16 h") << 16 << "seize" << "seize heures" << "seize heures" << "seize heures";
    QTest::newRow("17 h") << 17 << "dix-sept" << "dix-sept heures" << "dix-sept heures" << "dix-sept heures";
    QTest::newRow("18 h") << 18 << "dix-huit" << "dix-huit heures" << "dix-huit heures" << "dix-huit heures";
    QTest::newRow("19 h") << 19 << "dix-neuf" << "dix-neuf heures" << "dix-neuf heures" << "dix-neuf heures";
    QTest::newRow("20 h") << 20 << "vingt" << "vingt heures" << "vingt heures" << "vingt heures";
    QTest::newRow("21 h") << 21 << "vingt et une" << "vingt et une heures" << "vingt et une heures" << "vingt et une heures";
    QTest::newRow("22 h") << 22 << "vingt-deux" << "vingt-deux heures" << "vingt-deux heures" << "vingt-deux heures";
    QTest::newRow("23 h") << 23 << "vingt-trois" << "vingt-trois heures" << "vingt-trois heures" << "vingt-trois heures";
    // 24 belongs to the training table alone, where it reads as zero. The correction and both
    // answers must give the sentinel back.
    QTest::newRow("24 h") << 24 << avant << "zéro heure" << avant << avant;
}

// Every hour in the level-2 correction, the training display and the level-3 answers of a morning and an
// afternoon set; an hour off a form's table leaves that form as it was.
void TestFormes::everyHourInEachWordForm()
{
    QFETCH(int, heure);
    QFETCH(QString, corrigé);
    QFETCH(QString, entraînement);
    QFETCH(QString, réponseMatin);
    QFETCH(QString, réponseSoir);
    Fenêtre f;
    MémoireRH &w = *f.w;
    choisirMode(w, Lettres);
    // The correction reads renvoiH, the training display reads Label2 and the answers read
    // MémoireRH, so the hour has to be stored in all three places.
    w.renvoiH.setCaption(heure);
    w.Label2.setCaption(heure);
    w.CorrectH->setCaption(avant);
    w.Htexte2->setCaption(avant);
    w.correctLettres();
    w.entrainementLettres();
    QCOMPARE(w.CorrectH->Caption(), corrigé);
    QCOMPARE(w.Htexte2->Caption(), entraînement);

    w.mémoires.MémoireRH[0].setCaption(heure);
    // Each pass checks one set, restores the sentinel and unchecks the set again. Without the new
    // sentinel, an hour missing from the second set's table would show the word left by the first
    // pass; without the uncheck, the second pass would start with the first set still chosen.
    for (auto [ensemble, attendue] : {std::pair{w.matinmin, réponseMatin}, std::pair{w.soirmin, réponseSoir}}) {
        ensemble->setChecked(true);
        w.heureLettres[0] = avant;
        w.choixLettres();
        QCOMPARE(w.heureLettres[0], attendue);
        ensemble->setChecked(false);
    }
}

// The three forms write the same minute differently: 25 is "vingt - cinq" with spaces in the
// correction, "vingt-cinq" in training and "vingt-cinq minutes" in the answers. Training names the
// unit for zero only. 60 exists in the training table and nowhere else.
void TestFormes::everyMinuteInEachWordForm_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("corrigé");
    QTest::addColumn<QString>("entraînement");
    QTest::addColumn<QString>("réponse");
    QTest::newRow("0 min") << 0 << "zéro" << "zéro minute" << "zéro minute";
    QTest::newRow("5 min") << 5 << "cinq" << "cinq" << "cinq minutes";
    QTest::newRow("10 min") << 10 << "dix" << "dix" << "dix minutes";
    QTest::newRow("15 min") << 15 << "quinze" << "quinze" << "quinze minutes";
    QTest::newRow("20 min") << 20 << "vingt" << "vingt" << "vingt minutes";
    QTest::newRow("25 min") << 25 << "vingt - cinq" << "vingt-cinq" << "vingt-cinq minutes";
    QTest::newRow("30 min") << 30 << "trente" << "trente" << "trente minutes";
    QTest::newRow("35 min") << 35 << "trente - cinq" << "trente-cinq" << "trente-cinq minutes";
    QTest::newRow("40 min") << 40 << "quarante" << "quarante" << "quarante minutes";
    QTest::newRow("45 min") << 45 << "quarante - cinq" << "quarante-cinq" << "quarante-cinq minutes";
    QTest::newRow("50 min") << 50 << "cinquante" << "cinquante" << "cinquante minutes";
    QTest::newRow("55 min") << 55 << "cinquante - cinq" << "cinquante-cinq" << "cinquante-cinq minutes";
    QTest::newRow("60 min") << 60 << avant << "soixante" << avant;
    // Adds the 48 minutes from 1 to 59 that are not multiples of five; none of the three forms may
    // write anything for them.
    for (int m = 1; m < 60; ++m)
        if (m % 5)
            QTest::addRow("%d min", m) << m << avant << avant << avant;
}

void TestFormes::everyMinuteInEachWordForm()
{
    QFETCH(int, minutes);
    QFETCH(QString, corrigé);
    QFETCH(QString, entraînement);
    QFETCH(QString, réponse);
    Fenêtre f;
    MémoireRH &w = *f.w;
    choisirMode(w, Lettres);
    // The answers need a set with minutes; with no set chosen, choixLettres leaves the captions as
    // they are.
    w.matinmin->setChecked(true);
    w.renvoiM.setCaption(minutes);
    w.Label1.setCaption(minutes);
    w.mémoires.MémoireRM[0].setCaption(minutes);
    w.CorrectM->setCaption(avant);
    w.Mtexte2->setCaption(avant);
    w.minuteLettres[0] = avant;
    // The three calls can share one window because each has its own source and target: renvoiM to
    // CorrectM, Label1 to Mtexte2, MémoireRM[0] to minuteLettres[0].
    w.correctLettres();
    w.entrainementLettres();
    w.choixLettres();
    QCOMPARE(w.CorrectM->Caption(), corrigé);
    QCOMPARE(w.Mtexte2->Caption(), entraînement);
    QCOMPARE(w.minuteLettres[0], réponse);
}

// One row per layout: the set, the option, then every property the layout writes.
void TestFormes::frameLayouts_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QList<double>>("cadre");     // Left, Top, Width
    QTest::addColumn<QString>("légendeH");
    QTest::addColumn<QList<double>>("placeH");    // Left, Top, font size
    QTest::addColumn<QList<double>>("placeMin");  // Left, Top, font size
    QTest::addColumn<QList<bool>>("visibles");    // min, boiteH, boiteM, Combo1, Combo2
    // The three whole-hour sets share one layout per mode. min is hidden there, yet its place and
    // font size are still expected, with the same values for words and digits.
    for (const char *nom : {"matinh", "soirh", "matinsoirh"}) {
        QTest::addRow("%s words", nom) << nom << Lettres << QList<double>{5070, 950, 4150} << "heure(s)"
                                       << QList<double>{1650, 420, 12} << QList<double>{3730, 450, 10}
                                       << QList<bool>{false, false, false, true, false};
        QTest::addRow("%s digits", nom) << nom << Chiffres << QList<double>{6000, 1680, 3015} << "heure(s)"
                                        << QList<double>{870, 300, 24} << QList<double>{3730, 450, 10}
                                        << QList<bool>{false, true, false, false, false};
    }
    // "none" sits in this list because a window with no set chosen takes the same layout as the
    // sets with minutes. In digits, labelH stands at 900 here against 870 for whole hours, and min
    // moves from 3730 to 2040.
    for (const char *nom : {"matinmin", "soirmin", "matinsoirmin", "quartdemiepositive", "hnégatives", "none"}) {
        QTest::addRow("%s words", nom) << nom << Lettres << QList<double>{5070, 950, 4150} << "h"
                                       << QList<double>{1650, 420, 12} << QList<double>{3730, 450, 10}
                                       << QList<bool>{true, false, false, true, true};
        QTest::addRow("%s digits", nom) << nom << Chiffres << QList<double>{6000, 1680, 3015} << "h"
                                        << QList<double>{900, 300, 24} << QList<double>{2040, 300, 24}
                                        << QList<bool>{true, true, true, false, false};
    }
}

void TestFormes::frameLayouts()
{
    QFETCH(QString, nom);
    QFETCH(Mode, mode);
    QFETCH(QList<double>, cadre);
    QFETCH(QString, légendeH);
    QFETCH(QList<double>, placeH);
    QFETCH(QList<double>, placeMin);
    QFETCH(QList<bool>, visibles);
    Fenêtre f;
    MémoireRH &w = *f.w;
    // Set and mode are chosen before the properties are scrambled, so anything these choices may
    // trigger cannot undo the scrambling.
    cocher(w, nom);
    choisirMode(w, mode);
    // Start from the other layout, so that every property written must change.
    w.Frame1->setLeft(1);
    w.Frame1->setWidth(1);
    w.labelH->setCaption(avant);
    w.labelH->placer(1, 1, 300, 540);
    w.labelH->setFontSize(8);
    w.min->placer(1, 1, 855, 540);
    w.min->setFontSize(8);
    w.min->setVisible(!visibles[0]);
    // Same order as entries 1 to 4 of visibles; entry 0 is min, handled just above. Reordering one
    // without the other would check the wrong box.
    const std::array<QWidget *, 4> boîtes{w.boiteH, w.boiteM, w.Combo1, w.Combo2};
    for (std::size_t i = 0; i < boîtes.size(); ++i)
        boîtes[i]->setVisible(!visibles[int(i) + 1]);
    w.controleOp();
    QCOMPARE(w.Frame1->Left(), cadre[0]);
    QCOMPARE(w.Frame1->Top(), cadre[1]);
    QCOMPARE(w.Frame1->Width(), cadre[2]);
    QCOMPARE(w.labelH->Caption(), légendeH);
    QCOMPARE(QList<double>({w.labelH->Left(), w.labelH->Top(), w.labelH->FontSize()}), placeH);
    QCOMPARE(QList<double>({w.min->Left(), w.min->Top(), w.min->FontSize()}), placeMin);
    // isHidden reads the widget's own state. isVisible would also depend on every parent being
    // shown, and so would say little about what the layout did.
    QCOMPARE(QList<bool>({!w.min->isHidden(), !w.boiteH->isHidden(), !w.boiteM->isHidden(), !w.Combo1->isHidden(),
                          !w.Combo2->isHidden()}),
             visibles);
}

// One row for each pairing of whole hours or minutes with words or digits. The top is kept in a
// single case, digits with minutes; whole hours are the ones that leave labelH, the caption of min
// and CorrectM alone. 777 is the starting place of CorrectM, so getting it back means it was not
// moved.
void TestFormes::frameLayoutKeepsUntouchedProperties_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("hauteurGardée");
    QTest::addColumn<bool>("labelHMontré");
    QTest::addColumn<QString>("légendeMin");
    QTest::addColumn<double>("gaucheCorrectM");
    QTest::newRow("whole hours words") << "matinh" << Lettres << false << false << avant << 777.0;
    QTest::newRow("whole hours digits") << "soirh" << Chiffres << false << false << avant << 777.0;
    QTest::newRow("hours and minutes words") << "matinmin" << Lettres << false << true << "min" << 2030.0;
    QTest::newRow("hours and minutes digits") << "soirmin" << Chiffres << true << true << "min" << 1380.0;
}

// "Kept" means untouched: the frame's top, labelH's visibility, min's caption and CorrectM's place.
void TestFormes::frameLayoutKeepsUntouchedProperties()
{
    QFETCH(QString, nom);
    QFETCH(Mode, mode);
    QFETCH(bool, hauteurGardée);
    QFETCH(bool, labelHMontré);
    QFETCH(QString, légendeMin);
    QFETCH(double, gaucheCorrectM);
    Fenêtre f;
    cocher(*f.w, nom);
    choisirMode(*f.w, mode);
    // Starting values that no layout produces, so that a kept property can be told from one
    // rewritten with the same value.
    f.w->Frame1->setTop(1234);
    f.w->labelH->hide();
    f.w->min->setCaption(avant);
    f.w->CorrectM->setLeft(777);
    f.w->controleOp();
    QCOMPARE(f.w->Frame1->Top() == 1234, hauteurGardée);
    QCOMPARE(!f.w->labelH->isHidden(), labelHMontré);
    QCOMPARE(f.w->min->Caption(), légendeMin);
    QCOMPARE(f.w->CorrectM->Left(), gaucheCorrectM);
}

// Follows from the top being kept in digits with minutes: after a words layout has set it to 950,
// going back to digits moves the frame to 6000 but leaves it at 950, not at the 1680 of a window
// that has been in digits from the start.
void TestFormes::frameTopStaysAfterWordsLayout()
{
    Fenêtre f;
    f.w->matinmin->setChecked(true);
    choisirMode(*f.w, Lettres);
    f.w->controleOp();
    choisirMode(*f.w, Chiffres);
    f.w->controleOp();
    QCOMPARE(f.w->Frame1->Top(), 950.0);
    QCOMPARE(f.w->Frame1->Left(), 6000.0);
}

// With neither option button selected, a whole-hour set leaves the frame alone; the others take digits.
void TestFormes::frameLayoutWithoutOption()
{
    Fenêtre f;
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity must go
    // before both buttons can be cleared.
    f.w->Op1->setAutoExclusive(false);
    f.w->Op2->setAutoExclusive(false);
    f.w->Op1->setValue(false);
    f.w->Op2->setValue(false);
    f.w->Frame1->setLeft(1);
    f.w->matinh->setChecked(true);
    f.w->controleOp();
    QCOMPARE(f.w->Frame1->Left(), 1.0);
    // The whole-hour set is cleared first, so that matinmin alone decides the second layout.
    f.w->matinh->setChecked(false);
    f.w->matinmin->setChecked(true);
    f.w->controleOp();
    QCOMPARE(f.w->Frame1->Left(), 6000.0);
    QVERIFY(!f.w->boiteM->isHidden());
}

// Digits are copied as they stand at 12 points, words are written at 10. The font size changes
// even when neither part has a word, as the 24 h 60 row shows. Hour and minute are looked up
// separately: 8 h 7 writes "huit" and leaves the minute untouched.
void TestFormes::correction_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("renvoiH");
    QTest::addColumn<QString>("renvoiM");
    QTest::addColumn<QString>("CorrectH");
    QTest::addColumn<QString>("CorrectM");
    QTest::addColumn<double>("points");
    QTest::newRow("digits") << Chiffres << "14" << "25" << "14" << "25" << 12.0;
    QTest::newRow("words 0") << Lettres << "0" << "0" << "zéro" << "zéro" << 10.0;
    QTest::newRow("words 1 h 5") << Lettres << "1" << "5" << "une" << "cinq" << 10.0;
    QTest::newRow("words 21 h 25") << Lettres << "21" << "25" << "vingt et une" << "vingt - cinq" << 10.0;
    QTest::newRow("words 17 h 35") << Lettres << "17" << "35" << "dix-sept" << "trente - cinq" << 10.0;
    QTest::newRow("words 23 h 45") << Lettres << "23" << "45" << "vingt-trois" << "quarante - cinq" << 10.0;
    QTest::newRow("words 12 h 55") << Lettres << "12" << "55" << "douze" << "cinquante - cinq" << 10.0;
    QTest::newRow("words 10 h 30") << Lettres << "10" << "30" << "dix" << "trente" << 10.0;
    QTest::newRow("words off the tables") << Lettres << "24" << "60" << avant << avant << 10.0;
    QTest::newRow("words, minute off step") << Lettres << "8" << "7" << "huit" << avant << 10.0;
}

void TestFormes::correction()
{
    QFETCH(Mode, mode);
    QFETCH(QString, renvoiH);
    QFETCH(QString, renvoiM);
    QFETCH(QString, CorrectH);
    QFETCH(QString, CorrectM);
    QFETCH(double, points);
    Fenêtre f;
    choisirMode(*f.w, mode);
    f.w->CorrectH->setCaption(avant);
    f.w->CorrectM->setCaption(avant);
    f.w->renvoiH.setCaption(renvoiH);
    f.w->renvoiM.setCaption(renvoiM);
    f.w->correctLettres();
    QCOMPARE(f.w->CorrectH->Caption(), CorrectH);
    QCOMPARE(f.w->CorrectM->Caption(), CorrectM);
    QCOMPARE(f.w->CorrectH->FontSize(), points);
    QCOMPARE(f.w->CorrectM->FontSize(), points);
}

// The font size tells which path was taken: 16 for digits whatever the set, 12 for whole hours in
// words, 10 for hours with minutes in words, and 18 for words when the set is none of these. In
// digits the unit is singular up to 1, and two spaces separate the hour from the minutes.
void TestFormes::answers_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("heure");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("légende");
    QTest::addColumn<double>("points");
    // Line feed first, then carriage return. The captions are compared exactly, so the usual
    // reverse order would fail.
    const QString saut = QStringLiteral("\n\r");
    QTest::newRow("digits 0 h singular") << "matinh" << Chiffres << "0" << "0" << "0 heure" << 16.0;
    QTest::newRow("digits 1 h singular") << "matinsoirh" << Chiffres << "1" << "0" << "1 heure" << 16.0;
    QTest::newRow("digits 2 h plural") << "matinh" << Chiffres << "2" << "0" << "2 heures" << 16.0;
    QTest::newRow("digits 15 h") << "soirh" << Chiffres << "15" << "0" << "15 heures" << 16.0;
    QTest::newRow("digits 9 h 5") << "matinmin" << Chiffres << "9" << "5" << "9 h  5 min" << 16.0;
    QTest::newRow("digits 15 h 20") << "soirmin" << Chiffres << "15" << "20" << "15 h  20 min" << 16.0;
    // Without a suitable set the caption stays as it was, but the font size is still applied.
    QTest::newRow("digits, no set") << "none" << Chiffres << "15" << "20" << avant << 16.0;
    QTest::newRow("digits, quarters set") << "quartdemiepositive" << Chiffres << "3" << "15" << avant << 16.0;

    // The combined sets take a special word from each half of the day: "minuit" at 0 like the
    // morning and "midi" at 12 like the afternoon.
    QTest::newRow("words matinh 0") << "matinh" << Lettres << "0" << "0" << "minuit" << 12.0;
    QTest::newRow("words matinsoirh 0") << "matinsoirh" << Lettres << "0" << "0" << "minuit" << 12.0;
    QTest::newRow("words soirh 0") << "soirh" << Lettres << "0" << "0" << "zéro heure" << 12.0;
    QTest::newRow("words matinh 12") << "matinh" << Lettres << "12" << "0" << "douze heures" << 12.0;
    QTest::newRow("words soirh 12") << "soirh" << Lettres << "12" << "0" << "midi" << 12.0;
    QTest::newRow("words matinsoirh 12") << "matinsoirh" << Lettres << "12" << "0" << "midi" << 12.0;
    QTest::newRow("words matinh 1") << "matinh" << Lettres << "1" << "0" << "une heure" << 12.0;
    QTest::newRow("words soirh 21") << "soirh" << Lettres << "21" << "0" << "vingt et une heures" << 12.0;
    QTest::newRow("words soirh 24") << "soirh" << Lettres << "24" << "0" << avant << 12.0;

    QTest::newRow("words matinmin 0 h 0") << "matinmin" << Lettres << "0" << "0" << "minuit" + saut + "zéro minute"
                                          << 10.0;
    QTest::newRow("words matinsoirmin 0") << "matinsoirmin" << Lettres << "0" << "5" << "minuit" + saut + "cinq minutes"
                                          << 10.0;
    QTest::newRow("words soirmin 0") << "soirmin" << Lettres << "0" << "10" << "zéro heure" + saut + "dix minutes"
                                     << 10.0;
    QTest::newRow("words matinmin 12") << "matinmin" << Lettres << "12" << "25"
                                       << "douze heures" + saut + "vingt-cinq minutes" << 10.0;
    QTest::newRow("words soirmin 12") << "soirmin" << Lettres << "12" << "55" << "midi" + saut + "cinquante-cinq minutes"
                                      << 10.0;
    QTest::newRow("words matinsoirmin 12") << "matinsoirmin" << Lettres << "12" << "30" << "midi" + saut + "trente minutes"
                                           << 10.0;
    QTest::newRow("words soirmin 15 h 20") << "soirmin" << Lettres << "15" << "20"
                                           << "quinze heures" + saut + "vingt minutes" << 10.0;
    QTest::newRow("words, no set") << "none" << Lettres << "15" << "20" << avant << 18.0;
    QTest::newRow("words, moins set") << "hnégatives" << Lettres << "15" << "20" << avant << 18.0;
}

// The same answer in all nine boxes, each box checked.
void TestFormes::answers()
{
    QFETCH(QString, nom);
    QFETCH(Mode, mode);
    QFETCH(QString, heure);
    QFETCH(QString, minutes);
    QFETCH(QString, légende);
    QFETCH(double, points);
    Fenêtre f;
    cocher(*f.w, nom);
    choisirMode(*f.w, mode);
    for (int i = 0; i < 9; ++i) {
        f.w->réponse[i]->setCaption(avant);
        f.w->mémoires.MémoireRH[i].setCaption(heure);
        f.w->mémoires.MémoireRM[i].setCaption(minutes);
    }
    f.w->choixLettres();
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(f.w->réponse[i]->Caption(), légende);
        QCOMPARE(f.w->réponse[i]->FontSize(), points);
    }
}

// Digits paint the answers blue and show them; words touch neither colour nor visibility.
void TestFormes::answersLookInEachMode()
{
    Fenêtre f;
    f.w->matinmin->setChecked(true);
    for (Étiquette *r : f.w->réponse) {
        r->setForeColor(Qt::red);
        r->hide();
    }
    // Words go first, while the red colour and the hidden state are still in place. In the reverse
    // order the digits would already have painted and shown the boxes, and nothing would prove
    // that words leave them alone.
    choisirMode(*f.w, Lettres);
    f.w->choixLettres();
    for (Étiquette *r : f.w->réponse) {
        QCOMPARE(r->ForeColor(), QColor(Qt::red));
        QVERIFY(r->isHidden());
    }
    choisirMode(*f.w, Chiffres);
    f.w->choixLettres();
    for (Étiquette *r : f.w->réponse) {
        QCOMPARE(r->ForeColor(), QColor(0, 0, 255));
        QVERIFY(!r->isHidden());
    }
}

// Each cell gets its own value, so a box reading a neighbour's cell is caught: box 4 holds 5 h 20
// and box 8 holds 9 h 40. The hours run from 1 to 9, which avoids the special words for 0 and 12,
// and the minutes stay on multiples of five, so all of them have words.
void TestFormes::answersFollowTheirOwnCells()
{
    Fenêtre f;
    f.w->matinsoirmin->setChecked(true);
    choisirMode(*f.w, Lettres);
    for (int i = 0; i < 9; ++i) {
        f.w->mémoires.MémoireRH[i].setCaption(QString::number(i + 1));
        f.w->mémoires.MémoireRM[i].setCaption(QString::number(5 * i));
    }
    f.w->choixLettres();
    QCOMPARE(f.w->réponse[0]->Caption(), QString("une heure\n\rzéro minute"));
    QCOMPARE(f.w->réponse[4]->Caption(), QString("cinq heures\n\rvingt minutes"));
    QCOMPARE(f.w->réponse[8]->Caption(), QString("neuf heures\n\rquarante minutes"));
    QCOMPARE(f.w->heureLettres[6], QString("sept heures"));
    QCOMPARE(f.w->minuteLettres[6], QString("trente minutes"));
}

// A part off its table keeps the words of the previous call.
void TestFormes::answersKeepWordsOffTable()
{
    Fenêtre f;
    f.w->matinmin->setChecked(true);
    choisirMode(*f.w, Lettres);
    for (int i = 0; i < 9; ++i) {
        f.w->mémoires.MémoireRH[i].setCaption("3");
        f.w->mémoires.MémoireRM[i].setCaption("10");
    }
    // This first call stores the words for 3 h 10. The second works on 24 and 60, which have no
    // words in the answers, so the box must still read 3 h 10.
    f.w->choixLettres();
    for (int i = 0; i < 9; ++i) {
        f.w->mémoires.MémoireRH[i].setCaption("24");
        f.w->mémoires.MémoireRM[i].setCaption("60");
    }
    f.w->choixLettres();
    QCOMPARE(f.w->réponse[2]->Caption(), QString("trois heures\n\rdix minutes"));
}

// The hour comes from Label2 and the minutes from Label1, in that order in the rows. Unlike the
// answers, training accepts both 24 and 60.
void TestFormes::training_data()
{
    QTest::addColumn<QString>("Label2");
    QTest::addColumn<QString>("Label1");
    QTest::addColumn<QString>("Htexte2");
    QTest::addColumn<QString>("Mtexte2");
    QTest::newRow("0 h 0") << "0" << "0" << "zéro heure" << "zéro minute";
    QTest::newRow("24 h reads as 0") << "24" << "5" << "zéro heure" << "cinq";
    QTest::newRow("1 h 25") << "1" << "25" << "une heure" << "vingt-cinq";
    QTest::newRow("21 h 55") << "21" << "55" << "vingt et une heures" << "cinquante-cinq";
    QTest::newRow("23 h 60") << "23" << "60" << "vingt-trois heures" << "soixante";
    QTest::newRow("off the tables") << "25" << "7" << avant << avant;
}

// The pair sits on the dial's axis with a gap of 50, whatever its widths.
void TestFormes::training()
{
    QFETCH(QString, Label2);
    QFETCH(QString, Label1);
    QFETCH(QString, Htexte2);
    QFETCH(QString, Mtexte2);
    Fenêtre f;
    // The cells' own change handlers may already write the display: the sentinels come after them.
    f.w->Label2.setCaption(Label2);
    f.w->Label1.setCaption(Label1);
    f.w->Htexte2->setCaption(avant);
    f.w->Mtexte2->setCaption(avant);
    f.w->entrainementLettres();
    QCOMPARE(f.w->Htexte2->Caption(), Htexte2);
    QCOMPARE(f.w->Mtexte2->Caption(), Mtexte2);
    // Widths are read after the call, since they belong to the text just written. The next check
    // rejects zero widths, with which the placement checks would prove little.
    const double wH = f.w->Htexte2->Width(), wM = f.w->Mtexte2->Width();
    QVERIFY(wH > 0 && wM > 0);
    QCOMPARE(f.w->Mtexte2->Left() - (f.w->Htexte2->Left() + wH), 50.0);
    // Midpoint between the left edge of the hour and the right edge of the minutes. With widths of
    // 400 and 600 the pair spans 1050, so the hour must start 525 to the left of the axis. The row
    // off the tables goes through this too, with the sentinel as its text.
    QCOMPARE((f.w->Htexte2->Left() + f.w->Mtexte2->Left() + wM) / 2, axeCadran);
}

// Provides the main function with the application object that widgets require. Because the
// Q_OBJECT class lives in this source file, its generated moc code has to be included after it.
QTEST_MAIN(TestFormes)
#include "test_formes.moc"
