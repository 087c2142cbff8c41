// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/releve.h"

#include "core/score.h"

#include <QLocale>
#include <algorithm>

// Turns pupils, times, counts and marks into the French wording of the results. A mark is first
// worked out as a number by noteSur20, then worded by texteNote with the set's state and its
// question count from combien.
bool plusieursClasses(const std::vector<Inscrit> &inscrits)
{
    // On an empty list the lambda never runs, so front() is not reached and the answer is false.
    // An empty class beside "CM1" counts as a second one.
    return std::ranges::any_of(inscrits, [&](const Inscrit &i) { return i.classe != inscrits.front().classe; });
}

QString nomMontré(const Inscrit &inscrit, bool avecClasse)
{
    return avecClasse && !inscrit.classe.isEmpty() ? QStringLiteral("%1 (%2)").arg(inscrit.prénom, inscrit.classe)
                                                   : inscrit.prénom;
}

QString texteHeure(int heure, int minutes)
{
    // Minutes are padded to two digits: 6 and 5 give "6 h 05".
    return QStringLiteral("%1 h %2").arg(heure).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString combien(int n, const char *nom)
{
    // The noun and its adjective alike: "2 exercices terminés".
    QStringList mots = QString::fromUtf8(nom).split(' ');
    // Each word just gains an s, so irregular plurals don't fit here.
    if (n > 1)
        for (QString &mot : mots)
            mot += 's';
    return QStringLiteral("%1 %2").arg(n).arg(mots.join(' '));
}

double noteSur20(FinEnsemble état, double noteGardée, int questions, int justes)
{
    if (état == FinEnsemble::terminé || état == FinEnsemble::abandonné)
        return noteGardée;
    // Each question judged is one right or one wrong answer of the child's score.
    return dixièmesScore(justes, questions - justes, questions > 0 ? 3 : 0) / 10.0;
}

double noteSur20(const EnsembleJoué &e)
{
    const int justes = int(std::count_if(e.questions.begin(), e.questions.end(), [](const QuestionJugée &q) { return q.juste; }));
    // For a closed set e.score is returned and this count goes unused.
    return noteSur20(e.état, e.score, int(e.questions.size()), justes);
}

QString texteNote(FinEnsemble état, int questions, double note)
{
    return QStringLiteral("%1, %2 : %3")
        .arg(texteÉtat(état), combien(questions, "question"), texteNoteSur20(note, QLocale(QLocale::French, QLocale::France)));
}
