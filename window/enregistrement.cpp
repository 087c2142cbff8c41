// SPDX-License-Identifier: GPL-3.0-or-later
// What the window hands to the results database: the sets as they start and end, each question as
// it is judged. Only memory is touched here; the database has a thread of its own.

#include "window/memoirerh.h"
#include "elements/etats.h"
#include "core/score.h"
#include "core/lignesjuges.h"
#include "results/magasin.h"

#include <QMenu>
#include <QUuid>

namespace {

std::optional<int> nombre(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

QString texteHeure(const QString &heure, const QString &minutes)
{
    return QStringLiteral("%1 h %2").arg(heure.trimmed(), minutes.trimmed());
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
    cléEnsemble = QUuid::createUuid().toString(QUuid::WithoutBraces);
    EnsembleJoué e;
    e.clé = cléEnsemble;
    e.élève = élève;
    e.ensemble = nomEnsemble();
    e.début = QDateTime::currentDateTime();
    résultats->débuter(e);
}

void MémoireRH::cloreEnsembleRésultats(FinEnsemble fin)
{
    if (cléEnsemble.isEmpty())
        return;
    résultats->clore(cléEnsemble, fin, QDateTime::currentDateTime(),
                     dixièmesScore(nbJustes, nbFaux, compteurDépart) / 10.0);
    cléEnsemble.clear();
}

void MémoireRH::noterQuestion(const QString &verdict, const QString &message, bool juste)
{
    if (cléEnsemble.isEmpty())
        return;
    QuestionJugée q;
    q.quand = QDateTime::currentDateTime();
    q.niveau = niveau.Caption().toInt();
    q.verdict = verdict;
    q.message = message.simplified();
    q.juste = juste;
    if (ensembleDifficile() || niveau.Caption() == "1") {
        // The hands; a time said with "moins" is set an hour before the hour written.
        const PhraseQuart *phrase = phraseQuart(minhasard->Caption());
        const bool heureÔtée = hnégatives->Checked() || (quartdemiepositive->Checked() && phrase && phrase->heureÔtée);
        const QString minute = ensembleDifficile() ? Mrenvoi.Caption() : minhasard->Caption();
        q.heureCible = ((nombre(hhasard->Caption()).value_or(0) - (heureÔtée ? 1 : 0)) % 24 + 24) % 24;
        q.minutesCible = nombre(minute).value_or(0);
        q.heureRéponse = nombre(Label2.Caption());
        q.minutesRéponse = nombre(Label1.Caption());
        q.réponse = texteHeure(Label2.Caption(), Label1.Caption());
    } else {
        q.heureCible = nombre(renvoiH.Caption()).value_or(0);
        q.minutesCible = nombre(renvoiM.Caption()).value_or(0);
        if (niveau.Caption() == "2") {
            // The whole hours sets ask no minutes.
            const QString minutes = ensembleHeuresMinutes() ? boiteM->Text() : renvoiM.Caption();
            q.heureRéponse = nombre(boiteH->Text());
            q.minutesRéponse = nombre(minutes);
            q.réponse = texteHeure(boiteH->Text(), minutes);
        } else {
            QStringList choisies;
            for (std::size_t i = 0; i < réponse.size(); ++i)
                if (réponse[i]->BackColor() == caseChoisie) {
                    choisies << texteHeure(mémoires.MémoireRH[i].Caption(), mémoires.MémoireRM[i].Caption());
                    q.heureRéponse = nombre(mémoires.MémoireRH[i].Caption());
                    q.minutesRéponse = nombre(mémoires.MémoireRM[i].Caption());
                }
            if (choisies.size() != 1)
                q.heureRéponse = q.minutesRéponse = std::nullopt;
            q.réponse = choisies.join(QStringLiteral(" ; "));
        }
    }
    résultats->noter(cléEnsemble, q);
}
