// SPDX-License-Identifier: GPL-3.0-or-later
// The window while the path to the school's server freezes: questions are played and the child's name list is
// opened every 100 ms, the window asked to paint every 10 ms, and the longest gap between two paints is read
// before, during and after a freeze of the network (the proxy in between stopped with SIGSTOP). Run by
// gel_bench.sh.
// Usage: gel <connection through the proxy> <proxy's pid> [seconds frozen]

#include "window/memoirerh.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace {

// The longest gap between two paints of the window, phase by phase.
class Peintures : public QObject {
public:
    QElapsedTimer chrono;
    qint64 dernière = -1, plusLongue = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            const qint64 t = chrono.nsecsElapsed();
            if (dernière >= 0)
                plusLongue = std::max(plusLongue, t - dernière);
            dernière = t;
        }
        return false;
    }
    double phase()
    {
        const double ms = double(std::exchange(plusLongue, 0)) / 1e6;
        return ms;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const pid_t proxy = pid_t(std::atoi(argv[2]));
    const int gel = argc > 3 ? std::atoi(argv[3]) : 10;
    QTemporaryDir dossier;
    Services services = Services::réels();
    services.dossierRésultats = dossier.path();
    services.connexionServeur = QString::fromLocal8Bit(argv[1]);
    int listes = 0, noms = 0;
    services.dialogues.choisirDansListe = [&](QWidget *, const QString &, const QString &, const QStringList &items,
                                              const QString &, bool) {
        ++listes;
        noms = int(items.size());
        return std::optional<QString>();
    };
    MémoireRH w(std::move(services));
    w.Form_Load();
    w.show();
    Peintures peintures;
    peintures.chrono.start();
    w.installEventFilter(&peintures);
    QTimer peindre;
    QObject::connect(&peindre, &QTimer::timeout, &w, [&] { w.update(); });
    peindre.start(10);
    QTimer jouer;
    int question = 0;
    QObject::connect(&jouer, &QTimer::timeout, &w, [&] {
        if (question++ % 8 == 0)
            w.matinmin_Click();
        w.départ_Click();
        w.avaiguilles();
        w.départ_Click();
        w.départ_Click();
        w.choixÉlève_Click();
    });
    jouer.start(100);

    const auto attendre = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    attendre(3000);
    peintures.phase();
    attendre(3000);
    const double avant = peintures.phase();
    const int listesAvant = listes;
    kill(proxy, SIGSTOP);
    attendre(gel * 1000);
    const double pendant = peintures.phase();
    const int listesPendant = listes - listesAvant;
    kill(proxy, SIGCONT);
    attendre(3000);
    const double après = peintures.phase();
    std::printf("longest gap between two paints: %.1f ms before, %.1f ms during %d s frozen, %.1f ms after; "
                "name list opened %d times while frozen (%d names last)\n",
                avant, pendant, gel, après, listesPendant, noms);
    return 0;
}
