// SPDX-License-Identifier: GPL-3.0-or-later
// The eight judges of the clock settings: for each row of each judge, the message, the cue, the flower
// and the hints it leaves for the timer to blink.

#include "core/lignesjuges.h"
#include "support/doubles.h"

#include <QtTest>

namespace {

using Juge = void (MémoireRH::*)();

// The literals in this file carry accents, so they are decoded explicitly as UTF-8 before being
// compared with captions.
QString u(const char *texte) { return QString::fromUtf8(texte); }

// The flower of the last judged answer, from the picture its slot loaded.
QString dernièreFleur(const MémoireRH &w)
{
    // Index 0 stands for no judged answer yet. The empty string returned here can match neither
    // "fleur" nor "fleurN", so a judge that stayed silent fails vérifierFleur.
    if (w.indexFleur == 0)
        return {};
    // The folder and the last extension are dropped, which leaves just the name that tells a right
    // answer from a wrong one.
    return QFileInfo(w.fleur[w.indexFleur]->fichier()).completeBaseName();
}

// The hands, the question, and what a judge found, read back from the window.
struct Jugement {
    // The member order matters: juger fills this struct by position.
    QString message, bruit, fleur;
    // justes and faux count judged answers. The four clignote values are the window's blink
    // requests as the judge left them, before a timer has acted on them. In the tables
    // clignoteMatinSoir is 0 for no hint, 1 when the morning was asked, 2 for the afternoon and 3
    // when the hour itself is wrong.
    int justes, faux, clignoteM, clignoteH, clignoteMatinSoir, clignoteRapide;
    double gusGauche;
};

// The hints in the tables start at 150, for hour 0, so a negative position cannot be mistaken for
// one.
constexpr double gusIntact = -1; // where the test puts gusCorrect, to see whether the judge moved it

// Puts a window in the state of a question already answered, runs one judge on it and reads back
// what it left. H and M are what the hands show, T is the hour asked. minhasard is the minutes
// part as displayed, a number or a phrase such as "et quart", and Mrenvoi holds the minutes that a
// phrase stands for.
Jugement juger(Fenêtre &f, ÉlémentMenu *ensemble, Juge juge, int H, int M, int T, const QString &minhasard,
               const QString &Mrenvoi)
{
    MémoireRH &w = *f.w;
    // As at the start of every question.
    w.rmiseà0();
    // Checked before the captions are set, because a change of Label2 acts on the window according
    // to the set that is checked.
    ensemble->setChecked(true);
    w.Label2.setCaption(H);
    w.Label1.setCaption(M);
    w.hhasard->setCaption(T);
    w.minhasard->setCaption(minhasard);
    w.Mrenvoi.setCaption(Mrenvoi);
    // Placed after the captions and just before the judge, so that a move of gusCorrect can be put
    // down to the judge alone.
    w.gusCorrect->setLeft(gusIntact);
    // Sounds played while the question was being set up must not pass for the judge's cue.
    f.lecteur->joués.clear();
    (w.*juge)();
    // The values follow the order of the members; two ints swapped here would still compile.
    // value() gives an empty string for index -1, so a judge that played nothing is read back
    // without an out-of-range access.
    return {w.infoT->Caption(),       f.lecteur->joués.value(f.lecteur->joués.size() - 1),
            dernièreFleur(w),         w.nbJustes,
            w.nbFaux,                 w.clignoteM,
            w.clignoteH,              w.clignoteMatinSoir,
            w.clignoteRapide,         w.gusCorrect->Left()};
}

// A failed QCOMPARE leaves just this helper, not the test that called it. The caller goes on with
// its other checks, and the row is still reported as failed.
void vérifierFleur(const Jugement &j, bool juste)
{
    QCOMPARE(j.fleur, juste ? QString("fleur") : QString("fleurN"));
    // One judge runs once on a window made for the row, so the expected counts are exactly 1 and
    // 0, or 0 and 1.
    QCOMPARE(j.justes, juste ? 1 : 0);
    QCOMPARE(j.faux, juste ? 0 : 1);
}

// One flag covers both hands because the tables expect them to blink together, even when only one
// is wrong: 8 h 00 for 7 h 00 asks for both.
void vérifierAiguilles(const Jugement &j, bool aiguilles)
{
    QCOMPARE(j.clignoteM, aiguilles ? 1 : 0);
    QCOMPARE(j.clignoteH, aiguilles ? 1 : 0);
}

// The order and types of these columns must match the values streamed in casSimple, and the names
// must match the QFETCH calls in vérifierSimple. Change the three together.
void colonnesSimples()
{
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("M");
    QTest::addColumn<int>("T");
    QTest::addColumn<int>("N");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("bruit");
    QTest::addColumn<bool>("juste");
    QTest::addColumn<bool>("aiguilles");
    QTest::addColumn<int>("matinSoir");
    QTest::addColumn<double>("gusGauche");
}

// One row of a simple set's judge. gusGauche is where Gus's hint goes, or gusIntact when there is none.
void casSimple(const char *nom, int H, int M, int T, int N, const char *message, const char *bruit, bool juste,
               bool aiguilles, int matinSoir, double gusGauche)
{
    QTest::newRow(nom) << H << M << T << N << u(message) << QString(bruit) << juste << aiguilles << matinSoir
                       << gusGauche;
}

// Shared body of the six simple sets. The set is passed as a pointer to member because the window
// it belongs to is created here, anew for each row.
void vérifierSimple(ÉlémentMenu *MémoireRH::*ensemble, Juge juge)
{
    QFETCH(int, H);
    QFETCH(int, M);
    QFETCH(int, T);
    QFETCH(int, N);
    QFETCH(QString, message);
    QFETCH(QString, bruit);
    QFETCH(bool, juste);
    QFETCH(bool, aiguilles);
    QFETCH(int, matinSoir);
    QFETCH(double, gusGauche);
    Fenêtre f(QTime(14, 35, 0));
    // In the simple sets the minutes asked are the displayed number itself, so Mrenvoi is given a
    // plain "0".
    const Jugement j = juger(f, f.w.get()->*ensemble, juge, H, M, T, QString::number(N), "0");
    QCOMPARE(j.message, message);
    QCOMPARE(j.bruit, bruit);
    vérifierFleur(j, juste);
    vérifierAiguilles(j, aiguilles);
    QCOMPARE(j.clignoteMatinSoir, matinSoir);
    QCOMPARE(j.clignoteRapide, 0);
    QCOMPARE(j.gusGauche, gusGauche);
}

// Columns for the two sets that ask with phrases. P is the phrase and R the minutes it means on
// the dial: "moins le quart" goes with 45, "moins  25" with 35. These must stay in step with
// casDifficile and vérifierDifficile.
void colonnesDifficiles()
{
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("M");
    QTest::addColumn<int>("T");
    QTest::addColumn<QString>("P");
    QTest::addColumn<int>("R");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("bruit");
    QTest::addColumn<bool>("juste");
    QTest::addColumn<bool>("aiguilles");
    QTest::addColumn<int>("rapide");
    QTest::addColumn<double>("gusGauche");
    QTest::addColumn<QString>("secteur");
    QTest::addColumn<bool>("explication");
}

// The last two values default to no sector and no explanation, so a row names them just when the
// judge is expected to show one.
void casDifficile(const char *nom, int H, int M, int T, const char *P, int R, const char *message, const char *bruit,
                  bool juste, bool aiguilles, int rapide, double gusGauche, const char *secteur = "",
                  bool explication = false)
{
    QTest::newRow(nom) << H << M << T << QString(P) << R << u(message) << QString(bruit) << juste << aiguilles
                       << rapide << gusGauche << QString(secteur) << explication;
}

// Names the dial sectors on show, joined by commas. Two shown at once would give "quart1,demie1",
// which matches no row, so an extra sector fails the test as surely as a missing one.
QString secteurMontré(const MémoireRH &w)
{
    QStringList montrés;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others then take it.
    for (const auto &[nom, image] : {std::pair{"quart1", w.quart1}, {"demie1", w.demie1}, {"quart2", w.quart2}})
        if (!image->isHidden())
            montrés << nom;
    return montrés.join(',');
}

// Same course as vérifierSimple, with the phrase and its minutes passed separately and the extra
// helps checked. The half of the day is looked for in clignoteRapide here, not in
// clignoteMatinSoir.
void vérifierDifficile(ÉlémentMenu *MémoireRH::*ensemble, Juge juge)
{
    QFETCH(int, H);
    QFETCH(int, M);
    QFETCH(int, T);
    QFETCH(QString, P);
    QFETCH(int, R);
    QFETCH(QString, message);
    QFETCH(QString, bruit);
    QFETCH(bool, juste);
    QFETCH(bool, aiguilles);
    QFETCH(int, rapide);
    QFETCH(double, gusGauche);
    QFETCH(QString, secteur);
    QFETCH(bool, explication);
    Fenêtre f(QTime(14, 35, 0));
    const Jugement j = juger(f, f.w.get()->*ensemble, juge, H, M, T, P, QString::number(R));
    QCOMPARE(j.message, message);
    QCOMPARE(j.bruit, bruit);
    vérifierFleur(j, juste);
    vérifierAiguilles(j, aiguilles);
    QCOMPARE(j.clignoteRapide, rapide);
    QCOMPARE(j.gusGauche, gusGauche);
    // In these sets Gus's hint makes gusCorrect blink by itself.
    QCOMPARE(j.clignoteMatinSoir, gusGauche == gusIntact ? 0 : 3);
    // The window is not shown in this test, so isVisible() would be false for its children
    // whatever the judge did. isHidden() tells whether the widget itself was hidden.
    QCOMPARE(secteurMontré(*f.w), secteur);
    // The explanation and its arrow go together, so one column serves for both.
    QCOMPARE(!f.w->négatExplic->isHidden(), explication);
    QCOMPARE(!f.w->flèche->isHidden(), explication);
}

} // namespace

// Qt Test runs a slot ending in _data first, then the slot of the same name once per row. The
// eight one-line slots tie a table to its set and its judge; the remaining tests look at what
// surrounds the judges: which one answers, what is displayed, the Go button and the room for the
// messages.
class TestJuges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeHoursMorning_data();
    void wholeHoursMorning() { vérifierSimple(&MémoireRH::matinh, &MémoireRH::testsHmatin); }
    void wholeHoursAfternoon_data();
    void wholeHoursAfternoon() { vérifierSimple(&MémoireRH::soirh, &MémoireRH::testsHaprèsmidi); }
    void wholeHoursWholeDay_data();
    void wholeHoursWholeDay() { vérifierSimple(&MémoireRH::matinsoirh, &MémoireRH::testsHmatinHaprèsmidi); }
    void minutesMorning_data();
    void minutesMorning() { vérifierSimple(&MémoireRH::matinmin, &MémoireRH::testsHmatinetMinutes); }
    void minutesAfternoon_data();
    void minutesAfternoon() { vérifierSimple(&MémoireRH::soirmin, &MémoireRH::testsHsoirMinutes); }
    void minutesWholeDay_data();
    void minutesWholeDay() { vérifierSimple(&MémoireRH::matinsoirmin, &MémoireRH::testsHmatinsoirMinutes); }
    void quartersAndHalves_data();
    void quartersAndHalves() { vérifierDifficile(&MémoireRH::quartdemiepositive, &MémoireRH::testsquartdemie); }
    void negativeHours_data();
    void negativeHours() { vérifierDifficile(&MémoireRH::hnégatives, &MémoireRH::testsHeuresNégatives); }

    void onlyTheCurrentSetIsJudged_data();
    void onlyTheCurrentSetIsJudged();
    void difficultSetsShowTheQuestionAsTheOptionSays_data();
    void difficultSetsShowTheQuestionAsTheOptionSays();
    void unknownQuarterPhraseJudgesNothing();
    void checkThroughTheGoButton();
    void everyMessageInsideTheScene_data();
    void everyMessageInsideTheScene();
};

// Gus's hint: hour h of the day at h × 362.5 + 150 twips.

void TestJuges::wholeHoursMorning_data()
{
    colonnesSimples();
    casSimple("1 right", 7, 0, 7, 0, "Super !", "bravo.wav", true, false, 0, gusIntact);
    casSimple("1 midnight", 0, 0, 0, 0, "Super !", "bravo.wav", true, false, 0, gusIntact);
    // On the dial 0 h and 12 h are the same place, so the answer counts as right. The blank after
    // the exclamation mark is part of the message, since captions are compared character by
    // character.
    casSimple("2 asked 0 h, hands turned to 12 h", 12, 0, 0, 0, "Super ! ", "bravo.wav", true, false, 0, gusIntact);
    casSimple("2 through the afternoon", 19, 0, 7, 0, "Super ! ", "bravo.wav", true, false, 0, gusIntact);
    casSimple("3 7 h 05", 7, 5, 7, 0, "OK pour les heures\n\r mais place l'aiguille des minutes sur 0.",
              "OKHMin0.wav", false, true, 0, gusIntact);
    casSimple("4 19 h 30", 19, 30, 7, 0, "OK pour les heures\n\rmais place l'aiguille des minutes sur 0.",
              "OKHMin0.wav", false, true, 0, gusIntact);
    // The hint goes to the hour asked, not to the one shown: 7 × 362.5 + 150 = 2687.5.
    casSimple("5 wrong hour", 8, 0, 7, 0, "OK pour les minutes\n\rmais l'aiguille des heures n'est pas à la bonne place.",
              "minJhF.wav", false, true, 3, 2687.5);
    casSimple("6 all wrong", 8, 10, 7, 0, "Résultat faux !", "faux.wav", false, true, 3, 2687.5);
}

void TestJuges::wholeHoursAfternoon_data()
{
    colonnesSimples();
    casSimple("1 right", 15, 0, 15, 0, "Super !", "bravo.wav", true, false, 0, gusIntact);
    // This set asks about one half of the day, so an hour twelve away from the one asked is
    // accepted: 3 h for 15 h, and 0 h for noon on the next row.
    casSimple("2 3 h in the morning", 3, 0, 15, 0, "Super !", "bravo.wav", true, false, 0, gusIntact);
    casSimple("2 noon at 0 h", 0, 0, 12, 0, "Super !", "bravo.wav", true, false, 0, gusIntact);
    casSimple("3 15 h 20", 15, 20, 15, 0, "OK pour les heures\n\rmais place l'aiguille des minutes sur 0.",
              "OKHMin0.wav", false, true, 0, gusIntact);
    casSimple("4 3 h 05", 3, 5, 15, 0, "OK pour les heures\n\rmais place l'aiguille des minutes sur 0.",
              "OKHMin0.wav", false, true, 0, gusIntact);
    casSimple("5 wrong hour", 16, 0, 15, 0,
              "OK pour les minutes\n\rmais l'aiguille des heures n'est pas à la bonne place.", "minJhF.wav", false,
              true, 3, 5587.5);
    casSimple("6 all wrong", 16, 5, 15, 0, "Résultat faux !", "faux.wav", false, true, 3, 5587.5);
}

void TestJuges::wholeHoursWholeDay_data()
{
    colonnesSimples();
    casSimple("1 right", 15, 0, 15, 0, "Super !", "bravo.wav", true, false, 0, gusIntact);
    // With both halves of the day in play, twelve hours off is no longer right. The answer counts
    // as wrong, but the hands do not blink since they stand at the right place on the dial; the
    // hint is about the half of the day.
    casSimple("2 afternoon asked, 3 h", 3, 0, 15, 0, "OK\n\rmais attention au matin et à l'après-midi.",
              "HAprMIdi.wav", false, false, 2, 5587.5);
    casSimple("3 morning asked, 21 h", 21, 0, 9, 0, "OK\n\rmais attention au matin et à l'après-midi.", "HMat.wav",
              false, false, 1, 3412.5);
    casSimple("4 9 h 10", 9, 10, 9, 0, "OK pour les heures\n\r mais place l'aiguille des minutes sur 0.",
              "OKHMin0.wav", false, true, 0, gusIntact);
    casSimple("5 3 h 10", 3, 10, 15, 0,
              "Attention: c'est l'heure de l'après-midi !  \n\rDe plus, place l'aiguille des minutes sur 0.",
              "HAmidiMin0.wav", false, true, 2, 5587.5);
    casSimple("6 21 h 10", 21, 10, 9, 0,
              "Attention: c'est l'heure du matin !  \n\rDe plus, place l'aiguille des minutes sur 0.",
              "HMatinMin0.wav", false, true, 1, 3412.5);
    // The hour is wrong on the dial as well as in its half of the day: 5 h is neither 15 h nor 3
    // h. Compare with row 2, where 3 h was wrong by the half alone.
    casSimple("7 5 h for 15 h", 5, 0, 15, 0,
              "OK pour les minutes\n\rmais l'aiguille des heures est mal placée et c'est l'après-midi.",
              "minJhFapresmidi.wav", false, true, 2, 5587.5);
    casSimple("8 20 h for 9 h", 20, 0, 9, 0,
              "OK pour les minutes\n\rmais l'aiguille des heures est mal placée et c'est le matin.",
              "MinJhFmatin.wav", false, true, 1, 3412.5);
    // The four rows numbered 9 share one outcome. Noon marks the border of rows 7 and 8: asked or
    // shown, 12 h gets the plain wrong-hour message, as do two hours of the same morning.
    casSimple("9 5 h for noon", 5, 0, 12, 0, "OK pour les minutes\n\rmais l'heure est fausse.", "minJhF.wav", false,
              false, 3, 4500);
    casSimple("9 noon for 5 h", 12, 0, 5, 0, "OK pour les minutes\n\rmais l'heure est fausse.", "minJhF.wav", false,
              false, 3, 1962.5);
    casSimple("9 noon for 15 h", 12, 0, 15, 0, "OK pour les minutes\n\rmais l'heure est fausse.", "minJhF.wav",
              false, false, 3, 5587.5);
    casSimple("9 both in the morning", 8, 0, 7, 0, "OK pour les minutes\n\rmais l'heure est fausse.", "minJhF.wav",
              false, false, 3, 2687.5);
    casSimple("10 all wrong", 5, 10, 15, 0, "Résultat faux !", "faux.wav", false, true, 3, 5587.5);
}

void TestJuges::minutesMorning_data()
{
    colonnesSimples();
    casSimple("1 right", 7, 35, 7, 35, "Super !", "bravo.wav", true, false, 0, gusIntact);
    // 19 h 35 and 7 h 35 look the same on the dial, and this set accepts either.
    casSimple("2 through noon", 19, 35, 7, 35, "Super !", "bravo.wav", true, false, 0, gusIntact);
    casSimple("3 7 h 40", 7, 40, 7, 35, "OK pour les heures\n\rmais les minutes sont fausses.",
              "HJusteMinFausses.wav", false, true, 0, gusIntact);
    casSimple("4 19 h 40", 19, 40, 7, 35, "OK pour les heures\n\rmais les minutes sont fausses.",
              "HJusteMinFausses.wav", false, true, 0, gusIntact);
    casSimple("5 wrong hour", 8, 35, 7, 35, " L'heure est fausse mais les minutes sont justes.", "HFMJ.wav", false,
              true, 3, 2687.5);
    casSimple("6 all wrong", 8, 40, 7, 35, "Résultat totalement faux !", "faux.wav", false, true, 3, 2687.5);
}

void TestJuges::minutesAfternoon_data()
{
    colonnesSimples();
    casSimple("1 right", 14, 20, 14, 20, "Super !", "bravo.wav", true, false, 0, gusIntact);
    casSimple("2 through the morning", 2, 20, 14, 20, "Super !", "bravo.wav", true, false, 0, gusIntact);
    // The odd blanks in this row and the next are expected as they stand; tidying them here alone
    // would break the comparison with the captions.
    casSimple("3 blank before the stop", 14, 25, 14, 20, "OK pour les heures\n\rmais les minutes sont fausses .",
              "HJusteMinFausses.wav", false, true, 0, gusIntact);
    casSimple("4 leading blank", 2, 25, 14, 20, "OK pour les heures\n\r mais les minutes sont fausses.",
              "HJusteMinFausses.wav", false, true, 0, gusIntact);
    casSimple("5 wrong hour", 3, 20, 14, 20, " L'heure est fausse mais les minutes sont justes.", "HFMJ.wav", false,
              true, 3, 5225);
    casSimple("6 all wrong", 3, 25, 14, 20, "Résultat totalement faux !", "faux.wav", false, true, 3, 5225);
}

void TestJuges::minutesWholeDay_data()
{
    colonnesSimples();
    casSimple("1 right", 21, 15, 21, 15, "Super !", "bravo.wav", true, false, 0, gusIntact);
    // Here the hands are expected to blink even though the dial is right, unlike the same case in
    // the whole-hours set for the full day.
    casSimple("2 morning asked, 21 h 15", 21, 15, 9, 15, "OK\n\r mais c'est l'heure du matin !", "HMat.wav", false,
              true, 1, 3412.5);
    casSimple("3 afternoon asked, 9 h 15", 9, 15, 21, 15, "OK\n\r mais c'est l'heure de l'après-midi !",
              "HAprMIdi.wav", false, true, 2, 7762.5);
    casSimple("4 21 h 20", 21, 20, 21, 15, "OK pour les heures\n\rmais les minutes sont fausses.",
              "HJusteMinFausses.wav", false, true, 0, gusIntact);
    casSimple("5 morning asked, 21 h 20", 21, 20, 9, 15,
              "Attention, c'est l'heure du matin \n\r et les minutes sont fausses.", "HmatinMF.wav", false, true, 1,
              3412.5);
    casSimple("6 afternoon asked, 9 h 20", 9, 20, 21, 15,
              "Attention, c'est l'heure de l'après-midi \n\ret les minutes sont fausses.", "HAmidiMF.wav", false,
              true, 2, 7762.5);
    casSimple("7 4 h 15", 4, 15, 21, 15, " L'heure est fausse mais les minutes sont justes.", "HFMJ.wav", false, true,
              3, 7762.5);
    casSimple("8 4 h 20", 4, 20, 21, 15, "Résultat totalement faux !", "faux.wav", false, true, 3, 7762.5);
}

void TestJuges::quartersAndHalves_data()
{
    colonnesDifficiles();
    // The A rows add minutes to the hour asked, so the hands must show that very hour: "et quart"
    // after 9 h is 9 h 15.
    casDifficile("A1 9 h et quart", 9, 15, 9, "et quart", 15, "Super !", "bravo.wav", true, false, 0, gusIntact);
    casDifficile("A2 15 h et demie at 3 h 30", 3, 30, 15, "et demie", 30, "OK\n\r mais c'est l'après-midi !",
                 "HAmidi.wav", false, false, 2, 5587.5);
    casDifficile("A3 9 h et quart at 21 h 15", 21, 15, 9, "et quart", 15, "OK\n\r mais c'est le matin !",
                 "Hmatin.wav", false, false, 1, 3412.5);
    // Wrong minutes bring out the sector of the phrase asked: quart1 for "et quart", demie1 for
    // "et demie", quart2 for "moins le quart".
    casDifficile("A4 9 h et quart at 9 h 20", 9, 20, 9, "et quart", 15,
                 "OK pour les heures\n\r mais les minutes sont fausses.", "HJusteMinFausses.wav", false, true, 0,
                 gusIntact, "quart1");
    casDifficile("A5 9 h et quart at 21 h 20", 21, 20, 9, "et quart", 15,
                 "Attention, c'est l'heure du matin \n\ret les minutes sont fausses.", "HmatinMF.wav", false, true, 1,
                 3412.5, "quart1");
    casDifficile("A6 15 h et demie at 3 h 35", 3, 35, 15, "et demie", 30,
                 "Attention, c'est l'heure de l'après-midi \n\ret les minutes sont fausses.", "HAmidiMF.wav", false,
                 true, 2, 5587.5, "demie1");
    // With the minutes right and the hour wrong, no hint from Gus is expected and no sector
    // either. Row 6 of the negative hours, the same situation, does move Gus.
    casDifficile("A7 15 h et demie at 4 h 30", 4, 30, 15, "et demie", 30,
                 "L'heure est fausse, \n\r mais les minutes sont justes.", "HFMJ.wav", false, true, 0, gusIntact);
    casDifficile("A8 15 h et demie at 4 h 35", 4, 35, 15, "et demie", 30, "Résultat totalement faux !", "faux.wav",
                 false, true, 0, 5587.5, "demie1");
    // The B rows take a quarter off, so the right hour is one less than the one asked. For 13 h it
    // is 12 h, and the hint goes to 12 × 362.5 + 150 = 4500.
    casDifficile("B1 13 h moins le quart at 1 h 30", 1, 30, 13, "moins le quart", 45, " Résultat totalement faux",
                 "faux.wav", false, true, 0, 4500, "quart2");
    casDifficile("B2 13 h moins le quart at 12 h 45", 12, 45, 13, "moins le quart", 45, "Super !", "bravo.wav", true,
                 false, 0, gusIntact);
    casDifficile("B3 13 h moins le quart at 12 h 40", 12, 40, 13, "moins le quart", 45,
                 "OK pour les heures\n\rmais les minutes sont fausses.", "HJusteMinFausses.wav", false, true, 0,
                 gusIntact, "quart2");
    // 1 h moins le quart is 0 h 45, so 12 h 45 is the right dial in the wrong half of the day. The
    // hint goes to hour 0, at 150.
    casDifficile("B4 1 h moins le quart at 12 h 45", 12, 45, 1, "moins le quart", 45,
                 " Attention, il s'agit de l'heure du matin.", "HMMJ.wav", false, false, 1, 150);
    casDifficile("B5 13 h moins le quart at 0 h 45", 0, 45, 13, "moins le quart", 45,
                 " Attention, il s'agit de l'heure de l'après-midi.", "HAmMJ.wav", false, false, 2, 4500);
    // 1 h 45 looks like 13 h 45, the trap of reading the hour without taking one off. The minutes
    // are right and the hour is judged wrong.
    casDifficile("B6 13 h moins le quart at 1 h 45", 1, 45, 13, "moins le quart", 45,
                 "L'heure est fausse, \n\r mais les minutes sont justes.", "HFMJ.wav", false, true, 0, gusIntact);
}

void TestJuges::negativeHours_data()
{
    colonnesDifficiles();
    // 25 minutes before 15 h is 14 h 35: the minutes are 60 - 25 = 35 and the hour is 15 - 1 = 14.
    // The phrase has two blanks between "moins" and the number.
    casDifficile("1 15 h moins 25 at 14 h 35", 14, 35, 15, "moins  25", 35, "Super !", "bravo.wav", true, false, 0,
                 gusIntact);
    // 2 h is 14 h on the dial, yet with the minutes wrong too the whole answer counts as wrong;
    // the quarters set has a milder message for that case. Wrong minutes also bring out the
    // explanation.
    casDifficile("2 15 h moins 25 at 2 h 40", 2, 40, 15, "moins  25", 35, "Résultat totalement faux !", "faux.wav",
                 false, true, 0, 5587.5, "", true);
    // The hint stands at the hour named in the question, 4 × 362.5 + 150 = 1600, not at 3 h where
    // the hour hand belongs. The quarters set does take the one off.
    casDifficile("3 4 h moins 10 at 15 h 50", 15, 50, 4, "moins  10", 50, "OK\n\r mais attention c'est l'heure du matin.",
                 "HMat.wav", false, false, 1, 1600);
    casDifficile("4 15 h moins 25 at 2 h 35", 2, 35, 15, "moins  25", 35,
                 "OK \n\rmais attention c'est l'heure de l'après-midi.", "HAprMIdi.wav", false, false, 2, 5587.5);
    casDifficile("5 15 h moins 25 at 14 h 40", 14, 40, 15, "moins  25", 35,
                 "OK pour l'heure\n\r mais les minutes sont fausses.", "HJusteMinFausses.wav", false, true, 0,
                 gusIntact, "", true);
    casDifficile("6 15 h moins 25 at 15 h 35", 15, 35, 15, "moins  25", 35,
                 " L'heure est fausse\n\rmais les minutes sont justes.", "HFMJ.wav", false, true, 0, 5587.5);
}

// The driver calls all eight judges in order: only the checked set's judge answers, and the last one
// shows the message whatever the set.
namespace {
// Each set comes with its message for a wholly wrong answer. The order is shared with the row
// names and the judges called below, and the test relies on positions 6 and 7 being the two sets
// with phrases.
const std::pair<ÉlémentMenu *MémoireRH::*, const char *> ensembles[] = {
    {&MémoireRH::matinh, "Résultat faux !"},
    {&MémoireRH::soirh, "Résultat faux !"},
    {&MémoireRH::matinsoirh, "Résultat faux !"},
    {&MémoireRH::matinmin, "Résultat totalement faux !"},
    {&MémoireRH::soirmin, "Résultat totalement faux !"},
    {&MémoireRH::matinsoirmin, "Résultat totalement faux !"},
    {&MémoireRH::quartdemiepositive, "Résultat totalement faux !"},
    {&MémoireRH::hnégatives, "Résultat totalement faux !"},
};
} // namespace

void TestJuges::onlyTheCurrentSetIsJudged_data()
{
    QTest::addColumn<int>("ensemble");
    const char *noms[] = {"matinh", "soirh", "matinsoirh", "matinmin", "soirmin", "matinsoirmin",
                          "quartdemiepositive", "hnegatives"};
    // The count must follow the length of both noms and ensembles.
    for (int i = 0; i < 8; ++i)
        QTest::newRow(noms[i]) << i;
}

void TestJuges::onlyTheCurrentSetIsJudged()
{
    QFETCH(int, ensemble);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    w.rmiseà0();
    (w.*ensembles[ensemble].first)->setChecked(true);
    // 4 h 20 against 9 h 15, 9 h et quart or 9 h moins 25: wholly wrong in every set.
    w.Label2.setCaption("4");
    w.Label1.setCaption("20");
    w.hhasard->setCaption("9");
    // 20 is none of 0, 15 and 35, so the minutes are wrong whichever value a set compares them
    // with.
    w.minhasard->setCaption(ensemble == 6 ? "et quart" : ensemble == 7 ? "moins  25" : "15");
    w.Mrenvoi.setCaption(ensemble == 7 ? "35" : "15");
    f.lecteur->joués.clear();
    // Checked beforehand, so that finding the message on view at the end proves that the judges
    // brought it up.
    QVERIFY(w.infoT->isHidden());
    // The judges are called without a look at the set, so each has to recognise by itself whether
    // it is concerned.
    for (Juge juge : {&MémoireRH::testsHmatin, &MémoireRH::testsHaprèsmidi, &MémoireRH::testsHmatinHaprèsmidi,
                      &MémoireRH::testsHmatinetMinutes, &MémoireRH::testsHsoirMinutes,
                      &MémoireRH::testsHmatinsoirMinutes, &MémoireRH::testsquartdemie,
                      &MémoireRH::testsHeuresNégatives})
        (w.*juge)();
    QCOMPARE(w.infoT->Caption(), u(ensembles[ensemble].second));
    QVERIFY(!w.infoT->isHidden());
    // A second judge answering would raise this sum to 2, and would also add a flower and a sound
    // to the next two checks.
    QCOMPARE(w.nbJustes + w.nbFaux, 1);
    QCOMPARE(w.indexFleur, 1);
    // The whole list is compared, not just its last entry, so a stray cue from another judge shows
    // up.
    QCOMPARE(f.lecteur->joués, QStringList{"faux.wav"});
}

void TestJuges::difficultSetsShowTheQuestionAsTheOptionSays_data()
{
    QTest::addColumn<bool>("quarts");
    QTest::addColumn<bool>("lettres");
    QTest::newRow("quarters, digits") << true << false;
    QTest::newRow("quarters, words") << true << true;
    QTest::newRow("negative, digits") << false << false;
    QTest::newRow("negative, words") << false << true;
}

void TestJuges::difficultSetsShowTheQuestionAsTheOptionSays()
{
    QFETCH(bool, quarts);
    QFETCH(bool, lettres);
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    (lettres ? w.Op2 : w.Op1)->setValue(true);
    // The opposite of what the option wants, to see the judge put it right.
    for (QWidget *e : std::initializer_list<QWidget *>{w.hhasard, w.minhasard, w.h, w.Htexte, w.Mtexte})
        e->setVisible(e == w.Htexte || e == w.Mtexte ? !lettres : lettres);
    // The answer is right for the quarters, 9 h 15, and wrong for the negative hours, where 9 h
    // moins 25 means 8 h 35. What is tested is the display, so the returned findings are left
    // aside.
    juger(f, quarts ? w.quartdemiepositive : w.hnégatives,
          quarts ? &MémoireRH::testsquartdemie : &MémoireRH::testsHeuresNégatives, 9, 15, 9,
          quarts ? "et quart" : "moins  25", quarts ? "15" : "35");
    // The explicit list type lets widgets of different classes be handled through their common
    // base.
    for (QWidget *chiffres : std::initializer_list<QWidget *>{w.hhasard, w.minhasard, w.h})
        QCOMPARE(!chiffres->isHidden(), !lettres);
    for (QWidget *mots : std::initializer_list<QWidget *>{w.Htexte, w.Mtexte})
        QCOMPARE(!mots->isHidden(), lettres);
}

// The quarters set only ever asks its three phrases; anything else leaves the answer unjudged.
void TestJuges::unknownQuarterPhraseJudgesNothing()
{
    Fenêtre f(QTime(14, 35, 0));
    // The phrase belongs to the negative hours. The hands would be right for "et quart", so a
    // judge that fell back on that phrase would be caught by the counts below.
    const Jugement j = juger(f, f.w->quartdemiepositive, &MémoireRH::testsquartdemie, 9, 15, 9, "moins  25", "35");
    QCOMPARE(j.message, QString());
    QCOMPARE(j.justes + j.faux, 0);
    QVERIFY(f.lecteur->joués.isEmpty());
    QCOMPARE(j.clignoteM, 0);
    QVERIFY(!f.w->hhasard->isHidden());
}

// The whole road through the real Go button: choose the set, draw, set the hands, check.
void TestJuges::checkThroughTheGoButton()
{
    Fenêtre f(QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    // The set is chosen by its click handler here rather than by setChecked, as a player would do
    // it.
    w.matinmin_Click();
    // Hour Int(0.6 × 12) = 7, minutes Int(0.6 × 12) × 5 = 35.
    f.aléatoire->tirages = {0.6, 0.6};
    // The first press draws the question and turns the button into the check; the second press,
    // further down, judges what the hands then show.
    w.départ_Click();
    QCOMPARE(w.départ->Caption(), u("Vérification"));
    QCOMPARE(w.hhasard->Caption(), QString("7"));
    QCOMPARE(w.minhasard->Caption(), QString("35"));
    w.Label2.setCaption("7");
    // Five minutes too far while the hour is right, to reach a message that differs from both the
    // right and the wholly wrong one.
    w.Label1.setCaption("40");
    w.départ_Click();
    QCOMPARE(w.infoT->Caption(), u("OK pour les heures\n\rmais les minutes sont fausses."));
    QVERIFY(!w.infoT->isHidden());
    // The whole round is played without clearing the list, so just the last sound is taken as the
    // judge's.
    QCOMPARE(f.lecteur->joués.last(), QString("HJusteMinFausses.wav"));
    QCOMPARE(dernièreFleur(w), QString("fleurN"));
    // The hands' engine holds the minutes asked, 35, and not the 40 that was answered.
    QCOMPARE(w.moteurAiguilles.aiguilleM, 35);
    QCOMPARE(w.clignoteM, 1);
}

void TestJuges::everyMessageInsideTheScene_data()
{
    QTest::addColumn<int>("zoom"); // 0: full screen
    QTest::newRow("100 %") << 100;
    QTest::newRow("200 %") << 200;
    QTest::newRow("full screen") << 0;
}

// Every message of every judge, shown where the judges show it: whole, inside the scene, and at the place the
// window gives the message wherever it fits there.
void TestJuges::everyMessageInsideTheScene()
{
    QFETCH(int, zoom);
    Fenêtre f;
    MémoireRH &w = *f.w;
    // Sizes and fonts are measured below, so the window has to be really laid out on a screen,
    // unlike in the other tests of this file.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (zoom)
        w.appliquerÉchelle(zoom / 100.0);
    else
        w.basculerPleinÉcran();
    // The window system may take a moment to switch to full screen, hence the wait. With a zoom
    // set, the condition is that the window is not full screen.
    QTRY_VERIFY(w.isFullScreen() == !zoom);
    // Read before the first message, since a long one moves the label. The scene is 619 pixels
    // wide at 15 twips each, 9285 twips; Left() and Width() are compared with it in the same unit
    // at every zoom.
    const double gaucheDessinée = w.infoT->Left(), scène = 619 * 15;
    int déplacés = 0;
    // The messages come from the judges' own tables, so a row added there is measured here without
    // touching this test.
    for (const TableJuge &table : tablesJuges())
        for (const LigneJuge &ligne : table.lignes) {
            w.infoT->setCaption(messageJuge(ligne));
            w.infoT->show();
            const QString vu = QString("%1 \"%2\" at %3 px wide").arg(table.nom, w.infoT->Caption())
                                   .arg(w.infoT->width());
            // This check is in real pixels, at the current zoom, whereas the position further down
            // is checked in twips.
            QVERIFY2(w.zone->rect().contains(w.infoT->geometry()), qPrintable(vu));
            const QFontMetrics m(w.infoT->font());
            // Lines are measured one by one with the label's actual font against the room inside
            // its margins, because a label can lie within the scene and still cut its text.
            for (const QString &texte : w.infoT->text().split('\n'))
                QVERIFY2(m.horizontalAdvance(texte) <= w.infoT->contentsRect().width(), qPrintable(vu));
            // A message that would pass the right edge is pushed left until it touches it. With a
            // place of 3000 and a width of 7000, 10000 exceeds 9285 and the label is expected at
            // 2285.
            const bool tient = gaucheDessinée + w.infoT->Width() <= scène;
            // The same label serves for the whole loop, so a short message after a long one must
            // also come back to its first place.
            QCOMPARE(w.infoT->Left(), tient ? gaucheDessinée : scène - w.infoT->Width());
            // Counted so that the test cannot pass without a single message having needed the
            // move.
            déplacés += tient ? 0 : 1;
        }
    // The longest messages do not fit at the window's place.
    QVERIFY(déplacés > 0);
}

// The test class is declared in this source file and not in a header, so the code moc generates
// for it has to be included here, after the class.
QTEST_MAIN(TestJuges)
#include "test_juges.moc"
