// SPDX-License-Identifier: GPL-3.0-or-later
// Level 3: the nine answers, choosing boxes with the mouse or the keyboard, and the pictures of the judgement.

#include "support/doubles.h"
#include "support/visibles.h"

#include <QtTest>
#include <random>
#include <set>

namespace {

using Menu = ÉlémentMenu *MémoireRH::*;

// rouge does two jobs here: as a BackColor in mémoires it marks the right answer, and as a
// ForeColor it is the text colour of a chosen box. The other two are the backgrounds of a free box
// and of a chosen one.
const QColor rouge(255, 0, 0), caseLibre(0xC0, 0xFF, 0xFF), caseChoisie(0xFF, 0xFF, 0x80);


// The place comes back as 0 to 8. No red hour gives -1 and two red hours give -2, so a caller that
// tests for r >= 0 refuses both cases at once.
int placeJuste(const MémoireRH &w)
{
    int place = -1;
    for (int i = 0; i < 9; ++i)
        if (w.mémoires.MémoireRH[i].BackColor == rouge) {
            if (place >= 0)
                return -2; // two right answers
            place = i;
        }
    return place;
}

// What every build of the nine answers must give, whatever the draws.
void vérifierRéponses(const MémoireRH &w, int base, int étendue, const QString &cibleH, const QString &cibleM)
{
    const int r = placeJuste(w);
    // On failure QVERIFY leaves this function only, so r is a valid index in all the lines below,
    // but the calling test goes on and has to look for the failure itself.
    QVERIFY(r >= 0);
    QCOMPARE(w.mémoires.MémoireRM[r].BackColor, rouge);
    QCOMPARE(w.mémoires.MémoireRH[r].Caption(), cibleH);
    QCOMPARE(w.mémoires.MémoireRM[r].Caption(), cibleM);
    // Nine captions go into each set, and a set drops duplicates, so a size of 9 at the end proves
    // that no hour and no minutes appear twice, the right answer included.
    std::set<QString> heures, minutes;
    for (int i = 0; i < 9; ++i) {
        heures.insert(w.mémoires.MémoireRH[i].Caption());
        minutes.insert(w.mémoires.MémoireRM[i].Caption());
        // The right place is left out of the range checks because its minutes may be 55, which the
        // wrong answers must not show.
        if (i == r)
            continue;
        QVERIFY(w.mémoires.MémoireRH[i].BackColor != rouge);
        QVERIFY(w.mémoires.MémoireRM[i].BackColor != rouge);
        const int h = w.mémoires.MémoireRH[i].Caption().toInt();
        // The hour must belong to the chosen set: base 12 with étendue 12 accepts 12 to 23, and
        // base 0 with étendue 24 accepts 0 to 23.
        QVERIFY2(h >= base && h < base + étendue, qPrintable(w.mémoires.MémoireRH[i].Caption()));
        const int m = w.mémoires.MémoireRM[i].Caption().toInt();
        // Wrong minutes are multiples of five from 0 to 50, which makes eleven possible values for
        // the eight wrong places.
        QVERIFY2(m >= 0 && m <= 50 && m % 5 == 0, qPrintable(w.mémoires.MémoireRM[i].Caption()));
    }
    QCOMPARE(heures.size(), std::size_t(9));
    QCOMPARE(minutes.size(), std::size_t(9));
}

// The set checked and a level-3 target on the clock, as the driver leaves them before building the answers.
void question(Fenêtre &f, Menu ensemble, const QString &heure, const QString &minutes)
{
    // The reset runs before the set is checked and the target written, so nothing it does can undo
    // them. The target is handed over as text, in the two renvoi captions.
    f.w->rmiseà0();
    ((*f.w).*ensemble)->setChecked(true);
    f.w->renvoiH.setCaption(heure);
    f.w->renvoiM.setCaption(minutes);
}

} // namespace

// Each test builds its own window, so no choice or score passes from one to the next. Most of them
// script the draws in f.aléatoire->tirages, then have rappelMémoireHM build the answers, and read
// the result in mémoires or on the boxes. A slot with a _data partner runs once for each of its
// rows.
class TestNiveau3 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void manySeededDraws_data();
    void manySeededDraws();
    void drawFormulasAndRedraws();
    void stuckGeneratorStillEnds_data();
    void stuckGeneratorStillEnds();
    void clickingTogglesABox();
    void keyboardChoosesABox();
    void judgement_data();
    void judgement();
    void refusedCheckClosedByOk();
    void level3ThroughTheQuestionButton();
};

void TestNiveau3::manySeededDraws_data()
{
    // The column holds a pointer to member, so a row can name its menu entry before a window
    // exists. question later applies it to the window of that run.
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("étendue");
    QTest::addColumn<bool>("minutes");
    QTest::newRow("matinh") << &MémoireRH::matinh << 0 << 12 << false;
    QTest::newRow("soirh") << &MémoireRH::soirh << 12 << 12 << false;
    QTest::newRow("matinsoirh") << &MémoireRH::matinsoirh << 0 << 24 << false;
    QTest::newRow("matinmin") << &MémoireRH::matinmin << 0 << 12 << true;
    QTest::newRow("soirmin") << &MémoireRH::soirmin << 12 << 12 << true;
    QTest::newRow("matinsoirmin") << &MémoireRH::matinsoirmin << 0 << 24 << true;
}

void TestNiveau3::manySeededDraws()
{
    QFETCH(Menu, ensemble);
    QFETCH(int, base);
    QFETCH(int, étendue);
    QFETCH(bool, minutes);
    Fenêtre f(QTime(14, 35, 0));
    // The fixed seed makes every run see the same numbers, so a failing draw can be repeated and
    // the chi-square result does not change from run to run.
    std::mt19937 source(20261220);
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    std::array<int, 9> places{};
    const int tirages = 900;
    for (int n = 0; n < tirages; ++n) {
        // The target walks through the whole set instead of being drawn. For soirmin, n = 13 gives
        // hour 12 + 1 = 13 and minutes 5 × 1 = 5. In the sets without minutes the target stays at
        // "0".
        const QString cibleH = QString::number(base + n % étendue);
        const QString cibleM = minutes ? QString::number(5 * (n % 12)) : "0";
        question(f, ensemble, cibleH, cibleM);
        // Draws left over from the previous round are dropped. The 400 new ones leave ample room
        // for redraws, since a build needs one for the place and at least eight each for the wrong
        // hours and the wrong minutes.
        f.aléatoire->tirages.clear();
        for (int k = 0; k < 400; ++k)
            f.aléatoire->tirages.push_back(uniforme(source));
        f.w->rappelMémoireHM();
        vérifierRéponses(*f.w, base, étendue, cibleH, cibleM);
        // A failed check inside vérifierRéponses does not stop this loop. The test ends here with
        // the number of the draw, before placeJuste could give a negative index to places.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QString("draw %1").arg(n)));
        ++places[std::size_t(placeJuste(*f.w))];
    }
    // Each of the nine places as likely: chi-square with 8 degrees of freedom, far beyond its 99.9 % point.
    double khiDeux = 0;
    // 900 builds over nine places give 100 expected for each. A place reached 120 times adds 20 ×
    // 20 / 100 = 4 to the sum.
    const double attendu = tirages / 9.0;
    for (int p : places)
        khiDeux += (p - attendu) * (p - attendu) / attendu;
    // One place reached 152 times would add 27.04 and go over the limit by itself.
    QVERIFY2(khiDeux < 26.1, qPrintable(QString::number(khiDeux)));
    for (Étiquette *r : f.w->réponse) {
        QVERIFY(montré(r));
        QCOMPARE(r->ForeColor(), QColor(0, 0, 255));
    }
}

void TestNiveau3::drawFormulasAndRedraws()
{
    Fenêtre f(QTime(14, 35, 0));
    question(f, &MémoireRH::soirmin, "15", "55");
    // The middle of the k-th twelfth is used so that rounding cannot tip the draw into a
    // neighbour: hour(3) is 3.5 / 12, which times 12 and cut to a whole number gives 3, so 15 h in
    // the afternoon set.
    auto hour = [](int k) { return (k + 0.5) / 12; };
    // Minutes are cut into eleven parts, not twelve: minute(10) gives 10 × 5 = 50, and no draw
    // below 1 can give 55.
    auto minute = [](int k) { return (k + 0.5) / 11; };
    // The place, then the hours of places 0 to 8 but 4 (15 and 12 drawn twice), then the minutes.
    f.aléatoire->tirages = {4.5 / 9,  hour(0), hour(1), hour(3), hour(2), hour(0), hour(5), hour(4),
                            hour(6),  hour(7), hour(11), minute(10), minute(0), minute(1), minute(0),
                            minute(2), minute(3), minute(4), minute(5), minute(6)};
    // The count is taken after question, so that only a reseed made while the answers are built
    // would show up in the comparison below.
    const int réinitialisations = f.aléatoire->réinitialisations;

    f.w->rappelMémoireHM();

    QStringList heures, minutes;
    for (int i = 0; i < 9; ++i) {
        heures << f.w->mémoires.MémoireRH[i].Caption();
        minutes << f.w->mémoires.MémoireRM[i].Caption();
    }
    // The draws read 12, 13, 15, 14, 12, 17, 16, 18, 19, 23. The 15 is refused because it is the
    // target, the second 12 because place 0 has it, and place 4 is passed over since it holds the
    // target.
    QCOMPARE(heures, QStringList({"12", "13", "14", "17", "15", "16", "18", "19", "23"}));
    // The draws read 50, 0, 5, 0, 10, 15, 20, 25, 30. The second 0 is refused, and the target 55
    // stands at place 4.
    QCOMPARE(minutes, QStringList({"50", "0", "5", "10", "55", "15", "20", "25", "30"}));
    QCOMPARE(placeJuste(*f.w), 4);
    // A duplicate is drawn again from the running generator, without a reseed that could replay it.
    QCOMPARE(f.aléatoire->réinitialisations, réinitialisations);
    // All twenty scripted numbers must be used: one for the place, ten for the hours and nine for
    // the minutes, refused draws included.
    QVERIFY(f.aléatoire->tirages.empty());
}

void TestNiveau3::stuckGeneratorStillEnds_data()
{
    QTest::addColumn<Menu>("ensemble");
    QTest::addColumn<double>("valeur");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("étendue");
    QTest::addColumn<QString>("cibleM");
    // With a draw of 0 the minutes come out as 0, which is this row's target, so a wrong answer
    // collides from the very first draw.
    QTest::newRow("matinmin at 0") << &MémoireRH::matinmin << 0.0 << 0 << 12 << "0";
    QTest::newRow("soirmin at 0.999") << &MémoireRH::soirmin << 0.999 << 12 << 12 << "55";
    QTest::newRow("soirh at 0.5") << &MémoireRH::soirh << 0.5 << 12 << 12 << "0";
    QTest::newRow("matinsoirmin at 0.3") << &MémoireRH::matinsoirmin << 0.3 << 0 << 24 << "50";
}

void TestNiveau3::stuckGeneratorStillEnds()
{
    QFETCH(Menu, ensemble);
    QFETCH(double, valeur);
    QFETCH(int, base);
    QFETCH(int, étendue);
    QFETCH(QString, cibleM);
    Fenêtre f(QTime(14, 35, 0));
    // Five hours into the set is within range for every row: 5 h when base is 0, 17 h when it is
    // 12.
    const QString cibleH = QString::number(base + 5);
    question(f, ensemble, cibleH, cibleM);
    // Only one value is queued, far fewer than a build needs. The call below must still return,
    // with nine distinct answers in range.
    f.aléatoire->tirages = {valeur};

    f.w->rappelMémoireHM();

    vérifierRéponses(*f.w, base, étendue, cibleH, cibleM);
    // The place is taken from the first draw, cut to a whole number: 0.999 × 9 = 8.991 gives place
    // 8, and 0.3 × 9 = 2.7 gives place 2.
    QCOMPARE(placeJuste(*f.w), int(valeur * 9));
}

void TestNiveau3::clickingTogglesABox()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    question(f, &MémoireRH::matinmin, "3", "20");
    w.rappelMémoireHM();
    w.choixLettres();

    QTest::mouseClick(w.réponse[2], Qt::LeftButton);
    QCOMPARE(w.réponse[2]->BackColor(), caseChoisie);
    QCOMPARE(w.réponse[2]->ForeColor(), rouge);
    QCOMPARE(w.réponse[2]->BorderStyle(), 1);
    QTest::mouseClick(w.réponse[6], Qt::LeftButton);
    QCOMPARE(w.réponse[6]->BackColor(), caseChoisie);
    QCOMPARE(w.réponse[2]->BackColor(), caseChoisie); // several boxes at once

    // A second click must undo all three signs of the choice together: background, text colour and
    // border.
    QTest::mouseClick(w.réponse[2], Qt::LeftButton);
    QCOMPARE(w.réponse[2]->BackColor(), caseLibre);
    QCOMPARE(w.réponse[2]->ForeColor(), QColor(0, 0, 255));
    QCOMPARE(w.réponse[2]->BorderStyle(), 0);

    // A box in neither colour is left alone.
    w.réponse[5]->setBackColor(Qt::green);
    QTest::mouseClick(w.réponse[5], Qt::LeftButton);
    QCOMPARE(w.réponse[5]->BackColor(), QColor(Qt::green));
}

void TestNiveau3::keyboardChoosesABox()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Qt gives the keyboard focus only to a widget of the active window, so the window is made
    // active before setFocus.
    QApplication::setActiveWindow(&w);
    question(f, &MémoireRH::matinmin, "3", "20");
    w.rappelMémoireHM();

    w.réponse[0]->setFocus();
    // The focus may arrive only after events have been handled, so the check is repeated for a
    // while instead of made once.
    QTRY_VERIFY(w.réponse[0]->hasFocus());
    QTest::keyClick(w.réponse[0], Qt::Key_Tab);
    QTRY_VERIFY(w.réponse[1]->hasFocus());
    // Space chooses the free box and Return then frees the same box, so both keys are seen to
    // work, one in each direction.
    QTest::keyClick(w.réponse[1], Qt::Key_Space);
    QCOMPARE(w.réponse[1]->BackColor(), caseChoisie);
    QTest::keyClick(w.réponse[1], Qt::Key_Return);
    QCOMPARE(w.réponse[1]->BackColor(), caseLibre);
    // Other keys do nothing to the choice; a click with the mouse does not take the focus.
    QTest::keyClick(w.réponse[1], Qt::Key_A);
    QCOMPARE(w.réponse[1]->BackColor(), caseLibre);
    QTest::mouseClick(w.réponse[4], Qt::LeftButton);
    QVERIFY(w.réponse[1]->hasFocus());
}

void TestNiveau3::judgement_data()
{
    QTest::addColumn<QList<int>>("choisies");
    QTest::addColumn<QStringList>("imagesF");      // picture beside each box, "" for none
    QTest::addColumn<QStringList>("imagesDessus"); // picture over each box, "" for none (and hidden)
    QTest::addColumn<bool>("juste");
    // The right answer is at place 4.
    const QString v;
    // Beside the right place stands J.wmf if it was chosen and fl.wmf if it was missed. Over the
    // boxes, X.wmf marks each wrong choice and rect.wmf the right answer that was missed.
    QTest::newRow("right alone") << QList<int>{4} << QStringList{v, v, v, v, "J.wmf", v, v, v, v}
                                 << QStringList(9, v) << true;
    // Choosing the right box together with a wrong one still earns J.wmf, but the question counts
    // as wrong.
    QTest::newRow("right and wrong") << QList<int>{4, 7} << QStringList{v, v, v, v, "J.wmf", v, v, v, v}
                                     << QStringList{v, v, v, v, v, v, v, "X.wmf", v} << false;
    QTest::newRow("wrong only") << QList<int>{0, 8} << QStringList{v, v, v, v, "fl.wmf", v, v, v, v}
                                << QStringList{"X.wmf", v, v, v, "rect.wmf", v, v, v, "X.wmf"} << false;
    // This row calls the judgement directly with no box chosen, a case that the question button
    // refuses before it gets that far.
    QTest::newRow("none") << QList<int>{} << QStringList{v, v, v, v, "fl.wmf", v, v, v, v}
                          << QStringList{v, v, v, v, "rect.wmf", v, v, v, v} << false;
}

void TestNiveau3::judgement()
{
    QFETCH(QList<int>, choisies);
    QFETCH(QStringList, imagesF);
    QFETCH(QStringList, imagesDessus);
    QFETCH(bool, juste);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    question(f, &MémoireRH::matinmin, "3", "20");
    // The first draw settles the place: 4.5 / 9 times 9, cut to a whole number, is 4, the place on
    // which all the rows are built.
    f.aléatoire->tirages = {4.5 / 9, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9};
    w.rappelMémoireHM();
    w.choixLettres();
    for (int i : choisies)
        w.réponse_Click(i);
    // Earlier sounds are forgotten, so the comparison at the end shows that the judgement plays
    // exactly one.
    f.lecteur->joués.clear();

    w.controleiamge2();

    for (int i = 0; i < 9; ++i) {
        const QString F = imagesF[i], dessus = imagesDessus[i];
        QCOMPARE(w.F[i]->fichier(), F.isEmpty() ? QString() : w.dossierImages + F);
        QVERIFY2(w.F[i]->estVide() == F.isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(w.Image2[i]->fichier(), dessus.isEmpty() ? QString() : w.dossierImages + dessus);
        QCOMPARE(montré(w.Image2[i]), !dessus.isEmpty());
        // A picture over a box is drawn above it.
        const QObjectList pile = w.zone->children();
        // Qt keeps the children of a widget in stacking order, the lowest first, so a larger index
        // means drawn on top.
        if (!dessus.isEmpty())
            QVERIFY(pile.indexOf(w.Image2[i]) > pile.indexOf(w.réponse[i]));
    }
    QCOMPARE(w.RelaiF.Caption(), juste ? "0" : "1");
    QCOMPARE(w.nbJustes, juste ? 1 : 0);
    QCOMPARE(w.nbFaux, juste ? 0 : 1);
    // "fleurN.wmf" does not end in "fleur.wmf", so neither flower can pass for the other. This is
    // the first question judged, and its flower is at index 1.
    QCOMPARE(w.fleur[1]->fichier().endsWith(juste ? "fleur.wmf" : "fleurN.wmf"), true);
    QCOMPARE(f.lecteur->joués, QStringList{juste ? "bravo.wav" : "MauvaisChoix.wav"});
}

void TestNiveau3::refusedCheckClosedByOk()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The state after a refused check is set up by hand, so this test covers only the way out of
    // it. The last test reaches the same state through the question button.
    w.Frame4->show();
    w.départ->setEnabled(false);

    QTest::mouseClick(w.Command4, Qt::LeftButton);

    QVERIFY(!montré(w.Frame4));
    QVERIFY(w.départ->isEnabled());
}

void TestNiveau3::level3ThroughTheQuestionButton()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.soirmin_Click();
    f.aléatoire->tirages = {0.25};
    while (w.compteurDépart < 52)
        w.départ_Click();
    QCOMPARE(w.niveau.Caption(), "3");
    // The target was drawn by the program this time, so it is read back from the renvoi captions
    // instead of being fixed by the test.
    vérifierRéponses(w, 12, 12, w.renvoiH.Caption(), w.renvoiM.Caption());
    const int r = placeJuste(w);
    QCOMPARE(w.réponse[r]->Caption(), w.renvoiH.Caption() + " h  " + w.renvoiM.Caption() + " min");

    // No box chosen: refused, then "OK" gives the button back.
    w.départ_Click();
    QVERIFY(montré(w.Frame4));
    QVERIFY(!w.départ->isEnabled());
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    QVERIFY(w.départ->isEnabled());

    // Questions judged on the way to level 3 may already have scored, so only the difference is
    // checked.
    const int justesAvant = w.nbJustes;
    QTest::mouseClick(w.réponse[r], Qt::LeftButton);
    w.départ_Click();
    QCOMPARE(w.départ->Caption(), "Suivant");
    QCOMPARE(w.nbJustes, justesAvant + 1);
    QCOMPARE(w.F[r]->fichier(), w.dossierImages + "J.wmf");

    // "Suivant" clears the pictures and the choice for the next question.
    w.départ_Click();
    QVERIFY(w.F[r]->estVide());
    // r is still the place of the previous question. What matters is that its box is free again,
    // wherever the new right answer is.
    QCOMPARE(w.réponse[r]->BackColor(), caseLibre);
    QCOMPARE(w.RelaiF.Caption(), "0");
}

// QTEST_MAIN supplies main with an application object and runs the slots. The .moc file must be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestNiveau3)
#include "test_niveau3.moc"
