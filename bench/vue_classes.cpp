// SPDX-License-Identifier: GPL-3.0-or-later
// The class view of a teacher's login on a server of many classes: what the window reads, timed.
// Usage: vue_classes CONNECTION   (see classes_bench.sh)

#include "results/bilan.h"
#include "results/magasin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

// Waits until the store reports a teacher's server, then seven times reads the results of the
// sets, groups them by child and times the whole. Prints the median, shortest and longest times,
// with the counts of the last reading. The connection string is the sole argument: any other
// number of arguments ends the run with code 2.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    QTemporaryDir dossier;
    MagasinRésultats enseignant(dossier.path(), OptionsServeur{QString::fromLocal8Bit(argv[1])});
    while (!enseignant.serveurEnseignant())
        QThread::msleep(10);
    std::vector<double> vues;
    std::size_t lignes = 0, ensembles = 0;
    for (int essai = 0; essai < 7; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        std::vector<BilanEnsemble> bilans;
        enseignant.consulter([&](QSqlDatabase &base) { return bilanEnsembles(base, Période{}).dans(bilans); });
        lignes = bilanClasse(bilans).size();
        ensembles = bilans.size();
        vues.push_back(chrono.nsecsElapsed() / 1e6);
    }
    // Once sorted, the seven times hold the median at index 7 / 2 = 3 and the minimum and maximum
    // at the two ends.
    std::sort(vues.begin(), vues.end());
    std::printf("class view of a teacher of 2 classes: %zu children, %zu sets read; median %.1f ms over %zu "
                "openings (min %.1f, max %.1f)\n",
                lignes, ensembles, vues[vues.size() / 2], vues.size(), vues.front(), vues.back());
    return 0;
}
