// SPDX-License-Identifier: GPL-3.0-or-later
// A hundred class sets: the window built with them and without them (reading the files and building the menu
// make the difference), and the "Go" press of a class set, the question drawn and shown, timed press by press.
// Usage: exercices [windows] [presses]   (run with QT_QPA_PLATFORM=offscreen)

#include "bench/mesure.h"
#include "window/memoirerh.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sets of every kind, as a school might leave them.
void écrireEnsembles(const QString &dossier, int nombre)
{
    const char *minutes[] = {"0", "0,30", "0,15,30,45", "quarts", "moins", "0,5,10,15,20,25,30,35,40,45,50,55"};
    for (int i = 0; i < nombre; ++i) {
        QFile f(QDir(dossier).filePath(QString("exercice-%1.exercice").arg(i, 3, 10, QChar('0'))));
        f.open(QIODevice::WriteOnly);
        const int début = i % 12;
        f.write(QString("# Exercice %1\nclé=cle-%1\nnom=Exercice de la classe %1\nheures=%2-%3\nminutes=%4\n"
                        "pour=%5\n")
                    .arg(i)
                    .arg(début)
                    .arg(début + 11)
                    .arg(minutes[i % 6])
                    .arg(i % 4 == 0 ? QString("Léa, Tom") : QString("Élève %1").arg(i))
                    .toUtf8());
    }
}

// Milliseconds to build the window, reading the class sets of the folder.
double construire(const QString &dossier, std::unique_ptr<MémoireRH> *gardée = nullptr)
{
    Services services = Services::réels();
    static QTemporaryDir résultats;
    services.dossierRésultats = résultats.path();
    services.connexionServeur.clear();
    services.dossiersExercices = {dossier};
    services.copieExercices.clear();
    QElapsedTimer chrono;
    chrono.start();
    auto w = std::make_unique<MémoireRH>(std::move(services));
    const double ms = chrono.nsecsElapsed() / 1e6;
    if (gardée)
        *gardée = std::move(w);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int fenêtres = argc > 1 ? std::atoi(argv[1]) : 21;
    const int voulus = argc > 2 ? std::atoi(argv[2]) : 2000;
    QTemporaryDir cent, aucun;
    écrireEnsembles(cent.path(), 100);

    // Side by side, alternating, so that the machine's load falls on both alike.
    std::vector<double> avec, sans, écarts;
    construire(aucun.path());
    for (int i = 0; i < fenêtres; ++i) {
        const double a = construire(cent.path()), s = construire(aucun.path());
        avec.push_back(a);
        sans.push_back(s);
        écarts.push_back(a - s);
    }
    std::printf("window built over %d pairs: median %.2f ms with 100 class sets, %.2f ms without, "
                "difference (reading the files and the menu) median %.2f ms\n",
                fenêtres, médiane(avec), médiane(sans), médiane(écarts));

    std::unique_ptr<MémoireRH> w;
    construire(cent.path(), &w);
    w->Form_Load();
    w->show();
    QApplication::processEvents();
    QMenu *classe = nullptr;
    for (QAction *a : w->choix->qaction()->menu()->actions())
        if (a->menu() && a->text() == QString::fromUtf8("Exercices de la classe"))
            classe = a->menu();
    QAction *choisi = classe ? classe->actions().value(2) : nullptr;
    if (!choisi) {
        std::printf("no class set in the menu\n");
        return 1;
    }
    std::printf("menu holds %lld class sets; playing \"%s\"\n", qlonglong(classe->actions().size()),
                qPrintable(choisi->text()));
    std::vector<double> durées;
    while (int(durées.size()) < voulus) {
        choisi->trigger();
        for (int question = 0; question < 8 && int(durées.size()) < voulus; ++question) {
            QElapsedTimer chrono;
            chrono.start();
            w->départ_Click(); // Go: the question drawn and shown
            durées.push_back(chrono.nsecsElapsed() / 1e6);
            QApplication::processEvents();
            w->départ_Click();
            w->départ_Click();
        }
    }
    std::sort(durées.begin(), durées.end());
    std::printf("Go press of a class set over %zu presses: median %.3f ms, 90th percentile %.3f ms, max %.3f ms\n",
                durées.size(), durées[durées.size() / 2], durées[durées.size() * 9 / 10], durées.back());
    return 0;
}
