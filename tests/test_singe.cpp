// SPDX-License-Identifier: GPL-3.0-or-later
// A seeded monkey: thousands of random things a child can do, with the timers ticking in between,
// and after each one the invariants of the window are checked.

#include "support/doubles.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// One thing the child could do: a name for the journal and the closure that does it. The lists of
// actions are rebuilt at each step, since what can be reached changes with the window.
struct Action {
    QString nom;
    std::function<void()> faire;
};

// Every choice is drawn from hasard, in a fixed order, so the same seed on a fresh window replays
// the same run. The window is held by reference and must outlive the object.
class Singe {
public:
    Singe(Fenêtre &fenêtre, quint32 graine) : f(fenêtre), w(*fenêtre.w), hasard(graine) {}

    // One random action among those a child can reach now; returns its name.
    QString agir()
    {
        // Menus now and then, so that a set has time to be played far, to its end at times.
        QList<Action> menus;
        // Fills menus with the menu actions and returns the others, so that the two can be drawn
        // with different odds.
        const QList<Action> autres = actionsPossibles(menus);
        // A menu is drawn about once in 40 steps. While the option dialog is open menus stays
        // empty, and the draw falls on the dialog's own buttons.
        const QList<Action> &possibles = autres.isEmpty() || (!menus.isEmpty() && hasard.bounded(40) == 0) ? menus : autres;
        // The list drawn from is never empty: the dialog offers three actions, and without it the
        // key and the mouse move are added unconditionally. An action listed several times is that
        // much likelier.
        const Action &a = possibles[hasard.bounded(qsizetype(possibles.size()))];
        a.faire();
        // The timers tick after the action and before the caller checks the window, so the
        // invariants must hold after both.
        tic();
        return a.nom;
    }

    // What must hold after every action; empty when all is well.
    QString vérifier() const
    {
        const ÉlémentMenu *ensembles[] = {w.matinh,   w.soirh,        w.matinsoirh,         w.matinmin,
                                          w.soirmin,  w.matinsoirmin, w.quartdemiepositive, w.hnégatives};
        // The eight exercises exclude one another; none checked is allowed, as before a set is
        // chosen.
        int cochés = 0;
        for (const ÉlémentMenu *m : ensembles)
            cochés += m->Checked() ? 1 : 0;
        if (cochés > 1)
            return QString("%1 exercise items checked").arg(cochés);
        // Equal values mean both options are on or both off; exactly one has to be selected.
        if (w.Op1->Value() == w.Op2->Value())
            return "Op1 and Op2 both selected or both off";
        // A question is judged at the second of its three presses. One press gives 2 / 3 = 0
        // answers, two give 1, four still 1, five give 2, and 72 give 73 / 3 = 24. With no
        // exercise checked the rule is not applied.
        if (cochés == 1 && w.nbJustes + w.nbFaux != (w.compteurDépart + 1) / 3)
            return QString("%1 right + %2 wrong after %3 presses")
                .arg(w.nbJustes)
                .arg(w.nbFaux)
                .arg(w.compteurDépart);
        if (w.indexFleur > 24)
            return QString("indexFleur %1").arg(w.indexFleur);
        if (w.compteurDépart > 72)
            return QString("compteurDépart %1").arg(w.compteurDépart);
        // The hands move in steps of five minutes, so 55 is the highest minute, and the hour wraps
        // within 0 to 23.
        const double heure = w.Label2.valeur(), minute = w.Label1.valeur();
        if (heure < 0 || heure > 23 || minute < 0 || minute > 55)
            return QString("hands at %1 h %2").arg(w.Label2.Caption(), w.Label1.Caption());
        // This and the next two checks catch dead ends: a panel that is open while the button that
        // closes it cannot be used.
        if (w.Pageoption->isVisible() && !(w.Command8->isVisible() && w.Command8->isEnabled()))
            return "the option dialog is open with no way out";
        if (w.Frame4->isVisible() && !(w.Command4->isVisible() && w.Command4->isEnabled()))
            return "the pick-an-answer frame is open with no way out";
        if (w.Frame3->isVisible() && !(w.oui->isEnabled() && w.Command1->isEnabled()))
            return "the end panel is open with no way out";
        return {};
    }

private:
    // isVisible also needs every ancestor to be shown, so nothing would be reachable before the
    // window itself is.
    static bool visible(const QWidget *e) { return e->isVisible() && e->isEnabled(); }

    void cliquer(QWidget *e) { QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center()); }

    void tic()
    {
        // The fake clock moves on by 0 to 2 seconds, and the fake player reports its sound
        // finished three times out of four.
        f.horloge->heure = f.horloge->heure.addSecs(int(hasard.bounded(3)));
        f.lecteur->fini = hasard.bounded(4) != 0;
        // Calls the timers' handlers directly, 0 to 3 rounds, so no real time has to pass. Timer1
        // and TimerF run only when enabled, while Timer4's handler is called in each round.
        for (int i = int(hasard.bounded(4)); i > 0; --i) {
            if (w.Timer1.Enabled())
                w.Timer1_Timer();
            w.Timer4_Timer();
            if (w.TimerF.Enabled())
                w.TimerF_Timer();
        }
        // Timer2 gets a tick about once in eight steps, and only while enabled.
        if (w.Timer2.Enabled() && hasard.bounded(8) == 0)
            w.Timer2_Timer();
    }

    void menu(QList<Action> &l, ÉlémentMenu *m, std::initializer_list<ÉlémentMenu *> parents = {})
    {
        // An item counts as reachable only if each menu above it is enabled too; one disabled
        // parent rules it out.
        for (ÉlémentMenu *p : parents)
            if (!p->Enabled())
                return;
        if (m->Enabled())
            l.append({"menu " + m->Caption(), [m] { m->qaction()->trigger(); }});
    }

    void liste(QList<Action> &l, ListeDéroulante *b, const char *nom)
    {
        if (!visible(b))
            return;
        l.append({QString("type in %1").arg(nom), [this, b] {
                      // The old text is selected first, so that what is typed replaces it. The
                      // text is drawn when the action runs, not when it is listed, so actions that
                      // were not picked use up no random numbers.
                      b->setFocus();
                      b->lineEdit()->selectAll();
                      const QString textes[] = {"7", "1", "22", "x", "55", "vingt", ""};
                      QTest::keyClicks(b, textes[hasard.bounded(7)]);
                  }});
        l.append({QString("pick in %1").arg(nom), [this, b] {
                      b->setFocus();
                      QTest::keyClick(b, hasard.bounded(2) ? Qt::Key_Down : Qt::Key_Up);
                  }});
    }

    QList<Action> actionsPossibles(QList<Action> &m)
    {
        QList<Action> l;
        // The open dialog takes the place of everything else. Returning here leaves the menu list
        // empty as well.
        if (w.Pageoption->isVisible()) {
            l.append({"Op1", [this] { cliquer(w.Op1); }});
            l.append({"Op2", [this] { cliquer(w.Op2); }});
            l.append({"Command8", [this] { cliquer(w.Command8); }});
            return l;
        }
        ÉlémentMenu *choix = w.choix;
        // The items after each entry are the menus it lies under, all of which must be enabled for
        // it to be offered.
        for (ÉlémentMenu *e : {w.matinh, w.soirh, w.matinsoirh})
            menu(m, e, {choix, w.heurestotales});
        for (ÉlémentMenu *e : {w.matinmin, w.soirmin, w.matinsoirmin})
            menu(m, e, {choix, w.hetmin, w.hminsimple});
        for (ÉlémentMenu *e : {w.quartdemiepositive, w.hnégatives})
            menu(m, e, {choix, w.hetmin, w.hmindifficile});
        menu(m, w.optionLettres, {choix});
        menu(m, w.quitter, {choix});
        for (ÉlémentMenu *e : {w.UdeH, w.Hactive, w.montrer, w.score, w.aide, w.apropos})
            menu(m, e);
        // The Go button weighs more: a set is played through only by pressing it.
        if (visible(w.départ))
            for (int i = 0; i < 6; ++i)
                l.append({"départ", [this] { cliquer(w.départ); }});
        for (Bouton *b : {w.Command2, w.Command3})
            if (visible(b)) {
                l.append({"press " + b->Caption(), [this, b] {
                              // Holds the arrow down for 0 to 11 ticks of Timer4 before letting
                              // go, so both a short press and a long one with repeated steps
                              // occur.
                              QTest::mousePress(b, Qt::LeftButton);
                              for (int i = int(hasard.bounded(12)); i > 0; --i)
                                  w.Timer4_Timer();
                              QTest::mouseRelease(b, Qt::LeftButton);
                          }});
            }
        l.append({"key", [this] {
                      const Qt::Key touches[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_A};
                      QTest::keyClick(w.Text3, touches[hasard.bounded(4)]);
                  }});
        l.append({"mouse over the window", [this] { QTest::mouseMove(w.zone, QPoint(300, 20)); }});
        liste(l, w.boiteH, "boiteH");
        liste(l, w.boiteM, "boiteM");
        liste(l, w.Combo1, "Combo1");
        liste(l, w.Combo2, "Combo2");
        for (int i = 0; i < 9; ++i)
            if (visible(w.réponse[i]))
                l.append({QString("réponse %1").arg(i), [this, i] { cliquer(w.réponse[i]); }});
        // The accessible name goes into the journal to tell the clicks apart; a widget without one
        // is logged as a bare click.
        for (QWidget *e : std::initializer_list<QWidget *>{w.Command4, w.oui, w.Command1, w.OK, w.Command5, w.Label10,
                                                            w.Label14, w.Label15, w.Label7, w.Htexte2, w.frame2})
            if (visible(e))
                l.append({e->accessibleName().isEmpty() ? QString("click") : "click " + e->accessibleName(),
                          [this, e] { cliquer(e); }});
        return l;
    }

    Fenêtre &f;
    MémoireRH &w;
    QRandomGenerator hasard;
};

} // namespace

class TestSinge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomChildActionsKeepTheWindowSound_data();
    void randomChildActionsKeepTheWindowSound();
};

void TestSinge::randomChildActionsKeepTheWindowSound_data()
{
    QTest::addColumn<quint32>("graine");
    QTest::addColumn<int>("actions");
    // A seed given in the environment replaces the four usual ones and runs 20000 actions instead
    // of 5000. Its first 5000 are the same as in the usual run, since nothing drawn depends on the
    // total.
    const QByteArray graineImposée = qgetenv("CADRELIA_GRAINE");
    if (!graineImposée.isEmpty()) {
        QTest::newRow("replay") << graineImposée.toUInt() << 20000;
        return;
    }
    for (quint32 graine : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(QString("seed %1").arg(graine))) << graine << 5000;
}

void TestSinge::randomChildActionsKeepTheWindowSound()
{
    QFETCH(quint32, graine);
    QFETCH(int, actions);
    Fenêtre f(QTime(8, 0, 0));
    f.w->show();
    f.aléatoire->dernier = 0.37;
    Singe singe(f, graine);
    QStringList journal;
    for (int i = 0; i < actions; ++i) {
        // Three fresh draws from 0 up to but not including 1, set by i alone so that a replay gets
        // the same ones. Action 100 gets 3/97, 11/89 and 17/83. The divisors are different primes,
        // so the triple does not recur within a run.
        f.aléatoire->tirages = {double(i % 97) / 97, double(i % 89) / 89, double(i % 83) / 83};
        journal << singe.agir();
        const QString faute = singe.vérifier();
        if (!faute.isEmpty()) {
            // Keeps the last 40 actions; qMax covers a failure that comes before 40 have been
            // made.
            const QStringList derniers = journal.mid(qMax(0, journal.size() - 40));
            // Both places marked %1 take the seed. The fault and the journal go in through one
            // call, so a percent sign and digit inside either text is not taken for a place to
            // fill.
            QFAIL(qPrintable(QString("seed %1, action %2: %3\nlast actions:\n  %4\n(replay with CADRELIA_GRAINE=%1)")
                                 .arg(graine)
                                 .arg(i)
                                 .arg(faute, derniers.join("\n  "))));
        }
    }
}

QTEST_MAIN(TestSinge)
#include "test_singe.moc"
