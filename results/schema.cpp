// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/schema.h"

#include "results/erreurs.h"
#include "core/ensembles.h"
#include "results/lignes.h"

#include <QRegularExpression>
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
    // 3: the kinds of mistakes of the judge's row, kept with the question.
    {
        "ALTER TABLE questions ADD COLUMN erreurs INTEGER NOT NULL DEFAULT 0",
    },
    // 4: each question under the identifier the school's server knows it by, and how much of each row the server
    // confirmed (a set: 1 its start, 2 its closing too), so that a damaged outbox can be made again from the rows.
    // The rows kept before still wait in the outbox they were written with.
    {
        "ALTER TABLE questions ADD COLUMN uid TEXT",
        "CREATE UNIQUE INDEX questions_uid ON questions(uid)",
        "ALTER TABLE questions ADD COLUMN envoyee INTEGER NOT NULL DEFAULT 1",
        "ALTER TABLE ensembles ADD COLUMN envoye INTEGER NOT NULL DEFAULT 2",
    },
    // 5: the set by its stable key beside the menu path it was shown under, and a class set's definition as
    // it was played. The sets kept before get the key of their menu path.
    {
        "ALTER TABLE ensembles ADD COLUMN exercice TEXT NOT NULL DEFAULT ''",
        "ALTER TABLE ensembles ADD COLUMN definition TEXT NOT NULL DEFAULT ''",
    },
    // 6: the times in UTC, the same instant the same text from any computer, and the offset of the computer's
    // clock from UTC when the set began, in seconds, for the time the child saw.
    {
        "ALTER TABLE ensembles ADD COLUMN decalage INTEGER",
    },
};

// The times written before as "6 h 0", in the one format.
QString heuresRécrites(const QString &texte, std::vector<HeureÉcrite> *lues = nullptr)
{
    static const QRegularExpression heure(QStringLiteral("(\\d+) h (\\d+)"));
    QString récrit = texte;
    QRegularExpressionMatchIterator i = heure.globalMatch(texte);
    // Matches are positioned in the untouched texte, while récrit changes length with each
    // replacement. If a five-character time becomes four characters long, the offset drops by 1
    // and later replacements still land correctly.
    qsizetype décalage = 0;
    while (i.hasNext()) {
        const QRegularExpressionMatch m = i.next();
        const HeureÉcrite h{m.captured(1).toInt(), m.captured(2).toInt()};
        if (lues)
            lues->push_back(h);
        const QString t = texteHeure(h.heure, h.minutes);
        récrit.replace(m.capturedStart() + décalage, m.capturedLength(), t);
        décalage += t.size() - m.capturedLength();
    }
    return récrit;
}

// Questions kept before step 3 get what the judge understood: the hour of the day the table reads, the
// words of the row or of the boxes, the kinds of the mistake; whole-hour boxes lose the minutes they hid.
QSqlError récrireQuestions(QSqlDatabase &base)
{
    QSqlQuery lues(base), récrite(base);
    // The join is there for the set's name, value 9, which tells whole-hour sets from the others.
    if (!lues.exec("SELECT q.id, q.heure_cible, q.minutes_cible, q.reponse, q.reponse_heure, q.reponse_minutes, "
                   "q.verdict, q.message, q.juste, e.ensemble FROM questions q JOIN ensembles e ON e.cle = q.ensemble"))
        return lues.lastError();
    récrite.prepare("UPDATE questions SET reponse = ?, reponse_heure = ?, reponse_minutes = ?, message = ?, "
                    "erreurs = ? WHERE id = ?");
    while (lues.next()) {
        QVariant heure = lues.value(4), minutes = lues.value(5);
        QString réponse = lues.value(3).toString(), message = lues.value(7).toString();
        unsigned erreurs = 0;
        const QString verdict = lues.value(6).toString();
        if (const LigneNommée n = ligneNommée(verdict); n.ligne) {
            erreurs = n.ligne->genres;
            // Words already stored are kept; only an empty message is filled from the row.
            if (message.isEmpty())
                message = messageJuge(*n.ligne).simplified();
            if (!heure.isNull())
                heure = heureComprise(n.table, heure.toInt());
            // With the hour or minutes missing, the columns cannot give the answer, so the times
            // inside its text are reformatted instead.
            réponse = heure.isNull() || minutes.isNull() ? heuresRécrites(réponse)
                                                         : texteHeure(heure.toInt(), minutes.toInt());
        } else if (verdict.startsWith(QLatin1String("Niveau3"))) {
            const bool avecMinutes = !lues.value(9).toString().startsWith(QString::fromUtf8("Heures entières"));
            std::vector<HeureÉcrite> choisies;
            // Only the parsed times matter here; the returned text is dropped because réponse is
            // rebuilt below.
            heuresRécrites(réponse, &choisies);
            QStringList textes;
            // Taken by reference, so jugerChoix sees the changed minutes too: in a whole-hour set,
            // 3 h 30 is judged and written as 3 h with 0 minutes.
            for (HeureÉcrite &c : choisies) {
                c.minutes = avecMinutes ? c.minutes : 0;
                textes << texteHeure(c.heure, c.minutes);
            }
            const VerdictChoix v = jugerChoix({lues.value(1).toInt(), lues.value(2).toInt()}, choisies, avecMinutes);
            erreurs = v.genres;
            message = v.message;
            réponse = textes.join(QStringLiteral(" ; "));
            if (!minutes.isNull() && !avecMinutes)
                minutes = 0;
        }
        // The order follows the placeholders of the UPDATE, with the id last. A correct answer
        // stores 0 whatever kinds were found, and a verdict that matched neither branch keeps its
        // values with 0 kinds.
        for (const QVariant &v : {QVariant(réponse), heure, minutes, QVariant(message),
                                  QVariant(lues.value(8).toBool() ? 0 : int(erreurs)), lues.value(0)})
            récrite.addBindValue(v);
        if (!récrite.exec())
            return récrite.lastError();
    }
    return {};
}

// The local times written before step 6, as this computer's time zone reads them.
QSqlError récrireDates(QSqlDatabase &base)
{
    QSqlQuery q(base);
    const struct {
        const char *table, *colonne, *clé;
    } dates[] = {{"ensembles", "debut", "cle"}, {"ensembles", "fin", "cle"}, {"questions", "quand", "id"}};
    for (const auto &d : dates) {
        std::vector<std::pair<QVariant, QString>> récrites;
        // The names are ours; the values come bound.
        if (!q.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 <> ''").arg(d.clé, d.colonne, d.table)))
            return q.lastError();
        while (q.next())
            récrites.emplace_back(q.value(0), q.value(1).toString());
        q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(d.table, d.colonne, d.clé));
        for (const auto &[clé, texte] : récrites) {
            q.addBindValue(texteDate(dateLue(texte)));
            q.addBindValue(clé);
            if (!q.exec())
                return q.lastError();
        }
    }
    if (!q.exec("SELECT cle, debut FROM ensembles"))
        return q.lastError();
    std::vector<std::pair<QVariant, int>> décalages;
    while (q.next())
        décalages.emplace_back(q.value(0), dateLue(q.value(1)).offsetFromUtc());
    q.prepare("UPDATE ensembles SET decalage = ? WHERE cle = ?");
    for (const auto &[clé, décalage] : décalages) {
        q.addBindValue(décalage);
        q.addBindValue(clé);
        if (!q.exec())
            return q.lastError();
    }
    return {};
}

// What a step does besides its SQL, the rows it must read and write again; none for most.
QSqlError donnerClésEnsembles(QSqlDatabase &base)
{
    QSqlQuery q(base);
    q.prepare("UPDATE ensembles SET exercice = ? WHERE ensemble = ?");
    for (const Ensemble &e : catalogueEnsembles()) {
        q.addBindValue(e.clé);
        q.addBindValue(cheminEnsemble(e));
        if (!q.exec())
            return q.lastError();
    }
    return {};
}

QSqlError (*const récritures[])(QSqlDatabase &) = {nullptr, nullptr, récrireQuestions, nullptr, donnerClésEnsembles,
                                                     récrireDates};
static_assert(std::size(récritures) == std::size(étapes));

} // namespace

std::span<const QStringList> migrations() { return étapes; }

QSqlError heuresEnUTC(QSqlDatabase &base) { return récrireDates(base); }

int versionActuelle() { return int(std::size(étapes)); }

QSqlError migrer(QSqlDatabase &base)
{
    QSqlQuery q(base);
    if (!q.exec("PRAGMA user_version") || !q.next())
        return q.lastError();
    // A file at version 1 runs entries 1 and 2 and ends at 3; one already at 3 or above is left
    // untouched, without error.
    for (int version = q.value(0).toInt(); version < versionActuelle(); ++version) {
        if (!base.transaction())
            return base.lastError();
        QSqlError erreur;
        for (const QString &instruction : étapes[version])
            if (!erreur.isValid() && !q.exec(instruction))
                erreur = q.lastError();
        // The rewriting comes after the SQL because it fills the erreurs column that the same step
        // adds.
        if (!erreur.isValid() && récritures[version])
            erreur = récritures[version](base);
        // PRAGMA takes no bound parameter; the version is a number of ours.
        if (!erreur.isValid() && !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)))
            erreur = q.lastError();
        if (!erreur.isValid() && !base.commit())
            erreur = base.lastError();
        // SQLite keeps user_version under the transaction, so the rollback undoes the tables, the
        // rows and the number together.
        if (erreur.isValid()) {
            base.rollback();
            return erreur;
        }
    }
    return {};
}
