// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the hands by hand: a hand taken with the mouse, a finger or a pen makes the arrows' own steps, in
// their order; nowhere but where the arrows work; the pointer's shape over the hands.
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

    // Where a finger lies on a hand pointing at that many marks, at that part of its length, in the window.
    QPoint sur(const Ligne *aiguille, double longueur, double marques) const
    {
        // Twelve marks make a turn, so mark 3 gives π / 2, straight to the right of the pivot.
        // Negative marks and marks above 12 simply go further round.
        const double a = marques * 2 * π / 12;
        // The vertical part is subtracted because y grows downwards; X1 and Y1 are the pivot.
        const QPointF twips(aiguille->X1() + longueur * std::sin(a), aiguille->Y1() - longueur * std::cos(a));
        // Scene units are scaled and turned into pixels, so the same mark falls on the hand at 200
        // % and in full screen too.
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

    // True stands for the hour hand, false for the minute hand, here and in prise.
    const Ligne *aiguille(bool heures) const { return heures ? w.Line2 : w.Line1; }
    // Near the tip of the minute hand, well inside the hour hand: where each is taken when both point alike.
    double prise(bool heures) const { return heures ? 0.8 * longueurAiguilleHeures : 0.97 * longueurAiguilleMinutes; }

    // The first place is the press and the rest are moves, so chemin must not be empty. The
    // release comes at the last place and adds no movement; a path of one place is a press and a
    // release.
    void tourner(Entrée e, bool heures, const QList<double> &chemin)
    {
        const Ligne *l = aiguille(heures);
        appuyer(e, sur(l, prise(heures), chemin.first()));
        for (double marques : chemin.mid(1))
            déplacer(e, sur(l, prise(heures), marques));
        relâcher(e, sur(l, prise(heures), chemin.last()));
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
    void turnMakesTheArrowsSteps_data();
    void turnMakesTheArrowsSteps();
    void noTurnWhereTheArrowsDoNotWork_data();
    void noTurnWhereTheArrowsDoNotWork();
    void pointerShowsAHandOverTheHands();
    void secondFingerIgnored();
    void touchCancelEndsTheTurnWhereItStands();
    void mousePressWhileAFingerTurns();
    void turnEndsWhenTheWindowGoes_data();
    void turnEndsWhenTheWindowGoes();
    void questionJudgedDuringATurn();
    void takingAHandLetsGoOfTheArrows();
    void labelThatAnswersAPressKeepsIt();
};

void TestTour::turnMakesTheArrowsSteps_data()
{
    QTest::addColumn<Entrée>("entrée");
    QTest::addColumn<bool>("heures");
    QTest::addColumn<int>("départ");    // arrow steps before the turn
    QTest::addColumn<QList<double>>("chemin"); // the finger's places, in marks of the dial; the first is the press
    QTest::addColumn<double>("échelle");
    QTest::addColumn<bool>("ensemble"); // level 1 of a set rather than training
    QTest::addColumn<int>("pas");       // forward positive
    // From 0.05 to 60.05 by 1.5 marks: five turns of 12 marks, hence 60 steps. The extra 0.05 puts
    // the finger just past the mark, so rounding to a pixel cannot leave it short.
    QList<double> cinqTours;
    for (double m = 0; m <= 60.1; m += 1.5)
        cinqTours << m + 0.05;
    // One turn, independent of the device. Its path must begin where the hand stands after départ
    // steps: 10 steps put the minute hand on mark 10, 13 steps on mark 1.
    struct Tourné {
        const char *nom;
        bool heures;
        int départ;
        QList<double> chemin;
        double échelle;
        bool ensemble;
        int pas;
    };
    // A step falls due once a whole mark is passed, so 0.9 gives none and 1.05 gives one. An
    // hour-hand mark is worth 12 steps: 31 steps make 2 h 35, mark 2.583, and going on to 5.6
    // passes three marks, 36 steps. The fast move covers 7 marks, more than half a turn, and must
    // count as 7 forward, not as 5 back.
    const Tourné lignes[] = {
        {"minute hand 12 to 3", false, 0, {0, 1.05, 2.05, 3.05}, 1, false, 3},
        {"a whole turn back", false, 0, {0, -3.05, -6.05, -9.05, -12.05}, 1, false, -12},
        {"across 12 forward", false, 10, {10, 11.05, 12.05, 13.05}, 1, false, 3},
        {"across 12 back", false, 13, {1, 0.5, -0.05, -1.05}, 1, false, -2},
        {"hour hand 2 to 5 keeping 35 minutes", true, 31, {2.583, 3.6, 4.6, 5.6}, 1, false, 36},
        {"hour hand back across midnight", true, 0, {0, -0.5, -1.05}, 1, false, -12},
        {"one fast move across 7 marks", false, 0, {0, 0.3, 7.3}, 1, false, 7},
        {"five whole turns", false, 0, cinqTours, 1, false, 60},
        {"a turn at 200 %", false, 0, {0, 1.05, 2.05, 3.05}, 2, false, 3},
        {"a turn at full screen", false, 0, {0, 1.05, 2.05, 3.05}, pleinÉcran, false, 3},
        {"level 1 of a set", false, 0, {0, 1.05, 2.05, 3.05}, 1, true, 3},
        {"a press without movement", false, 0, {0}, 1, false, 0},
        {"a move of less than a mark", false, 0, {0, 0.5, 0.9, -0.9}, 1, false, 0},
    };
    // Repeats the 13 turns for each of the three devices, 39 cases in all, with the same steps
    // expected whichever device is used.
    for (const auto &[entrée, nomEntrée] :
         {std::pair{Entrée::souris, "mouse"}, std::pair{Entrée::doigt, "finger"}, std::pair{Entrée::stylet, "pen"}})
        for (const Tourné &l : lignes)
            QTest::addRow("%s, %s", l.nom, nomEntrée)
                << entrée << l.heures << l.départ << l.chemin << l.échelle << l.ensemble << l.pas;
}

void TestTour::turnMakesTheArrowsSteps()
{
    QFETCH(Entrée, entrée);
    QFETCH(bool, heures);
    QFETCH(int, départ);
    QFETCH(QList<double>, chemin);
    QFETCH(double, échelle);
    QFETCH(bool, ensemble);
    QFETCH(int, pas);
    Cadran tourné;
    tourné.ouvrir(échelle, ensemble);
    for (int i = 0; i < départ; ++i)
        tourné.w.avaiguilles();
    // Logging starts only now, so the log holds the writes of the turn and not those of the
    // starting position.
    tourné.enregistrer();
    tourné.tourner(entrée, heures, chemin);
    QVERIFY(!tourné.w.faceHorloge->tourne());

    Cadran fléché;
    // Opened at scale 1 even when the turn was made at another scale: the compared state is in
    // scene units and captions, which the scale must not affect.
    fléché.ouvrir(1, ensemble);
    for (int i = 0; i < départ; ++i)
        fléché.w.avaiguilles();
    fléché.enregistrer();
    // Makes the expected number of steps through the arrows' own functions, forward or back; with
    // 0 neither is called and both logs must be empty.
    for (int i = 0; i < std::abs(pas); ++i)
        pas > 0 ? fléché.w.avaiguilles() : fléché.w.reaiguilles();

    QCOMPARE(tourné.w.moteurAiguilles.minutesTotales, fléché.w.moteurAiguilles.minutesTotales);
    // The order of writes counts, not just the result: a turn that jumped straight to its final
    // time would end in the same state but fail here.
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
