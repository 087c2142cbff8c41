// SPDX-License-Identifier: GPL-3.0-or-later
// One computer of a class, without the window: plays sets of eight questions through the real results
// store, one question every few milliseconds, then waits until the server has everything.
// Prints "joué" once every question is in the results file.
// Usage: joueur <data folder> <libpq connection string> <child> <questions> [ms between questions]
// Exit status 0 once the outbox is empty, 1 after two minutes without.

#include "results/magasin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUuid>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() < 5) {
        std::fprintf(stderr, "usage: joueur <folder> <connection> <child> <questions> [ms]\n");
        return 2;
    }
    const int questions = a[4].toInt(), pause = a.size() > 5 ? a[5].toInt() : 0;
    MagasinRésultats magasin(a[1], OptionsServeur{a[2]});
    QString clé;
    for (int i = 0; i < questions; ++i) {
        const QDateTime maintenant = QDateTime::currentDateTime();
        if (i % 8 == 0) {
            clé = QUuid::createUuid().toString(QUuid::WithoutBraces);
            magasin.débuter({clé, a[3], QStringLiteral("Heures entières, de 0h à 12h"), maintenant, {}, FinEnsemble::enCours, 0, {}});
        }
        QuestionJugée q;
        q.quand = maintenant;
        q.heureCible = i % 12;
        q.réponse = QStringLiteral("%1 h 00").arg(i % 12);
        q.heureRéponse = i % 12;
        q.minutesRéponse = 0;
        q.verdict = QStringLiteral("Hmatin 1");
        q.message = QStringLiteral("Super !");
        q.juste = true;
        magasin.noter(clé, q);
        if (i % 8 == 7 || i == questions - 1)
            magasin.clore(clé, FinEnsemble::terminé, maintenant, 20);
        QThread::msleep(ulong(pause));
    }
    while (magasin.enAttente() > 0)
        QThread::msleep(5);
    std::printf("joué\n");
    std::fflush(stdout);
    QElapsedTimer attente;
    attente.start();
    // As the window does when the network comes back, tried every second.
    while (magasin.enAttenteServeur() > 0 || magasin.serveurEnPanne()) {
        if (attente.elapsed() > 120000)
            return 1;
        QThread::msleep(200);
        if (attente.elapsed() % 1000 < 200)
            magasin.réessayerServeur();
    }
    return 0;
}
