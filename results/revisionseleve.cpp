// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/revisionseleve.h"
#include "core/ensembles.h"
#include "core/ensemblesclasse.h"

#include <algorithm>

namespace {

FaçonDeDemander façon(int niveau, Cible cible)
{
    switch (cible) {
    case Cible::heures:
        return {niveau, Tournure::chiffres, false};
    case Cible::heuresMinutes:
        return {niveau, Tournure::chiffres, true};
    case Cible::quartsEtDemies:
        return {niveau, Tournure::quarts, true};
    case Cible::heuresNégatives:
        return {niveau, Tournure::moins, true};
    }
    return {niveau, Tournure::chiffres, true};
}

// The program's sets name the tables that judge them: the hands at level 1, the lists at level 2.
std::optional<FaçonDeDemander> façonDuJuge(QStringView table)
{
    for (const Ensemble &e : catalogueEnsembles()) {
        for (const char *réglage : {e.juges.réglage, e.juges.réglageHeureÔtée})
            if (réglage && table == QString::fromUtf8(réglage))
                return façon(1, e.cible);
        if (e.juges.listes && table == QString::fromUtf8(e.juges.listes))
            return façon(2, e.cible);
    }
    return std::nullopt;
}

} // namespace

std::optional<FaçonDeDemander> façonJugée(const QuestionJugée &question, const Ensemble *joué)
{
    const QString table = question.verdict.section(' ', 0, 0);
    if (const std::optional<FaçonDeDemander> f = façonDuJuge(table))
        return f;
    if (!joué || question.niveau < 1 || question.niveau > 3)
        return std::nullopt;
    return façon(question.niveau, joué->cible);
}

std::optional<Ensemble> ensembleJoué(const EnsembleJoué &ensemble)
{
    if (const Ensemble *programme = ensembleDeClé(catalogueEnsembles(), ensemble.exercice))
        return *programme;
    // Kept without a key (the school's server keeps the menu path alone): one of the program's sets by its path.
    if (ensemble.exercice.isEmpty())
        for (const Ensemble &programme : catalogueEnsembles())
            if (cheminEnsemble(programme) == ensemble.ensemble)
                return programme;
    if (ensemble.définition.isEmpty())
        return std::nullopt;
    return validerEnsemble(lireDéfinition(QString(), ensemble.définition.toUtf8())).ensemble;
}

namespace {

void ajouterRéponses(std::vector<RéponseDonnée> &réponses, const EnsembleJoué &e)
{
    const std::optional<Ensemble> joué = ensembleJoué(e);
    for (const QuestionJugée &q : e.questions)
        if (const std::optional<FaçonDeDemander> f = façonJugée(q, joué ? &*joué : nullptr))
            réponses.push_back({q.quand, q.heureCible, q.minutesCible, *f, q.juste});
}

} // namespace

std::vector<RéponseDonnée> réponsesDeLÉlève(const Relevé &relevé, const QString &élève)
{
    std::vector<RéponseDonnée> réponses;
    for (const EnsembleJoué &e : relevé)
        if (e.élève == élève)
            ajouterRéponses(réponses, e);
    return réponses;
}

HeuresManquées heuresManquéesParÉlève(const Relevé &relevé)
{
    std::map<QString, std::vector<RéponseDonnée>> réponses;
    for (const EnsembleJoué &e : relevé)
        ajouterRéponses(réponses[e.élève], e);
    HeuresManquées heures;
    for (auto &[élève, siennes] : réponses)
        heures[élève] = heuresManquées(std::move(siennes));
    return heures;
}

const std::vector<HeureManquée> &heuresDe(const HeuresManquées &manquées, const QString &élève)
{
    static const std::vector<HeureManquée> aucune;
    const auto m = manquées.find(élève);
    return m == manquées.end() ? aucune : m->second;
}

int nombreÀRevoir(const std::vector<HeureManquée> &heures, const QDateTime &maintenant)
{
    return int(std::ranges::count_if(heures, [&](const HeureManquée &h) { return h.due(maintenant); }));
}

QString texteStatut(Statut statut)
{
    switch (statut) {
    case Statut::àRevoir:
        return QString::fromUtf8("à revoir");
    case Statut::acquise:
        return QStringLiteral("acquise");
    case Statut::revenue:
        return QStringLiteral("revenue");
    }
    return {};
}
