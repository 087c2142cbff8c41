// SPDX-License-Identifier: GPL-3.0-or-later
// A child's review built from 200 sets of 24 questions (4,800 rows) kept in the results file: the reading of
// the child's results, then the review's rules, each timed again and again; medians beside their bounds. Given a
// classroom login of a school's server that holds the same of a child of its class (bench/revision_serveur_bench.sh
// loads one), the same review built from what the server gives through the store, in the same run.
// Usage: revision [runs] [libpq connection of a classroom login]

#include "bench/mesure.h"
#include "core/revisions.h"
#include "core/seams.h"
#include "results/magasin.h"
#include "results/revisionseleve.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <future>
#include <random>

namespace {

class Tirages : public GénérateurAléatoire {
public:
    std::mt19937 g{5};
    double Rnd() override { return std::uniform_real_distribution<double>(0, 1)(g); }
    void réinitialiserDepuisHorloge() override {}
};

void ligne(const char *quoi, const std::vector<double> &d, double borne)
{
    std::printf("%-44s median %7.2f ms  max %7.2f ms  bound %4.0f ms  median/bound %.2f\n", quoi, médiane(d),
                *std::max_element(d.begin(), d.end()), borne, médiane(d) / borne);
}

// What the server gives of that child, as the window asks it: the time until the answer reaches another thread.
std::optional<std::vector<RéponseDonnée>> duServeur(MagasinRésultats &poste, const QString &élève)
{
    auto lues = std::make_shared<std::promise<std::vector<RéponseDonnée>>>();
    std::future<std::vector<RéponseDonnée>> reçues = lues->get_future();
    poste.réponsesDuServeur(élève, [lues](std::vector<RéponseDonnée> r) { lues->set_value(std::move(r)); });
    if (reçues.wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        return std::nullopt;
    return reçues.get();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const QString connexion = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString léa = QString::fromUtf8("Léa");
    QTemporaryDir dossier;
    std::mt19937 aléa(11);
    {
        MagasinRésultats magasin(dossier.filePath("ici"));
        const QDateTime début = QDateTime::currentDateTime().addDays(-100);
        const char *exercices[] = {"matinsoirmin", "quartdemiepositive", "soirh"};
        for (int s = 0; s < 200; ++s) {
            EnsembleJoué e;
            e.clé = QStringLiteral("s%1").arg(s);
            e.élève = léa;
            e.exercice = QString::fromUtf8(exercices[s % 3]);
            e.début = début.addSecs(s * 3600 * 12);
            magasin.débuter(e);
            for (int i = 0; i < 24; ++i) {
                QuestionJugée q;
                q.quand = e.début.addSecs(20 * i);
                q.niveau = 1 + i / 9;
                q.heureCible = int(aléa() % 24);
                q.minutesCible = s % 3 == 1 ? 15 * int(1 + aléa() % 3) : s % 3 == 2 ? 0 : 5 * int(aléa() % 12);
                q.juste = aléa() % 4 != 0;
                q.verdict = QString::fromUtf8(s % 3 == 1 ? "QuartDemie 1" : s % 3 == 2 ? "Haprèsmidi 1" : "HmatinsoirMinutes 1");
                magasin.noter(e.clé, q);
            }
            magasin.clore(e.clé, FinEnsemble::terminé, e.début.addSecs(600), 15);
        }
    }
    MagasinRésultats magasin(dossier.filePath("ici"));
    Tirages tirages;
    std::vector<double> lecture, règles, tout;
    std::size_t questions = 0;
    for (int i = 0; i < essais; ++i) {
        std::vector<RéponseDonnée> réponses;
        lecture.push_back(chrono([&] {
            magasin.consulterIci([&](QSqlDatabase &base) {
                auto lues = lireRéponses(base, léa);
                réponses = std::move(lues.valeur[léa]);
                return lues.erreur;
            });
        }));
        règles.push_back(chrono([&] {
            questions = questionsDeRévision(heuresManquées(réponses), QDateTime::currentDateTimeUtc(), tirages).size();
        }));
        tout.push_back(lecture.back() + règles.back());
    }
    std::printf("one child, 200 sets x 24 questions; the review asks %zu questions\n", questions);
    ligne("the child's results read from the file", lecture, 20);
    ligne("the review's rules", règles, 20);
    ligne("the review built, in all", tout, 20);
    if (connexion.isEmpty())
        return 0;

    // A computer of the class that never played: all it knows of the child comes from the server.
    MagasinRésultats poste(dossier.filePath("poste"), OptionsServeur{connexion});
    std::optional<std::vector<RéponseDonnée>> lues = duServeur(poste, léa); // connects first
    if (!lues || lues->empty()) {
        std::fprintf(stderr, "the server gave none of the child's answers\n");
        return 1;
    }
    std::vector<double> lectureServeur, règlesServeur, toutServeur;
    for (int i = 0; i < essais; ++i) {
        lectureServeur.push_back(chrono([&] { lues = duServeur(poste, léa); }));
        if (!lues)
            return 1;
        règlesServeur.push_back(chrono([&] {
            questions = questionsDeRévision(heuresManquées(*lues), QDateTime::currentDateTimeUtc(), tirages).size();
        }));
        toutServeur.push_back(lectureServeur.back() + règlesServeur.back());
    }
    std::printf("the same from the school's server: %zu rows of the child read; the review asks %zu questions\n",
                lues->size(), questions);
    ligne("the child's results given by the server", lectureServeur, 100);
    ligne("the review's rules", règlesServeur, 100);
    ligne("the review built from the server, in all", toutServeur, 100);
    std::printf("from the server / from the file (medians, in all): %.1f\n", médiane(toutServeur) / médiane(tout));
    return 0;
}
