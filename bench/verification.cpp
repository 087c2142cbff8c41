// SPDX-License-Identifier: GPL-3.0-or-later
// Handler time of the "Vérification" press: a set is played through again and again, offscreen, and
// each judging press of the button is timed.
// Usage: verification [presses] [results folder] [server connection]   (run with QT_QPA_PLATFORM=offscreen)
// A results folder on a full disk and a server that does not answer give the press under both faults.

#include "window/memoirerh.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int voulus = argc > 1 ? std::atoi(argv[1]) : 500;
    // Every judged question goes to a real results database, in a folder of its own.
    QTemporaryDir dossier;
    Services services = Services::réels();
    services.dossierRésultats = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dossier.path();
    if (argc > 3)
        services.connexionServeur = QString::fromLocal8Bit(argv[3]);
    MémoireRH w(std::move(services));
    w.Form_Load();
    w.show();
    QApplication::processEvents();

    std::vector<double> durées;
    while (int(durées.size()) < voulus) {
        w.matinmin_Click();
        // The level-1 questions of a set: Go, Vérification, Suivant.
        for (int question = 0; question < 8 && int(durées.size()) < voulus; ++question) {
            w.départ_Click();
            w.avaiguilles();
            QElapsedTimer chrono;
            chrono.start();
            w.départ_Click();
            durées.push_back(chrono.nsecsElapsed() / 1e6);
            QApplication::processEvents();
            w.départ_Click();
        }
    }
    std::sort(durées.begin(), durées.end());
    std::printf("Vérification press over %zu presses: median %.3f ms, 90th percentile %.3f ms, max %.3f ms\n",
                durées.size(), durées[durées.size() / 2], durées[durées.size() * 9 / 10], durées.back());
    return 0;
}
