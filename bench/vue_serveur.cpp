// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's class view over the school's server: the class's lines read by the view's own query, the
// same with each level's and kind's counts, and the results window read again and drawn, each timed again
// and again through a teacher's store. Run by vue_serveur_bench.sh.
// Usage: vue_serveur <teacher connection> [runs]   (run with QT_QPA_PLATFORM=offscreen)

#include "reports/fenetreresultats.h"
#include "results/bilan.h"
#include "results/magasin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

double médiane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F> double chrono(F &&f)
{
    QElapsedTimer c;
    c.start();
    f();
    return double(c.nsecsElapsed()) / 1e6;
}

void ligne(const char *quoi, const std::vector<double> &durées)
{
    std::printf("%-52s median %8.1f ms  max %8.1f ms  median/500 ms %.2f\n", quoi, médiane(durées),
                *std::max_element(durées.begin(), durées.end()), médiane(durées) / 500);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const int essais = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    QTemporaryDir dossier;
    MagasinRésultats magasin(dossier.path(), OptionsServeur{QString::fromUtf8(argv[1])});
    for (int attente = 0; !magasin.serveurEnseignant() && attente < 2000; ++attente)
        QThread::msleep(10);
    if (!magasin.serveurEnseignant()) {
        std::fprintf(stderr, "not a teacher's login, or no server\n");
        return 1;
    }
    FenêtreRésultats fenêtre(nullptr, magasin);
    fenêtre.show();
    std::vector<double> lignes, détaillées, vue;
    std::size_t enfants = 0, ensembles = 0;
    for (int i = 0; i < essais; ++i) {
        lignes.push_back(chrono([&] {
            const std::vector<BilanEnsemble> b = *magasin.bilans({}, {}, false);
            ensembles = b.size();
            enfants = bilanClasse(b).size();
        }));
        détaillées.push_back(chrono([&] { bilanClasse(*magasin.bilans({})); }));
        vue.push_back(chrono([&] {
            fenêtre.actualiser();
            // Read on a thread of the pool: waited for until shown.
            while (fenêtre.enLecture())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }));
    }
    std::printf("Medians over %d runs, %zu children and %zu sets seen by the teacher:\n", essais, enfants, ensembles);
    ligne("class's lines, the view's query", lignes);
    ligne("  the same with each level's and kind's counts", détaillées);
    ligne("class view (the window read again, drawn)", vue);
    return 0;
}
