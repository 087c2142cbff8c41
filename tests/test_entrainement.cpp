// SPDX-License-Identifier: GPL-3.0-or-later
// Training mode: the time of the hands written out, the displays hidden by a click, the Enter key,
// and the "Montrer plus" switches.

#include "support/doubles.h"
#include "support/visibles.h"

#include <QtTest>

namespace {

// A window started with the option stored as digits ("1") or words ("0").
struct Entraînement {
    explicit Entraînement(bool enLettres) : dossier(QByteArray(enLettres ? "0" : "1")) {}
    // Members are built in the order they are declared: the folder holding the stored option must
    // exist before the window that takes it, and w is bound last. On destruction the window goes
    // first, then its folder. Changing this order would make the window start from a folder not
    // yet built.
    DossierRéglage dossier;
    Fenêtre f{dossier, QTime(14, 35, 0)};
    MémoireRH &w = *f.w;
};

// Each key press on Text3 moves the hands forward by five minutes, so a count of steps is a time:
// 12 steps make an hour, and 67 steps make 335 minutes, which is 5 h 35.
void avancer(MémoireRH &w, int pas)
{
    for (int i = 0; i < pas; ++i)
        QTest::keyClick(w.Text3, Qt::Key_Right);
}

// The words pair is centred on the dial's axis with a gap of 50.
void vérifierMotsCentrés(const MémoireRH &w)
{
    // The two checks together fix both positions for any text width. With widths of 1000 and 950
    // the pair spans 2000, so the hours start at 2155 and the minutes at 3205: the gap is 3205 -
    // 3155 = 50 and the middle is (2155 + 4155) / 2 = 3155. A failure here leaves this helper
    // only; the calling test is marked failed but runs on.
    QCOMPARE(w.Mtexte2->Left() - (w.Htexte2->Left() + w.Htexte2->Width()), 50.0);
    QCOMPARE((w.Htexte2->Left() + w.Mtexte2->Left() + w.Mtexte2->Width()) / 2, 3155.0);
}

// Both displays come back as one vector type, so a test can check the chosen display with
// enLettres and the opposite one with !enLettres through the same call.
std::vector<QWidget *> affichage(const MémoireRH &w, bool enLettres)
{
    if (enLettres) {
        const auto mots = w.affichageMots();
        return {mots.begin(), mots.end()};
    }
    const auto chiffres = w.affichageChiffres();
    return {chiffres.begin(), chiffres.end()};
}

} // namespace

// Qt Test runs each private slot as a test, and calls the slot of the same name ending in _data
// first to fill its rows. Each test builds its own Entraînement, so no window state passes from
// one test or row to the next.
class TestEntrainement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enteringTraining_data();
    void enteringTraining();
    void enteringTrainingFromAnExercise();
    void handsSteppedBackFrom15h_data();
    void handsSteppedBackFrom15h();
    void hourDigitsUpToDateAfterWordsWereShown();
    void clickHidesOneDisplay_data();
    void clickHidesOneDisplay();
    void enterKeyPressesTheSpeaker();
    void montrerPlusThenMoins();
    void switches_data();
    void switches();
    void montrerMoinsTurnsTheSwitchesOff_data();
    void montrerMoinsTurnsTheSwitchesOff();
};

void TestEntrainement::enteringTraining_data()
{
    QTest::addColumn<bool>("enLettres");
    QTest::addColumn<int>("pasAvant"); // hands turned in a first training before entering again
    QTest::newRow("digits, from the live clock") << false << 0;
    QTest::newRow("words, from the live clock") << true << 0;
    QTest::newRow("digits, hands at 5 h 35") << false << 67;
    QTest::newRow("words, hands at 5 h 35") << true << 67;
}

void TestEntrainement::enteringTraining()
{
    QFETCH(bool, enLettres);
    QFETCH(int, pasAvant);
    Entraînement e(enLettres);
    MémoireRH &w = e.w;
    // Confirms that the window read the option from its folder at start; the checks below on the
    // chosen display rest on it.
    QCOMPARE(w.Op2->Value(), enLettres);
    // With 67 steps the hands stand at 5 h 35 before training is chosen a second time. The zeros
    // expected further down then prove a reset, where a fresh window might show them anyway.
    if (pasAvant) {
        w.UdeH_Click();
        avancer(w, pasAvant);
        QCOMPARE(w.Label2.Caption(), QString("5"));
    }
    w.aide_Click();
    // Sounds played while preparing are dropped, so the list compared below holds just what
    // entering training plays.
    e.f.lecteur->joués.clear();

    w.UdeH_Click();

    QCOMPARE(e.f.lecteur->joués, QStringList{"resultat.wav"});
    QCOMPARE(w.Label1.Caption(), QString("0"));
    QCOMPARE(w.Label2.Caption(), QString("0"));
    QVERIFY(tousMontrés(affichage(w, enLettres)));
    QVERIFY(aucunMontré(affichage(w, !enLettres)));
    if (enLettres) {
        QCOMPARE(w.Htexte2->Caption(), QString("zéro heure"));
        QCOMPARE(w.Mtexte2->Caption(), QString("zéro minute"));
        vérifierMotsCentrés(w);
    } else {
        QCOMPARE(w.Label7->Caption(), QString("0"));
        QCOMPARE(w.Label8->Caption(), QString("h"));
        QCOMPARE(w.Label9->Caption(), QString("0"));
    }
    QVERIFY(montré(w.Command5));
    QVERIFY(w.Command5->isDefault());
    QVERIFY(montré(w.Command2) && w.Command2->isEnabled());
    QVERIFY(montré(w.Command3) && w.Command3->isEnabled());
    QVERIFY(w.Text3->isEnabled());
    // Timer1 must run during training, while Timer2, which ticks the live clock, must be stopped:
    // a tick left running would put the hands back on the current time.
    QVERIFY(w.Timer1.Enabled());
    QVERIFY(!w.Timer2.Enabled());
    QVERIFY(!w.TimerF.Enabled());
    QVERIFY(!w.score->Enabled());
    QCOMPARE(w.aide->Caption(), QString("Aide"));
    QVERIFY(w.RichTextBox1->isHidden());
    QVERIFY(w.LineS->isHidden());
    QVERIFY(aucunMontré({w.départ, w.Image3, w.Image4, w.Image5, w.Shape2, w.horlogeTexte, w.Frame4, w.OK}));
    QVERIFY(montré(w.Picture1));
    for (ÉlémentMenu *ensemble : w.ensembles())
        QVERIFY(!ensemble->Checked());
    QCOMPARE(w.affichageMMS.Caption(), QString("-1"));
    QCOMPARE(w.modeEntraînement, 1);
    QCOMPARE(w.entraînementActif, 1);
    QCOMPARE(w.chenilleActive, 1);
    QCOMPARE(w.indexFleur, 0);
    QCOMPARE(fleursOuvertes(w), 0);
}

void TestEntrainement::enteringTrainingFromAnExercise()
{
    Entraînement e(false);
    MémoireRH &w = e.w;
    e.f.aléatoire->tirages = {0.5, 0.5};
    w.matinmin_Click();
    w.départ_Click();
    // A precondition of the test: without a question on screen, the later check that entering
    // training removes it would prove nothing.
    QVERIFY(montré(w.hhasard));

    w.UdeH_Click();

    QVERIFY(aucunMontré({w.hhasard, w.minhasard, w.h, w.départ, w.Shape2, w.Image3, w.Image4, w.Image5, w.Label6}));
    QVERIFY(!w.matinmin->Checked());
    QVERIFY(montré(w.Label7));
    // The hands turn from 0 h 00, and the tree follows their hour.
    avancer(w, 12 * 3 + 1);
    // 37 steps of five minutes are 185 minutes, so 3 h 05. Had the hands started from anywhere but
    // 0 h 00, the digits and the count of open flowers would differ.
    QCOMPARE(w.Label7->Caption(), QString("3"));
    QCOMPARE(w.Label9->Caption(), QString("5"));
    QCOMPARE(fleursOuvertes(w), 3);
}

void TestEntrainement::handsSteppedBackFrom15h_data()
{
    QTest::addColumn<bool>("enLettres");
    QTest::newRow("digits") << false;
    QTest::newRow("words") << true;
}

void TestEntrainement::handsSteppedBackFrom15h()
{
    QFETCH(bool, enLettres);
    Entraînement e(enLettres);
    MémoireRH &w = e.w;
    w.UdeH_Click();
    // 15 times 12 steps put the hands on 15 h 00 exactly, so that a single step back crosses an
    // hour.
    avancer(w, 15 * 12);
    QCOMPARE(fleursOuvertes(w), 15);
    QCOMPARE(w.MMS->Caption(), QString("Après-midi"));
    if (enLettres) {
        QCOMPARE(w.Htexte2->Caption(), QString("quinze heures"));
        QCOMPARE(w.Mtexte2->Caption(), QString("zéro minute"));
    }

    QTest::keyClick(w.Text3, Qt::Key_Left);

    // From 900 minutes the step back gives 895, which is 14 h 55: the hour, the minutes and the
    // number of open flowers must all change on this one step.
    QCOMPARE(w.Label2.Caption(), QString("14"));
    QCOMPARE(w.Label9->Caption(), QString("55"));
    QCOMPARE(fleursOuvertes(w), 14);
    if (enLettres) {
        QCOMPARE(w.Htexte2->Caption(), QString("quatorze heures"));
        QCOMPARE(w.Mtexte2->Caption(), QString("cinquante-cinq"));
        // The new words have other widths than "quinze heures" and "zéro minute", so the pair must
        // have been placed again, not just rewritten.
        vérifierMotsCentrés(w);
    } else {
        QCOMPARE(w.Label7->Caption(), QString("14"));
    }
}

// The hour digits follow the hands only while digits are chosen; entering training in digits
// after the hands moved in words must not show a stale hour.
void TestEntrainement::hourDigitsUpToDateAfterWordsWereShown()
{
    Entraînement e(false);
    MémoireRH &w = e.w;
    w.UdeH_Click();
    avancer(w, 12 * 3);
    QCOMPARE(w.Label7->Caption(), QString("3"));
    // The option is set and its handler then called by hand, the two halves of a choice made with
    // the mouse. The same is done below to come back to digits.
    w.Op2->setValue(true);
    w.Op2_Click();
    w.matinmin_Click(); // the reset puts the hands back on 0 h while words are chosen
    w.Op1->setValue(true);
    w.Op1_Click();

    w.UdeH_Click();

    QVERIFY(montré(w.Label7));
    // Label7 last showed "3", and the hands went back to 0 h while words were chosen. A "3" here
    // would mean that entering training showed the old digit again.
    QCOMPARE(w.Label7->Caption(), QString("0"));
    QCOMPARE(w.Label9->Caption(), QString("0"));
}

void TestEntrainement::clickHidesOneDisplay_data()
{
    using Élément = Étiquette *MémoireRH::*;
    QTest::addColumn<bool>("enLettres");
    // The column holds a pointer to member because the window does not exist yet when the rows are
    // made; the test applies it to its own window.
    QTest::addColumn<Élément>("cliqué");
    QTest::newRow("Htexte2") << true << &MémoireRH::Htexte2;
    QTest::newRow("Mtexte2") << true << &MémoireRH::Mtexte2;
    QTest::newRow("renvoientrainement") << true << &MémoireRH::renvoientrainement;
    QTest::newRow("frame2") << false << &MémoireRH::frame2;
    QTest::newRow("Label7") << false << &MémoireRH::Label7;
    QTest::newRow("Label8") << false << &MémoireRH::Label8;
    QTest::newRow("Label9") << false << &MémoireRH::Label9;
}

void TestEntrainement::clickHidesOneDisplay()
{
    using Élément = Étiquette *MémoireRH::*;
    QFETCH(bool, enLettres);
    QFETCH(Élément, cliqué);
    Entraînement e(enLettres);
    MémoireRH &w = e.w;
    w.show();
    w.UdeH_Click();
    e.f.lecteur->joués.clear();
    Étiquette *élément = w.*cliqué;
    // The box lies behind its labels: click it where no label covers it.
    const QPoint où = élément == w.frame2 ? QPoint(3, 3) : élément->rect().center();

    QTest::mouseClick(élément, Qt::LeftButton, {}, où);

    QCOMPARE(e.f.lecteur->joués, QStringList{"resultat.wav"});
    // Both displays are checked whichever label was clicked: one click on any part must hide the
    // whole display and must not bring up the other one in its place.
    QVERIFY(aucunMontré(w.affichageChiffres()));
    QVERIFY(aucunMontré(w.affichageMots()));
    QVERIFY(montré(w.Command5));
    QVERIFY(montré(w.Command2));
    // The hands still turn; choosing training again brings the display back.
    avancer(w, 1);
    // Label1 follows the hands even while the display is hidden, so it shows that the step was
    // taken.
    QCOMPARE(w.Label1.Caption(), QString("5"));
    w.UdeH_Click();
    QVERIFY(tousMontrés(affichage(w, enLettres)));
}

void TestEntrainement::enterKeyPressesTheSpeaker()
{
    Entraînement e(false);
    MémoireRH &w = e.w;
    w.show();
    w.UdeH_Click();
    e.f.lecteur->joués.clear();

    QTest::keyClick(w.Text3, Qt::Key_Return);

    QCOMPARE(e.f.lecteur->joués, QStringList{"ilest.wav"});
    QVERIFY(w.TimerF.Enabled());
    QVERIFY(!montré(w.Command2));

    // Once a set hides the speaker, Enter says nothing.
    w.matinh_Click();
    e.f.lecteur->joués.clear();
    // Qt gives the main key as Key_Return and the keypad key as Key_Enter; the test uses one in
    // each half. The list is cleared just before because choosing a set plays sounds of its own.
    QTest::keyClick(w.Text3, Qt::Key_Enter);
    QVERIFY(e.f.lecteur->joués.isEmpty());
}

void TestEntrainement::montrerPlusThenMoins()
{
    Entraînement e(false);
    MémoireRH &w = e.w;
    // A failed QVERIFY inside the lambda leaves the lambda only, so the test is marked failed but
    // goes on to its next line.
    auto aucunNombre = [&w] {
        QVERIFY(aucunMontré(w.heus));
        QVERIFY(aucunMontré(w.Mints));
    };
    e.f.lecteur->joués.clear();

    w.montrer_Click();
    QCOMPARE(w.montrer->Caption(), QString("Montrer moins"));
    QVERIFY(montré(w.Label14) && montré(w.Label15));
    aucunNombre();
    QCOMPARE(e.f.lecteur->joués, QStringList{"resultat.wav"});

    w.montrer_Click();
    QCOMPARE(w.montrer->Caption(), QString("Montrer plus"));
    QVERIFY(!montré(w.Label14) && !montré(w.Label15));
    aucunNombre();
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the strings would split the macro's arguments.
    QCOMPARE(e.f.lecteur->joués, (QStringList{"resultat.wav", "resultat.wav"}));
    QCOMPARE(w.montrerPlusActif, 0);
}

void TestEntrainement::switches_data()
{
    QTest::addColumn<bool>("minutes"); // the "Min" switch, else "Heures A-M"
    QTest::newRow("Min") << true;
    QTest::newRow("Heures A-M") << false;
}

void TestEntrainement::switches()
{
    QFETCH(bool, minutes);
    Entraînement e(false);
    MémoireRH &w = e.w;
    w.show();
    w.montrer_Click();
    Étiquette *interrupteur = minutes ? w.Label14 : w.Label15;
    // Both groups are copied into vectors of one type, so that the choices below can bind a
    // reference to either of them.
    const std::vector<Étiquette *> minutesDuCadran(w.Mints.begin(), w.Mints.end()),
        heuresDuCadran(w.heus.begin(), w.heus.end());
    const std::vector<Étiquette *> &nombres = minutes ? minutesDuCadran : heuresDuCadran;
    const std::vector<Étiquette *> &autres = minutes ? heuresDuCadran : minutesDuCadran;
    e.f.lecteur->joués.clear();

    QTest::mouseClick(interrupteur, Qt::LeftButton);
    QCOMPARE(e.f.lecteur->joués, QStringList{"coup.wav"});
    QCOMPARE(interrupteur->BorderStyle(), 1);
    QVERIFY(tousMontrés(nombres));
    QVERIFY(aucunMontré(autres));

    QTest::mouseClick(interrupteur, Qt::LeftButton);
    // The list is not cleared between the two clicks: one sound for switching on and one for
    // switching off make two.
    QCOMPARE(e.f.lecteur->joués.size(), 2);
    QCOMPARE(interrupteur->BorderStyle(), 0);
    QVERIFY(aucunMontré(nombres));
    QCOMPARE(w.minutesMontrées + w.heuresAMMontrées, 0);
}

void TestEntrainement::montrerMoinsTurnsTheSwitchesOff_data()
{
    QTest::addColumn<bool>("min");
    QTest::addColumn<bool>("heures");
    QTest::addColumn<QStringList>("sons"); // after "Montrer moins"
    // "Montrer moins" plays its own sound first, then one "coup.wav" for each switch that was on.
    // With both on that makes three sounds, as the last row expects.
    QTest::newRow("Min on") << true << false << QStringList{"resultat.wav", "coup.wav"};
    QTest::newRow("Heures A-M on") << false << true << QStringList{"resultat.wav", "coup.wav"};
    QTest::newRow("both on") << true << true << QStringList{"resultat.wav", "coup.wav", "coup.wav"};
}

void TestEntrainement::montrerMoinsTurnsTheSwitchesOff()
{
    QFETCH(bool, min);
    QFETCH(bool, heures);
    QFETCH(QStringList, sons);
    Entraînement e(false);
    MémoireRH &w = e.w;
    w.montrer_Click();
    if (min)
        w.Label14_Click();
    if (heures)
        w.Label15_Click();
    e.f.lecteur->joués.clear();

    w.montrer_Click();

    QCOMPARE(e.f.lecteur->joués, sons);
    QVERIFY(aucunMontré(w.heus));
    QVERIFY(aucunMontré(w.Mints));
    QCOMPARE(w.Label14->BorderStyle(), 0);
    QCOMPARE(w.Label15->BorderStyle(), 0);
    QCOMPARE(w.minutesMontrées, 0);
    QCOMPARE(w.heuresAMMontrées, 0);
    // The next "Montrer plus" starts with both switches off.
    w.montrer_Click();
    // One click must show the minutes. If the switch had kept its earlier state, this click would
    // turn it off and the minutes would stay hidden.
    w.Label14_Click();
    QVERIFY(montré(w.Mints[0]));
    QCOMPARE(w.Label14->BorderStyle(), 1);
}

QTEST_MAIN(TestEntrainement)
#include "test_entrainement.moc"
