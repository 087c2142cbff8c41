// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the hands by hand: a hand taken with the mouse, a finger or a pen makes the arrows' own steps, in
// their order, and is left on the mark nearest to where it is let go; the hand held drawn on top; nowhere but
// where the arrows work; the pointer's shape over the hands.
// Runs on one offscreen screen of 1920 x 1080, a classroom whiteboard's.

#include "core/cadran.h"
#include "support/doubles.h"

#include <QPointingDevice>
#include <QtTest>
#include <cmath>

namespace {

enum class Entrée { souris, doigt, stylet };
// Zero can stand for full screen because no window is shown at scale 0. It is passed on unchanged,
// so comparing it with == is exact.
constexpr double pleinÉcran = 0; // in place of a scale: the window in full screen

QPointingDevice *écranTactile()
{
    // Created on first use, hence after QApplication exists, and then shared: the press, moves and
    // release of a finger must come from one device to be taken as one gesture.
    static QPointingDevice *écran = QTest::createTouchDevice();
    return écran;
}

const QPointingDevice *stylet()
{
    // Static, so that the device outlives the events that refer to it. It reports position and
    // pressure for a single point.
    static const QPointingDevice appareil("stylet", 2, QInputDevice::DeviceType::Stylus,
                                          QPointingDevice::PointerType::Pen,
                                          QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                                          1, 2);
    return &appareil;
}

// A window where the arrows turn the hands, at 0 h 00, shown at the scale it is given.
struct Cadran {
    Fenêtre f{QTime(14, 35, 0)};
    // Read from f, so f has to stay declared before it.
    MémoireRH &w = *f.w;
    QStringList écritures; // of the minute and hour cells, in order, as their change handlers see them

    void ouvrir(double échelle, bool ensemble)
    {
        // With the timer stopped, a held arrow steps only when a test calls Timer4_Timer itself,
        // and step counts stay exact.
        w.Timer4.setEnabled(false);
        // Both ways lead to working arrows: a chosen set after its first press, which asks a
        // level-1 question, or the training clock.
        if (ensemble) {
            w.matinmin_Click();
            w.départ_Click();
        } else {
            w.UdeH_Click();
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Full screen arrives asynchronously, so both the state and the size are waited for. The
        // size is that of the screen described in main.
        if (échelle == pleinÉcran) {
            w.basculerPleinÉcran();
            QTRY_VERIFY(w.isFullScreen());
            QTRY_COMPARE(w.size(), QSize(1920, 1080));
        } else {
            w.appliquerÉchelle(échelle);
        }
        // The precondition for every turn: a hand can be taken only where the arrows work.
        QVERIFY(w.flèchesActives());
    }

    void enregistrer()
    {
        // Wraps the change handlers of both cells to log each write before passing it on. Call it
        // after the preparatory steps, or these land in the log as well.
        for (Cellule *c : {&w.Label1, &w.Label2}) {
            const QString nom = c == &w.Label1 ? "minutes " : "heure ";
            // suite captures the old handler before Change is overwritten, so the new one calls
            // the old and not itself. Logging comes first: if the old handler writes the other
            // cell, that write is logged after this one.
            c->Change = [this, c, nom, suite = c->Change] {
                écritures << nom + c->Caption();
                suite();
            };
        }
    }

    // Where a finger lies on a hand pointing at that many marks, that far from its pivot and that far beside it
    // (in twips, clockwise ahead positive), in the window.
    QPoint sur(const Ligne *aiguille, double longueur, double marques, double côté = 0) const
    {
        const double a = marques * 2 * π / 12;
        const QPointF twips(aiguille->X1() + longueur * std::sin(a) + côté * std::cos(a),
                            aiguille->Y1() - longueur * std::cos(a) + côté * std::sin(a));
        const QPointF pixels = twips * échelleScène() / twipsParPixel;
        return w.zone->mapTo(&w, QPoint(qRound(pixels.x()), qRound(pixels.y())));
    }

    void stylo(QEvent::Type type, QPoint p)
    {
        // Sent straight to the widget under the pen, or to the window where there is no child, so
        // the position has to be mapped into that widget's own coordinates.
        QWidget *dessous = w.childAt(p) ? w.childAt(p) : &w;
        // The state after the event: the tip is no longer down on a release, and still down on a
        // press or move.
        const Qt::MouseButtons boutons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent e(type, stylet(), dessous->mapFrom(&w, QPointF(p)), w.mapToGlobal(QPointF(p)), 0.5, 0, 0, 0, 0,
                       0, {}, type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, boutons);
        QApplication::sendEvent(dessous, &e);
    }

    void appuyer(Entrée e, QPoint p)
    {
        // The mouse goes in through the native window, so Qt itself finds the widget below, as
        // with a real mouse. The touch sequence is a temporary that sends its event when destroyed
        // at the end of the statement.
        switch (e) {
        case Entrée::souris: QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, p); break;
        case Entrée::doigt: QTest::touchEvent(&w, écranTactile()).press(0, p, &w); break;
        case Entrée::stylet: stylo(QEvent::TabletPress, p); break;
        }
    }

    void déplacer(Entrée e, QPoint p)
    {
        switch (e) {
        case Entrée::souris: QTest::mouseMove(w.windowHandle(), p); break;
        case Entrée::doigt: QTest::touchEvent(&w, écranTactile()).move(0, p, &w); break;
        case Entrée::stylet: stylo(QEvent::TabletMove, p); break;
        }
    }

    void relâcher(Entrée e, QPoint p)
    {
        switch (e) {
        case Entrée::souris: QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, p); break;
        case Entrée::doigt: QTest::touchEvent(&w, écranTactile()).release(0, p, &w); break;
        case Entrée::stylet: stylo(QEvent::TabletRelease, p); break;
        }
    }

    const Ligne *aiguille(bool heures) const { return heures ? w.Line2 : w.Line1; }
    // Near the tip of the minute hand, well inside the hour hand: where each is taken when both point alike.
    double prise(bool heures) const { return heures ? 0.6 * longueurAiguilleHeures : 0.97 * longueurAiguilleMinutes; }

    // The finger's places along the way, in marks of the dial; the first is the press, the last the release.
    void tourner(Entrée e, const Ligne *l, double longueur, double côté, const QList<double> &chemin)
    {
        appuyer(e, sur(l, longueur, chemin.first(), côté));
        for (double marques : chemin.mid(1))
            déplacer(e, sur(l, longueur, marques, côté));
        relâcher(e, sur(l, longueur, chemin.last(), côté));
    }
    void tourner(Entrée e, bool heures, const QList<double> &chemin)
    {
        tourner(e, aiguille(heures), prise(heures), 0, chemin);
    }
};

// What the clock and the displays that follow it show: the same after a turn as after the same arrow steps.
QStringList état(const MémoireRH &w)
{
    // Everything is turned into text so that one comparison covers it all. Fixed decimals keep
    // tiny rounding differences in the hands from counting as a change.
    return {w.Label1.Caption(), w.Label2.Caption(), w.Label3.Caption(), w.Label4.Caption(),
            QString::number(w.moteurAiguilles.aiguilleM), QString::number(w.moteurAiguilles.aiguilleH, 'f', 6), QString::number(w.moteurAiguilles.minutesTotales),
            QString::number(w.Line1->X2(), 'f', 4), QString::number(w.Line1->Y2(), 'f', 4),
            QString::number(w.Line2->X2(), 'f', 4), QString::number(w.Line2->Y2(), 'f', 4),
            QString::number(w.gus->Left()), w.Label7->Caption(), w.Label9->Caption(), w.Htexte2->Caption(),
            w.Mtexte2->Caption(), w.MMS->Caption()};
}

// The invariant of the steps: the cells agree with each other and with the hands.
void vérifierInvariant(const MémoireRH &w)
{
    QCOMPARE(w.Label1.valeur(), double(w.moteurAiguilles.aiguilleM));
    QCOMPARE(w.Label3.valeur(), double(w.moteurAiguilles.minutesTotales));
    // The total may fall below zero when the hands go back past midnight. At -5 minutes, floor(-5
    // / 60) is -1 and the hour is 23; plain integer division would give 0 and so hour 24. At 155
    // minutes it is simply 155 / 60 = 2.
    const int T = w.moteurAiguilles.minutesTotales;
    QCOMPARE(int(w.Label2.valeur()), T >= 0 ? T / 60 : 24 + int(std::floor(T / 60.0)));
    // Both hands are counted in sixtieths of a turn: 15 is a quarter turn, and the hour hand
    // advances 5 for each hour.
    const double aM = 2 * π * w.moteurAiguilles.aiguilleM / 60, aH = 2 * π * w.moteurAiguilles.aiguilleH / 60;
    QVERIFY(std::abs(w.Line1->X2() - (w.Line1->X1() + longueurAiguilleMinutes * std::sin(aM))) < 1e-6);
    QVERIFY(std::abs(w.Line2->Y2() - (w.Line2->Y1() - longueurAiguilleHeures * std::cos(aH))) < 1e-6);
}

} // namespace

// Lets the enum be a column of test data. It has to stand at global scope, outside the unnamed
// namespace, and before the first use of the type as a column.
Q_DECLARE_METATYPE(Entrée)

class TestTour : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnLeavesTheHandOnTheNearestMark_data();
    void turnLeavesTheHandOnTheNearestMark();
    void noTurnWhereTheArrowsDoNotWork_data();
    void noTurnWhereTheArrowsDoNotWork();
    void pointerShowsAHandOverTheHands();
    void heldHandDrawnOnTopAndOutlined_data();
    void heldHandDrawnOnTopAndOutlined();
    void secondFingerIgnored();
    void touchCancelEndsTheTurnWhereItStands();
    void mousePressWhileAFingerTurns();
    void turnEndsWhenTheWindowGoes_data();
    void turnEndsWhenTheWindowGoes();
    void questionJudgedDuringATurn();
    void takingAHandLetsGoOfTheArrows();
    void labelThatAnswersAPressKeepsIt();
};

namespace {

// A finger's way from the press to the release, a mark at a time, let go at the last place.
QList<double> chemin(double depuis, double lâché)
{
    QList<double> places{depuis};
    const double sens = lâché > depuis ? 1 : -1;
    for (double m = depuis + sens; sens * (lâché - m) > 0.5; m += sens)
        places << m;
    return places << lâché;
}

struct Tourné {
    QString nom;
    int départ;          // arrow steps from 0 h 00 before the turn
    bool heures;         // where the press falls: on the hour hand's line, else the minute hand's
    double longueur;     // from the pivot, in twips; 0: where each hand is taken alone
    double côté;         // beside the line, in twips
    QList<double> chemin;
    int pas;             // forward positive
    QString montre;      // the time the clock then shows
    bool pleinÉcran = false; // tried at full screen too
};

QList<Tourné> tournés()
{
    QList<Tourné> lignes;
    const struct {
        const char *nom;
        double écart; // of the release from the mark, in marks: a tenth of a mark is 3 degrees
    } lâchers[] = {{"on", 0}, {"3 degrees short of", -0.1}, {"3 degrees past", 0.1}};
    for (const auto &l : lâchers) {
        for (int marque = 1; marque <= 11; ++marque)
            lignes << Tourné{QString("minute hand from 0 h 00, %1 the %2").arg(l.nom).arg(marque), 0, false, 0, 0,
                             chemin(0, marque + l.écart), marque, QString("0 h %1").arg(5 * marque),
                             marque == 6 && l.écart < 0};
        // The hour hand keeps its 15 minutes: its places lie a quarter of a mark past the hours.
        for (int marque = 1; marque <= 12; ++marque)
            lignes << Tourné{QString("hour hand from 0 h 15, %1 the %2").arg(l.nom).arg(marque), 3, true, 0, 0,
                             chemin(0.25, marque + l.écart), 12 * marque, QString("%1 h 15").arg(marque),
                             marque == 3 && l.écart == 0};
    }
    lignes << Tourné{"minute hand across 12 forward", 10, false, 0, 0, chemin(10, 12.9), 3, "1 h 5"}
           << Tourné{"minute hand across 12 back", 2, false, 0, 0, chemin(2, -2.1), -4, "23 h 50"}
           << Tourné{"hour hand across 12 forward", 135, true, 0, 0, chemin(11.25, 12.95), 24, "13 h 15"}
           << Tourné{"hour hand across 12 back", 3, true, 0, 0, chemin(0.25, -1.1), -12, "23 h 15"}
           << Tourné{"a whole turn back", 0, false, 0, 0, chemin(0, -12.1), -12, "23 h 0"}
           << Tourné{"five whole turns", 0, false, 0, 0, chemin(0, 60.1), 60, "5 h 0"};
    // 14 pixels beside the minute hand at 40 from its pivot, at 3 h 00 where the hour hand is away: the
    // hand keeps the angle it had to the finger.
    lignes << Tourné{"taken beside the minute hand, turned to the 5", 36, false, 600, 210, chemin(0, 5.1), 5,
                     "3 h 25", true}
           << Tourné{"taken beside the minute hand, not moved", 36, false, 600, 210, {0}, 0, "3 h 0"}
           << Tourné{"taken behind the minute hand, turned to the 5", 36, false, 600, -210, chemin(0, 4.9), 5,
                     "3 h 25"};
    // At 0 h 00 both hands lie under a press on the minute hand: the hour hand's along three quarters of it,
    // the minute hand's beyond. 179 pixels of minute hand, 152 of hour hand at 100 %.
    for (const auto &[pixels, heures] : {std::pair{40, true}, {100, true}, {120, false}, {160, false}, {179, false}})
        lignes << Tourné{QString("at 0 h 00, pressed %1 px from the pivot, turned to the 3").arg(pixels), 0, false,
                         pixels * twipsParPixel, 0, chemin(0, 3), heures ? 36 : 3, heures ? "3 h 0" : "0 h 15"};
    lignes << Tourné{"a fast arc of the hour hand to the 6", 3, true, 0, 0, {0.25, 2, 4.1, 6}, 72, "6 h 15", true}
           << Tourné{"one fast move of the minute hand across 7 marks", 0, false, 0, 0, {0, 0.3, 7.3}, 7, "0 h 35"}
           << Tourné{"a press without movement", 0, false, 0, 0, {0}, 0, "0 h 0"}
           << Tourné{"less than half a mark either way", 0, false, 0, 0, {0, 0.4, -0.4, 0.3}, 0, "0 h 0"};
    return lignes;
}

} // namespace

void TestTour::turnLeavesTheHandOnTheNearestMark_data()
{
    QTest::addColumn<Entrée>("entrée");
    QTest::addColumn<double>("échelle");
    QTest::addColumn<bool>("ensemble"); // level 1 of a set rather than training
    QTest::addColumn<int>("départ");
    QTest::addColumn<bool>("heures");
    QTest::addColumn<double>("longueur");
    QTest::addColumn<double>("côté");
    QTest::addColumn<QList<double>>("chemin");
    QTest::addColumn<int>("pas");
    QTest::addColumn<QString>("montre");
    const QList<Tourné> lignes = tournés();
    for (const auto &[entrée, nomEntrée] :
         {std::pair{Entrée::souris, "mouse"}, std::pair{Entrée::doigt, "finger"}, std::pair{Entrée::stylet, "pen"}})
        for (const auto &[échelle, nomÉchelle] :
             {std::pair{1.0, "100 %"}, std::pair{2.0, "200 %"}, std::pair{pleinÉcran, "full screen"}})
            for (const Tourné &l : lignes)
                if (échelle != pleinÉcran || l.pleinÉcran)
                    QTest::addRow("%s, %s, %s", qPrintable(l.nom), nomEntrée, nomÉchelle)
                        << entrée << échelle << false << l.départ << l.heures << l.longueur << l.côté << l.chemin
                        << l.pas << l.montre;
    const QList<double> auSix = chemin(0, 5.9);
    QTest::newRow("level 1 of a set, 3 degrees short of the 6")
        << Entrée::souris << 1.0 << true << 0 << false << 0.0 << 0.0 << auSix << 6 << QString("0 h 30");
}

// The turn makes the arrows' own steps, the same cell writes in the same order, and stops on the mark nearest
// to where the finger leaves the hand.
void TestTour::turnLeavesTheHandOnTheNearestMark()
{
    QFETCH(Entrée, entrée);
    QFETCH(double, échelle);
    QFETCH(bool, ensemble);
    QFETCH(int, départ);
    QFETCH(bool, heures);
    QFETCH(double, longueur);
    QFETCH(double, côté);
    QFETCH(QList<double>, chemin);
    QFETCH(int, pas);
    QFETCH(QString, montre);
    Cadran tourné;
    tourné.ouvrir(échelle, ensemble);
    for (int i = 0; i < départ; ++i)
        tourné.w.avaiguilles();
    tourné.enregistrer();
    tourné.tourner(entrée, tourné.aiguille(heures), longueur > 0 ? longueur : tourné.prise(heures), côté, chemin);
    QVERIFY(!tourné.w.faceHorloge->tourne());
    QCOMPARE(tourné.w.heureLue(), montre);

    Cadran fléché;
    fléché.ouvrir(1, ensemble);
    for (int i = 0; i < départ; ++i)
        fléché.w.avaiguilles();
    fléché.enregistrer();
    for (int i = 0; i < std::abs(pas); ++i)
        pas > 0 ? fléché.w.avaiguilles() : fléché.w.reaiguilles();

    QCOMPARE(tourné.w.moteurAiguilles.minutesTotales, fléché.w.moteurAiguilles.minutesTotales);
    QCOMPARE(tourné.écritures, fléché.écritures);
    QCOMPARE(état(tourné.w), état(fléché.w));
    vérifierInvariant(tourné.w);
}

void TestTour::noTurnWhereTheArrowsDoNotWork_data()
{
    // Despite its name the column holds the number of button presses to reach: 28 opens the first
    // level-2 question and 52 the first level-3 one.
    QTest::addColumn<int>("niveau"); // 0: the live clock
    QTest::newRow("live clock") << 0;
    QTest::newRow("level 2") << 28;
    QTest::newRow("level 3") << 52;
}

void TestTour::noTurnWhereTheArrowsDoNotWork()
{
    QFETCH(int, niveau);
    Cadran c;
    c.w.Timer4.setEnabled(false);
    if (niveau > 0) {
        c.f.aléatoire->tirages = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 0.5};
        c.w.matinmin_Click();
        // The limit of 200 presses ends the loop even if a press should fail to move the counter
        // on.
        for (int appui = 0; appui < 200 && c.w.compteurDépart < niveau; ++appui) {
            // A level-3 check needs a chosen box, so one is clicked before the button.
            if (c.w.niveau.Caption() == "3" && c.w.départ->Caption() == QString::fromUtf8("Vérification"))
                c.w.réponse_Click(0);
            c.w.départ_Click();
        }
    }
    // No tick of Timer2 may fall between the two readings of the state, or the comparison could
    // fail without any turn.
    c.w.Timer2.setEnabled(false);
    c.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.w));
    QVERIFY(!c.w.flèchesActives());
    // On the minute hand where it stands.
    const double ici = std::atan2(c.w.Line1->X2() - c.w.Line1->X1(), c.w.Line1->Y1() - c.w.Line1->Y2()) * 6 / π;
    const QStringList avant = état(c.w);
    // Over a hand that cannot be taken, the pointer must keep the window's own shape.
    QTest::mouseMove(c.w.windowHandle(), c.sur(c.w.Line1, c.prise(false), ici));
    QCOMPARE(c.w.zone->cursor().shape(), c.w.cursor().shape());
    // Each device tries a full gesture of 3.2 marks, which would make three steps if the hand
    // could be taken.
    for (Entrée e : {Entrée::souris, Entrée::doigt, Entrée::stylet}) {
        c.appuyer(e, c.sur(c.w.Line1, c.prise(false), ici));
        QVERIFY(!c.w.faceHorloge->tourne());
        c.déplacer(e, c.sur(c.w.Line1, c.prise(false), ici + 3.2));
        c.relâcher(e, c.sur(c.w.Line1, c.prise(false), ici + 3.2));
    }
    QCOMPARE(état(c.w), avant);
    QCOMPARE(c.w.zone->cursor().shape(), c.w.cursor().shape());
}

void TestTour::pointerShowsAHandOverTheHands()
{
    Cadran c;
    c.ouvrir(1, false);
    QWindow *fenêtre = c.w.windowHandle();
    const Qt::CursorShape dessin = c.w.cursor().shape();
    // If the window's own cursor were already one of these two, the comparisons below could not
    // tell a change from none.
    QVERIFY(dessin != Qt::OpenHandCursor && dessin != Qt::ClosedHandCursor);
    QTest::mouseMove(fenêtre, c.sur(c.w.Line1, c.prise(false), 0));
    QCOMPARE(c.w.zone->cursor().shape(), Qt::OpenHandCursor);
    // Both hands still point at 12, so no hand lies at mark 3 and the ordinary shape must come
    // back.
    QTest::mouseMove(fenêtre, c.sur(c.w.Line1, c.prise(false), 3));
    QCOMPARE(c.w.zone->cursor().shape(), dessin);
    // At 0.8 of its length the hour hand is what gets taken, although the minute hand points the
    // same way.
    QTest::mouseMove(fenêtre, c.sur(c.w.Line2, c.prise(true), 0));
    QCOMPARE(c.w.zone->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(fenêtre, Qt::LeftButton, {}, c.sur(c.w.Line2, c.prise(true), 0));
    QCOMPARE(c.w.zone->cursor().shape(), Qt::ClosedHandCursor);
    // Closed all along the turn, even where no hand lies, and released away from the hands.
    QTest::mouseMove(fenêtre, c.sur(c.w.Line2, c.prise(true), 1.1));
    QCOMPARE(c.w.zone->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(fenêtre, Qt::LeftButton, {}, c.sur(c.w.Line2, c.prise(true), 1.1));
    // Mark 1.1 passes one hour mark, so the clock advances 60 minutes.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 60);
    // The hour hand now stands at mark 1, so the pointer at 1.1 is still over it and is offered
    // the hand again.
    QCOMPARE(c.w.zone->cursor().shape(), Qt::OpenHandCursor);
    QTest::mouseMove(fenêtre, QPoint(5, c.w.height() - 5));
    QCOMPARE(c.w.zone->cursor().shape(), dessin);
    // The arrows hidden under a pointer at rest over a hand: the hand is no longer offered.
    QTest::mouseMove(fenêtre, c.sur(c.w.Line1, c.prise(false), 0));
    // Sixty minutes have brought the minute hand back to 12, so mark 0 finds it there.
    QCOMPARE(c.w.zone->cursor().shape(), Qt::OpenHandCursor);
    QCursor::setPos(c.w.mapToGlobal(c.sur(c.w.Line1, c.prise(false), 0)));
    // No mouse move follows, so the shape has to change through the hiding itself.
    c.w.Command2->hide();
    QCOMPARE(c.w.zone->cursor().shape(), dessin);
}

void TestTour::heldHandDrawnOnTopAndOutlined_data()
{
    QTest::addColumn<bool>("heures");
    QTest::addColumn<int>("départ");       // arrow steps from 0 h 00
    QTest::addColumn<double>("demiLargeur"); // of the hand, in pixels at 100 %
    // At 0 h 00 the minute hand lies over the hour hand; at 3 h 00 the minute hand lies alone.
    QTest::newRow("hour hand, under the minute hand at rest") << true << 0 << 8.0;
    QTest::newRow("minute hand") << false << 36 << 5.0;
}

// The hand held is drawn over the other, with a dark outline on the light dial; let go, as before.
void TestTour::heldHandDrawnOnTopAndOutlined()
{
    QFETCH(bool, heures);
    QFETCH(int, départ);
    QFETCH(double, demiLargeur);
    Cadran c;
    c.ouvrir(1, false);
    for (int i = 0; i < départ; ++i)
        c.w.avaiguilles();
    const Ligne *tenue = c.aiguille(heures);
    // On the hand's line, and just beyond its width.
    const double longueur = 0.4 * longueurAiguilleHeures;
    const QPoint dessus = c.sur(tenue, longueur, 0),
                 àCôté = c.sur(tenue, longueur, 0, (demiLargeur + 1.5) * twipsParPixel);
    const auto couleur = [&c](QPoint p) { return c.w.grab().toImage().pixelColor(p); };
    const QColor auRepos = couleur(dessus), fond = couleur(àCôté);
    QVERIFY2(auRepos.blue() > 200 && auRepos.red() < 80, qPrintable(auRepos.name()));
    QVERIFY2(fond.lightness() > 150, qPrintable(fond.name()));

    c.appuyer(Entrée::souris, c.sur(tenue, c.prise(heures), 0));
    QVERIFY(tenue->saisie());
    const QColor tenueDessus = couleur(dessus), contour = couleur(àCôté);
    if (heures)
        QVERIFY2(tenueDessus.red() > 150 && tenueDessus.blue() < 80, qPrintable(tenueDessus.name()));
    else
        QCOMPARE(tenueDessus, auRepos);
    QVERIFY2(contour.lightness() < 60, qPrintable(contour.name()));

    c.relâcher(Entrée::souris, c.sur(tenue, c.prise(heures), 0));
    QVERIFY(!tenue->saisie());
    QCOMPARE(couleur(dessus), auRepos);
    QCOMPARE(couleur(àCôté), fond);
}

void TestTour::secondFingerIgnored()
{
    Cadran c;
    c.ouvrir(1, false);
    const double m = c.prise(false), h = c.prise(true);
    const QPoint premier = c.sur(c.w.Line1, m, 0);
    QTest::touchEvent(&c.w, écranTactile()).press(0, premier, &c.w);
    // The second finger lands on the hour hand and turns it a long way, then leaves.
    QTest::touchEvent(&c.w, écranTactile()).move(0, premier, &c.w).press(1, c.sur(c.w.Line2, h, 0), &c.w);
    // The event names the first finger too, at its unchanged place, because it is still down.
    for (double marques : {1.1, 2.1, 3.1})
        QTest::touchEvent(&c.w, écranTactile()).move(0, premier, &c.w).move(1, c.sur(c.w.Line2, h, marques), &c.w);
    QTest::touchEvent(&c.w, écranTactile()).move(0, premier, &c.w).release(1, c.sur(c.w.Line2, h, 3.1), &c.w);
    // Followed, the second finger's 3.1 marks on the hour hand would have added 180 minutes.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 0);
    // The second finger's departure must not end the turn of the first.
    QVERIFY(c.w.faceHorloge->tourne());
    QTest::touchEvent(&c.w, écranTactile()).move(0, c.sur(c.w.Line1, m, 2.05), &c.w);
    QTest::touchEvent(&c.w, écranTactile()).release(0, c.sur(c.w.Line1, m, 2.05), &c.w);
    // The first finger goes on as if alone: 2.05 marks make two steps, 10 minutes.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 10);
    vérifierInvariant(c.w);
}

void TestTour::touchCancelEndsTheTurnWhereItStands()
{
    Cadran c;
    c.ouvrir(1, false);
    const double m = c.prise(false);
    QTest::touchEvent(&c.w, écranTactile()).press(0, c.sur(c.w.Line1, m, 0), &c.w);
    QTest::touchEvent(&c.w, écranTactile()).move(0, c.sur(c.w.Line1, m, 2.05), &c.w);
    // The cancel goes to the native window, leaving Qt to deliver it as it would a cancel from the
    // system.
    QTouchEvent annulé(QEvent::TouchCancel, écranTactile());
    QApplication::sendEvent(c.w.windowHandle(), &annulé);
    QVERIFY(!c.w.faceHorloge->tourne());
    // The same finger goes on to mark 5.05, but its turn is over: the time must stay at 10 minutes
    // and not reach 25.
    QTest::touchEvent(&c.w, écranTactile()).move(0, c.sur(c.w.Line1, m, 5.05), &c.w);
    QTest::touchEvent(&c.w, écranTactile()).release(0, c.sur(c.w.Line1, m, 5.05), &c.w);
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 10);
    QVERIFY(c.w.zone->cursor().shape() != Qt::ClosedHandCursor);
}

void TestTour::mousePressWhileAFingerTurns()
{
    Cadran c;
    // A set is needed here so that the question button has something to count.
    c.ouvrir(1, true);
    const double m = c.prise(false);
    const int départs = c.w.compteurDépart;
    QTest::touchEvent(&c.w, écranTactile()).press(0, c.sur(c.w.Line1, m, 0), &c.w);
    // At the same moment the mouse presses the question button, then the hour hand, and turns.
    const QPoint bouton = c.w.départ->mapTo(&c.w, c.w.départ->rect().center());
    // While a finger holds the hand, the mouse must neither press the button nor take the other
    // hand.
    QTest::mouseClick(c.w.windowHandle(), Qt::LeftButton, {}, bouton);
    QTest::mousePress(c.w.windowHandle(), Qt::LeftButton, {}, c.sur(c.w.Line2, c.prise(true), 0));
    QTest::mouseMove(c.w.windowHandle(), c.sur(c.w.Line2, c.prise(true), 2.1));
    QTest::mouseRelease(c.w.windowHandle(), Qt::LeftButton, {}, c.sur(c.w.Line2, c.prise(true), 2.1));
    // The click on the button was not counted, so no question was judged in mid-turn.
    QCOMPARE(c.w.compteurDépart, départs);
    QTest::touchEvent(&c.w, écranTactile()).move(0, c.sur(c.w.Line1, m, 1.05), &c.w);
    QTest::touchEvent(&c.w, écranTactile()).release(0, c.sur(c.w.Line1, m, 1.05), &c.w);
    // One step from the finger and nothing from the mouse, whose 2.1 marks on the hour hand would
    // have made 120 minutes.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 5);
    vérifierInvariant(c.w);
}

void TestTour::turnEndsWhenTheWindowGoes_data()
{
    // Four ways for a turn to end without a release over the dial; the number picks the branch in
    // the test.
    QTest::addColumn<int>("fin");
    QTest::newRow("focus lost") << 0;
    QTest::newRow("minimised") << 1;
    QTest::newRow("released outside the window") << 2;
    QTest::newRow("release lost outside the window") << 3;
}

void TestTour::turnEndsWhenTheWindowGoes()
{
    QFETCH(int, fin);
    Cadran c;
    c.ouvrir(1, false);
    const double m = c.prise(false);
    QTest::mousePress(c.w.windowHandle(), Qt::LeftButton, {}, c.sur(c.w.Line1, m, 0));
    QTest::mouseMove(c.w.windowHandle(), c.sur(c.w.Line1, m, 1.05));
    // Beyond the window's top edge, on the line from the pivot through the finger.
    const QPoint dehors = c.sur(c.w.Line1, 7500, 1.05);
    // The point keeps the finger's direction, mark 1.05, so whatever is done with it cannot add a
    // step to the one already made.
    QVERIFY(!c.w.rect().contains(dehors));
    if (fin == 0) {
        QEvent désactivée(QEvent::WindowDeactivate);
        QApplication::sendEvent(&c.w, &désactivée);
    } else if (fin == 1) {
        c.w.showMinimized();
    } else if (fin == 2) {
        QTest::mouseRelease(c.w.windowHandle(), Qt::LeftButton, {}, dehors);
    } else {
        // The button came up over another window: the next move over this one comes without it.
        QMouseEvent sansBouton(QEvent::MouseMove, QPointF(c.w.zone->mapFrom(&c.w, dehors)),
                               QPointF(c.w.mapToGlobal(dehors)), Qt::NoButton, Qt::NoButton, {});
        // The turn must end because the move reports no button held; no release event ever
        // arrives.
        QApplication::sendEvent(c.w.zone, &sansBouton);
    }
    QVERIFY(!c.w.faceHorloge->tourne());
    QVERIFY(c.w.zone->cursor().shape() != Qt::ClosedHandCursor);
    // Where the turn ended, the hand stays: the finger's way back over the dial moves nothing.
    QTest::mouseMove(c.w.windowHandle(), c.sur(c.w.Line1, m, 4.05));
    QTest::mouseRelease(c.w.windowHandle(), Qt::LeftButton, {}, c.sur(c.w.Line1, m, 4.05));
    // One step was made before the turn ended. Had it gone on, the return to mark 4.05 would have
    // made this 20.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 5);
    vérifierInvariant(c.w);
}

void TestTour::questionJudgedDuringATurn()
{
    Cadran c;
    c.ouvrir(1, true);
    const double m = c.prise(false);
    QTest::mousePress(c.w.windowHandle(), Qt::LeftButton, {}, c.sur(c.w.Line1, m, 0));
    QTest::mouseMove(c.w.windowHandle(), c.sur(c.w.Line1, m, 1.05));
    // The question is judged from the keyboard while the hand is held: the arrows go, and the turn with them.
    vérifierInvariant(c.w);
    // ouvrir has already made the first press, so this is the second, the one that judges the
    // answer.
    c.w.départ_Click();
    QVERIFY(!c.w.flèchesActives());
    // Taken right after the judging, so the comparison at the end covers the rest of the gesture
    // alone.
    const QStringList jugé = état(c.w);
    QTest::mouseMove(c.w.windowHandle(), c.sur(c.w.Line1, m, 3.05));
    QVERIFY(!c.w.faceHorloge->tourne());
    QTest::mouseRelease(c.w.windowHandle(), Qt::LeftButton, {}, c.sur(c.w.Line1, m, 3.05));
    QCOMPARE(état(c.w), jugé);
}

void TestTour::takingAHandLetsGoOfTheArrows()
{
    Cadran c;
    c.ouvrir(1, false);
    QTest::mousePress(c.w.Command2, Qt::LeftButton);
    QCOMPARE(c.w.moteurAiguilles.appuiAvance, 1);
    // Timer4 is stopped in ouvrir, so the tick is given by hand; with the arrow held it makes one
    // step of five minutes.
    c.w.Timer4_Timer();
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 5);
    const double m = c.prise(false);
    // Pressed at mark 1, where that step has put the minute hand.
    QTest::touchEvent(&c.w, écranTactile()).press(0, c.sur(c.w.Line1, m, 1), &c.w);
    QCOMPARE(c.w.moteurAiguilles.appuiAvance, 0);
    // The mouse button is still down on Command2, yet taking the hand has cancelled the held
    // arrow, so ten ticks add nothing.
    for (int tick = 0; tick < 10; ++tick)
        c.w.Timer4_Timer();
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 5);
    QTest::touchEvent(&c.w, écranTactile()).move(0, c.sur(c.w.Line1, m, 2.05), &c.w);
    QTest::touchEvent(&c.w, écranTactile()).release(0, c.sur(c.w.Line1, m, 2.05), &c.w);
    QTest::mouseRelease(c.w.Command2, Qt::LeftButton);
    // The late release of the arrow must start no press and add no step.
    QCOMPARE(c.w.moteurAiguilles.compteAppui, 0);
    // 5 minutes from the arrow and one step, from mark 1 to 2.05, from the finger.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 10);
}

void TestTour::labelThatAnswersAPressKeepsIt()
{
    Cadran c;
    c.ouvrir(1, false);
    // The digits under the dial hide when pressed; the minute hand at 30 runs under them.
    for (int i = 0; i < 6; ++i)
        c.w.avaiguilles();
    const QPoint surLesChiffres = c.w.frame2->mapTo(&c.w, c.w.frame2->rect().center());
    QTest::mouseClick(c.w.windowHandle(), Qt::LeftButton, {}, surLesChiffres);
    QVERIFY(c.w.frame2->isHidden());
    // Six steps made 30 minutes and the click has added none: the label took the press, not the
    // hand beneath it.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 30);
    // A label that only writes a text over the dial lets the hand be taken through it.
    for (int i = 0; i < 3; ++i)
        c.w.avaiguilles();
    // Three more steps have put the minute hand at 45, mark 9, under one of the labels this click
    // brings up.
    c.w.Label15_Click();
    const QPoint surLe21 = c.sur(c.w.Line1, 2100, 9);
    // Makes sure a label really covers the point; otherwise the press would reach the dial
    // directly and show nothing about labels.
    QCOMPARE(c.w.childAt(surLe21), c.w.heus[9]);
    QTest::mousePress(c.w.windowHandle(), Qt::LeftButton, {}, surLe21);
    for (double marques : {10.05, 11.05})
        QTest::mouseMove(c.w.windowHandle(), c.sur(c.w.Line1, 2100, marques));
    QTest::mouseRelease(c.w.windowHandle(), Qt::LeftButton, {}, c.sur(c.w.Line1, 2100, 11.05));
    // From mark 9 to 11.05 is two steps: 45 + 10 minutes.
    QCOMPARE(c.w.moteurAiguilles.minutesTotales, 55);
}

// Written out in place of QTEST_MAIN because the screen has to be described before QApplication is
// built, which is when Qt loads its platform plugin.
int main(int argc, char *argv[])
{
    // Deletes its file when destroyed, so it has to live as long as the application. If it cannot
    // be opened, the platform setting is left as it was.
    QTemporaryFile description;
    if (description.open()) {
        description.write(R"({"screens": [{"name": "tableau", "x": 0, "y": 0, "width": 1920, "height": 1080,
                              "logicalDpi": 96, "dpr": 1}]})");
        // Closing writes the text out to disk, where the offscreen plugin reads it by name.
        description.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + description.fileName().toLocal8Bit());
    }
    QApplication application(argc, argv);
    // Fusion draws alike on every platform, so widget sizes do not depend on the desktop's own
    // style.
    QApplication::setStyle("Fusion");
    // Built after the application, which has to exist before any widget does.
    TestTour test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tour.moc"
