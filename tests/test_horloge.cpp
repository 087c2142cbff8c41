// SPDX-License-Identifier: GPL-3.0-or-later
// The live clock, "Horloge active", the period label of the exercise timer and the colours of its blinking
// hints; the beat itself is the blink engine's, tested without a window.

#include "core/cadran.h"
#include "support/doubles.h"

#include <QtTest>
#include <cmath>

namespace {

// The ticks (1-based) at which a look of the window changes while the exercise timer runs.
template <class Regard> QVector<int> changements(MémoireRH &w, int ticks, Regard regard)
{
    // Ticks are driven by hand through Timer1_Timer. The look is sampled once before the first
    // tick and again after each one, so a change already made by tick 1 is recorded as 1. Each
    // sample is compared with the one just before it, not with the starting look, so a blink that
    // returns to its first state still counts as a change.
    QVector<int> quand;
    auto avant = regard();
    for (int t = 1; t <= ticks; ++t) {
        w.Timer1_Timer();
        const auto après = regard();
        if (après != avant)
            quand << t;
        avant = après;
    }
    return quand;
}

// The area each of some elements repaints, in the window's coordinates.
class RelevéPeintures : public QObject {
public:
    // Both maps are keyed by the watched element. An element that got no paint event has no entry,
    // and value() then gives an empty region or a count of 0, which is what the checks for
    // elements left alone rely on.
    QHash<QObject *, QRegion> peint;
    QHash<QObject *, int> fois;
    // The origin must be an ancestor of each element, since mapTo() converts only towards a
    // parent. Events are recorded from construction on, so pending paints have to be flushed
    // before this object is created.
    RelevéPeintures(QWidget *origine, std::initializer_list<QWidget *> éléments) : repère(origine)
    {
        for (QWidget *w : éléments)
            w->installEventFilter(this);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(o);
            // A paint event gives its region in the element's own coordinates. Shifting it by the
            // element's corner, as seen from the origin, lets regions of different elements be
            // compared; += joins the regions of successive events.
            peint[o] += static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(repère, QPoint()));
            ++fois[o];
        }
        // Returning false lets the event go on to the element, which therefore still paints itself
        // as usual.
        return false;
    }

private:
    // Not owned, and read at each paint event, so it has to outlive the recorder's use.
    QWidget *repère;
};

// The elements of the exercise sets, by their menu names.
ÉlémentMenu *ensembleNommé(MémoireRH &w, const QString &nom)
{
    // The names hold accented letters, as in "hnégatives", hence the UTF-8 conversion in the
    // comparison. A name not in the table, such as the empty one of the "no set" row, gives
    // nullptr, and the caller then ticks no set.
    const std::pair<const char *, ÉlémentMenu *> ensembles[] = {
        {"matinh", w.matinh},   {"soirh", w.soirh},       {"matinsoirh", w.matinsoirh},
        {"matinmin", w.matinmin}, {"soirmin", w.soirmin}, {"matinsoirmin", w.matinsoirmin},
        {"quartdemiepositive", w.quartdemiepositive},     {"hnégatives", w.hnégatives},
    };
    for (auto [n, e] : ensembles)
        if (nom == QString::fromUtf8(n))
            return e;
    return nullptr;
}

// Written into the period label before a tick and also used as the expected value: finding it
// again afterwards proves that the tick did not write the label at all, rather than that it wrote
// the same period.
const QString inchangé = QStringLiteral("(inchangé)");

} // namespace

// The tests set the hour of the substitute clock and call the timers' handlers themselves, so an
// hour change or a fortieth tick is reached without waiting for it.
class TestHorloge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tickAcrossTheHour_data();
    void tickAcrossTheHour();
    void tickAtMidnightKeepsTheFlowers();
    void handsFollowTheClock();
    void tickRepaintsOnlyWhatChanged_data();
    void tickRepaintsOnlyWhatChanged();
    void horlogeActiveAfterASet();
    void horlogeActiveWithTheHourAlreadyShown();
    void periodLabelBySetAndLevel_data();
    void periodLabelBySetAndLevel();
    void targetHourNamesThePeriodInFullDaySets();
    void correctAnswersBlinkEveryTenTicks();
    void slowPeriodHint_data();
    void slowPeriodHint();
};

void TestHorloge::tickAcrossTheHour_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("après");
    QTest::newRow("0 to 1") << 0 << "Minuit" << "Matin";
    QTest::newRow("9 to 10") << 9 << "Matin" << "Matin";
    QTest::newRow("11 to 12") << 11 << "Matin" << "Midi";
    QTest::newRow("12 to 13") << 12 << "Midi" << QString::fromUtf8("Après-midi");
    QTest::newRow("17 to 18") << 17 << QString::fromUtf8("Après-midi") << "Soir";
}

void TestHorloge::tickAcrossTheHour()
{
    QFETCH(int, heure);
    QFETCH(QString, avant);
    QFETCH(QString, après);
    // The window opens two seconds before the hour and the first tick lands on its last second, so
    // the first group of checks shows that nothing moves on early.
    Fenêtre f(QTime(heure, 59, 58));
    f.horloge->heure = QTime(heure, 59, 59);
    f.w->Timer2_Timer();
    QCOMPARE(f.w->MMS->Caption(), avant);
    QCOMPARE(f.w->affichageMMS.Caption(), QString::number(heure));
    QCOMPARE(fleursOuvertes(*f.w), heure);
    // The hour is padded to two digits: 9 gives "09:59:59", while the caption of affichageMMS
    // stays a plain "9".
    QCOMPARE(f.w->horlogeTexte->Caption(), QString("%1:59:59").arg(heure, 2, 10, QChar('0')));

    f.horloge->heure = QTime(heure + 1, 0, 0);
    f.w->Timer2_Timer();
    QCOMPARE(f.w->MMS->Caption(), après);
    QCOMPARE(f.w->affichageMMS.Caption(), QString::number(heure + 1));
    QCOMPARE(fleursOuvertes(*f.w), heure + 1);
    // Gus stands at 150 for hour 0 and moves 362.5 per hour: the row "9 to 10" ends at 150 + 3625
    // = 3775.
    QCOMPARE(f.w->gus->Left(), 150 + 362.5 * (heure + 1));
    QCOMPARE(f.w->horlogeTexte->Caption(), QString("%1:00:00").arg(heure + 1, 2, 10, QChar('0')));
}

void TestHorloge::tickAtMidnightKeepsTheFlowers()
{
    Fenêtre f(QTime(23, 59, 59));
    f.w->Timer2_Timer();
    // The place of hour 23: 150 + 362.5 * 23 = 8487.5.
    QCOMPARE(f.w->gus->Left(), 8487.5);
    QCOMPARE(f.w->MMS->Caption(), QString("Soir"));
    f.horloge->heure = QTime(0, 0, 0);
    f.w->Timer2_Timer();
    QCOMPARE(f.w->MMS->Caption(), QString("Minuit"));
    QCOMPARE(f.w->gus->Left(), 150.0);
    QCOMPARE(f.w->affichageMMS.Caption(), QString("0"));
    // Hour 0 moves Gus, the period and the hour cell, but the 23 flowers of the evening stay open.
    QCOMPARE(fleursOuvertes(*f.w), 23);
}

void TestHorloge::handsFollowTheClock()
{
    Fenêtre f(QTime(10, 0, 0));
    f.horloge->heure = QTime(6, 30, 15);
    f.w->Timer2_Timer();
    // The angle runs clockwise from 12 o'clock. Y grows downwards, so it is taken as Y1 - Y2 to
    // make upwards positive.
    const auto angle = [](const Ligne *l) { return std::atan2(l->X2() - l->X1(), l->Y1() - l->Y2()); };
    QVERIFY(std::abs(angle(f.w->LineS) - 2 * π * 15 / 60) < 1e-9);
    // atan2 gives angles between minus and plus half a turn, so a full turn is taken off for a
    // hand at or past 6. The 15 seconds do not count here: the minute hand points exactly at 30,
    // not at 30.25.
    QVERIFY(std::abs(angle(f.w->Line1) - (2 * π * 30 / 60 - 2 * M_PI)) < 1e-9);
    // Halfway between 6 and 7.
    QVERIFY(std::abs(angle(f.w->Line2) - (2 * π * 6.5 / 12 - 2 * M_PI)) < 1e-9);
    QCOMPARE(std::hypot(f.w->Line2->X2() - f.w->Line2->X1(), f.w->Line2->Y2() - f.w->Line2->Y1()), 2280.0);
}

void TestHorloge::tickRepaintsOnlyWhatChanged_data()
{
    // From 10:20:05, one second later moves the seconds hand alone, while 10:21:00 moves the
    // minute and hour hands too. Both stay within hour 10, so Gus and the flowers have no reason
    // to change.
    QTest::addColumn<QTime>("suivante");
    QTest::addColumn<bool>("minuteBouge");
    QTest::newRow("the seconds hand") << QTime(10, 20, 6) << false;
    QTest::newRow("the three hands") << QTime(10, 21, 0) << true;
}

void TestHorloge::tickRepaintsOnlyWhatChanged()
{
    QFETCH(QTime, suivante);
    QFETCH(bool, minuteBouge);
    Fenêtre f(QTime(10, 20, 5));
    MémoireRH &w = *f.w;
    // With these two timers stopped, no clock or caterpillar tick of their own can slip in while
    // the event loop runs and add repaints to those being measured.
    w.Timer2.setEnabled(false);
    w.Timer4.setEnabled(false);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // This tick and the event processing bring the window up to date and use up the paints still
    // pending, so the recorder created below sees only the effect of the next tick.
    w.Timer2_Timer();
    QApplication::processEvents();
    const std::initializer_list<const Ligne *> aiguilles{w.LineS, w.Line1, w.Line2};
    QRegion aiguillesAvant;
    for (const Ligne *a : aiguilles)
        aiguillesAvant += a->régionPixels();
    // Kept apart from the joined region to check below that the row really moves, or spares, the
    // minute hand.
    const QRect minutesAvant = w.Line1->régionPixels();
    RelevéPeintures relevé(w.zone, {w.cadran, w.MMS, w.gus, w.horlogeTexte, w.fleur[1], w.chenille});
    f.horloge->heure = suivante;
    w.Timer2_Timer();
    QApplication::processEvents();
    QCOMPARE(w.Line1->régionPixels() != minutesAvant, minuteBouge);
    QVERIFY(!relevé.peint.value(w.horlogeTexte).isEmpty());
    // The hands that moved are painted in one frame, only where they were and where they are now.
    QRegion aiguillesAprès;
    for (const Ligne *a : aiguilles)
        aiguillesAprès += a->régionPixels();
    QCOMPARE(relevé.fois.value(w.cadran), 1);
    QVERIFY(relevé.peint.value(w.cadran).intersects(w.LineS->régionPixels()));
    const QRegion changé = aiguillesAvant + aiguillesAprès + w.horlogeTexte->geometry();
    QVERIFY((relevé.peint.value(w.cadran) - changé).isEmpty());
    // When only the seconds move, the rectangle of the resting minute hand may be repainted only
    // under the new place of the seconds hand or under the written time.
    if (!minuteBouge)
        QVERIFY(!relevé.peint.value(w.cadran).intersects(QRegion(minutesAvant) - aiguillesAvant.subtracted(minutesAvant) -
                                                           w.LineS->régionPixels() - w.horlogeTexte->geometry()));
    // What stood still is redrawn only where a hand or the written time passed over it.
    for (QWidget *immobile : std::initializer_list<QWidget *>{w.MMS, w.gus, w.fleur[1], w.chenille})
        QVERIFY2((relevé.peint.value(immobile) - changé).isEmpty(), qPrintable(immobile->accessibleName()));
    // Stricter than the loop above: these two must not be repainted at all, not even under a hand.
    QVERIFY(relevé.peint.value(w.gus).isEmpty());
    QVERIFY(relevé.peint.value(w.fleur[1]).isEmpty());
}

void TestHorloge::horlogeActiveAfterASet()
{
    Fenêtre f(QTime(15, 10, 0));
    MémoireRH &w = *f.w;
    // A set is started and its hands stepped on, so that the return to the live clock has a
    // running exercise to undo.
    w.matinmin_Click();
    w.départ_Click();
    w.avaiguilles();
    // Drops the player commands of the set, so that "stop" and "close" below can only come from
    // the return to the clock. The clock also jumps ahead, to show that the new time is read and
    // not the one at opening.
    f.lecteur->commandes.clear();
    f.horloge->heure = QTime(16, 45, 30);

    w.Hactive_Click();
    QVERIFY(!w.Timer1.Enabled());
    QVERIFY(w.Timer2.Enabled());
    QCOMPARE(w.chenilleActive, 1);
    QCOMPARE(w.indexFleur, 0);
    QCOMPARE(w.entraînementActif, 0);
    QVERIFY(!w.score->Enabled());
    QCOMPARE(w.aide->Caption(), QString("Aide"));
    for (ÉlémentMenu *m : {w.matinh, w.soirh, w.matinsoirh, w.matinmin, w.soirmin, w.matinsoirmin,
                           w.quartdemiepositive, w.hnégatives})
        QVERIFY(!m->Checked());
    QVERIFY(w.Command2->isHidden());
    QVERIFY(w.Command3->isHidden());
    QVERIFY(w.départ->isHidden());
    QVERIFY(!w.LineS->isHidden());
    QVERIFY(!w.horlogeTexte->isHidden());
    QVERIFY(!w.Picture1->isHidden());
    QCOMPARE(w.Label2.Caption(), QString("0"));
    // Gus takes the clock's hour at once, 150 + 362.5 * 16 = 5950, although the hands' hour cell
    // has gone back to 0.
    QCOMPARE(w.gus->Left(), 150 + 362.5 * 16);
    QCOMPARE(f.lecteur->commandes.mid(0, 2), (QStringList{"stop", "close"}));
    QCOMPARE(f.lecteur->joués.last(), QString("resultat.wav")); // bruit4
    // The cell holds "-1" after a set: no flower during the first second.
    QCOMPARE(fleursOuvertes(w), 0);
    // The click itself places the seconds hand, before any tick: at 30 seconds it points straight
    // down, its end 2685 below the centre at (3150, 4290).
    QVERIFY(std::hypot(w.LineS->X2() - 3150, w.LineS->Y2() - (4290 + 2685)) < 1e-6);

    w.Timer2_Timer();
    QCOMPARE(fleursOuvertes(w), 16);
    QCOMPARE(w.affichageMMS.Caption(), QString("16"));
    QCOMPARE(w.MMS->Caption(), QString::fromUtf8("Après-midi"));
    QCOMPARE(w.horlogeTexte->Caption(), QString("16:45:30"));
}

void TestHorloge::horlogeActiveWithTheHourAlreadyShown()
{
    Fenêtre f(QTime(9, 0, 0));
    // Unlike after a set, no tick is needed: the flowers of the current hour are open right after
    // the click.
    f.w->Hactive_Click();
    QCOMPARE(fleursOuvertes(*f.w), 9);
}

void TestHorloge::periodLabelBySetAndLevel_data()
{
    QTest::addColumn<QString>("ensemble");
    QTest::addColumn<QString>("niveau");
    QTest::addColumn<QString>("aiguilles");
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QString>("période");
    const QString am = QString::fromUtf8("Après-midi");
    // At level 1 the period comes from the hands, at levels 2 and 3 from the target hour, and at
    // level 4 these sets leave the label alone. The two cells hold hours of different periods
    // here, 15 and 3, so reading the wrong one would show "Matin".
    QTest::newRow("matinsoirh 1, hands 15") << "matinsoirh" << "1" << "15" << "3" << am;
    QTest::newRow("matinsoirh 2, target 20") << "matinsoirh" << "2" << "3" << "20" << "Soir";
    QTest::newRow("matinsoirmin 3, target 0") << "matinsoirmin" << "3" << "3" << "0" << "Minuit";
    QTest::newRow("matinsoirmin 4") << "matinsoirmin" << "4" << "15" << "20" << inchangé;
    // This set and hnégatives follow the hands whatever the level given here, as the rows at
    // levels 4 and 2 show.
    QTest::newRow("quartdemie 1, hands 12") << "quartdemiepositive" << "1" << "12" << "3" << "Midi";
    QTest::newRow("quartdemie 4, hands 18") << "quartdemiepositive" << "4" << "18" << "3" << "Soir";
    QTest::newRow("hnégatives 2, hands 7") << "hnégatives" << "2" << "7" << "20" << "Matin";
    // In a morning set the hands' 12 counts as midnight, like 0, and 13 is still "Matin".
    QTest::newRow("matinh 1, hands 12") << "matinh" << "1" << "12" << "5" << "Minuit";
    QTest::newRow("matinh 1, hands 0") << "matinh" << "1" << "0" << "5" << "Minuit";
    QTest::newRow("matinh 1, hands 5") << "matinh" << "1" << "5" << "0" << "Matin";
    QTest::newRow("matinh 1, hands 13") << "matinh" << "1" << "13" << "0" << "Matin";
    QTest::newRow("matinh 2, target 0") << "matinh" << "2" << "5" << "0" << "Minuit";
    QTest::newRow("matinmin 3, target 12") << "matinmin" << "3" << "5" << "12" << "Minuit";
    QTest::newRow("matinmin 3, target 11") << "matinmin" << "3" << "0" << "11" << "Matin";
    QTest::newRow("matinh 4") << "matinh" << "4" << "5" << "5" << inchangé;
    // In an afternoon set the hands' hour may be written either way: 0 and 12 are both noon, 3 and
    // 15 both afternoon, 8 and 20 both evening. 24 matches no period and leaves the label as it
    // was.
    QTest::newRow("soirh 1, hands 0") << "soirh" << "1" << "0" << "15" << "Midi";
    QTest::newRow("soirh 1, hands 12") << "soirh" << "1" << "12" << "15" << "Midi";
    QTest::newRow("soirh 1, hands 3") << "soirh" << "1" << "3" << "20" << am;
    QTest::newRow("soirh 1, hands 8") << "soirh" << "1" << "8" << "15" << "Soir";
    QTest::newRow("soirmin 1, hands 15") << "soirmin" << "1" << "15" << "0" << am;
    QTest::newRow("soirmin 1, hands 20") << "soirmin" << "1" << "20" << "0" << "Soir";
    QTest::newRow("soirh 1, hands 24") << "soirh" << "1" << "24" << "0" << inchangé;
    QTest::newRow("soirh 2, target 12") << "soirh" << "2" << "0" << "12" << "Midi";
    QTest::newRow("soirh 2, target 15") << "soirh" << "2" << "0" << "15" << am;
    QTest::newRow("soirh 2, target 20") << "soirh" << "2" << "0" << "20" << "Soir";
    // The target hour is read as an hour of the whole day, even in an afternoon set: 0 is midnight
    // and 5 is morning.
    QTest::newRow("soirmin 3, target 0") << "soirmin" << "3" << "12" << "0" << "Minuit";
    QTest::newRow("soirmin 3, target 5") << "soirmin" << "3" << "12" << "5" << "Matin";
    QTest::newRow("soirmin 4") << "soirmin" << "4" << "12" << "5" << inchangé;
    QTest::newRow("no set") << "" << "1" << "12" << "12" << inchangé;
}

void TestHorloge::periodLabelBySetAndLevel()
{
    QFETCH(QString, ensemble);
    QFETCH(QString, niveau);
    QFETCH(QString, aiguilles);
    QFETCH(QString, cible);
    QFETCH(QString, période);
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    if (ÉlémentMenu *coché = ensembleNommé(w, ensemble))
        coché->setChecked(true);
    w.niveau.setCaption(niveau);
    w.Label2.setCaption(aiguilles);
    w.renvoiH.setCaption(cible);
    // Must come after the cells are filled, because writing the hands' or the target hour can
    // itself set the period label and would overwrite the marker before the tick under test.
    w.MMS->setCaption(inchangé);
    w.Timer1_Timer();
    QCOMPARE(w.MMS->Caption(), période);
}

void TestHorloge::targetHourNamesThePeriodInFullDaySets()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.matinh->setChecked(true);
    // 14 is an afternoon hour, yet in a morning set writing it does not touch the label. In the
    // full-day set below, 19 names its period at once, without a tick, and 24 leaves the last one
    // standing.
    w.renvoiH.setCaption("14");
    QCOMPARE(w.MMS->Caption(), QString("Matin"));
    w.matinh->setChecked(false);
    w.matinsoirmin->setChecked(true);
    w.renvoiH.setCaption("19");
    QCOMPARE(w.MMS->Caption(), QString("Soir"));
    w.renvoiH.setCaption("24");
    QCOMPARE(w.MMS->Caption(), QString("Soir"));
}

void TestHorloge::correctAnswersBlinkEveryTenTicks()
{
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.CorrectH->show();
    w.CorrectM->show();
    QVector<QColor> couleurs;
    // The look pairs both colours, so a label changing on a different tick from the other would
    // add an entry to the list. It also collects the successive colours of CorrectH, starting with
    // the one before the first tick.
    const QVector<int> quand = changements(w, 40, [&] {
        if (couleurs.isEmpty() || couleurs.last() != w.CorrectH->BackColor())
            couleurs << w.CorrectH->BackColor();
        return std::pair(w.CorrectH->BackColor(), w.CorrectM->BackColor());
    });
    QCOMPARE(quand, (QVector<int>{10, 20, 30, 40}));
    QCOMPARE(w.CorrectH->BackColor(), QColor(0xFF, 0x00, 0x00));
    // Index 1 is the colour taken at the 10th tick. value() gives an invalid colour if there was
    // no change, so the check fails instead of reading past the end.
    QCOMPARE(couleurs.value(1), QColor(0x00, 0x00, 0x64));
    QCOMPARE(w.CorrectM->BackColor(), w.CorrectH->BackColor());
}

void TestHorloge::slowPeriodHint_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("matinClignote");
    QTest::addColumn<bool>("soirClignote");
    // Hint 1 blinks the morning label, 2 the evening label, and 3 neither of them; Gus's hint
    // blinks in all three rows.
    QTest::newRow("matin") << 1 << true << false;
    QTest::newRow("soir") << 2 << false << true;
    QTest::newRow("Gus alone") << 3 << false << false;
}

void TestHorloge::slowPeriodHint()
{
    QFETCH(int, indice);
    QFETCH(bool, matinClignote);
    QFETCH(bool, soirClignote);
    Fenêtre f(QTime(10, 0, 0));
    MémoireRH &w = *f.w;
    w.clignoteMatinSoir = indice;
    const QColor blanc(0xFF, 0xFF, 0xFF), rouge(0xFF, 0x00, 0x00);
    QCOMPARE(changements(w, 30, [&] { return w.gusCorrect->isHidden(); }), (QVector<int>{10, 20, 30}));
    // Ticks 31 to 39 change nothing: the count carries on from the first 30 ticks.
    QCOMPARE(changements(w, 9, [&] { return w.gusCorrect->isHidden(); }), QVector<int>{});
    // Three changes: shown at the 10th tick, hidden at the 20th, shown at the 30th.
    QVERIFY(!w.gusCorrect->isHidden());
    // The 40th tick hides Gus's hint again, and on that same tick the label concerned is red while
    // the other is white.
    w.Timer1_Timer();
    QVERIFY(w.gusCorrect->isHidden());
    QCOMPARE(w.matin->ForeColor(), matinClignote ? rouge : blanc);
    QCOMPARE(w.soir->ForeColor(), soirClignote ? rouge : blanc);
}

QTEST_MAIN(TestHorloge)
#include "test_horloge.moc"
