// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/csv.h"

#include "core/journal.h"
#include "core/score.h"
#include "results/erreurs.h"
#include "results/revisionseleve.h"

#include <QLocale>
#include <QSaveFile>

namespace {

// The order is that of the fields csvRésultats puts in each row; a column added here needs its
// field at the same place there.
const char *const enTêtes[] = {
    "Élève", "Exercice", "Début de l'exercice", "Fin", "État", "Score sur 20", "Date et heure", "Niveau",
    "Heure demandée", "Réponse", "Verdict", "Juste", "Erreurs",
    // Added last, so that the columns before keep their places in the teachers' sheets.
    "Questions de l'exercice",
    "Cette heure pour l'élève",
};
// Where the rows are of pupils of more than one class.
const char *const enTêteClasse = "Classe";

// An invalid date gives an empty field.
QString dateCsv(const QDateTime &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); }

// genresDe gives one bit per kind of mistake, so a question with several lists them all, in the
// order of genresErreur.
QString erreursCsv(const QuestionJugée &q)
{
    QStringList noms;
    const unsigned g = genresDe(q);
    for (GenreErreur genre : genresErreur)
        if (g & genre)
            noms << nomGenre(genre);
    return noms.join(QStringLiteral(", "));
}

// Every field goes through champCsv, so a semicolon inside a name or a message does not start a
// new column.
QByteArray ligne(const QStringList &champs)
{
    QStringList cités;
    for (const QString &c : champs)
        cités << champCsv(c);
    return cités.join(';').toUtf8() + "\r\n";
}

} // namespace

QString champCsv(const QString &texte)
{
    QString c = texte;
    // The usual formula starters, the tab and the carriage return included: a quote makes it text.
    static const QString débutsDeFormule = QStringLiteral("=+-@\t\r");
    // The apostrophe goes in before the quoting, so that it is the first character of the field's
    // content: =1+1 is written "'=1+1".
    if (!c.isEmpty() && débutsDeFormule.contains(c.front()))
        c.prepend('\'');
    // Quotes of the text are doubled before the outer ones are added, which must stay single.
    c.replace('"', QLatin1String("\"\""));
    return '"' + c + '"';
}

QByteArray csvRésultats(const Relevé &relevé)
{
    const QLocale français(QLocale::French, QLocale::France);
    // The byte order mark, by which a spreadsheet knows the text is UTF-8 and shows the accents
    // right.
    QByteArray csv = "\xEF\xBB\xBF";
    std::vector<Inscrit> inscrits;
    for (const EnsembleJoué &e : relevé)
        inscrits.push_back(e.inscrit());
    // Decided once for the whole export, so that the heading and each row have the same number of
    // fields.
    const bool avecClasse = plusieursClasses(inscrits);
    QStringList têtes;
    for (const char *t : enTêtes)
        têtes << QString::fromUtf8(t);
    if (avecClasse)
        têtes << QString::fromUtf8(enTêteClasse);
    csv += ligne(têtes);
    // Where each time a child missed stands in that child's review, from the results exported.
    std::map<std::pair<Inscrit, int>, Statut> statuts;
    // The key holds the pupil and the time in minutes: 9 h 30 gives 9 * 60 + 30 = 570. The lookup
    // below must compute it the same way.
    for (const auto &[élève, heures] : heuresManquéesParÉlève(relevé))
        for (const HeureManquée &h : heures)
            statuts[{élève, h.heure * 60 + h.minutes}] = h.statut;
    // A time with no entry for that pupil leaves the column empty.
    const auto statut = [&](const EnsembleJoué &e, const QuestionJugée &q) {
        const auto s = statuts.find({e.inscrit(), q.heureCible * 60 + q.minutesCible});
        return s == statuts.end() ? QString() : texteStatut(s->second);
    };
    // The set's own columns are repeated on each of its questions' rows; a set without questions
    // gives no row.
    for (const EnsembleJoué &e : relevé)
        for (const QuestionJugée &q : e.questions) {
            QStringList champs{e.élève, e.ensemble, dateCsv(e.début), dateCsv(e.fin), texteÉtat(e.état),
                               texteNoteSur20(noteSur20(e), français), dateCsv(q.quand), QString::number(q.niveau),
                               texteHeure(q.heureCible, q.minutesCible), q.réponse, q.message,
                               q.juste ? QStringLiteral("oui") : QStringLiteral("non"),
                               erreursCsv(q), QString::number(e.questions.size()), statut(e, q)};
            // Last, as in the headings.
            if (avecClasse)
                champs << e.classe;
            csv += ligne(champs);
        }
    return csv;
}

Résultat<> écrireFichier(const QString &chemin, const QByteArray &contenu)
{
    // The steps stop at the first that fails, and without the commit a file already at that path
    // keeps its content.
    QSaveFile fichier(chemin);
    // The children's results are for the teacher's account alone.
    if (fichier.open(QIODevice::WriteOnly) && fichier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && fichier.write(contenu) == contenu.size() && fichier.commit())
        return Fait{};
    const QString raison = QString::fromUtf8("Le fichier « %1 » n'a pas pu être écrit : %2. Rien n'a été enregistré.")
                               .arg(chemin, fichier.errorString());
    qCWarning(journalRésultats) << raison;
    return Résultat<>::échec(raison);
}
