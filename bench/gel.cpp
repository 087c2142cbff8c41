// SPDX-License-Identifier: GPL-3.0-or-later
// The window while the path to the school's server freezes: questions are played and "Élève…" is pressed every
// 100 ms, the window asked to paint every 10 ms, and the longest gap between two paints is read
// before, during and after a freeze of the network (the proxy in between stopped with SIGSTOP from a thread of
// its own, 6 s after the start). Run by gel_bench.sh.
// Usage: gel <connection through the proxy> <proxy's pid> [seconds frozen]

#include "peintures.h"
#include "window/memoirerh.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <thread>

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
    // What "Élève…" shows, a list or a notice, counted.
    int listes = 0;
    services.dialogues.choisirDansListe = [&](QWidget *, const QString &, const QString &, const QStringList &,
                                              const QString &, bool) {
        ++listes;
        return std::optional<QString>();
    };
    // No other box may hold the window: a modal one would stop the frames the bench measures.
    services.dialogues.demanderOuiNon = [](QWidget *, const QString &, const QString &) { return false; };
    services.dialogues.informer = [&](QWidget *, const QString &, const QString &) { ++listes; };
    services.dialogues.saisirCode = [](QWidget *, const QString &, const QString &) { return std::optional<QString>(); };
    services.dialogues.choisirFichier = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
    services.dialogues.choisirPrénom = [&](QWidget *, const QStringList &) {
        ++listes;
        return std::optional<QString>();
    };
    services.dialogues.choisirFichierÀLire = [](QWidget *, const QString &, const QString &) { return QString(); };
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

    // The network freezes and comes back on a thread of its own, whatever the window is doing.
    constexpr qint64 s = 1000000000;
    const qint64 gelDébut = 6 * s, gelFin = gelDébut + gel * s, fin = gelFin + 3 * s;
    std::thread réseau([&] {
        std::this_thread::sleep_for(std::chrono::nanoseconds(gelDébut));
        kill(proxy, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::seconds(gel));
        kill(proxy, SIGCONT);
    });
    int listesAvant = 0;
    while (peintures.chrono.nsecsElapsed() < fin) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (peintures.chrono.nsecsElapsed() < gelDébut)
            listesAvant = listes;
    }
    réseau.join();
    std::printf("longest gap between two paints: %.1f ms before, %.1f ms during %d s frozen, %.1f ms after; "
                "\"Élève…\" answered %d times while frozen or after\n",
                peintures.plusLongue(3 * s, gelDébut), peintures.plusLongue(gelDébut, gelFin), gel,
                peintures.plusLongue(gelFin, fin), listes - listesAvant);
    return 0;
}
