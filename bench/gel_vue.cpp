// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's results window while the path to the school's server freezes: opened (its first reading) and
// "Actualiser" pressed every second while the network is frozen (the proxy in between stopped with SIGSTOP
// from a thread of its own), "Exporter en tableur…" pressed once a second into it, the window asked to paint
// every 10 ms; the longest gap between two paints is read before the freeze, and from it to a little after.
// Run by gel_bench.sh.
// Usage: gel_vue <a teacher's connection through the proxy> <proxy's pid> [seconds frozen]

#include "peintures.h"
#include "reports/fenetreresultats.h"
#include "results/magasin.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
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
    MagasinRésultats magasin(dossier.path(), OptionsServeur{QString::fromLocal8Bit(argv[1])});
    for (int attente = 0; !magasin.serveurEnseignant() && attente < 2000; ++attente)
        QThread::msleep(10);
    if (!magasin.serveurEnseignant()) {
        std::fprintf(stderr, "not a teacher's login, or no server\n");
        return 1;
    }
    FenêtreRésultats fenêtre(nullptr, magasin);
    // The file chosen at once, and what the export says kept for the output rather than shown in a box.
    QString dit;
    fenêtre.dialogues.choisirFichier = [&](QWidget *, const QString &, const QString &, const QString &) {
        return dossier.filePath(QStringLiteral("classe.csv"));
    };
    fenêtre.dialogues.informer = [&](QWidget *, const QString &texte, const QString &) { dit = texte.simplified(); };
    Peintures peintures;
    peintures.chrono.start();
    fenêtre.installEventFilter(&peintures);
    QTimer peindre;
    QObject::connect(&peindre, &QTimer::timeout, &fenêtre, [&] { fenêtre.update(); });
    peindre.start(10);

    // The window opened once before the freeze, then while it lasts; Actualiser pressed each second.
    constexpr qint64 s = 1000000000;
    const qint64 gelDébut = 3 * s, gelFin = gelDébut + gel * s, fin = gelFin + 3 * s;
    int ouvertures = 0;
    qint64 prochainClic = s;
    int clics = 0;
    bool exporté = false;
    qint64 exportDit = -1; // when the export said what it did, from its press
    std::thread réseau([&] {
        std::this_thread::sleep_for(std::chrono::nanoseconds(gelDébut));
        kill(proxy, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::seconds(gel));
        kill(proxy, SIGCONT);
    });
    while (peintures.chrono.nsecsElapsed() < fin) {
        const qint64 t = peintures.chrono.nsecsElapsed();
        if ((ouvertures == 0 && t >= s / 2) || (ouvertures == 1 && t >= gelDébut + s / 2)) {
            ++ouvertures;
            fenêtre.hide();
            fenêtre.show();
            fenêtre.actualiser();
        } else if (!exporté && t >= gelDébut + s) {
            exporté = true;
            QTest::mouseClick(fenêtre.exporterTableur, Qt::LeftButton);
        } else if (t >= prochainClic) {
            prochainClic += s;
            ++clics;
            QTest::mouseClick(fenêtre.actualiserMaintenant, Qt::LeftButton);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (exporté && exportDit < 0 && !dit.isEmpty())
            exportDit = peintures.chrono.nsecsElapsed() - gelDébut - s;
    }
    réseau.join();
    // A paint held back by the freeze comes after it: the gaps ending up to 3 s later are the freeze's too.
    std::printf("longest gap between two paints of the results window: %.1f ms before, %.1f ms from the %d s frozen "
                "(opened, \"Actualiser\" pressed each second and \"Exporter en tableur…\" once meanwhile) to 3 s "
                "after; %d presses in all\n",
                peintures.plusLongue(s, gelDébut), peintures.plusLongue(gelDébut, fin), gel, clics);
    std::printf("the export said, %.0f ms after its press: %s\n", double(exportDit) / 1e6,
                exportDit < 0 ? "nothing" : qPrintable(dit.left(160)));
    return 0;
}
