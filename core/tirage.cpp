// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tirage.h"

#include <algorithm>
#include <cmath>

namespace {

// Int(Rnd × n), kept among the n values whatever the generator gives.
int indice(GénérateurAléatoire &aléa, int n) { return std::clamp(int(std::floor(aléa.Rnd() * n)), 0, n - 1); }

// The same with the product the other way round, as the level-3 answers draw.
int indiceRéponse(GénérateurAléatoire &aléa, int n)
{
    return std::clamp(int(std::floor(n * aléa.Rnd())), 0, n - 1);
}

// Past this many duplicates in a row the generator is taken as stuck (a good one gets there once in 10^14).
constexpr int redessinsMax = 100;

// A value drawn for slot j that pris() says no other slot holds: drawn again from the running generator
// (reseeding it from a coarse clock would replay the same draw), then the next free one.
template <typename Tirer, typename Pris>
int tirerLibre(int nombre, Tirer tirer, Pris pris)
{
    int k = tirer();
    for (int essai = 0; pris(k) && essai < redessinsMax; ++essai)
        k = tirer();
    for (int pasFait = 0; pris(k) && pasFait < nombre; ++pasFait)
        k = (k + 1) % nombre;
    return k;
}

} // namespace

QuestionPosée tirerQuestion(const Ensemble &e, int niveau, GénérateurAléatoire &aléa)
{
    QuestionPosée q;
    q.ensemble = e.clé;
    q.niveau = niveau;
    q.genre = e.plan.questions[std::size_t(std::clamp(niveau, 1, 3) - 1)];
    q.cible = e.cible;
    switch (e.tirage) {
    case Tirage::uniforme:
        q.heure = e.heures.première + indice(aléa, e.heures.nombre);
        q.minutes = e.minutes.size() > 1 ? e.minutes[std::size_t(indice(aléa, int(e.minutes.size())))]
                                         : e.minutes.front();
        break;
    case Tirage::heureUnDoublée: {
        int écrite = int(std::floor(aléa.Rnd() * 24));
        int minutes = int(std::floor(aléa.Rnd() * 4)) * 15;
        // A full hour is no quarter: it counts as "et quart", which thus comes up half the time.
        if (minutes == 0 || minutes == 60)
            minutes = 15;
        if (écrite == 0 || écrite == 24)
            écrite = 1;
        q.minutes = minutes;
        q.heure = heureVoulue(e.cible, écrite, minutes);
        break;
    }
    case Tirage::heureVingtTroisDoublée: {
        int écrite = int(std::floor(aléa.Rnd() * 24));
        if (écrite == 0 || écrite == 24)
            écrite = 23;
        q.minutes = int(std::floor(aléa.Rnd() * 5)) * 5 + 35;
        q.heure = heureVoulue(e.cible, écrite, q.minutes);
        break;
    }
    }
    if (q.genre == Question::listes) {
        for (int h = e.listeHeures.première; h <= e.listeHeures.dernière(); ++h)
            q.heuresListe.push_back(h);
        q.minutesListe = e.listeMinutes;
    }
    return q;
}

void tirerRéponses(const Ensemble &e, QuestionPosée &q, GénérateurAléatoire &aléa)
{
    const Plage heures = e.heuresRéponses;
    const std::vector<int> &minutes = e.minutesRéponses;
    const int r = indiceRéponse(aléa, int(nombreRéponses));
    q.bonneRéponse = r;
    std::array<bool, nombreRéponses> tirée{};
    auto &réponses = q.réponses;
    réponses[std::size_t(r)] = {q.heure, q.minutes};
    tirée[std::size_t(r)] = true;
    auto autresTiennent = [&](std::size_t j, auto tient) {
        for (std::size_t autre = 0; autre < nombreRéponses; ++autre)
            if (autre != j && tirée[autre] && tient(réponses[autre]))
                return true;
        return false;
    };

    if (heures.nombre >= int(nombreRéponses)) {
        // Nine different hours; the minutes after them, different too where the set has nine.
        for (std::size_t j = 0; j < nombreRéponses; ++j)
            if (int(j) != r) {
                const int k = tirerLibre(heures.nombre, [&] { return indiceRéponse(aléa, heures.nombre); },
                                         [&](int h) {
                                             return autresTiennent(j, [&](const HeureProposée &p) {
                                                 return p.heure == heures.première + h;
                                             });
                                         });
                réponses[j].heure = heures.première + k;
                tirée[j] = true;
            }
        tirée = {};
        tirée[std::size_t(r)] = true;
        const int n = int(minutes.size());
        const bool distinctes = n >= int(nombreRéponses);
        for (std::size_t j = 0; j < nombreRéponses; ++j)
            if (int(j) != r) {
                int k = 0;
                if (distinctes)
                    k = tirerLibre(n, [&] { return indiceRéponse(aléa, n); }, [&](int m) {
                        return autresTiennent(j, [&](const HeureProposée &p) { return p.minutes == minutes[std::size_t(m)]; });
                    });
                else if (n > 1)
                    k = indiceRéponse(aléa, n);
                réponses[j].minutes = minutes[std::size_t(k)];
                tirée[j] = true;
            }
        return;
    }
    // Fewer than nine hours: the times themselves differ, each hour drawn with its minutes.
    const int n = int(minutes.size()), combinaisons = heures.nombre * n;
    auto heureDe = [&](int k) { return HeureProposée{heures.première + k / n, minutes[std::size_t(k % n)]}; };
    for (std::size_t j = 0; j < nombreRéponses; ++j)
        if (int(j) != r) {
            const int k = tirerLibre(
                combinaisons,
                [&] {
                    const int h = indiceRéponse(aléa, heures.nombre);
                    return h * n + (n > 1 ? indiceRéponse(aléa, n) : 0);
                },
                [&](int c) { return autresTiennent(j, [&](const HeureProposée &p) { return p == heureDe(c); }); });
            réponses[j] = heureDe(k);
            tirée[j] = true;
        }
}
