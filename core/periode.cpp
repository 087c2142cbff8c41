// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/periode.h"

#include <climits>
#include <span>

namespace {

// Hours from de to à, both ends included.
struct Plage {
    int de, à;
    const char *nom;
};

// The first range holding the hour gives the name.
constexpr Plage journée[] = {
    {0, 0, "Minuit"}, {1, 11, "Matin"}, {12, 12, "Midi"}, {13, 17, "Après-midi"}, {18, 23, "Soir"}};
// The last range holds every hour, so it must stay last: placed first, it would hide both
// "Minuit".
constexpr Plage matinée[] = {{0, 0, "Minuit"}, {12, 12, "Minuit"}, {INT_MIN, INT_MAX, "Matin"}};
// These ranges do not overlap, so their order is free.
constexpr Plage aprèsMidi[] = {{0, 0, "Midi"},  {12, 12, "Midi"},        {1, 5, "Après-midi"},
                               {6, 11, "Soir"}, {13, 17, "Après-midi"}, {18, 23, "Soir"}};
// 12 is "Matin" here, where matinée says "Minuit"; 24 has no name.
constexpr Plage matinéeAiguilles[] = {{0, 0, "Minuit"}, {1, 23, "Matin"}};
// 6 to 11, and 18 on, fall through to "Soir".
constexpr Plage aprèsMidiAiguilles[] = {
    {0, 0, "Midi"}, {1, 5, "Après-midi"}, {12, 17, "Après-midi"}, {INT_MIN, INT_MAX, "Soir"}};

std::span<const Plage> plages(RèglePériode règle)
{
    switch (règle) {
    case RèglePériode::journée: return journée;
    case RèglePériode::matinée: return matinée;
    case RèglePériode::aprèsMidi: return aprèsMidi;
    case RèglePériode::matinéeAiguilles: return matinéeAiguilles;
    case RèglePériode::aprèsMidiAiguilles: return aprèsMidiAiguilles;
    }
    // An empty span makes the loop in nomPériode find nothing and return an empty name.
    return {};
}

} // namespace

QString nomPériode(RèglePériode règle, int heure)
{
    for (const Plage &p : plages(règle))
        if (p.de <= heure && heure <= p.à)
            return QString::fromUtf8(p.nom);
    return {};
}

QString nomPériode(int heure) { return nomPériode(RèglePériode::journée, heure); }
