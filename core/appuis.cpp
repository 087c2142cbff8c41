// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/appuis.h"

#include <algorithm>

Appui appuiDuPlan(const PlanAppuis &plan, int compteurDépart)
{
    const int n = plan.niveau(compteurDépart);
    const auto indice = std::size_t(std::min(n, 3) - 1);
    const Question question = plan.questions[indice];
    // A level skipped asks nothing: the kind to tell apart is that of the last level asked before.
    bool nouvelle = true;
    for (std::size_t avant = indice; avant-- > 0;)
        if (plan.nombres[avant] > 0) {
            nouvelle = plan.questions[avant] != question;
            break;
        }
    const int premierGo = n == 1 ? 1 : plan.premierAppui(n) + 1;
    Fin fin = Fin::aucune;
    if (n == 4)
        fin = plan.difficulté == Difficulté::simple ? Fin::àLaPlace : Fin::après;
    return {n, question, nouvelle && compteurDépart == premierGo, fin};
}

QString niveauDuCompteur(const PlanAppuis &plan, int compteurDépart)
{
    return QString::number(plan.niveau(compteurDépart));
}
