// SPDX-License-Identifier: GPL-3.0-or-later
// Long runs with a fixed clock advanced by the test: two days of the live clock, one day of training
// with the forward arrow held down. Memory must not grow after the first minute, and the hands and
// the flowers must still be right at the end.

#include "core/cadran.h"
#include "support/doubles.h"

#include <QFile>
#include <QtTest>
#include <functional>
#include <unistd.h>

namespace {

// The test is the clock: the window's own timers would add ticks of their own while it paints.
void arrêterLesMinuteries(MémoireRH &w)
{
    for (Minuterie *m : {&w.Timer1, &w.Timer2, &w.Timer4, &w.TimerF})
        m->setEnabled(false);
}

constexpr qint64 croissanceMax = 2 * 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
// Freed memory waits in the sanitizer's quarantine: resident memory tells nothing there, its leak check does.
constexpr bool mémoireMesurable = false;
#else
constexpr bool mémoireMesurable = true;
#endif

// Resident memory of this process, in bytes.
qint64 mémoireRésidente()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The free end a hand of this length must have at this angle, from its pivot.
void vérifierAiguille(const Ligne *aiguille, double angle, double longueur, const char *nom)
{
    const Extrémité e = calculerExtrémité(aiguille->X1(), aiguille->Y1(), angle, longueur);
    QVERIFY2(qAbs(aiguille->X2() - e.x) < 1 && qAbs(aiguille->Y2() - e.y) < 1,
             qPrintable(QString("%1 at %2,%3, expected %4,%5")
                            .arg(nom)
                            .arg(aiguille->X2())
                            .arg(aiguille->Y2())
                            .arg(e.x)
                            .arg(e.y)));
}

struct Minuteur {
    qint64 périodeMs;
    std::function<void()> tic;
};

struct Relevé {
    qint64 aprèsUneMinute = 0, fin = 0;
};

// Prints the two figures, then checks the growth between them.
void vérifierCroissance(const char *essai, const Relevé &relevé)
{
    const qint64 aprèsUneMinute = relevé.aprèsUneMinute, fin = relevé.fin;
    qInfo("%s: resident memory %lld kB after the first simulated minute, %lld kB at the end (%+lld kB)", essai,
          aprèsUneMinute / 1024, fin / 1024, (fin - aprèsUneMinute) / 1024);
    QVERIFY(aprèsUneMinute > 0);
    if (mémoireMesurable)
        QVERIFY2(fin - aprèsUneMinute < croissanceMax, qPrintable(QString::number(fin - aprèsUneMinute)));
}

// Runs the timers at their periods over the simulated span, the window painting once a simulated minute
// as it would between ticks; resident memory is read after the first minute and at the end.
Relevé simuler(qint64 duréeMs, std::initializer_list<Minuteur> minuteurs)
{
    Relevé relevé;
    for (qint64 ms = 10; ms <= duréeMs; ms += 10) {
        for (const Minuteur &m : minuteurs)
            if (ms % m.périodeMs == 0)
                m.tic();
        if (ms % 60000 == 0)
            QCoreApplication::processEvents();
        if (ms == 60000)
            relevé.aprèsUneMinute = mémoireRésidente();
    }
    relevé.fin = mémoireRésidente();
    return relevé;
}

} // namespace

class TestEndurance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void liveClockForTwoDays();
    void trainingForOneDayWithTheArrowHeld();

};

void TestEndurance::liveClockForTwoDays()
{
    Fenêtre f(QTime(14, 35, 0));
    f.w->show();
    arrêterLesMinuteries(*f.w);
    const Relevé relevé = simuler(48LL * 3600 * 1000, {{1000, [&f] {
                                          f.horloge->heure = f.horloge->heure.addSecs(1);
                                          f.w->Timer2_Timer();
                                      }}});
    vérifierCroissance("live clock, 48 h", relevé);

    const QTime t = f.horloge->heure;
    QCOMPARE(t, QTime(14, 35, 0));
    QCOMPARE(f.w->horlogeTexte->Caption(), QString("14:35:00"));
    vérifierAiguille(f.w->LineS, 2 * π * t.second() / 60, longueurAiguilleMinutes, "LineS");
    vérifierAiguille(f.w->Line1, 2 * π * t.minute() / 60, longueurAiguilleMinutes, "Line1");
    vérifierAiguille(f.w->Line2, 2 * π * (t.hour() + t.minute() / 60.0) / 12, longueurAiguilleHeures, "Line2");
    QCOMPARE(f.w->MMS->Caption(), QString::fromUtf8("Après-midi"));
    QCOMPARE(f.w->gus->Left(), 150 + 362.5 * 14);
    // Past midnight the flowers of the day stay open until the live clock is chosen again.
    QCOMPARE(fleursOuvertes(*f.w), 23);
    f.w->Hactive_Click();
    QVERIFY(f.w->Timer2.Enabled());
    f.w->Timer2_Timer();
    QCOMPARE(fleursOuvertes(*f.w), 14);
}

void TestEndurance::trainingForOneDayWithTheArrowHeld()
{
    Fenêtre f(QTime(9, 0, 0));
    f.w->show();
    f.w->UdeH_Click();
    arrêterLesMinuteries(*f.w);
    f.w->Command2_MouseDown();
    qint64 ticksTimer4 = 0;
    const Relevé relevé = simuler(24LL * 3600 * 1000, {{40,
                                                         [&] {
                                                             f.w->Timer4_Timer();
                                                             ++ticksTimer4;
                                                         }},
                                                        {50, [&f] { f.w->Timer1_Timer(); }}});
    vérifierCroissance("training, 24 h", relevé);

    // The first tick steps, the next four are the pause before the repeat, then every tick steps.
    const qint64 pas = ticksTimer4 - 4;
    const int minutes = int(5 * pas % 1440);
    const int h = minutes / 60, m = minutes % 60;
    QCOMPARE(f.w->Label2.Caption(), QString::number(h));
    QCOMPARE(f.w->Label1.Caption(), QString::number(m));
    QCOMPARE(f.w->Label7->Caption(), QString::number(h));
    QCOMPARE(f.w->Label9->Caption(), QString::number(m));
    vérifierAiguille(f.w->Line1, 2 * π * m / 60, longueurAiguilleMinutes, "Line1");
    vérifierAiguille(f.w->Line2, 2 * π * (h + m / 60.0) / 12, longueurAiguilleHeures, "Line2");
    QCOMPARE(fleursOuvertes(*f.w), h);
}

QTEST_MAIN(TestEndurance)
#include "test_endurance.moc"
