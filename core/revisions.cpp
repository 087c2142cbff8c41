// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/revisions.h"
#include "core/seams.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace {

// Days a time missed again after it was learnt waits before it is asked, by how often that happened.
constexpr int attentes[] = {1, 3, 7};

// Turns the count of relapses into days: 0 gives 0, 1 gives 1, 2 gives 3, and from 3 on the min
// holds the index on the last entry, 7. Zero is answered apart, as the subtraction would otherwise
// leave the array.
int jours(int retours) { return retours == 0 ? 0 : attentes[std::min<std::size_t>(retours, std::size(attentes)) - 1]; }

bool cinqMinutes(int minutes) { return minutes >= 0 && minutes < 60 && minutes % 5 == 0; }

// Working state for one time of the day while the history is replayed; only heure is given back.
// justesDeSuite restarts at each miss, whereas retours never goes down, so the waits only
// lengthen.
struct Suivi {
    HeureManquée heure;
    int justesDeSuite = 0, retours = 0;
};

} // namespace

bool peutDemander(const FaçonDeDemander &façon, int heure, int minutes)
{
    // Checked before the wording, so the cases below only see multiples of five.
    if (heure < 0 || heure > 23 || !cinqMinutes(minutes))
        return false;
    switch (façon.tournure) {
    case Tournure::chiffres:
        return façon.niveau >= 1 && façon.niveau <= 3 && (façon.avecMinutes || minutes == 0);
    case Tournure::quarts:
        // Leaves 15, 30 and 45.
        return façon.niveau == 1 && minutes % 15 == 0 && minutes > 0;
    case Tournure::moins:
        // With the check above, 35 to 55.
        return façon.niveau == 1 && minutes >= 35;
    }
    return false;
}

bool HeureManquée::due(const QDateTime &maintenant) const
{
    return statut != Statut::acquise && àReposerLe <= maintenant;
}

void ajouterRéponsesLues(std::vector<RéponseDonnée> &historique, std::vector<RéponseDonnée> lues)
{
    // Holds the uids of both lists as they are added, so a repeat inside lues is dropped too. Rows
    // with an empty uid cannot be matched and are all appended.
    QSet<QString> connues;
    connues.reserve(qsizetype(historique.size() + lues.size()));
    for (const RéponseDonnée &r : historique)
        if (!r.uid.isEmpty())
            connues.insert(r.uid);
    for (RéponseDonnée &r : lues) {
        if (!r.uid.isEmpty()) {
            if (connues.contains(r.uid))
                continue;
            connues.insert(r.uid);
        }
        historique.push_back(std::move(r));
    }
}

std::vector<HeureManquée> heuresManquées(std::vector<RéponseDonnée> historique)
{
    // The replay below depends on the order of the answers: right, right, miss does not end as
    // miss, right, right does.
    std::ranges::stable_sort(historique, {}, &RéponseDonnée::quand);
    std::map<int, Suivi> suivis; // by minute of the day
    for (const RéponseDonnée &r : historique) {
        if (!peutDemander(r.façon, r.heure, r.minutes))
            continue;
        const int clé = r.heure * 60 + r.minutes;
        auto trouvé = suivis.find(clé);
        // The count goes on whatever wording or level the right answer came in, and stops once the
        // time is learnt.
        if (r.juste) {
            // A right answer matters only to a time already missed.
            if (trouvé != suivis.end() && trouvé->second.heure.statut != Statut::acquise
                && ++trouvé->second.justesDeSuite >= 2)
                trouvé->second.heure.statut = Statut::acquise;
            continue;
        }
        Suivi &s = trouvé != suivis.end() ? trouvé->second : suivis[clé];
        HeureManquée &h = s.heure;
        // Only a miss after learning counts as a relapse: miss, right, right, miss gives retours 1
        // and a wait of one day. Further misses before it is learnt again leave retours alone.
        if (h.manquée > 0 && h.statut == Statut::acquise) {
            ++s.retours;
            h.statut = Statut::revenue;
        }
        h.heure = r.heure;
        h.minutes = r.minutes;
        ++h.manquée;
        h.dernierManque = r.quand;
        h.façon = r.façon;
        // Counted from this miss, so a new miss pushes the date back; with no relapse the time is
        // due at once.
        h.àReposerLe = r.quand.addDays(jours(s.retours));
        s.justesDeSuite = 0;
    }
    std::vector<HeureManquée> heures;
    heures.reserve(suivis.size());
    // The map's order gives the times from 0:00 to 23:55, whatever the order of the history.
    for (auto &[clé, s] : suivis)
        heures.push_back(s.heure);
    return heures;
}

std::vector<HeureManquée> plusManquées(std::vector<HeureManquée> heures, std::size_t nombre)
{
    std::ranges::stable_sort(heures, [](const HeureManquée &a, const HeureManquée &b) {
        return a.manquée != b.manquée ? a.manquée > b.manquée : a.dernierManque > b.dernierManque;
    });
    heures.resize(std::min(nombre, heures.size()));
    return heures;
}

bool révisionOfferte(const std::vector<HeureManquée> &heures, const QDateTime &maintenant)
{
    const QDateTime depuis = maintenant.addDays(-joursRécents);
    // Times already learnt count here too, and the due one need not be recent.
    const auto récentes = std::ranges::count_if(heures, [&](const HeureManquée &h) { return h.dernierManque >= depuis; });
    return récentes >= manquesPourRéviser
           && std::ranges::any_of(heures, [&](const HeureManquée &h) { return h.due(maintenant); });
}

std::vector<HeureManquée> questionsDeRévision(const std::vector<HeureManquée> &heures,
                                              const QDateTime &maintenant, GénérateurAléatoire &aléatoire)
{
    // The draw is stored with each time because a comparison that drew afresh would be
    // inconsistent, which std::sort forbids.
    struct Candidate {
        HeureManquée heure;
        double tirage;
    };
    std::vector<Candidate> dues;
    for (const HeureManquée &h : heures)
        if (h.due(maintenant))
            dues.push_back({h, 0});
    // Drawn in a fixed order, so that a scripted generator gives the same review from the same history.
    for (Candidate &c : dues)
        c.tirage = aléatoire.Rnd();
    std::ranges::sort(dues, [](const Candidate &a, const Candidate &b) {
        // Days are compared, not instants: of two times missed the same day, the one missed three
        // times comes before the one missed once, even if the latter was missed later.
        const QDate jourA = a.heure.dernierManque.date(), jourB = b.heure.dernierManque.date();
        if (jourA != jourB)
            return jourA > jourB;
        if (a.heure.manquée != b.heure.manquée)
            return a.heure.manquée > b.heure.manquée;
        return a.tirage < b.tirage;
    });
    std::vector<HeureManquée> questions;
    for (std::size_t i = 0; i < dues.size() && i < questionsParRévision; ++i)
        questions.push_back(dues[i].heure);
    return questions;
}
