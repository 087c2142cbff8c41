// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Mes révisions" as a set of the menu: the review's questions level by level, each asked as the program's
// set of its kind asks such questions, drawing that time alone.

#include "core/ensembles.h"
#include "core/revisions.h"

#include <array>

inline const QString cléRévisions = QStringLiteral("révisions");

struct Révision {
    std::vector<HeureManquée> questions; // in the order asked: level 1, then 2, then 3
    std::array<int, 3> parNiveau{};
    // The set's value while question i (from 0) is asked.
    Ensemble ensemble(std::size_t i) const;
};

// The review of these questions, each level's in the order given.
Révision révision(const std::vector<HeureManquée> &questions);
