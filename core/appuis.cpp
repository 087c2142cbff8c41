// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/appuis.h"

#include <algorithm>

namespace {

// The highest threshold is tested first, because a late count passes the lower ones too.
int niveau(int compteurDépart)
{
    if (compteurDépart >= appuiDeFin)
        return 4;
    if (compteurDépart >= premierAppuiNiveau3)
        return 3;
    if (compteurDépart >= premierAppuiNiveau2)
        return 2;
    return 1;
}

constexpr int premiersGo[] = {1, premierGoNiveau2, premierGoNiveau3};

} // namespace

Appui appuiDuPlan(const PlanAppuis &plan, int compteurDépart)
{
    const int n = niveau(compteurDépart);
    // Level 4 has no question of its own and keeps the third.
    const auto indice = std::size_t(std::min(n, 3) - 1);
    const Question question = plan.questions[indice];
    // A question is new only if it differs from the previous level's, and is announced only on the
    // level's first press.
    const bool nouvelle = indice == 0 || plan.questions[indice - 1] != question;
    Fin fin = Fin::aucune;
    if (n == 4)
        fin = plan.difficulté == Difficulté::simple ? Fin::àLaPlace : Fin::après;
    return {n, question, nouvelle && compteurDépart == premiersGo[indice], fin};
}

QString niveauDuCompteur(int compteurDépart) { return QString::number(niveau(compteurDépart)); }
