// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/inscritsserveur.h"

#include "core/journal.h"
#include "core/resultat.h"
#include "results/bilan.h"
#include "results/prenom.h"
#include "results/schemaserveur.h"
#include "results/sessionserveur.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Makes one change to a class list on the school's server, then reads the class back.
// changerClasseServeur opens a session and turns away a login that is not a teacher's; one query
// object then goes to changer, which runs the statement for the requested change inside a
// transaction, and to lire, which gathers the classes, pupils and names without class. Reasons
// travel as French text, empty meaning success, so a refusal and a fresh list can come back
// together.
QString tr8(const char *texte) { return QString::fromUtf8(texte); }

// Reads the error q still holds, so call it before q runs another statement.
QString refusServeur(const QSqlQuery &q)
{
    return tr8("Le serveur de l'école a refusé ce changement de la classe (%1).").arg(q.lastError().text().simplified());
}

// The statement run with its values; false when the server refused it.
bool exécuter(QSqlQuery &q, const QString &instruction, const QVariantList &valeurs)
{
    q.prepare(instruction);
    // Values are bound by position: each caller's list must follow the order of the placeholders,
    // as a rename gives the new name, the class, then the old name.
    for (const QVariant &v : valeurs)
        q.addBindValue(v);
    return q.exec();
}

// The change's statements; the reason when one is refused or finds nothing to change.
struct Changer {
    // std::visit picks the overload for the kind of change held; a new alternative in
    // ChangementClasse needs its own here or the visit no longer compiles.
    QSqlQuery &q;
    const InstructionsServeur &i;
    const QString &classe;
    int version;

    QString operator()(std::monostate) const { return {}; }
    QString operator()(const AjoutInscrits &a) const
    {
        // The first refusal ends the loop, and the rollback in changer undoes the names before it:
        // of three names with the second refused, none is added.
        for (const QString &p : a.prénoms)
            if (!exécuter(q, i.ajouterInscrit, {classe, p}))
                return refusServeur(q);
        return {};
    }
    QString operator()(const RenommageInscrit &r) const
    {
        if (!exécuter(q, i.renommerInscrit, {r.nouveau, classe, r.ancien}))
            return refusServeur(q);
        // An update that matches no row is no error for SQL, so the row count is what tells that
        // the pupil had already gone.
        return q.numRowsAffected() == 1 ? QString() : absent(r.ancien);
    }
    QString operator()(const FusionInscrits &f) const
    {
        if (version < versionFusion)
            return tr8("Le serveur de l'école ne sait pas encore donner les résultats d'un nom à un autre : le "
                       "service informatique doit y passer à nouveau le script cadrelia-serveur.sql.");
        // Only an error counts as a refusal here; unlike a rename, the rows touched are not
        // counted.
        return exécuter(q, i.fusionnerInscrits, {classe, f.source, f.cible}) ? QString() : refusServeur(q);
    }
    QString operator()(const RetraitInscrit &r) const
    {
        if (!exécuter(q, i.retirerInscrit, {classe, r.prénom}))
            return refusServeur(q);
        return q.numRowsAffected() == 1 ? QString() : absent(r.prénom);
    }
    QString absent(const QString &prénom) const
    {
        return tr8("« %1 » n'est plus dans la classe %2 sur le serveur de l'école : la liste montrée est celle du "
                   "serveur à présent.")
            .arg(prénom, classe);
    }
};

// The first column of a query run; false when it did not run or stopped part-way, a list cut short being no class.
bool colonne(QSqlQuery &q, bool exécutée, QStringList &valeurs)
{
    if (!exécutée)
        return false;
    while (q.next())
        valeurs << q.value(0).toString();
    // next() returns false at the end of the rows and on an error alike; only lastError tells them
    // apart.
    return !q.lastError().isValid();
}

} // namespace

namespace {

Résultat<ClasseServeur> lire(QSqlQuery &q, const InstructionsServeur &i, const QString &classeDemandée)
{
    const auto échec = [&](const QString &raison) { return Résultat<ClasseServeur>::échec(raison); };
    ClasseServeur c;
    if (!colonne(q, q.exec(i.classesEnseignées), c.classes))
        return échec(tr8("Les classes de ce login n'ont pas pu être lues sur le serveur de l'école (%1).")
                         .arg(q.lastError().text().simplified()));
    trierNoms(c.classes);
    // Needs the sorted list: a class the login does not teach falls back to the first in order,
    // and with no classes value(0) gives an empty name.
    c.classe = c.classes.contains(classeDemandée) ? classeDemandée : c.classes.value(0);
    // A login without classes is a successful reading with empty lists, not a failure.
    if (c.classe.isEmpty())
        return c;
    if (!colonne(q, exécuter(q, i.inscrits, {c.classe}), c.inscrits))
        return échec(tr8("Les élèves de la classe %1 n'ont pas pu être lus sur le serveur de l'école (%2).")
                         .arg(c.classe, q.lastError().text().simplified()));
    c.inscrits.removeAll(sansPrénom());
    trierNoms(c.inscrits);
    if (!colonne(q, q.exec(i.sansClasse), c.sansClasse))
        return échec(tr8("Les résultats sans classe n'ont pas pu être lus sur le serveur de l'école (%1).")
                         .arg(q.lastError().text().simplified()));
    trierNoms(c.sansClasse);
    return c;
}

// The change in one transaction; the reason when it is not made.
QString changer(QSqlDatabase &base, QSqlQuery &q, const InstructionsServeur &i, const QString &classe, int version,
                const ChangementClasse &changement)
{
    // Comes before the check of the class, so that a plain reading passes with no class chosen and
    // opens no transaction.
    if (std::holds_alternative<std::monostate>(changement))
        return {};
    if (classe.isEmpty())
        return tr8("Aucune classe n'est choisie.");
    if (!base.transaction())
        return refusServeur(q);
    if (const QString refus = std::visit(Changer{q, i, classe, version}, changement); !refus.isEmpty()) {
        base.rollback();
        return refus;
    }
    if (!base.commit())
        return tr8("Le serveur de l'école n'a pas confirmé ce changement de la classe (%1).")
            .arg(base.lastError().text().simplified());
    return {};
}

} // namespace

ClasseServeurLue changerClasseServeur(const QString &connexion, const QString &classe, const ChangementClasse &changement)
{
    ClasseServeurLue r;
    SessionServeur s(connexion, versionClasses,
                     tr8("Le serveur de l'école n'a pas encore les classes : le service informatique doit y passer à "
                         "nouveau le script cadrelia-serveur.sql."));
    // Set only when the session reported nothing, so that a failed connection keeps its own
    // reason.
    if (s.erreur.isEmpty() && !s.enseignant)
        s.erreur = tr8("Ce login n'est pas celui d'un enseignant : seul un enseignant change la liste de la classe "
                       "sur le serveur de l'école.");
    if (!s.erreur.isEmpty()) {
        r.refus = s.erreur;
    } else {
        const InstructionsServeur i = instructionsServeur(versionServeur);
        // base and q live in this inner block, so both are gone before s is destroyed.
        QSqlDatabase base = s.base();
        QSqlQuery q(base);
        q.setForwardOnly(true);
        r.refus = changer(base, q, i, classe, s.version, changement);
        // The list as the server holds it now, the change made or not.
        const Résultat<ClasseServeur> lue = lire(q, i, classe);
        // A failed reading leaves lue empty, and its reason is given only when the change had
        // none: the refusal of the change comes first.
        if (lue)
            r.lue = *lue;
        else if (r.refus.isEmpty())
            r.refus = lue.raison();
    }
    if (!r.refus.isEmpty())
        qCWarning(journalRésultats).noquote() << r.refus;
    return r;
}
