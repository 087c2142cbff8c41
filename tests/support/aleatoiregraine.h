// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real generator behind the random seam, seeded so that a failure can be replayed.

#include "core/seams.h"

#include <QRandomGenerator>

class AléatoireGraine : public GénérateurAléatoire {
public:
    explicit AléatoireGraine(quint32 graine = 7) : g(graine) {}
    double Rnd() override { return g.generateDouble(); }
    void réinitialiserDepuisHorloge() override {}
    QRandomGenerator g;
};
