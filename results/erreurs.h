// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of mistakes a teacher looks for: each question keeps those of the judge's row that applied.

#include "core/lignesjuges.h"
#include "results/releve.h"

#include <array>

constexpr std::array<GenreErreur, 4> genresErreur = {heureFausse, minutesFausses, matinAprèsMidi, moins};
QString nomGenre(GenreErreur genre);

// The kinds of one question's mistake; none for a right answer.
unsigned genresDe(const QuestionJugée &question);

// Level 3 has no table: the boxes chosen are judged against the right one. The words a teacher reads
// and the kinds of the mistake; the minutes count only in the sets that show them.
struct VerdictChoix {
    QString message;
    unsigned genres = aucuneErreur;
};
struct HeureÉcrite {
    int heure = 0, minutes = 0;
    bool operator==(const HeureÉcrite &) const = default;
};
VerdictChoix jugerChoix(HeureÉcrite juste, const std::vector<HeureÉcrite> &choisies, bool avecMinutes);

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
