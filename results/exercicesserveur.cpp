// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/exercicesserveur.h"

#include "core/journal.h"
#include "results/schemaserveur.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString tr8(const char *texte) { return QString::fromUtf8(texte); }

// A session that can use the class sets' tables.
class Session : public SessionServeur {
public:
    // Only what differs from the base is given here: the schema version the class sets' tables
    // need, and the sentence that sends the teacher to the IT person.
    explicit Session(const QString &connexion)
        : SessionServeur(connexion, versionExercicesClasse,
                         tr8("Le serveur de l'école n'a pas encore la table des exercices de la classe : le service "
                             "informatique doit y passer à nouveau le script cadrelia-serveur.sql."))
    {
    }
};

// Logs the reason and returns it, so a refused write leaves a trace even if the caller shows
// nothing.
Résultat<> échec(const QString &raison)
{
    qCWarning(journalRésultats).noquote() << raison;
    return Résultat<>::échec(raison);
}

// One statement of a teacher's login, with its values.
Résultat<> écrire(const QString &connexion, const QString &instruction, const QVariantList &valeurs)
{
    Session s(connexion);
    if (!s.erreur.isEmpty())
        return échec(s.erreur);
    // Tested before anything is sent, so that a login without the right reads a plain sentence
    // instead of the server's permission error.
    if (!s.enseignant)
        return échec(tr8("Ce login n'est pas celui d'un enseignant : seul un enseignant écrit les exercices de la "
                         "classe sur le serveur de l'école."));
    QSqlQuery q(s.base());
    q.prepare(instruction);
    // Bound by position: each caller must list its values in the order of the statement's
    // placeholders, for example clé then texte.
    for (const QVariant &v : valeurs)
        q.addBindValue(v);
    if (!q.exec())
        return échec(tr8("Le serveur de l'école a refusé l'écriture (%1).").arg(q.lastError().text().trimmed()));
    return Fait{};
}

} // namespace

// All or nothing: a failure in either query returns its reason and drops what was already read, so
// a caller never takes half a copy for the whole.
Résultat<CopieClasse> lireClasseServeur(const QString &connexion, bool *enseignant)
{
    Session s(connexion);
    if (!s.erreur.isEmpty())
        return Résultat<CopieClasse>::échec(s.erreur);
    // Told before the queries run: the role is known even when the reading then fails. When the
    // session itself fails, the caller's variable is left untouched.
    if (enseignant)
        *enseignant = s.enseignant;
    const InstructionsServeur i = instructionsServeur(versionServeur);
    QSqlQuery q(s.base());
    // Has to come before exec; the rows are walked once, in order.
    q.setForwardOnly(true);
    CopieClasse copie;
    if (!q.exec(i.exercices))
        return Résultat<CopieClasse>::échec(
            tr8("Les exercices de la classe n'ont pas pu être lus sur le serveur (%1).").arg(q.lastError().text().trimmed()));
    while (q.next())
        copie.exercices.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toDateTime()});
    // A list cut short would take the missing sets out of the classroom's copy.
    if (q.lastError().isValid())
        return Résultat<CopieClasse>::échec(
            tr8("Les exercices de la classe n'ont été lus qu'en partie sur le serveur (%1).").arg(q.lastError().text().trimmed()));
    // The same query object runs again and forgets the first result and its error, hence the check
    // for a shortened list just above.
    if (!q.exec(i.réglageRévisions))
        return Résultat<CopieClasse>::échec(
            tr8("Le réglage des révisions n'a pas pu être lu sur le serveur (%1).").arg(q.lastError().text().trimmed()));
    // No row is no failure: révisions then keeps its initial value.
    if (q.next())
        copie.révisions = q.value(0).toString();
    return copie;
}

Résultat<> écrireExerciceServeur(const QString &connexion, const QString &clé, const QString &texte)
{
    return écrire(connexion, instructionsServeur(versionServeur).écrireExercice, {clé, texte});
}

Résultat<> supprimerExerciceServeur(const QString &connexion, const QString &clé)
{
    return écrire(connexion, instructionsServeur(versionServeur).supprimerExercice, {clé});
}

Résultat<> écrireRévisionsServeur(const QString &connexion, const QString &texte)
{
    return écrire(connexion, instructionsServeur(versionServeur).écrireRévisions, {texte});
}

Résultat<CopieClasse> actualiserCopieClasse(const QString &connexion, const QString &fichierCopie, bool *enseignant)
{
    Résultat<CopieClasse> lu = lireClasseServeur(connexion, enseignant);
    // Returns before the write below, which would otherwise replace the sets last read.
    if (!lu) {
        qCWarning(journalRésultats).noquote() << lu.raison() << "- the class sets last read are used";
        return lu;
    }
    // A copy that cannot be written is only logged: the caller still gets what the server just
    // gave.
    if (const Résultat<> gardé = écrireCopieClasse(fichierCopie, *lu); !gardé)
        qCWarning(journalRésultats).noquote() << gardé.raison();
    return lu;
}
