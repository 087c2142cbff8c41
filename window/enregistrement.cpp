// SPDX-License-Identifier: GPL-3.0-or-later
// What the window hands to the results database: the sets as they start and end, each question as
// it is judged. Only memory is touched here; the database has a thread of its own.

#include "window/memoirerh.h"
#include "elements/etats.h"
#include "core/ensembles.h"
#include "core/score.h"
#include "core/lignesjuges.h"
#include "elements/etats.h"
#include "results/erreurs.h"
#include "results/magasin.h"
#include "results/prenom.h"

#include <QMenu>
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
    for (ÉlémentMenu *ensemble : ensembles()) {
        if (!ensemble->Checked())
            continue;
        QStringList chemin{ensemble->Caption().trimmed()};
        for (auto *menu = qobject_cast<QMenu *>(ensemble->qaction()->parent());
             menu && menu->menuAction() != choix->qaction(); menu = qobject_cast<QMenu *>(menu->parent()))
            chemin.prepend(menu->title());
        return chemin.join(QStringLiteral(", "));
    }
    return {};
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

// The question on screen, its target and level; the answer is the judge's to fill in.
QuestionJugée MémoireRH::questionJugée() const
{
    QuestionJugée q;
    q.quand = QDateTime::currentDateTime();
    q.niveau = niveau.Caption().toInt();
    if (ensembleDifficile() || niveau.Caption() == "1") {
        // A time said with "moins" is set an hour before the hour written.
        const PhraseQuart *phrase = phraseQuart(minhasard->Caption());
        const bool heureÔtée = cibleCochée(Cible::heuresNégatives) || (cibleCochée(Cible::quartsEtDemies) && phrase && phrase->heureÔtée);
        const QString minute = ensembleDifficile() ? Mrenvoi.Caption() : minhasard->Caption();
        q.heureCible = ((nombre(hhasard->Caption()).value_or(0) - (heureÔtée ? 1 : 0)) % 24 + 24) % 24;
        q.minutesCible = nombre(minute).value_or(0);
    } else {
        q.heureCible = nombre(renvoiH.Caption()).value_or(0);
        q.minutesCible = nombre(renvoiM.Caption()).value_or(0);
    }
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
    q.minutesRéponse = nombre(niveau.Caption() == "2" && !ensembleHeuresMinutes() ? renvoiM.Caption() : jugée.M);
    q.réponse = q.heureRéponse && q.minutesRéponse ? texteHeure(*q.heureRéponse, *q.minutesRéponse)
                                                   : jugée.H.trimmed() + " h " + jugée.M.trimmed();
    résultats->noter(cléEnsemble, q);
}

void MémoireRH::noterChoix(bool juste)
{
    if (!ensembleÀNoter())
        return;
    QuestionJugée q = questionJugée();
    // The whole hours boxes show no minutes: none are kept.
    const bool avecMinutes = ensembleHeuresMinutes();
    auto écrite = [&](std::size_t i) {
        return HeureÉcrite{nombre(mémoires.MémoireRH[i].Caption()).value_or(0),
                           avecMinutes ? nombre(mémoires.MémoireRM[i].Caption()).value_or(0) : 0};
    };
    std::vector<HeureÉcrite> choisies;
    HeureÉcrite bonne{q.heureCible, avecMinutes ? q.minutesCible : 0};
    for (std::size_t i = 0; i < réponse.size(); ++i) {
        if (mémoires.MémoireRH[i].BackColor == marqueJuste)
            bonne = écrite(i);
        if (réponse[i]->BackColor() == caseChoisie)
            choisies.push_back(écrite(i));
    }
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
    q.verdict = q.juste ? QStringLiteral("Niveau3 1") : QStringLiteral("Niveau3 2");
    q.message = v.message;
    q.erreurs = v.genres;
    résultats->noter(cléEnsemble, q);
}
