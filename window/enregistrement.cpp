// SPDX-License-Identifier: GPL-3.0-or-later
// What the window hands to the results database: the sets as they start and end, each question as
// it is judged. Only memory is touched here; the database has a thread of its own.

#include "window/memoirerh.h"
#include "elements/etats.h"
#include "core/ensembles.h"
#include "core/ensemblesclasse.h"
#include "core/score.h"
#include "core/lignesjuges.h"
#include "elements/etats.h"
#include "results/erreurs.h"
#include "results/magasin.h"
#include "results/prenom.h"

#include <QUuid>

namespace {

std::optional<int> nombre(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

} // namespace

// The menus that lead to the set's item, "Heures et minutes, simples, de 0h à 12h".
QString MémoireRH::nomEnsemble() const
{
    const Ensemble *ensemble = ensembleCourant();
    return ensemble ? cheminEnsemble(*ensemble) : QString();
}

void MémoireRH::débuterEnsembleRésultats()
{
    if (!cléEnsemble.isEmpty())
        cloreEnsembleRésultats(FinEnsemble::abandonné);
    // A name the class no longer has is not given to new results.
    const QStringList prénoms = classe();
    élèveEnsemble = élève.isEmpty() || !prénoms.contains(élève) ? sansPrénom() : élève;
    justesAvant = fauxAvant = 0;
    repriseAttendue = false;
    ouvrirEnsembleRésultats();
}

void MémoireRH::reprendreAprèsEffacement()
{
    cloreEnsembleRésultats(FinEnsemble::interrompu);
    justesAvant = nbJustes;
    fauxAvant = nbFaux;
    repriseAttendue = true;
}

bool MémoireRH::ensembleÀNoter()
{
    if (std::exchange(repriseAttendue, false))
        ouvrirEnsembleRésultats();
    return !cléEnsemble.isEmpty();
}

void MémoireRH::ouvrirEnsembleRésultats()
{
    cléEnsemble = QUuid::createUuid().toString(QUuid::WithoutBraces);
    EnsembleJoué e;
    e.clé = cléEnsemble;
    e.élève = élèveEnsemble;
    e.ensemble = nomEnsemble();
    if (const Ensemble *ensemble = ensembleCourant()) {
        e.exercice = ensemble->clé;
        // A review's questions are of many kinds: each is known by its judge.
        if (ensemble->deClasse() && ensemble->clé != cléRévisions)
            e.définition = texteEnsemble(*ensemble);
    }
    e.début = QDateTime::currentDateTime();
    résultats->débuter(e);
}

void MémoireRH::cloreEnsembleRésultats(FinEnsemble fin)
{
    repriseAttendue = false;
    if (cléEnsemble.isEmpty())
        return;
    // A set begun again after an erase counts only its own answers.
    résultats->clore(cléEnsemble, fin, QDateTime::currentDateTime(),
                     dixièmesScore(nbJustes - justesAvant, nbFaux - fauxAvant, compteurDépart) / 10.0);
    cléEnsemble.clear();
}

// The question on screen, its target and level, as drawn; the answer is the judge's to fill in.
QuestionJugée MémoireRH::questionJugée() const
{
    QuestionJugée q;
    q.quand = QDateTime::currentDateTime();
    q.niveau = questionPosée.niveau;
    q.heureCible = questionPosée.heure;
    q.minutesCible = questionPosée.minutes;
    return q;
}

void MémoireRH::noterQuestion(const TableJuge &table, const LigneJuge &ligne, const RéponseJugée &jugée)
{
    if (!ensembleÀNoter())
        return;
    QuestionJugée q = questionJugée();
    q.verdict = nomLigne(table, ligne);
    q.message = messageJuge(ligne).simplified();
    q.juste = ligne.fleur == Fleur::ouverte;
    q.erreurs = ligne.genres;
    // The hour as the table understood it: in a set of afternoon hours, the hands on 10 h 30 read 22 h 30.
    if (const std::optional<int> H = nombre(jugée.H))
        q.heureRéponse = heureComprise(table.lignes, *H);
    // The whole hours sets ask no minutes from the lists.
    q.minutesRéponse = nombre(questionPosée.genre == Question::listes && questionPosée.cible == Cible::heures
                                  ? renvoiM.Caption()
                                  : jugée.M);
    q.réponse = q.heureRéponse && q.minutesRéponse ? texteHeure(*q.heureRéponse, *q.minutesRéponse)
                                                   : jugée.H.trimmed() + " h " + jugée.M.trimmed();
    noterRéponseÉlève(q, résultats->noter(cléEnsemble, q));
}

void MémoireRH::noterChoix(bool juste)
{
    if (!ensembleÀNoter())
        return;
    QuestionJugée q = questionJugée();
    // The whole hours boxes show no minutes: none are kept.
    const bool avecMinutes = questionPosée.cible == Cible::heuresMinutes;
    auto écrite = [&](const HeureProposée &p) { return HeureÉcrite{p.heure, avecMinutes ? p.minutes : 0}; };
    std::vector<HeureÉcrite> choisies;
    const HeureÉcrite bonne = questionPosée.bonneRéponse < 0
                                  ? écrite({questionPosée.heure, questionPosée.minutes})
                                  : écrite(questionPosée.réponses[std::size_t(questionPosée.bonneRéponse)]);
    for (std::size_t i = 0; i < réponse.size(); ++i)
        if (réponse[i]->BackColor() == caseChoisie)
            choisies.push_back(écrite(questionPosée.réponses[i]));
    const VerdictChoix v = jugerChoix(bonne, choisies, avecMinutes);
    QStringList textes;
    for (const HeureÉcrite &c : choisies)
        textes << texteHeure(c.heure, c.minutes);
    q.réponse = textes.join(QStringLiteral(" ; "));
    if (choisies.size() == 1) {
        q.heureRéponse = choisies.front().heure;
        q.minutesRéponse = choisies.front().minutes;
    }
    q.juste = juste;
    q.verdict = q.juste ? QStringLiteral("Niveau3 juste") : QStringLiteral("Niveau3 faux");
    q.message = v.message;
    q.erreurs = v.genres;
    noterRéponseÉlève(q, résultats->noter(cléEnsemble, q));
}
