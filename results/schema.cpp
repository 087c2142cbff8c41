// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QStringList étapes[] = {
    // 1: sets and their questions.
    {
        "CREATE TABLE ensembles (cle TEXT PRIMARY KEY, eleve TEXT NOT NULL, ensemble TEXT NOT NULL, "
        "debut TEXT NOT NULL, fin TEXT, etat INTEGER NOT NULL DEFAULT 0, score REAL NOT NULL DEFAULT 0)",
        "CREATE TABLE questions (id INTEGER PRIMARY KEY, ensemble TEXT NOT NULL REFERENCES ensembles(cle) "
        "ON DELETE CASCADE, quand TEXT NOT NULL, niveau INTEGER NOT NULL, heure_cible INTEGER NOT NULL, "
        "minutes_cible INTEGER NOT NULL, reponse TEXT NOT NULL, reponse_heure INTEGER, reponse_minutes INTEGER, "
        "verdict TEXT NOT NULL, juste INTEGER NOT NULL)",
        "CREATE INDEX questions_ensemble ON questions(ensemble)",
        "CREATE INDEX ensembles_eleve ON ensembles(eleve)",
    },
    // 2: the judge's words, for the teacher to read.
    {
        "ALTER TABLE questions ADD COLUMN message TEXT NOT NULL DEFAULT ''",
    },
};

} // namespace

std::span<const QStringList> migrations() { return étapes; }

int versionActuelle() { return int(std::size(étapes)); }

QSqlError migrer(QSqlDatabase &base)
{
    QSqlQuery q(base);
    if (!q.exec("PRAGMA user_version") || !q.next())
        return q.lastError();
    for (int version = q.value(0).toInt(); version < versionActuelle(); ++version) {
        if (!base.transaction())
            return base.lastError();
        bool ok = true;
        for (const QString &instruction : étapes[version])
            ok = ok && q.exec(instruction);
        // PRAGMA takes no bound parameter; the version is a number of ours.
        ok = ok && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        if (!ok || !base.commit()) {
            const QSqlError erreur = ok ? base.lastError() : q.lastError();
            base.rollback();
            return erreur;
        }
    }
    return {};
}
