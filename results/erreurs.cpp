// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/erreurs.h"

// Names, judges and counts mistakes held as bits in one unsigned value. jugerChoix builds the bits
// from the boxes chosen, genresDe reads them back from a question, compter turns them into one
// counter per kind, and resumer adds up those counters for one child.
QString nomGenre(GenreErreur genre)
{
    switch (genre) {
    case heureFausse: return QStringLiteral("Heure fausse");
    case minutesFausses: return QStringLiteral("Minutes fausses");
    case matinAprèsMidi: return QString::fromUtf8("Matin et après-midi confondus");
    case moins: return QString::fromUtf8("Heures « moins »");
    case aucuneErreur: break;
    }
    return {};
}

// Bits left on a question judged right are ignored.
unsigned genresDe(const QuestionJugée &q) { return q.juste ? unsigned(aucuneErreur) : q.erreurs; }

VerdictChoix jugerChoix(HeureÉcrite juste, const std::vector<HeureÉcrite> &choisies, bool avecMinutes)
{
    // The list must hold the right box alone: that box along with another is a wrong answer.
    if (choisies == std::vector{juste})
        return {QStringLiteral("Bonne réponse"), aucuneErreur};
    VerdictChoix v;
    QStringList textes;
    for (const HeureÉcrite &c : choisies) {
        textes << texteHeure(c.heure, c.minutes);
        if (c == juste)
            continue;
        // The gap is brought into 0 to 23, as % keeps the sign: 3 h for 15 h gives -12, then 12, a
        // morning taken for an afternoon; 14 h for 15 h gives 23, a wrong hour.
        const int écart = ((c.heure - juste.heure) % 24 + 24) % 24;
        v.genres |= écart == 12 ? matinAprèsMidi : écart != 0 ? heureFausse : aucuneErreur;
        if (avecMinutes && c.minutes != juste.minutes)
            v.genres |= minutesFausses;
    }
    const QString attendue = texteHeure(juste.heure, juste.minutes);
    v.message = choisies.size() == 1
                    ? QString::fromUtf8("Mauvais choix : %1 au lieu de %2").arg(textes.front(), attendue)
                    : QString::fromUtf8("%1 cases choisies (%2) au lieu de la seule %3")
                          .arg(choisies.size())
                          .arg(textes.join(QStringLiteral(", ")), attendue);
    return v;
}

Décompte compter(const EnsembleJoué &ensemble)
{
    Décompte d{};
    for (const QuestionJugée &q : ensemble.questions) {
        const unsigned g = genresDe(q);
        // A question with two kinds of mistake adds to both counters, so their sum can exceed the
        // wrong answers.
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
