// SPDX-License-Identifier: GPL-3.0-or-later
// Time from a pointer move to the hands drawn while the child turns the minute hand: every move passes one mark,
// so every move makes a step and a repaint. Measured at 100 % and in full screen, side by side in one run.
// Usage: tour [moves]   (run under X, e.g. Xvfb at 1920 x 1080 with a window manager; offscreen works too)

#include "core/cadran.h"
#include "window/memoirerh.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Counts the paints of the window's widgets: a move's hands are drawn once one has come after it.
class Peintre : public QObject {
public:
    explicit Peintre(QWidget *sienne) : fenêtre(sienne) { qApp->installEventFilter(this); }
    int peints = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->window() == fenêtre)
            ++peints;
        return false;
    }

private:
    QWidget *fenêtre;
};

QPoint surLesMinutes(MémoireRH &w, double marques)
{
    const double a = marques * 2 * π / 12, r = 0.97 * longueurAiguilleMinutes;
    const QPointF twips(w.Line1->X1() + r * std::sin(a), w.Line1->Y1() - r * std::cos(a));
    const QPointF pixels = twips * échelleScène() / twipsParPixel;
    return w.zone->mapTo(&w, QPoint(qRound(pixels.x()), qRound(pixels.y())));
}

struct Mesure {
    std::vector<double> ms;
    int sansPas = 0, sansDessin = 0;
};

Mesure tourner(MémoireRH &w, Peintre &peintre, int mouvements)
{
    Mesure m;
    QWindow *fenêtre = w.windowHandle();
    const double départ = w.moteurAiguilles.aiguilleM / 5.0;
    QTest::mousePress(fenêtre, Qt::LeftButton, {}, surLesMinutes(w, départ));
    for (int i = 1; i <= mouvements; ++i) {
        const int minutes = w.moteurAiguilles.minutesTotales, peints = peintre.peints;
        const QPoint où = surLesMinutes(w, départ + i + 0.1);
        QElapsedTimer chrono;
        chrono.start();
        QTest::mouseMove(fenêtre, où);
        while (peintre.peints == peints && chrono.elapsed() < 1000)
            QApplication::processEvents();
        m.ms.push_back(chrono.nsecsElapsed() / 1e6);
        m.sansPas += w.moteurAiguilles.minutesTotales == minutes;
        m.sansDessin += peintre.peints == peints;
    }
    QTest::mouseRelease(fenêtre, Qt::LeftButton, {}, surLesMinutes(w, départ + mouvements + 0.1));
    return m;
}

void rapporter(const char *nom, const MémoireRH &w, Mesure m)
{
    std::sort(m.ms.begin(), m.ms.end());
    const double médiane = m.ms[m.ms.size() / 2], p99 = m.ms[m.ms.size() * 99 / 100];
    std::printf("%-12s %4dx%-4d scale %.3f  %zu moves: median %.3f ms, 99th percentile %.3f ms, max %.3f ms; "
                "moves without a step %d, without a repaint %d; within a frame (8 ms median, 16 ms p99): %s\n",
                nom, w.width(), w.height(), échelleScène(), m.ms.size(), médiane, p99, m.ms.back(), m.sansPas,
                m.sansDessin, médiane <= 8 && p99 <= 16 && m.sansPas == 0 && m.sansDessin == 0 ? "yes" : "NO");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int mouvements = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir dossier;
    Services services = Services::réels();
    services.dossierRésultats = dossier.path();
    services.fichierAffichage.clear();
    MémoireRH w(std::move(services));
    w.Form_Load();
    w.UdeH_Click();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    Peintre peintre(&w);

    rapporter("100 %", w, tourner(w, peintre, mouvements));
    w.basculerPleinÉcran();
    QElapsedTimer attente;
    attente.start();
    while (!(w.isFullScreen() && w.size() == w.screen()->size()) && attente.elapsed() < 5000)
        QTest::qWait(20);
    if (!w.isFullScreen() || w.size() != w.screen()->size()) {
        std::fprintf(stderr, "the window did not go full screen\n");
        return 1;
    }
    QTest::qWait(200);
    rapporter("full screen", w, tourner(w, peintre, mouvements));
    return 0;
}
