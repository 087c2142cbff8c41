// SPDX-License-Identifier: GPL-3.0-or-later
// Level 2: the hour and minute lists, the pairs of boxes kept together, and the judgement of the choice.

#include "support/doubles.h"
#include "support/mots.h"
#include "support/visibles.h"

#include <QAbstractItemView>
#include <functional>
#include <QtTest>

namespace {

using Menu = ÉlémentMenu *MémoireRH::*;


// What a use of the lists gives, on a window just loaded.
using Usage = std::function<QString(MémoireRH &)>;

// Reads the rows through ListCount() and List(), so one QCOMPARE on the result checks count,
// content and order together. An empty list gives an empty QStringList.
QStringList items(const ListeDéroulante *boîte)
{
    QStringList l;
    for (int i = 0; i < boîte->ListCount(); ++i)
        l << boîte->List(i);
    return l;
}

// A level-2 question of the set, with the target already on the clock.
void question(Fenêtre &f, Menu ensemble, const QString &heure, const QString &minutes, bool lettres = false)
{
    // ensemble is a pointer to member, so a data row can name a menu before any window exists; it
    // is resolved below against this window.
    MémoireRH &w = *f.w;
    // The reset comes first, so that the set, the options and the target written below stand on
    // top of it instead of being overwritten by it.
    w.rmiseà0();
    (w.*ensemble)->setChecked(true);
    // The two options always get opposite values: lettres true sets Op2 and clears Op1, for an
    // answer in words; false does the reverse, for digits.
    w.Op2->setValue(lettres);
    w.Op1->setValue(!lettres);
    // The target is in place before controleOp() and chiffresboiteH() run, so neither works on the
    // target of an earlier question.
    w.renvoiH.setCaption(heure);
    w.renvoiM.setCaption(minutes);
    w.Frame1->show();
    w.controleOp();
    // After this last call the tests expect the hour boxes to hold the range of the chosen set, so
    // texts and indexes are picked only once question() has returned.
    w.chiffresboiteH();
}

// Picks an item in the drop-down list as the child does: opens it and clicks the row.
void choisirDansLaListe(ListeDéroulante *boîte, const QString &texte)
{
    // findText() gives -1 for a missing text. The failed check then leaves this helper only: the
    // calling test runs on to its own comparisons.
    const int index = boîte->findText(texte);
    QVERIFY2(index >= 0, qPrintable(texte));
    boîte->showPopup();
    QAbstractItemView *vue = boîte->view();
    // The row has to be scrolled into view first: the rectangle of a row outside the visible part
    // would put the click where the row cannot receive it.
    vue->scrollTo(vue->model()->index(index, 0));
    const QRect rangée = vue->visualRect(vue->model()->index(index, 0));
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view itself.
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, rangée.center());
    // Lets events run until the popup has closed, so that the caller reads the boxes after the
    // choice has been handled.
    QTRY_VERIFY(!vue->isVisible());
}

// Types over the current text: with everything selected the first key replaces it, so "7" typed on
// "22" gives "7" and not "227". The keys go one by one, so "13" is entered as "1" and then "3".
void taper(ListeDéroulante *boîte, const QString &texte)
{
    boîte->setFocus();
    boîte->lineEdit()->selectAll();
    QTest::keyClicks(boîte, texte);
}

} // namespace

// Lets a std::function travel through addColumn() and QFETCH(). The macro specialises a Qt
// template, so it stays at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Usage)

class TestNiveau2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs the slots by name: a slot ending in _data fills the table, then the slot
    // without the suffix runs once per row. Renaming one of the two breaks the pair.
    void hourListOfEachSet_data();
    void hourListOfEachSet();
    void wordListsFollowAfterAShorterSet();
    void judgement_data();
    void judgement();
    void judgementOutsideTheSimpleSets();
    void typingADigitThenChoosingAWord();
    void typingAnUnknownTextGoesBackToTheFirstItem_data();
    void typingAnUnknownTextGoesBackToTheFirstItem();
    void keyReleaseOnAStrayText();
    void settingEachBoxByCodeKeepsThePairTogether();
    void listUsedBeforeItIsMade_data();
    void listUsedBeforeItIsMade();
    void listsMadeOnceTheFirstFrameIsShown();
    void listsMadeLateKeepTheirPlaceInTheTabOrder();
    void labelWrittenWhileItsFrameIsHiddenFitsItsTextOnceShown();
};

// Both bounds are included. The morning sets give 0 to 12 and the afternoon sets 12 to 24, 13
// items each; the mixed sets give 0 to 23, 24 items, so 24 exists only in the afternoon sets.
void TestNiveau2::hourListOfEachSet_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<int>("première");
    QTest::addColumn<int>("dernière");
    QTest::newRow("matinh") << &MémoireRH::matinh << 0 << 12;
    QTest::newRow("matinmin") << &MémoireRH::matinmin << 0 << 12;
    QTest::newRow("soirh") << &MémoireRH::soirh << 12 << 24;
    QTest::newRow("soirmin") << &MémoireRH::soirmin << 12 << 24;
    QTest::newRow("matinsoirh") << &MémoireRH::matinsoirh << 0 << 23;
    QTest::newRow("matinsoirmin") << &MémoireRH::matinsoirmin << 0 << 23;
}

void TestNiveau2::hourListOfEachSet()
{
    QFETCH(Menu, ensemble);
    QFETCH(int, première);
    QFETCH(int, dernière);
    Fenêtre f(QTime(14, 35, 0));
    // Left on another item by the question before.
    f.w->boiteM->setText("35");
    // The target hour "0" is not an item of the afternoon sets, so those rows also check that the
    // boxes fall on the first hour of the range.
    question(f, ensemble, "0", "0");
    MémoireRH &w = *f.w;

    QStringList attendu;
    for (int h = première; h <= dernière; ++h)
        attendu << QString::number(h);
    QCOMPARE(items(w.boiteH), attendu);
    // The word list must be the same slice as the digits: for soirh, mid(12, 13) gives the words
    // for 12 to 24. Equal indexes are what keeps a pair together.
    QCOMPARE(items(w.Combo1), nombresEnLettres.mid(première, dernière - première + 1));
    // The minute words do not depend on the set: twelve items in steps of five, the word at row i
    // standing for 5 * i minutes.
    QCOMPARE(items(w.Combo2), QStringList({"zéro", "cinq", "dix", "quinze", "vingt", "vingt-cinq", "trente",
                                           "trente-cinq", "quarante", "quarante-cinq", "cinquante",
                                           "cinquante-cinq"}));
    // All four boxes are back on item 0, which is "12" and "douze" for soirh. The "35" written
    // before the question must be gone.
    QCOMPARE(w.boiteH->Text(), QString::number(première));
    QCOMPARE(w.Combo1->Text(), nombresEnLettres[première]);
    QCOMPARE(w.boiteM->Text(), "0");
    QCOMPARE(w.Combo2->Text(), "zéro");
}

void TestNiveau2::wordListsFollowAfterAShorterSet()
{
    Fenêtre f(QTime(14, 35, 0));
    question(f, &MémoireRH::matinsoirmin, "15", "20");
    // question() checks the new menu but does not itself uncheck the former one, so the test does
    // it here, leaving matinmin as the set asked for.
    f.w->matinsoirmin->setChecked(false);
    // The first thirteen words are the same: the word list must still lose the hours the set no longer has.
    question(f, &MémoireRH::matinmin, "3", "20");
    // The count is the telling check: row 12 is "douze" in the 24-item list as well, so the second
    // comparison alone would pass on a list left too long.
    QCOMPARE(f.w->Combo1->ListCount(), 13);
    QCOMPARE(f.w->Combo1->List(12), "douze");

    // A rebuild when the child enters the word box keeps the pair on the same item.
    f.w->boiteH->setText("7");
    // Leaves the word list with one item against thirteen in boiteH, a mismatch that
    // Combo1_GotFocus() has to repair without moving boiteH off 7.
    f.w->Combo1->clear();
    f.w->Combo1->addItem("zéro");
    f.w->Combo1_GotFocus();
    QCOMPARE(f.w->Combo1->ListCount(), 13);
    QCOMPARE(f.w->Combo1->Text(), "sept");
    QCOMPARE(f.w->boiteH->Text(), "7");
}

// Each row gives a target, a choice and everything the judgement must then show. Hours exactly 12
// apart are a case of their own: 3 for 15 brings the reminder about morning and afternoon, 4 for
// 15 a plain wrong choice. An empty choice leaves the box on item 0, which is right when the
// target is the first item.
void TestNiveau2::judgement_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<QString>("cibleH");
    QTest::addColumn<QString>("cibleM");
    QTest::addColumn<QString>("choixH"); // empty: no choice made
    QTest::addColumn<QString>("choixM");
    QTest::addColumn<bool>("lettres");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("bruit");
    QTest::addColumn<QString>("montrés"); // H, M: CorrectH, CorrectM shown; C: infoEx2 shown
    QTest::addColumn<int>("clignote");
    QTest::addColumn<QString>("correctH");
    QTest::addColumn<QString>("correctM");

    const QString heures = QString::fromUtf8("\n\rRespecte les heures du matin et de l'après-midi.");
    // Shortens the rows; returning the QTestData by reference lets the << chain fill the row that
    // newRow() has just added.
    auto row = [](const char *nom) -> QTestData & { return QTest::newRow(nom); };
    row("matinh right") << &MémoireRH::matinh << "5" << "0" << "5" << "" << false << "Super !" << "bravo.wav"
                        << "C" << 0 << "5" << "0";
    // A set of hours alone does not judge the minutes: 10 against a target of 0 is still right.
    row("matinh minutes ignored") << &MémoireRH::matinh << "5" << "0" << "5" << "10" << false << "Super !"
                                  << "bravo.wav" << "C" << 0 << "5" << "0";
    row("matinh 12 for 0") << &MémoireRH::matinh << "0" << "0" << "12" << "" << false << "Faux !" + heures
                           << "HMat.wav" << "H" << 0 << "0" << "0";
    row("soirh 24 for 12") << &MémoireRH::soirh << "12" << "0" << "24" << "" << false << "Faux !" + heures
                           << "HMat.wav" << "H" << 0 << "12" << "0";
    // Messages are compared character for character, so the spaces around "Faux !" in this row
    // count, unlike in the two rows above.
    row("matinsoirh 3 for 15") << &MémoireRH::matinsoirh << "15" << "0" << "3" << "" << false
                               << " Faux ! " + heures << "HAprMIdi.wav" << "H" << 0 << "15" << "0";
    row("matinsoirh 4 for 15") << &MémoireRH::matinsoirh << "15" << "0" << "4" << "" << false << "Choix erroné !"
                               << "MauvaisChoix.wav" << "H" << 0 << "15" << "0";
    // With lettres set, the corrections are expected in words, for the minutes too: "quinze" and
    // "zéro" instead of "15" and "0".
    row("matinsoirh words") << &MémoireRH::matinsoirh << "15" << "0" << "4" << "" << true << "Choix erroné !"
                            << "MauvaisChoix.wav" << "H" << 0 << "quinze" << "zéro";
    row("matinh no choice") << &MémoireRH::matinh << "0" << "0" << "" << "" << false << "Super !" << "bravo.wav"
                            << "C" << 0 << "0" << "0";
    row("soirh no choice") << &MémoireRH::soirh << "12" << "0" << "" << "" << false << "Super !" << "bravo.wav"
                           << "C" << 0 << "12" << "0";
    row("3h20 right") << &MémoireRH::matinmin << "3" << "20" << "3" << "20" << false << "Super !" << "bravo.wav"
                      << "C" << 0 << "3" << "20";
    // With the right minutes, an hour 12 away is reported simply as false: no blinking, and only
    // CorrectH is shown.
    row("15h20 for 3h20") << &MémoireRH::matinsoirmin << "3" << "20" << "15" << "20" << false
                          << "L'heure est fausse\n\rmais les minutes sont justes." << "HFMJ.wav" << "H" << 0
                          << "3" << "20";
    row("3h25 for 3h20") << &MémoireRH::matinmin << "3" << "20" << "3" << "25" << false
                         << "L'heure est juste\n\rmais les minutes sont fausses." << "HJusteMinFausses.wav" << "M"
                         << 0 << "3" << "20";
    // Hour 12 away and minutes wrong: clignote gives the half of the day of the target. Target 3
    // with choice 15 expects 1; the next row, target 15 with choice 3, expects 2.
    row("15h25 for 3h20") << &MémoireRH::matinsoirmin << "3" << "20" << "15" << "25" << false
                          << "Attention, c'est l'heure du matin \n\ret les minutes sont fausses." << "HmatinMF.wav"
                          << "HM" << 1 << "3" << "20";
    row("3h25 for 15h20") << &MémoireRH::matinsoirmin << "15" << "20" << "3" << "25" << false
                          << QString::fromUtf8("Attention, c'est l'heure de l'après-midi \n\ret les minutes sont "
                                               "fausses.")
                          << "HAmidiMF.wav" << "HM" << 2 << "15" << "20";
    row("3h25 for 15h20 words") << &MémoireRH::matinsoirmin << "15" << "20" << "3" << "25" << true
                                << QString::fromUtf8("Attention, c'est l'heure de l'après-midi \n\ret les minutes "
                                                     "sont fausses.")
                                << "HAmidiMF.wav" << "HM" << 2 << "quinze" << "vingt";
    // 4 and 3 are not 12 apart, so with wrong minutes nothing is right and nothing blinks.
    row("4h25 for 3h20") << &MémoireRH::matinmin << "3" << "20" << "4" << "25" << false << "Entièrement faux !"
                         << "teschoixF.wav" << "HM" << 0 << "3" << "20";
    // 24 - 12 = 12, so this counts as the other half of the day, and the lower target expects 1.
    // The correction is written "vingt - cinq", with spaces, whereas the item of Combo2 is
    // "vingt-cinq".
    row("soirmin 24h55 for 12h25") << &MémoireRH::soirmin << "12" << "25" << "24" << "55" << true
                                   << "Attention, c'est l'heure du matin \n\ret les minutes sont fausses."
                                   << "HmatinMF.wav" << "HM" << 1 << "douze" << "vingt - cinq";
    row("soirmin no choice") << &MémoireRH::soirmin << "12" << "0" << "" << "" << false << "Super !"
                             << "bravo.wav" << "C" << 0 << "12" << "0";
}

// Sets the question, makes the choice in the box the child would use, then compares everything
// BoiteHetM() leaves behind: message, sounds, counters, corrections and blinking.
void TestNiveau2::judgement()
{
    QFETCH(Menu, ensemble);
    QFETCH(QString, cibleH);
    QFETCH(QString, cibleM);
    QFETCH(QString, choixH);
    QFETCH(QString, choixM);
    QFETCH(bool, lettres);
    QFETCH(QString, message);
    QFETCH(QString, bruit);
    QFETCH(QString, montrés);
    QFETCH(int, clignote);
    QFETCH(QString, correctH);
    QFETCH(QString, correctM);

    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    question(f, ensemble, cibleH, cibleM, lettres);
    // The child picks in the visible box; the judgement reads the digit boxes.
    if (!choixH.isEmpty())
        (lettres ? w.Combo1 : w.boiteH)->setListIndex(w.boiteH->findText(choixH));
    // The row is looked up in the digit box even when the choice is made in words, since a pair
    // shares its indexes: "25" is row 5 of boiteM and "vingt-cinq" row 5 of Combo2.
    if (!choixM.isEmpty())
        (lettres ? w.Combo2 : w.boiteM)->setListIndex(w.boiteM->findText(choixM));
    // Checks that a choice made in the word box has reached the digit box; otherwise a wrong
    // verdict below could come from the pair and not from the judgement.
    QCOMPARE(w.boiteH->Text(), choixH.isEmpty() ? w.boiteH->List(0) : choixH);
    // Forgets the sounds played while the question was being set up, so that the list below holds
    // only those of the judgement.
    f.lecteur->joués.clear();

    w.BoiteHetM();

    QCOMPARE(w.infoT->Caption(), message);
    QVERIFY(montré(w.infoT));
    const bool juste = montrés == "C";
    // A right answer plays its cue, then the open flower plays it again.
    QCOMPARE(f.lecteur->joués, juste ? QStringList({bruit, bruit}) : QStringList({bruit}));
    // The window is new, so the counters start at 0 and exactly one of them must have moved by 1.
    QCOMPARE(w.nbJustes, juste ? 1 : 0);
    QCOMPARE(w.nbFaux, juste ? 0 : 1);
    QCOMPARE(montré(w.infoEx2), juste);
    // montrés is searched letter by letter: "HM" expects both corrections, "H" or "M" one of them,
    // and "C" neither.
    QCOMPARE(montré(w.CorrectH), montrés.contains('H'));
    QCOMPARE(montré(w.CorrectM), montrés.contains('M'));
    QCOMPARE(w.clignoteMatinSoir, clignote);
    QCOMPARE(w.CorrectH->Caption(), correctH);
    QCOMPARE(w.CorrectM->Caption(), correctM);
}

void TestNiveau2::judgementOutsideTheSimpleSets()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    // Set up by hand, without question(): this menu is not one of the six sets that the other
    // tests ask about.
    w.quartdemiepositive->setChecked(true);
    w.renvoiH.setCaption("9");
    w.renvoiM.setCaption("45");
    // A marker text: finding it again after BoiteHetM() shows that the message label was displayed
    // but not rewritten.
    w.infoT->setCaption("avant");
    f.lecteur->joués.clear();

    w.BoiteHetM();

    QVERIFY(montré(w.infoT));
    QVERIFY(!montré(w.infoEx2));
    QCOMPARE(w.CorrectH->Caption(), "9");
    QCOMPARE(w.CorrectM->Caption(), "45");
    QCOMPARE(w.infoT->Caption(), "avant");
    QVERIFY(f.lecteur->joués.isEmpty());
    QCOMPARE(w.nbJustes + w.nbFaux, 0);
}

void TestNiveau2::typingADigitThenChoosingAWord()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    // Typing and opening a drop-down list need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    question(f, &MémoireRH::matinsoirmin, "22", "5");
    w.boiteH->show();

    // The digit typed is an item, so it stays and moves the word box along. The word chosen next
    // must replace it in both boxes, with no trace of the typed text.
    taper(w.boiteH, "7");
    QCOMPARE(w.boiteH->Text(), "7");
    QCOMPARE(w.Combo1->Text(), "sept");

    choisirDansLaListe(w.Combo1, "vingt-deux");
    QCOMPARE(w.Combo1->Text(), "vingt-deux");
    QCOMPARE(w.boiteH->Text(), "22");

    taper(w.boiteM, "5");
    QCOMPARE(w.Combo2->Text(), "cinq");

    // The boxes now hold 22 and 5, the target, one reached through the word list and the other by
    // typing; both routes must satisfy the judgement.
    w.BoiteHetM();
    QCOMPARE(w.infoT->Caption(), "Super !");
}

// Each text looks plausible but is not an item of its list: 13 lies past the morning's 12, 1
// before the afternoon's 12, 7 is not a multiple of five, and "vi" only begins "vingt". A prefix
// therefore does not count as a match.
void TestNiveau2::typingAnUnknownTextGoesBackToTheFirstItem_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<bool>("heures"); // else the minute pair
    QTest::addColumn<bool>("dansLesMots");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("chiffre0");
    QTest::addColumn<QString>("mot0");
    QTest::newRow("boiteH letters") << &MémoireRH::matinsoirh << true << false << "x" << "0" << "zéro";
    QTest::newRow("boiteH 13 in the morning") << &MémoireRH::matinh << true << false << "13" << "0" << "zéro";
    QTest::newRow("boiteH 1 in the afternoon") << &MémoireRH::soirh << true << false << "1" << "12" << "douze";
    QTest::newRow("boiteM 7") << &MémoireRH::matinmin << false << false << "7" << "0" << "zéro";
    QTest::newRow("Combo1 word prefix") << &MémoireRH::soirmin << true << true << "vi" << "12" << "douze";
    QTest::newRow("Combo2 unknown") << &MémoireRH::matinmin << false << true << "zz" << "0" << "zéro";
}

void TestNiveau2::typingAnUnknownTextGoesBackToTheFirstItem()
{
    QFETCH(Menu, ensemble);
    QFETCH(bool, heures);
    QFETCH(bool, dansLesMots);
    QFETCH(QString, texte);
    QFETCH(QString, chiffre0);
    QFETCH(QString, mot0);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The column is passed as lettres, so the question is asked in the form, digits or words, in
    // which the text will be typed.
    question(f, ensemble, "3", "20", dansLesMots);
    ListeDéroulante *chiffres = heures ? w.boiteH : w.boiteM, *mots = heures ? w.Combo1 : w.Combo2;
    chiffres->show();
    mots->show();
    // Start from another item, so that going back to item 0 shows.
    chiffres->setListIndex(3);
    // Confirms that the pair has left item 0 together; without this, boxes that had never moved
    // would pass the final checks.
    QCOMPARE(mots->Text(), mots->List(3));

    taper(dansLesMots ? mots : chiffres, texte);

    // Both boxes are checked whichever one was typed in: the correction has to cross to the other
    // box of the pair.
    QCOMPARE(chiffres->Text(), chiffre0);
    QCOMPARE(mots->Text(), mot0);
}

void TestNiveau2::keyReleaseOnAStrayText()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    question(f, &MémoireRH::matinmin, "3", "20");
    w.boiteM->setListIndex(4);
    // A stray text in the edit field that no Change has seen.
    for (ListeDéroulante *boîte : {w.boiteM, w.Combo2}) {
        boîte->lineEdit()->setText("?");
        // Shift inserts no character, so the text does not change and only the handling of the key
        // release can put the stray text right.
        QTest::keyRelease(boîte, Qt::Key_Shift);
        QCOMPARE(boîte->Text(), boîte->List(0));
    }
    QCOMPARE(w.boiteM->Text(), "0");
    QCOMPARE(w.Combo2->Text(), "zéro");
    // A text that is an item stays.
    w.Combo2->setListIndex(3);
    // Counterpart of the loop: with "quinze", item 3, the same release must change nothing, and
    // boiteM stays on "15".
    QTest::keyRelease(w.Combo2, Qt::Key_Shift);
    QCOMPARE(w.Combo2->Text(), "quinze");
    QCOMPARE(w.boiteM->Text(), "15");
}

void TestNiveau2::settingEachBoxByCodeKeepsThePairTogether()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    question(f, &MémoireRH::soirmin, "15", "20");
    const std::pair<ListeDéroulante *, ListeDéroulante *> paires[] = {{w.boiteH, w.Combo1}, {w.boiteM, w.Combo2}};
    for (auto [chiffres, mots] : paires) {
        for (int i = 0; i < chiffres->ListCount(); ++i) {
            // Goes from digits to words by text, then from words to digits by index, so both ways
            // of writing are covered in both directions.
            chiffres->setText(chiffres->List(i));
            QCOMPARE(mots->Text(), mots->List(i));
            // The mirrored index makes the second write move the pair: with 13 hours, i = 0 sends
            // it to row 12. Only the middle row, 6, mirrors onto itself.
            mots->setListIndex(chiffres->ListCount() - 1 - i);
            QCOMPARE(chiffres->Text(), chiffres->List(chiffres->ListCount() - 1 - i));
        }
        // The reset of a question writes "0", which the afternoon hours do not have.
        chiffres->setText("0");
        // For the hours of soirmin "0" is unknown and gives item 0, "12"; for the minutes "0" is
        // itself item 0. The same check serves both pairs.
        QCOMPARE(chiffres->Text(), chiffres->List(0));
        QCOMPARE(mots->Text(), mots->List(0));
    }
    // A word list out of step with its digits: an item it lacks puts the pair on item 0 rather than on nothing.
    w.Combo1->clear();
    w.Combo1->addItem("douze");
    w.boiteH->setText("20");
    QCOMPARE(w.boiteH->Text(), "12");
    QCOMPARE(w.Combo1->Text(), "douze");
}

// Each row makes one kind of use the first contact with a list. The hours start as 0 to 23, which
// explains 24 for the count, 12 for the index of "12" and row 24 for an added item.
void TestNiveau2::listUsedBeforeItIsMade_data()
{
    QTest::addColumn<Usage>("usage");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("Text") << Usage([](MémoireRH &w) { return w.Combo1->Text(); }) << "zéro";
    QTest::newRow("ListCount") << Usage([](MémoireRH &w) { return QString::number(w.boiteH->ListCount()); }) << "24";
    QTest::newRow("List") << Usage([](MémoireRH &w) { return w.boiteM->List(11); }) << "55";
    QTest::newRow("ListIndex") << Usage([](MémoireRH &w) { return QString::number(w.boiteH->ListIndex()); }) << "0";
    QTest::newRow("findText") << Usage([](MémoireRH &w) { return QString::number(w.boiteH->findText("12")); }) << "12";
    QTest::newRow("lineEdit") << Usage([](MémoireRH &w) { return w.Combo2->lineEdit()->text(); }) << "zéro";
    // No question() has been asked here, and the word box is expected to take the digits as they
    // are: "7", where after a question it would read "sept". The row for Click expects "15" for
    // the same reason.
    QTest::newRow("setText runs Change") << Usage([](MémoireRH &w) {
        w.boiteH->setText("7");
        return w.Combo1->Text();
    }) << "7";
    QTest::newRow("setListIndex runs Click") << Usage([](MémoireRH &w) {
        w.boiteM->setListIndex(3);
        return w.Combo2->Text();
    }) << "15";
    QTest::newRow("addItem after the start's items") << Usage([](MémoireRH &w) {
        w.boiteH->addItem("24");
        return w.boiteH->List(24);
    }) << "24";
    // The starting items must not come back once the list has been cleared: 0 is expected, not 24.
    QTest::newRow("clear") << Usage([](MémoireRH &w) {
        w.Combo1->clear();
        return QString::number(w.Combo1->ListCount());
    }) << "0";
    // The qualified call reads the QComboBox itself, so it is showing the frame, and not the
    // reading, that has to make the list.
    QTest::newRow("shown with its frame") << Usage([](MémoireRH &w) {
        w.show();
        w.Frame1->show();
        return w.boiteH->QComboBox::currentText();
    }) << "0";
    // Not an item of the list: its pair and itself go back to the first item, as typed by the child.
    QTest::newRow("a key pressed in it") << Usage([](MémoireRH &w) {
        QTest::keyPress(w.Combo2, Qt::Key_Backspace);
        return w.Combo2->QComboBox::currentText();
    }) << "0";
}

void TestNiveau2::listUsedBeforeItIsMade()
{
    QFETCH(Usage, usage);
    QFETCH(QString, attendu);
    // No event-loop turn yet: the lists are still to be made.
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    // The use under test must be the first to touch a list. Anything added between the window's
    // construction and this call that reads or writes one would make the row prove nothing.
    QCOMPARE(usage(w), attendu);
}

void TestNiveau2::listsMadeOnceTheFirstFrameIsShown()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    const struct {
        // Held as plain QComboBox: isEditable(), currentText() and count() are not virtual, so
        // they report the state without passing through the functions of ListeDéroulante that make
        // the list.
        QComboBox *liste;
        QString texte;
        int items;
    } listes[] = {{w.boiteH, "0", 24}, {w.boiteM, "0", 12}, {w.Combo1, "zéro", 24}, {w.Combo2, "zéro", 12}};
    // Not editable is the sign that a list is still to be made; the loop after show() waits for
    // that sign to change before reading text and count.
    for (const auto &l : listes)
        QVERIFY(!l.liste->isEditable());
    w.show();
    // Nothing uses them: the child finds them made when the level-2 frame opens.
    for (const auto &l : listes) {
        QTRY_VERIFY(l.liste->isEditable());
        QCOMPARE(l.liste->currentText(), l.texte);
        QCOMPARE(l.liste->count(), l.items);
    }
}

void TestNiveau2::listsMadeLateKeepTheirPlaceInTheTabOrder()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    // QComboBox::lineEdit() is null until the box is editable, so this waits until the list has
    // been made.
    QTRY_VERIFY(w.Combo2->QComboBox::lineEdit());
    // Tab goes to the line edit of a list: after the OK of the level-3 panel, made before the level-2 frame, and
    // before the score's OK, made after it.
    QList<QWidget *> ordre;
    // The focus chain is a ring: the walk starts after the window and stops on coming back to it,
    // so each widget is noted once.
    for (QWidget *x = w.nextInFocusChain(); x != &w; x = x->nextInFocusChain())
        ordre << x;
    const qsizetype avant = ordre.indexOf(w.Command4), après = ordre.indexOf(w.OK);
    qsizetype précédent = avant;
    for (ListeDéroulante *boîte : {w.boiteH, w.boiteM, w.Combo1, w.Combo2}) {
        // A line edit missing from the chain gives -1, which can never be above précédent, so it
        // fails the check too.
        const qsizetype i = ordre.indexOf(boîte->lineEdit());
        QVERIFY2(précédent < i && i < après, qPrintable(QString("%1 < %2 < %3").arg(précédent).arg(i).arg(après)));
        // Moving the lower bound forward checks the order within the group as well: Command4,
        // boiteH, boiteM, Combo1, Combo2, OK.
        précédent = i;
    }
}

void TestNiveau2::labelWrittenWhileItsFrameIsHiddenFitsItsTextOnceShown()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Frame1->show();
    w.CorrectH->setCaption("7");
    // Reference width, taken with the frame visible, for the comparison at the end.
    const int unChiffre = w.CorrectH->width();
    w.CorrectH->setCaption("24");
    // Makes sure the width follows the text; if "7" and "24" were equally wide, the last check
    // would pass on a label never measured again.
    QVERIFY(w.CorrectH->width() > unChiffre);

    // Written while the frame is hidden, measured when the frame opens, before it is painted.
    w.Frame1->hide();
    // The label still has the width of "24" here, so a missed measurement would leave it too wide
    // for "7".
    w.CorrectH->setCaption("7");
    w.Frame1->show();
    // No event is processed between show() and this line: the width must already be right when
    // show() returns.
    QCOMPARE(w.CorrectH->width(), unChiffre);
}

// Supplies main(), which builds the application and runs the slots of the class. The .moc included
// after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestNiveau2)
#include "test_niveau2.moc"
