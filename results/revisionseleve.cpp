// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/revisionseleve.h"
#include "core/ensembles.h"
#include "core/ensemblesclasse.h"
#include "core/journal.h"
#include "results/bilan.h"
#include "results/lignes.h"
#include "results/schemaserveur.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// Turns the judged questions kept from a set into the answers a review works on, each with the
// level, wording and minutes it was asked with. Two paths lead there: one walks a results record
// already in memory, the other queries a results database or the school's server, and both settle
// the kind of question through façonJugée. Answers are gathered per pupil before heuresManquées
// draws the missed times from them. A question whose kind cannot be told is dropped, and a failed
// database read gives an error or nothing, never a partial list.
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
    // Reached only by a target no case names: it counts as digits with minutes.
    return {niveau, Tournure::chiffres, true};
}

// The program's sets name the tables that judge them: the hands at level 1, the lists at level 2.
std::optional<FaçonDeDemander> façonDuJuge(const QString &table)
{
    // Built once, on the first call. When two sets name the same table, insert keeps the later one
    // in the catalogue. A set of whole hours, for instance, files its hands tables under level 1,
    // digits, no minutes.
    static const QHash<QString, FaçonDeDemander> parTable = [] {
        QHash<QString, FaçonDeDemander> t;
        for (const Ensemble &e : catalogueEnsembles()) {
            // Either pointer may be null, for a set without that table.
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
    // The table is the verdict's text up to its first space, or the whole verdict if it has none.
    // It is tried before the set because it tells the kind even when the set is no longer known.
    const QString table = question.verdict.section(' ', 0, 0);
    if (const std::optional<FaçonDeDemander> f = façonDuJuge(table))
        return f;
    // Checked only once the table has told nothing: a question recognised by its judge keeps that
    // judge's level, whatever level its row holds.
    if (question.niveau < 1 || question.niveau > 3)
        return std::nullopt;
    if (joué)
        return façon(question.niveau, joué->cible);
    // The boxes are of the simple sets alone: a set no longer known asked minutes if it asked these.
    if (question.niveau == 3)
        return FaçonDeDemander{3, Tournure::chiffres, question.minutesCible != 0};
    // At levels 1 and 2 the wording depends on the set, so without it there is no kind to give.
    return std::nullopt;
}

std::optional<Ensemble> ensembleJoué(const EnsembleJoué &ensemble)
{
    // A key the catalogue does not know falls through to the kept definition; the menu path is
    // tried only when there is no key at all.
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
    // Resolved once for all the questions of the set. The pointer passed below looks into this
    // local copy, which is enough because façonJugée returns its result by value.
    const std::optional<Ensemble> joué = ensembleJoué(e);
    for (const QuestionJugée &q : e.questions)
        if (const std::optional<FaçonDeDemander> f = façonJugée(q, joué ? &*joué : nullptr))
            réponses.push_back({q.quand, q.heureCible, q.minutesCible, *f, q.juste, {}});
}

} // namespace

HeuresManquées heuresManquéesParÉlève(const Relevé &relevé)
{
    // One pupil's sets are joined into a single list, in the record's order, before any time is
    // judged: a time missed in one set may be answered in another.
    std::map<Inscrit, std::vector<RéponseDonnée>> réponses;
    for (const EnsembleJoué &e : relevé)
        ajouterRéponses(réponses[e.inscrit()], e);
    HeuresManquées heures;
    for (auto &[élève, siennes] : réponses)
        heures[élève] = heuresManquées(std::move(siennes));
    return heures;
}

namespace {

// The program's sets by their menu path: the one thing of a set the light readings take.
const QHash<QString, const Ensemble *> &ensemblesParChemin()
{
    // The map holds pointers into the catalogue, not copies, so the catalogue must stay in place
    // as long as the program reads sets.
    static const QHash<QString, const Ensemble *> parChemin = [] {
        QHash<QString, const Ensemble *> t;
        for (const Ensemble &e : catalogueEnsembles())
            t.insert(cheminEnsemble(e), &e);
        return t;
    }();
    return parChemin;
}

// A judged question from the columns quand, niveau, heure_cible, minutes_cible, verdict, juste, uid, from
// `premier` on; none when its kind is unknown.
std::optional<RéponseDonnée> réponseLue(const QSqlQuery &q, int premier, const Ensemble *joué)
{
    // Only the fields façonJugée reads are filled. With premier at 1, the instant is column 1, the
    // level column 2 and the uid column 7; both SELECTs that feed this must keep that order.
    QuestionJugée jugée;
    jugée.niveau = q.value(premier + 1).toInt();
    jugée.heureCible = q.value(premier + 2).toInt();
    jugée.minutesCible = q.value(premier + 3).toInt();
    jugée.verdict = q.value(premier + 4).toString();
    const std::optional<FaçonDeDemander> f = façonJugée(jugée, joué);
    if (!f)
        return std::nullopt;
    return RéponseDonnée{instantLu(q.value(premier)), jugée.heureCible, jugée.minutesCible, *f,
                         q.value(premier + 5).toBool(), q.value(premier + 6).toString()};
}

QSqlError échec(const QSqlQuery &q)
{
    qCWarning(journalRésultats) << "the children's answers could not be read:" << q.lastError().text();
    return q.lastError();
}

// Each pupil's answers, or one's. With manquéesSeules, only the answers to the times the pupil ever missed: a
// right answer to another time changes nothing of a review.
Lu<std::map<Inscrit, std::vector<RéponseDonnée>>> réponsesLues(QSqlDatabase &base, const std::optional<QString> &élève,
                                                             bool manquéesSeules)
{
    // The set is null when its menu path is not one of the program's; its questions are then known
    // by their judges or their boxes alone.
    struct Joué {
        Inscrit élève;
        const Ensemble *ensemble;
    };
    const QHash<QString, const Ensemble *> &parChemin = ensemblesParChemin();
    const bool classes = tablesAvecClasses(base);
    QHash<QString, Joué> joués;
    QSqlQuery q(base);
    q.setForwardOnly(true);
    const QString filtre = élève ? QStringLiteral(" WHERE e.eleve = ?") : QString();
    // A statement refused as it is prepared keeps its own error, not the binding's that follows.
    bool préparée = q.prepare("SELECT e.cle, " + colonneClasse(classes) + ", e.eleve, e.ensemble FROM ensembles e" + filtre);
    if (élève)
        q.addBindValue(*élève);
    if (!préparée || !q.exec())
        return échec(q);
    while (q.next())
        joués.insert(q.value(0).toString(),
                     {{q.value(1).toString(), q.value(2).toString()}, parChemin.value(q.value(3).toString())});
    // next() returns false at the end and on an error alike; without this check a broken read
    // would pass for a complete one.
    if (q.lastError().isValid())
        return échec(q);
    QStringList conditions;
    if (élève)
        conditions << QStringLiteral("e.eleve = ?");
    // The four columns are compared together. A pupil who once missed 3:15 gets back every answer
    // of hers to 3:15, right ones included, but not a classmate's.
    if (manquéesSeules)
        conditions << "(" + colonneClasse(classes) + ", e.eleve, q.heure_cible, q.minutes_cible) IN (SELECT "
                          + colonneClasse(classes, "f")
                          + ", f.eleve, m.heure_cible, m.minutes_cible FROM questions m JOIN ensembles f "
                            "ON f.cle = m.ensemble WHERE m.juste = 0)";
    // The sets are joined only when a condition needs them. The same query object is prepared
    // again here, which is possible because the first result has been read to its end into joués.
    préparée = q.prepare(QStringLiteral("SELECT q.ensemble, q.quand, q.niveau, q.heure_cible, q.minutes_cible, q.verdict, q.juste, "
                             "q.uid FROM questions q")
              + (conditions.isEmpty() ? QString()
                                      : " JOIN ensembles e ON e.cle = q.ensemble WHERE " + conditions.join(" AND "))
              + QStringLiteral(" ORDER BY q.id"));
    if (élève)
        q.addBindValue(*élève);
    if (!préparée || !q.exec())
        return échec(q);
    std::map<Inscrit, std::vector<RéponseDonnée>> réponses;
    while (q.next()) {
        const auto j = joués.constFind(q.value(0).toString());
        // The two reads are separate statements, so a question may belong to a set the first did
        // not return; it has no pupil to go to.
        if (j == joués.constEnd())
            continue;
        if (std::optional<RéponseDonnée> r = réponseLue(q, 1, j->ensemble))
            réponses[j->élève].push_back(std::move(*r));
    }
    if (q.lastError().isValid())
        return échec(q);
    return réponses;
}

} // namespace

Lu<std::map<QString, std::vector<RéponseDonnée>>> lireRéponses(QSqlDatabase &base, const std::optional<QString> &élève)
{
    auto lues = réponsesLues(base, élève, false);
    if (lues.erreur.isValid())
        return lues.erreur;
    std::map<QString, std::vector<RéponseDonnée>> parNom;
    for (auto &[inscrit, siennes] : lues.valeur) {
        // Pupils of the same first name in different classes end up in one list, one class after
        // the other, so the order of the rows holds only within each class.
        std::vector<RéponseDonnée> &toutes = parNom[inscrit.prénom];
        toutes.insert(toutes.end(), siennes.begin(), siennes.end());
    }
    return parNom;
}

std::optional<std::vector<RéponseDonnée>> lireRéponsesServeur(QSqlDatabase &serveur, const QString &élève, int jours)
{
    QSqlQuery q(serveur);
    q.setForwardOnly(true);
    // A version that cannot be read becomes -1, below the version required, and so is refused like
    // an old schema.
    const int version = q.exec(instructionVersionServeur()) && q.next() ? q.value(0).toInt() : -1;
    if (version < versionRéponsesÉlève) {
        qCWarning(journalRésultats) << "the server's schema is at version" << version << "- from version"
                                    << versionRéponsesÉlève << "on, a child's review also reads her answers there";
        return std::nullopt;
    }
    const bool préparée = q.prepare(instructionsServeur(versionServeur).réponsesÉlève);
    q.addBindValue(élève);
    q.addBindValue(jours);
    if (!préparée || !q.exec()) {
        qCWarning(journalRésultats) << "a child's answers could not be read from the server:"
                                    << q.lastError().text().simplified();
        return std::nullopt;
    }
    const QHash<QString, const Ensemble *> &parChemin = ensemblesParChemin();
    std::vector<RéponseDonnée> réponses;
    // Column 0 is the menu path here, where réponsesLues has the set's key, so the set is looked
    // up directly.
    while (q.next())
        if (std::optional<RéponseDonnée> r = réponseLue(q, 1, parChemin.value(q.value(0).toString())))
            réponses.push_back(std::move(*r));
    // What was read before the failure is given up, so the caller never takes part of the answers
    // for the whole.
    if (q.lastError().isValid()) {
        qCWarning(journalRésultats) << "a child's answers were read from the server only in part:"
                                    << q.lastError().text().simplified();
        return std::nullopt;
    }
    return réponses;
}

Lu<HeuresManquées> lireHeuresManquées(QSqlDatabase &base)
{
    // Over the network only the answers a review needs; a computer's own file is read faster whole.
    auto lues = réponsesLues(base, std::nullopt, base.driverName() == QLatin1String("QPSQL"));
    if (lues.erreur.isValid())
        return lues.erreur;
    HeuresManquées heures;
    // Kept by class and name, unlike lireRéponses, so namesakes in two classes stay apart.
    for (auto &[élève, siennes] : lues.valeur)
        heures[élève] = heuresManquées(std::move(siennes));
    return heures;
}

const std::vector<HeureManquée> &heuresDe(const HeuresManquées &manquées, const Inscrit &élève)
{
    // Gives the returned reference something lasting to point to when the pupil is not in the map.
    // Otherwise it points into manquées and is good only while that map lives and keeps the entry.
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
    // Reached only by a value outside the three statuses, which gives a null string.
    return {};
}
