// SPDX-License-Identifier: GPL-3.0-or-later
// "Classe…" with a teacher's login: each change the editor sends to the school's server, timed from its own
// thread's call to the class read back, on a server of many classes and sets. Run by inscrits_bench.sh.
// Usage: inscrits <teacher connection> <class> [runs]

#include "bench/mesure.h"
#include "results/inscritsserveur.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: inscrits <teacher connection> <class> [runs]\n");
        return 2;
    }
    const QString connexion = QString::fromUtf8(argv[1]), classe = QString::fromUtf8(argv[2]);
    const int essais = argc > 3 ? std::atoi(argv[3]) : 9;
    const auto faire = [&](const ChangementClasse &c) {
        const ClasseServeurLue lu = changerClasseServeur(connexion, classe, c);
        if (!lu.refus.isEmpty() || !lu.lue) {
            std::fprintf(stderr, "refused: %s\n", qPrintable(lu.refus));
            std::exit(1);
        }
        return lu.lue->inscrits.size();
    };
    std::vector<double> lectures, ajouts, renommages, fusions, retraits;
    qsizetype élèves = 0;
    for (int n = 0; n < essais; ++n) {
        const QString nouveau = QStringLiteral("Nouvel élève %1").arg(n);
        lectures.push_back(chrono([&] {
            const qsizetype lus = faire({});
            if (n == 0)
                élèves = lus;
        }));
        ajouts.push_back(chrono([&] { faire(AjoutInscrits{{nouveau}}); }));
        // Each pupil of the class has her sets: renamed, they follow; merged, they move with their questions.
        const QString pupille = QStringLiteral("Élève %1").arg(n + 1), autre = QStringLiteral("Élève %1").arg(n + 11);
        renommages.push_back(chrono([&] { faire(RenommageInscrit{pupille, pupille + " B."}); }));
        fusions.push_back(chrono([&] { faire(FusionInscrits{pupille + " B.", autre}); }));
        retraits.push_back(chrono([&] { faire(RetraitInscrit{nouveau}); }));
    }
    std::printf("class of %lld pupils at first: read %.1f ms, add %.1f ms, rename (200 sets follow) %.1f ms, give one's results "
                "to another (200 sets, 4,800 questions) %.1f ms, remove %.1f ms; medians of %d, each with its connection "
                "and the class read back\n",
                qsizetype(élèves), médiane(lectures), médiane(ajouts), médiane(renommages), médiane(fusions),
                médiane(retraits), essais);
    return 0;
}
