// SPDX-License-Identifier: GPL-3.0-or-later
// The school's server measured from one computer: how long a judged question takes to reach the server,
// and how long the teacher's class view takes over the class the server holds. Run by serveur_bench.sh.
// Usage: serveur <classroom connection> <teacher connection> [questions]

#include "bench/mesure.h"
#include "results/bilan.h"
#include "results/magasin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cstdio>

namespace {

int compter(QSqlDatabase &base)
{
    QSqlQuery q(base);
    return q.exec("SELECT count(*) FROM cadrelia.questions") && q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList a = application.arguments();
    if (a.size() < 3)
        return 2;
    const int voulues = a.size() > 3 ? a[3].toInt() : 200;
    QSqlDatabase regard = QSqlDatabase::addDatabase("QPSQL", "regard");
    regard.setConnectOptions(a[2]);
    if (!regard.open())
        return 1;

    QTemporaryDir dossier;
    std::vector<double> latences;
    {
        MagasinRésultats m(dossier.path(), OptionsServeur{a[1]});
        const QString clé = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m.débuter({clé, "Mesure", "Heures entières, de 0h à 12h", QDateTime::currentDateTime(), {},
                   FinEnsemble::enCours, 0, {}});
        QThread::msleep(500);
        int avant = compter(regard);
        for (int i = 0; i < voulues; ++i) {
            QuestionJugée q;
            q.quand = QDateTime::currentDateTime();
            q.réponse = "3 h 00";
            q.verdict = "Hmatin 1";
            q.juste = true;
            QElapsedTimer chrono;
            chrono.start();
            m.noter(clé, q);
            while (compter(regard) == avant && chrono.elapsed() < 5000)
                ;
            latences.push_back(chrono.nsecsElapsed() / 1e6);
            avant = compter(regard);
            QThread::msleep(20);
        }
    }
    std::sort(latences.begin(), latences.end());
    std::printf("question to server over %zu questions: median %.2f ms, 90th percentile %.2f ms, max %.2f ms\n",
                latences.size(), médiane(latences), latences[latences.size() * 9 / 10], latences.back());

    // The class view with the teacher's login, from a store of her own.
    QTemporaryDir dossierEnseignant;
    MagasinRésultats enseignant(dossierEnseignant.path(), OptionsServeur{a[2]});
    while (!enseignant.serveurEnseignant())
        QThread::msleep(10);
    std::vector<double> vues;
    std::size_t lignes = 0, ensembles = 0;
    for (int essai = 0; essai < 5; ++essai) {
        QElapsedTimer chrono;
        chrono.start();
        std::vector<BilanEnsemble> bilans;
        enseignant.consulter([&](QSqlDatabase &base) { return bilanEnsembles(base, Période{}).dans(bilans); });
        lignes = bilanClasse(bilans).size();
        ensembles = bilans.size();
        vues.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::printf("teacher's class view on the server, %zu children, %zu sets, %d questions: median %.1f ms over %zu "
                "openings (max %.1f ms)\n",
                lignes, ensembles, compter(regard), médiane(vues), vues.size(), *std::max_element(vues.begin(), vues.end()));

    // A classroom computer's name list, once the classroom's password added 50,000 names of one set each.
    QSqlQuery ajout(regard);
    if (!ajout.exec("INSERT INTO cadrelia.ensembles (cle, eleve, ensemble, debut) SELECT 'j' || n, 'Intrus ' || n, "
                    "'x', '' FROM pg_catalog.generate_series(1, 50000) n"))
        return 1;
    QTemporaryDir dossierSalle;
    MagasinRésultats salle(dossierSalle.path(), OptionsServeur{a[1]});
    salle.débuter({"salle", "Mesure", "x", QDateTime::currentDateTime(), {}, FinEnsemble::enCours, 0, {}});
    while (salle.enAttenteServeur() > 0 || salle.serveurEnPanne())
        QThread::msleep(10);
    // The window never waits for the server: each call gives the list last read and asks for it again.
    std::vector<double> appels;
    QStringList noms;
    QElapsedTimer arrivée;
    arrivée.start();
    while (noms.isEmpty() && arrivée.elapsed() < 30000) {
        QElapsedTimer chrono;
        chrono.start();
        noms = salle.élèvesDuServeur();
        appels.push_back(chrono.nsecsElapsed() / 1e6);
        if (noms.isEmpty())
            QThread::msleep(1);
    }
    const double lue = arrivée.nsecsElapsed() / 1e6;
    const auto enfants = std::count_if(noms.begin(), noms.end(), [](const QString &n) { return !n.startsWith("Intrus"); });
    std::printf("classroom name list with 50,000 names added: %lld names, %lld of the class's, read in %.1f ms "
                "behind the window, which waited a median %.3f ms over %zu calls (max %.3f ms)\n",
                qsizetype(noms.size()), qsizetype(enfants), lue, médiane(appels), appels.size(),
                *std::max_element(appels.begin(), appels.end()));
    return 0;
}
