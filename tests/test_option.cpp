// SPDX-License-Identifier: GPL-3.0-or-later
// The digits-or-words option: the settings file, its dialog, and switching what is on screen.

#include "support/doubles.h"
#include "support/visibles.h"
#include "core/reglage.h"

#include <QtTest>

namespace {

using Menu = ÉlémentMenu *MémoireRH::*;
using Réglage = std::optional<QByteArray>;


// Nothing is pressed if the counter is already there. The loop has no other way out, so each
// press, or a few of them, must move compteurDépart on.
void appuyerJusquà(MémoireRH &w, int compteur)
{
    while (w.compteurDépart < compteur) {
        // At level 3 a question is checked only once a box was chosen, as a click colours it.
        if (w.niveau.Caption() == "3" && w.départ->Caption() == QString::fromUtf8("Vérification"))
            w.réponse[0]->setBackColor(QColor(0xFF, 0xFF, 0x00));
        w.départ_Click();
    }
}

// The button is set before its handler is called, so the handler finds the new choice in place.
// This switches the display without opening the dialog, and the settings file is left to
// Command8_Click.
void choisir(MémoireRH &w, bool enLettres)
{
    (enLettres ? w.Op2 : w.Op1)->setValue(true);
    enLettres ? w.Op2_Click() : w.Op1_Click();
}

// Hour, "h" and minutes centred on the dial's axis, 50 before the "h" and 75 after it.
void vérifierChiffresCentrés(const MémoireRH &w)
{
    QCOMPARE(w.h->Left(), w.hhasard->Left() + w.hhasard->Width() + 50);
    QCOMPARE(w.minhasard->Left(), w.h->Left() + w.h->Width() + 75);
    // The middle of the whole group is half the sum of its outer edges: from 2655 to 3655 it is
    // 3155. QCOMPARE allows for tiny rounding differences between doubles.
    QCOMPARE((w.hhasard->Left() + w.minhasard->Left() + w.minhasard->Width()) / 2, 3155.0);
}

// Without minutes the hour text alone is centred on 3155. With minutes, the two texts form one
// group with a gap of 150, and the middle of that group is on the axis.
void vérifierMotsCentrés(const MémoireRH &w, bool avecMinutes)
{
    if (!avecMinutes) {
        QCOMPARE(w.Htexte->Left() + w.Htexte->Width() / 2, 3155.0);
        return;
    }
    QCOMPARE(w.Mtexte->Left(), w.Htexte->Left() + w.Htexte->Width() + 150);
    QCOMPARE((w.Htexte->Left() + w.Mtexte->Left() + w.Mtexte->Width()) / 2, 3155.0);
}

// Used on captions in words, where a single digit left over would show that the text had not been
// converted.
bool contientUnChiffre(const QString &texte)
{
    return std::any_of(texte.begin(), texte.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// The option makes a round trip: the first byte of the settings file sets Op1 or Op2 at start-up,
// their handlers switch what is on screen, and OK writes the byte back. '0' stands for words and
// '1' for digits. The first tests follow the file and the dialog, the switching ones start from a
// given stage of the exercise and check that the question itself does not change.
class TestOption : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstByteOfTheFile_data();
    void firstByteOfTheFile();
    void startUpReadsTheOption_data();
    void startUpReadsTheOption();
    void okSavesTheOption_data();
    void okSavesTheOption();
    void unwritableFileKeepsTheChoiceAndTellsOnce();
    void onlyOkClosesTheDialog();
    void switchingAtLevel1_data();
    void switchingAtLevel1();
    void switchingWithNoQuestionShowing_data();
    void switchingWithNoQuestionShowing();
    void switchingDifficultSets_data();
    void switchingDifficultSets();
    void switchingAtLevel2();
    void switchingAtLevel3();
    void switchingDuringTraining();
    void switchingKeepsAHiddenTrainingDisplayHidden();
};

void TestOption::firstByteOfTheFile_data()
{
    // An absent optional means that there is no file, while an empty byte array means a file of no
    // bytes. Both must read as "no byte".
    QTest::addColumn<Réglage>("contenu");
    QTest::addColumn<std::optional<char>>("octet");
    QTest::newRow("missing") << Réglage() << std::optional<char>();
    QTest::newRow("empty") << Réglage("") << std::optional<char>();
    QTest::newRow("0") << Réglage("0") << std::optional<char>('0');
    QTest::newRow("longer") << Réglage("1xyz") << std::optional<char>('1');
    // The length is given because a plain "\0" literal would make an empty array. A zero byte is a
    // value of its own and must not be taken for an empty file.
    QTest::newRow("zero byte") << Réglage(QByteArray(1, '\0')) << std::optional<char>('\0');
}

void TestOption::firstByteOfTheFile()
{
    QFETCH(Réglage, contenu);
    QFETCH(std::optional<char>, octet);
    DossierRéglage dossier(contenu);
    QCOMPARE(lirePremierOctet(dossier.chemin()).valeur(), octet);
}

void TestOption::startUpReadsTheOption_data()
{
    QTest::addColumn<Réglage>("contenu");
    QTest::addColumn<bool>("dossier"); // "DizE.win" is a folder
    QTest::addColumn<bool>("enLettres");
    // Only a first byte of '0' selects words. A missing or empty file, any other byte tried here
    // and a folder in its place all give digits.
    QTest::newRow("missing") << Réglage() << false << false;
    QTest::newRow("empty") << Réglage("") << false << false;
    QTest::newRow("0") << Réglage("0") << false << true;
    QTest::newRow("1") << Réglage("1") << false << false;
    QTest::newRow("other byte") << Réglage("x") << false << false;
    QTest::newRow("0 then more") << Réglage("0\r\n") << false << true;
    // There are no contents in this row because the folder takes the path that the file would
    // have.
    QTest::newRow("a folder") << Réglage() << true << false;
}

void TestOption::startUpReadsTheOption()
{
    QFETCH(Réglage, contenu);
    QFETCH(bool, dossier);
    QFETCH(bool, enLettres);
    // The folder is prepared before the window is built, since the option is read during
    // construction.
    DossierRéglage travail(contenu);
    if (dossier)
        QVERIFY(QDir().mkdir(travail.chemin()));

    Fenêtre f(travail);

    QCOMPARE(f.w->Op2->Value(), enLettres);
    QCOMPARE(f.w->Op1->Value(), !enLettres);
    // The level-2 frame is laid out for words before the window is shown.
    QCOMPARE(montré(f.w->boiteH), !enLettres);
    // The frame starts 930 further left when the hours are in words, and it must already be there
    // without any click.
    QCOMPARE(f.w->Frame1->Left(), enLettres ? 5070.0 : 6000.0);
    QVERIFY(f.w->Pageoption->isHidden());
    // Starting up only reads: the contents are the same afterwards, and a missing file is not
    // created.
    QCOMPARE(travail.réglage(), contenu);
}

void TestOption::okSavesTheOption_data()
{
    QTest::addColumn<Réglage>("avant");
    QTest::addColumn<bool>("enLettres");
    QTest::addColumn<QByteArray>("après");
    // OK creates the file if there is none, and writes it for digits too, although a missing file
    // would already mean digits.
    QTest::newRow("missing, words") << Réglage() << true << QByteArray("0");
    QTest::newRow("missing, digits") << Réglage() << false << QByteArray("1");
    QTest::newRow("empty, words") << Réglage("") << true << QByteArray("0");
    QTest::newRow("0, digits") << Réglage("0") << false << QByteArray("1");
    QTest::newRow("1, words") << Réglage("1") << true << QByteArray("0");
    // Only the first byte is replaced: "1abc\n" becomes "0abc\n", with the same length.
    QTest::newRow("longer file keeps its later bytes") << Réglage("1abc\n") << true << QByteArray("0abc\n");
}

void TestOption::okSavesTheOption()
{
    QFETCH(Réglage, avant);
    QFETCH(bool, enLettres);
    QFETCH(QByteArray, après);
    DossierRéglage travail(avant);
    Fenêtre f(travail);
    f.w->show();

    // The call returns while the dialog is still open, which lets the test go on and click in it,
    // even though the dialog is modal.
    f.w->optionLettres_Click();
    QVERIFY(montré(f.w->Pageoption));
    QVERIFY(f.w->Pageoption->isModal());
    QTest::mouseClick(enLettres ? f.w->Op2 : f.w->Op1, Qt::LeftButton);
    QCOMPARE(f.w->Op2->Value(), enLettres);
    QTest::mouseClick(f.w->Command8, Qt::LeftButton);

    QVERIFY(f.w->Pageoption->isHidden());
    // The optional also tells a missing file from an empty one, so this proves that the file
    // exists and holds exactly these bytes.
    QCOMPARE(travail.réglage(), std::optional(après));
    QVERIFY(f.informations.isEmpty());
    // The next run starts with the saved choice.
    Fenêtre suivante(travail);
    // A second window on the same folder plays the part of the next run, and takes its option from
    // the file alone.
    QCOMPARE(suivante.w->Op2->Value(), enLettres);
}

void TestOption::unwritableFileKeepsTheChoiceAndTellsOnce()
{
    // Tests run as root, for whom a read-only folder is still writable: a folder of that name cannot be written.
    DossierRéglage travail;
    QVERIFY(QDir().mkdir(travail.chemin()));
    Fenêtre f(travail);
    // Training is started so that a display is showing, and the choice can be seen to take effect
    // although it cannot be saved.
    f.w->UdeH_Click();

    f.w->optionLettres_Click();
    choisir(*f.w, true);
    f.w->Command8_Click();

    QVERIFY(f.w->Pageoption->isHidden());
    QVERIFY(f.w->Op2->Value());
    QVERIFY(montré(f.w->Htexte2));
    // The failed save is told once. The dialog has closed all the same and the choice holds for
    // this run.
    QCOMPARE(f.informations.size(), 1);
    QVERIFY(f.informations[0].contains(QString::fromUtf8("n'a pas pu être enregistré")));
    QVERIFY(f.informations[0].contains("DizE.win"));

    f.w->optionLettres_Click();
    choisir(*f.w, false);
    f.w->Command8_Click();
    // The second failure in a row stays silent, while the switch back to digits still takes
    // effect.
    QCOMPARE(f.informations.size(), 1);
    QVERIFY(f.w->Op1->Value());
    QVERIFY(montré(f.w->Label7));

    // Once the file can be written again, the choice is saved; a later failure is told again.
    QVERIFY(QDir().rmdir(travail.chemin()));
    f.w->Command8_Click();
    // Digits are the current choice, so the first save that succeeds writes "1".
    QCOMPARE(travail.réglage(), std::optional(QByteArray("1")));
    QVERIFY(QFile::remove(travail.chemin()));
    QVERIFY(QDir().mkdir(travail.chemin()));
    f.w->Command8_Click();
    // The save that worked in between makes the next failure count as new, so the total goes from
    // 1 to 2.
    QCOMPARE(f.informations.size(), 2);
}

void TestOption::onlyOkClosesTheDialog()
{
    DossierRéglage travail;
    Fenêtre f(travail);
    f.w->show();
    f.w->optionLettres_Click();
    QVERIFY(montré(f.w->Pageoption));

    // Escape would close an ordinary Qt dialog, and close() stands for the window's own close
    // button. Neither may hide this one.
    QTest::keyClick(f.w->Op1, Qt::Key_Escape);
    QVERIFY(montré(f.w->Pageoption));
    f.w->Pageoption->close();
    QVERIFY(montré(f.w->Pageoption));
    // The file was missing at the start and still is, so the refused attempts to close have saved
    // nothing.
    QVERIFY(!travail.réglage());

    f.w->Command8_Click();
    QVERIFY(f.w->Pageoption->isHidden());
}

void TestOption::switchingAtLevel1_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<bool>("avecMinutes");
    // 15 h 20 from the draws 0.63 × 24 and 0.34 × 12.
    QTest::newRow("matinsoirmin") << &MémoireRH::matinsoirmin << true;
    QTest::newRow("matinsoirh") << &MémoireRH::matinsoirh << false;
}

void TestOption::switchingAtLevel1()
{
    QFETCH(Menu, ensemble);
    QFETCH(bool, avecMinutes);
    Fenêtre f;
    MémoireRH &w = *f.w;
    (w.*ensemble)->Click();
    // The first draw gives the hour, 0.63 × 24 = 15.12 cut to 15, and the second the minutes, 0.34
    // × 12 = 4.08 cut to 4, times 5 = 20.
    f.aléatoire->tirages = {0.63, 0.34};
    w.départ_Click();
    QCOMPARE(w.hhasard->Caption(), QString("15"));

    choisir(w, true);

    QVERIFY(!montré(w.hhasard) && !montré(w.h) && !montré(w.minhasard));
    QVERIFY(montré(w.Htexte));
    QCOMPARE(w.Htexte->Caption(), QString("quinze heures"));
    QCOMPARE(montré(w.Mtexte), avecMinutes);
    if (avecMinutes)
        QCOMPARE(w.Mtexte->Caption(), QString("vingt"));
    vérifierMotsCentrés(w, avecMinutes);
    // The button still offers the check, so switching has neither judged the question nor moved on
    // to the next.
    QCOMPARE(w.départ->Caption(), QString::fromUtf8("Vérification"));

    choisir(w, false);

    QVERIFY(montré(w.hhasard) && montré(w.h));
    QCOMPARE(montré(w.minhasard), avecMinutes);
    // Both word texts must go, including Mtexte, which the set without minutes never showed.
    QVERIFY(!montré(w.Htexte) && !montré(w.Mtexte));
    QCOMPARE(w.hhasard->Caption(), QString("15"));
    if (avecMinutes) {
        QCOMPARE(w.minhasard->Caption(), QString("20"));
        vérifierChiffresCentrés(w);
    }
}

void TestOption::switchingWithNoQuestionShowing_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<bool>("enLettres");
    QTest::newRow("matinh, words") << &MémoireRH::matinh << true;
    QTest::newRow("matinh, digits") << &MémoireRH::matinh << false;
    QTest::newRow("soirmin, words") << &MémoireRH::soirmin << true;
    QTest::newRow("soirmin, digits") << &MémoireRH::soirmin << false;
    QTest::newRow("quartdemiepositive, digits") << &MémoireRH::quartdemiepositive << false;
    QTest::newRow("hnégatives, words") << &MémoireRH::hnégatives << true;
}

void TestOption::switchingWithNoQuestionShowing()
{
    QFETCH(Menu, ensemble);
    QFETCH(bool, enLettres);
    // The file holds the opposite of the choice to be made, so that each row makes a real change:
    // words are chosen from a start in digits, and the other way round.
    DossierRéglage travail(QByteArray(enLettres ? "1" : "0"));
    Fenêtre f(travail);
    MémoireRH &w = *f.w;
    (w.*ensemble)->Click();
    QCOMPARE(w.départ->Caption(), QString("Go"));

    choisir(w, enLettres);

    // A switch may only swap displays that are showing. Before the first question all five are
    // hidden and must stay so.
    QVERIFY(aucunMontré({w.hhasard, w.h, w.minhasard, w.Htexte, w.Mtexte}));
    QCOMPARE(w.départ->Caption(), QString("Go"));
}

void TestOption::switchingDifficultSets_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::newRow("quartdemiepositive") << &MémoireRH::quartdemiepositive;
    QTest::newRow("hnégatives") << &MémoireRH::hnégatives;
}

void TestOption::switchingDifficultSets()
{
    QFETCH(Menu, ensemble);
    Fenêtre f;
    MémoireRH &w = *f.w;
    (w.*ensemble)->Click();
    f.aléatoire->tirages = {0.4, 0.4, 0.4};
    w.départ_Click();
    // The question is noted before the switch, to be compared after going to words and back.
    const QString heure = w.hhasard->Caption(), minutes = w.minhasard->Caption();

    choisir(w, true);
    QVERIFY(!montré(w.hhasard) && !montré(w.h) && !montré(w.minhasard));
    QVERIFY(montré(w.Htexte) && montré(w.Mtexte));
    QVERIFY(!w.Htexte->Caption().isEmpty());
    QVERIFY(!contientUnChiffre(w.Htexte->Caption()));

    choisir(w, false);
    QVERIFY(montré(w.hhasard) && montré(w.h) && montré(w.minhasard));
    QVERIFY(!montré(w.Htexte) && !montré(w.Mtexte));
    // The nine answer boxes belong to level 3, so switching back at this level must not bring them
    // up.
    QVERIFY(aucunMontré(w.réponse));
    // Switching draws nothing new.
    QCOMPARE(w.hhasard->Caption(), heure);
    QCOMPARE(w.minhasard->Caption(), minutes);
}

void TestOption::switchingAtLevel2()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.matinmin_Click();
    f.aléatoire->tirages = {0.5, 0.5};
    // The level is reached by pressing the button as a child would, not by setting it, so the
    // frame is in the state the program gives it.
    appuyerJusquà(w, 28);
    QCOMPARE(w.niveau.Caption(), QString("2"));
    // In digits the answer is given with boiteH and boiteM, in words with Combo1 and Combo2. Only
    // one pair may show at a time.
    QVERIFY(montré(w.Frame1) && montré(w.boiteH) && !montré(w.Combo1));

    choisir(w, true);
    QVERIFY(montré(w.Combo1) && montré(w.Combo2));
    QVERIFY(!montré(w.boiteH) && !montré(w.boiteM));
    // The level-1 texts stay hidden at level 2, whichever option is chosen.
    QVERIFY(aucunMontré({w.hhasard, w.h, w.minhasard, w.Htexte, w.Mtexte}));

    choisir(w, false);
    QVERIFY(montré(w.boiteH) && montré(w.boiteM));
    QVERIFY(!montré(w.Combo1) && !montré(w.Combo2));
    // After the round trip the correction again holds the target hour as a number, the same text
    // as renvoiH.
    QCOMPARE(w.CorrectH->Caption(), w.renvoiH.Caption());
}

void TestOption::switchingAtLevel3()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.matinmin_Click();
    // Since 7 and 12 have no common factor, twelve draws in a row fall in twelve different
    // twelfths: 0, 7, 2, 9, 4 and so on. The 0.01 keeps rounding from dropping a draw into the
    // twelfth below: 7 / 12 + 0.01 times 12 is 7.12, cut to 7.
    for (int i = 0; i < 200; ++i)
        f.aléatoire->tirages.push_back((i * 7 % 12) / 12.0 + 0.01);
    appuyerJusquà(w, 52);
    QCOMPARE(w.niveau.Caption(), QString("3"));
    QStringList chiffres;
    for (std::size_t i = 0; i < w.réponse.size(); ++i) {
        const QString attendu =
            w.mémoires.MémoireRH[i].Caption() + " h  " + w.mémoires.MémoireRM[i].Caption() + " min";
        // The captions follow the order of mémoires, box i showing entry i, with two spaces after
        // the "h". They are kept to be compared after the switch.
        QCOMPARE(w.réponse[i]->Caption(), attendu);
        chiffres << attendu;
    }

    choisir(w, true);
    for (Étiquette *r : w.réponse) {
        QVERIFY2(!contientUnChiffre(r->Caption()), qPrintable(r->Caption()));
        // Minutes must be written out in every box, since the set in use is one with minutes.
        QVERIFY(r->Caption().contains("minute"));
    }

    choisir(w, false);
    // The same nine texts in the same places show that the answers were rewritten from mémoires
    // and not drawn again.
    for (std::size_t i = 0; i < w.réponse.size(); ++i)
        QCOMPARE(w.réponse[i]->Caption(), chiffres[int(i)]);
}

void TestOption::switchingDuringTraining()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.UdeH_Click();
    // Each step is five minutes, so 3 × 12 + 2 = 38 steps make 190 minutes, which is 3 h 10.
    for (int i = 0; i < 3 * 12 + 2; ++i)
        w.avaiguilles();

    choisir(w, true);
    QVERIFY(tousMontrés(w.affichageMots()));
    QVERIFY(aucunMontré(w.affichageChiffres()));
    QCOMPARE(w.Htexte2->Caption(), QString("trois heures"));
    QCOMPARE(w.Mtexte2->Caption(), QString("dix"));

    // One more step gives 3 h 15, so the words follow the hands without another switch, and the
    // digits show the same time when they come back.
    w.avaiguilles();
    QCOMPARE(w.Mtexte2->Caption(), QString("quinze"));
    choisir(w, false);
    QVERIFY(tousMontrés(w.affichageChiffres()));
    QVERIFY(aucunMontré(w.affichageMots()));
    QCOMPARE(w.Label7->Caption(), QString("3"));
    QCOMPARE(w.Label9->Caption(), QString("15"));
}

// The switch swaps a display that is showing; one the child hid stays hidden until training is chosen again.
void TestOption::switchingKeepsAHiddenTrainingDisplayHidden()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.UdeH_Click();
    // This click hides the training display, as the child can do. The option is then changed while
    // nothing is showing.
    w.Label9_Click();

    choisir(w, true);
    QVERIFY(aucunMontré(w.affichageMots()));
    // Choosing training again brings the display back, now in words, so the choice made while it
    // was hidden has not been lost.
    w.UdeH_Click();
    QVERIFY(tousMontrés(w.affichageMots()));
}

QTEST_MAIN(TestOption)
#include "test_option.moc"
