// SPDX-License-Identifier: GPL-3.0-or-later
// A child's review built from 200 sets of 24 questions (4,800 rows) kept in the results file: the reading of
// the child's results, then the review's rules, each timed again and again; medians beside their bounds.
// Usage: revision [runs]

#include "core/revisions.h"
#include "core/seams.h"
#include "results/magasin.h"
#include "results/revisionseleve.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

namespace {

class Tirages : public GénérateurAléatoire {
public:
    std::mt19937 g{5};
    double Rnd() override { return std::uniform_real_distribution<double>(0, 1)(g); }
    void réinitialiserDepuisHorloge() override {}
};

template <typename F> double chrono(F &&f)
{
    QElapsedTimer c;
    c.start();
    f();
    return double(c.nsecsElapsed()) / 1e6;
}

double médiane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    QTemporaryDir dossier;
    std::mt19937 aléa(11);
    {
        MagasinRésultats magasin(dossier.path());
        const QDateTime début = QDateTime::currentDateTime().addDays(-100);
        const char *exercices[] = {"matinsoirmin", "quartdemiepositive", "soirh"};
        for (int s = 0; s < 200; ++s) {
            EnsembleJoué e;
            e.clé = QStringLiteral("s%1").arg(s);
            e.élève = QString::fromUtf8("Léa");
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
    MagasinRésultats magasin(dossier.path());
    Tirages tirages;
    std::vector<double> lecture, règles, tout;
    std::size_t questions = 0;
    for (int i = 0; i < essais; ++i) {
        std::vector<RéponseDonnée> réponses;
        const QString léa = QString::fromUtf8("Léa");
        lecture.push_back(chrono([&] {
            magasin.consulterIci([&](QSqlDatabase &base) { réponses = std::move(lireRéponses(base, léa)[léa]); });
        }));
        règles.push_back(chrono([&] {
            questions = questionsDeRévision(heuresManquées(réponses), QDateTime::currentDateTimeUtc(), tirages).size();
        }));
        tout.push_back(lecture.back() + règles.back());
    }
    std::printf("one child, 200 sets x 24 questions; the review asks %zu questions\n", questions);
    const auto ligne = [](const char *quoi, const std::vector<double> &d, double borne) {
        std::printf("%-40s median %7.2f ms  max %7.2f ms  bound %4.0f ms  median/bound %.2f\n", quoi, médiane(d),
                    *std::max_element(d.begin(), d.end()), borne, médiane(d) / borne);
    };
    ligne("the child's results read from the file", lecture, 20);
    ligne("the review's rules", règles, 20);
    ligne("the review built, in all", tout, 20);
    return 0;
}
