// SPDX-License-Identifier: GPL-3.0-or-later
// Places of Gus on the day strip and steps of the caterpillar.

#include "core/gus.h"

#include <QString>

// Turns hours and judged questions into horizontal places in twips; for instance 14 h under
// aprèsMidi gives 4500 + 362.5 * 2 = 5225.
std::optional<double> placeGus(RègleGus règle, int heure)
{
    if (heure < 0 || heure > 23)
        return std::nullopt;
    switch (règle) {
    case RègleGus::journée: return gaucheJournée + twipsParHeure * heure;
    case RègleGus::matin: return gaucheJournée + twipsParHeure * (heure % 12);
    case RègleGus::aprèsMidi: return gaucheAprèsMidi + twipsParHeure * (heure % 12);
    }
    return std::nullopt;
}

std::optional<int> heureÉcrite(const QString &texte)
{
    bool ok = false;
    const int n = texte.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

double pasChenille(double gauche)
{
    // A step is 8500 / 24, about 354.2: from 150 the 23rd step reaches about 8295.8, and the 24th
    // would pass 8500, so it returns to 150.
    const float suivante = float(gauche + finChenille / pasParTraversée);
    return suivante > finChenille ? débutChenille : suivante;
}

float placeChenille(int questionsJugées, int questions)
{
    // 24 of 24 gives 150 + 8500 = 8650, past finChenille.
    return float(débutChenille) + float(questionsJugées) * float(finChenille) / float(questions);
}
