// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's review: the times that child keeps missing, asked again in the way they were missed, until
// answered right twice in a row; a time missed again after that comes back later, and later each time.

#include <QDateTime>
#include <vector>

class GénérateurAléatoire;

// How a time is worded to the child.
enum class Tournure {
    chiffres, // as the simple sets write it: hours, or hours and minutes by fives
    quarts,   // "et quart", "et demie", "moins le quart": never a whole hour
    moins,    // "moins 25" to "moins 5"
};

// The kind of question a time was asked in: what the child did (the level: 1 sets the hands, 2 reads the
// clock in lists, 3 picks among nine boxes) and how the time was worded.
struct FaçonDeDemander {
    int niveau = 1;
    Tournure tournure = Tournure::chiffres;
    bool avecMinutes = true; // the whole hours sets ask no minutes
    bool operator==(const FaçonDeDemander &) const = default;
};

// Whether that kind of question can ask that time (hour 0 to 23): a stored row that it could not have
// asked (an older file, a set since changed) is left out of the review.
bool peutDemander(const FaçonDeDemander &façon, int heure, int minutes);

// One judged question of the child's history.
struct RéponseDonnée {
    QDateTime quand;
    int heure = 0, minutes = 0; // the time asked
    FaçonDeDemander façon;
    bool juste = false;
    QString uid; // as the question was stored, here and on the school's server; empty in files older than it
};

// The answers of another reading added to the child's history, each stored question once: one already there
// under the same uid is not added again.
void ajouterRéponsesLues(std::vector<RéponseDonnée> &historique, std::vector<RéponseDonnée> lues);

// Where a time stands in the child's review.
enum class Statut {
    àRevoir, // missed, not yet answered right twice in a row since
    acquise, // answered right twice in a row after its last miss
    revenue, // missed again after it was learnt
};

struct HeureManquée {
    int heure = 0, minutes = 0;
    int manquée = 0;            // how many times, in the whole history
    QDateTime dernierManque;
    FaçonDeDemander façon;      // of the last miss: the review asks it that way
    Statut statut = Statut::àRevoir;
    QDateTime àReposerLe;       // not asked before then
    bool due(const QDateTime &maintenant) const;
};

// Every time the child ever missed, from a history in any order; answers no kind of question could have
// asked are ignored.
std::vector<HeureManquée> heuresManquées(std::vector<RéponseDonnée> historique);

// The times most missed, most often first, then the latest missed: at most `nombre`.
std::vector<HeureManquée> plusManquées(std::vector<HeureManquée> heures, std::size_t nombre);

// The review is offered once the child missed that many different times in the recent days.
inline constexpr int manquesPourRéviser = 3;
inline constexpr int joursRécents = 14;
inline constexpr std::size_t questionsParRévision = 12;

// "Mes révisions" is offered: enough different times missed lately, and at least one of them due.
bool révisionOfferte(const std::vector<HeureManquée> &heures, const QDateTime &maintenant);

// The review's questions: the times due, the latest and most often missed first, equals in random order;
// at most questionsParRévision.
std::vector<HeureManquée> questionsDeRévision(const std::vector<HeureManquée> &heures,
                                              const QDateTime &maintenant, GénérateurAléatoire &aléatoire);
