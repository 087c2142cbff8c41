// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of mistakes a teacher looks for, read from what the child answered.

#include "results/releve.h"

#include <array>

enum GenreErreur : unsigned {
    heureFausse = 1,
    minutesFausses = 2,
    matinAprèsMidi = 4, // twelve hours off: the morning taken for the afternoon, or back
    moins = 8,          // a "moins" time missed
};
constexpr std::array<GenreErreur, 4> genresErreur = {heureFausse, minutesFausses, matinAprèsMidi, moins};
QString nomGenre(GenreErreur genre);

// The kinds of one question's mistake; none for a right answer.
unsigned genresDe(const QuestionJugée &question);

// Questions with each kind of mistake, in the order of genresErreur.
using Décompte = std::array<int, genresErreur.size()>;
Décompte compter(const EnsembleJoué &ensemble);
// One child's sets: the total, and set by set for the chart, oldest first.
struct RésuméÉlève {
    int questions = 0, fausses = 0;
    Décompte total{};
    std::vector<Décompte> parEnsemble;
};
RésuméÉlève résumer(const Relevé &relevé, const QString &élève);
