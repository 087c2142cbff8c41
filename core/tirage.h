// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question as one value, from its draw to its record: the set's key, the level, the time meant and what
// the child was offered. The draws take the set's own hours and minutes and the random seam.

#include "core/ensembles.h"
#include "core/seams.h"

#include <array>

struct HeureProposée {
    int heure = 0, minutes = 0;
    friend bool operator==(const HeureProposée &, const HeureProposée &) = default;
};

constexpr std::size_t nombreRéponses = 9;

struct QuestionPosée {
    QString ensemble;           // the set's key
    int niveau = 1;             // 1 to 3
    Question genre = Question::réglage;
    Cible cible = Cible::heures;
    int heure = 0, minutes = 0; // the time meant, where the hands must point: 0 to 23 and 0 to 55
    // Level 2: the items of the lists.
    std::vector<int> heuresListe, minutesListe;
    // Level 3: the nine answers in the order of the boxes, and the place of the right one.
    std::array<HeureProposée, nombreRéponses> réponses{};
    int bonneRéponse = -1;

    // The hour written in the question: the one after the time meant when a "moins" phrase says it.
    int heureÉcrite() const { return ::heureÉcrite(cible, heure, minutes); }
};

// The time of a question of the set: the hour drawn first, then the minutes.
QuestionPosée tirerQuestion(const Ensemble &ensemble, int niveau, GénérateurAléatoire &aléa);
// Level 3: the right answer at a place drawn among the nine, eight wrong ones around it, all different.
void tirerRéponses(const Ensemble &ensemble, QuestionPosée &question, GénérateurAléatoire &aléa);
