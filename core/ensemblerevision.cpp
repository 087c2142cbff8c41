// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ensemblerevision.h"

#include <algorithm>

namespace {

// The program's set that asks such questions at any hour of the day.
const Ensemble &ensembleDeLaFaçon(const FaçonDeDemander &f)
{
    const char16_t *clé = u"matinsoirmin";
    if (f.tournure == Tournure::quarts)
        clé = u"quartdemiepositive";
    else if (f.tournure == Tournure::moins)
        clé = u"hnégatives";
    else if (!f.avecMinutes)
        clé = u"matinsoirh";
    return *ensembleDeClé(catalogueEnsembles(), clé);
}

} // namespace

Révision révision(const std::vector<HeureManquée> &questions)
{
    Révision r;
    r.questions = questions;
    std::ranges::stable_sort(r.questions, {}, [](const HeureManquée &h) { return h.façon.niveau; });
    for (const HeureManquée &h : r.questions)
        ++r.parNiveau[std::size_t(std::clamp(h.façon.niveau, 1, 3) - 1)];
    return r;
}

Ensemble Révision::ensemble(std::size_t i) const
{
    // Before any question, the set of hours and minutes that the review's first would replace.
    const HeureManquée h = questions.empty() ? HeureManquée() : questions[std::min(i, questions.size() - 1)];
    Ensemble e = ensembleDeLaFaçon(h.façon);
    e.clé = cléRévisions;
    e.groupe = GroupeMenu::classe;
    e.légende = QString::fromUtf8("Mes révisions");
    e.introduction = QString::fromUtf8("Les heures que tu as manquées, pour les revoir.");
    if (!questions.empty()) {
        e.heures = {h.heure, 1};
        e.minutes = {h.minutes};
    }
    e.tirage = Tirage::uniforme;
    e.plan.questions = planSimple.questions;
    e.plan.nombres = parNiveau;
    return e;
}
