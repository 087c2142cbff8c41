// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places of Gus on the day strip and steps of the caterpillar, in twips.

#include <optional>

class QString;

// 8700 twips of strip for 24 hours.
constexpr double twipsParHeure = 8700.0 / 24;
constexpr double gaucheJournée = 150, gaucheAprèsMidi = 4500;
// The caterpillar goes from the strip's left end to 8500 in 24 steps.
constexpr double débutChenille = gaucheJournée, finChenille = 8500;
constexpr int pasParTraversée = 24;

enum class RègleGus {
    journée,   // 0 h at the left end, 23 h near the right end
    matin,     // the hour modulo 12 on the left half
    aprèsMidi, // the hour modulo 12 on the right half
};

// The Left of Gus for an hour 0 to 23; none for any other value.
std::optional<double> placeGus(RègleGus règle, int heure);
// The hour a cell holds when it holds a whole number written plainly; none otherwise.
std::optional<int> heureÉcrite(const QString &texte);

// The Left of the caterpillar after one step from a Left, in single precision; back to the start past the end.
double pasChenille(double gauche);
// The Left of the caterpillar after that many judged questions, in single precision, never sent back.
float placeChenille(int questionsJugées, int questions = pasParTraversée);
