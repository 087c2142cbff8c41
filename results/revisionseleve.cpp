// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/revisionseleve.h"
#include "core/ensembles.h"
#include "core/ensemblesclasse.h"
#include "results/lignes.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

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
std::optional<FaçonDeDemander> façonDuJuge(const QString &table)
{
    static const QHash<QString, FaçonDeDemander> parTable = [] {
        QHash<QString, FaçonDeDemander> t;
        for (const Ensemble &e : catalogueEnsembles()) {
            for (const char *réglage : {e.juges.réglage, e.juges.réglageHeureÔtée})
                if (réglage)
                    t.insert(QString::fromUtf8(réglage), façon(1, e.cible));
            if (e.juges.listes)
                t.insert(QString::fromUtf8(e.juges.listes), façon(2, e.cible));
        }
        return t;
    }();
    const auto f = parTable.constFind(table);
    return f == parTable.constEnd() ? std::nullopt : std::optional(*f);
}

} // namespace

std::optional<FaçonDeDemander> façonJugée(const QuestionJugée &question, const Ensemble *joué)
{
    const QString table = question.verdict.section(' ', 0, 0);
    if (const std::optional<FaçonDeDemander> f = façonDuJuge(table))
        return f;
    if (question.niveau < 1 || question.niveau > 3)
        return std::nullopt;
    if (joué)
        return façon(question.niveau, joué->cible);
    // The boxes are of the simple sets alone: a set no longer known asked minutes if it asked these.
    if (question.niveau == 3)
        return FaçonDeDemander{3, Tournure::chiffres, question.minutesCible != 0};
    return std::nullopt;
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

std::map<QString, std::vector<RéponseDonnée>> lireRéponses(QSqlDatabase &base, const std::optional<QString> &élève)
{
    struct Joué {
        QString élève;
        const Ensemble *ensemble;
    };
    QHash<QString, const Ensemble *> parChemin;
    for (const Ensemble &e : catalogueEnsembles())
        parChemin.insert(cheminEnsemble(e), &e);
    QHash<QString, Joué> joués;
    QSqlQuery q(base);
    q.setForwardOnly(true);
    const QString filtre = élève ? QStringLiteral(" WHERE eleve = ?") : QString();
    q.prepare(QStringLiteral("SELECT cle, eleve, ensemble FROM ensembles") + filtre);
    if (élève)
        q.addBindValue(*élève);
    if (!q.exec())
        return {};
    while (q.next())
        joués.insert(q.value(0).toString(), {q.value(1).toString(), parChemin.value(q.value(2).toString())});
    q.prepare(QStringLiteral("SELECT q.ensemble, q.quand, q.niveau, q.heure_cible, q.minutes_cible, q.verdict, q.juste "
                             "FROM questions q")
              + (élève ? QStringLiteral(" CROSS JOIN ensembles e WHERE q.ensemble = e.cle AND e.eleve = ?") : QString())
              + QStringLiteral(" ORDER BY q.id"));
    if (élève)
        q.addBindValue(*élève);
    if (!q.exec())
        return {};
    std::map<QString, std::vector<RéponseDonnée>> réponses;
    QuestionJugée jugée;
    while (q.next()) {
        const auto j = joués.constFind(q.value(0).toString());
        if (j == joués.constEnd())
            continue;
        jugée.niveau = q.value(2).toInt();
        jugée.heureCible = q.value(3).toInt();
        jugée.minutesCible = q.value(4).toInt();
        jugée.verdict = q.value(5).toString();
        if (const std::optional<FaçonDeDemander> f = façonJugée(jugée, j->ensemble))
            réponses[j->élève].push_back(
                {instantLu(q.value(1)), jugée.heureCible, jugée.minutesCible, *f, q.value(6).toBool()});
    }
    return réponses;
}

HeuresManquées lireHeuresManquées(QSqlDatabase &base)
{
    HeuresManquées heures;
    for (auto &[élève, siennes] : lireRéponses(base, std::nullopt))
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
