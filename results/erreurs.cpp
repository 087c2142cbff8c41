// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/erreurs.h"

namespace {

// The judges' tables of the times said with "moins".
bool questionMoins(const QuestionJugée &q)
{
    return q.verdict.startsWith(u"HeuresNégatives") || q.verdict.startsWith(u"MoinsLeQuart");
}

} // namespace

QString nomGenre(GenreErreur genre)
{
    switch (genre) {
    case heureFausse: return QStringLiteral("Heure fausse");
    case minutesFausses: return QStringLiteral("Minutes fausses");
    case matinAprèsMidi: return QString::fromUtf8("Matin et après-midi confondus");
    case moins: return QString::fromUtf8("Heures « moins »");
    }
    return {};
}

unsigned genresDe(const QuestionJugée &q)
{
    if (q.juste)
        return 0;
    unsigned genres = questionMoins(q) ? unsigned(moins) : 0u;
    if (!q.heureRéponse || !q.minutesRéponse)
        return genres | heureFausse | minutesFausses;
    if (*q.minutesRéponse % 60 != q.minutesCible % 60)
        genres |= minutesFausses;
    const int écart = ((*q.heureRéponse - q.heureCible) % 24 + 24) % 24;
    if (écart == 12)
        genres |= matinAprèsMidi;
    else if (écart != 0)
        genres |= heureFausse;
    return genres;
}

Décompte compter(const EnsembleJoué &ensemble)
{
    Décompte d{};
    for (const QuestionJugée &q : ensemble.questions) {
        const unsigned g = genresDe(q);
        for (std::size_t i = 0; i < genresErreur.size(); ++i)
            d[i] += (g & genresErreur[i]) ? 1 : 0;
    }
    return d;
}

RésuméÉlève résumer(const Relevé &relevé, const QString &élève)
{
    RésuméÉlève r;
    for (const EnsembleJoué &e : relevé) {
        if (e.élève != élève)
            continue;
        const Décompte d = compter(e);
        r.parEnsemble.push_back(d);
        for (std::size_t i = 0; i < d.size(); ++i)
            r.total[i] += d[i];
        for (const QuestionJugée &q : e.questions) {
            ++r.questions;
            r.fausses += q.juste ? 0 : 1;
        }
    }
    return r;
}
