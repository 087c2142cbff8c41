// SPDX-License-Identifier: GPL-3.0-or-later
// "Mes révisions": the times the child playing keeps missing, offered among the class's sets once there are
// enough of them, and played as a set whose value follows the kind of each question.

#include "window/memoirerh.h"
#include "core/ensemblerevision.h"
#include "core/revisionsclasse.h"
#include "results/magasin.h"
#include "results/revisionseleve.h"

namespace {

QDateTime maintenant() { return QDateTime::currentDateTimeUtc(); }

} // namespace

Ensemble &MémoireRH::ligneRévision() { return ensemblesLus[indiceRévision]; }

void MémoireRH::lireRéponsesÉlève()
{
    réponsesÉlève.clear();
    révisionsAutorisées = !élève.isEmpty() && révisionsPermises(élève, dossiersExercices, copieExercices);
    if (élève.isEmpty())
        return;
    // This computer's results at once: the window never waits on the network.
    résultats->consulterIci([&](QSqlDatabase &base) {
        auto lues = lireRéponses(base, élève);
        réponsesÉlève = std::move(lues.valeur[élève]);
        return lues.erreur;
    });
    if (élèveServeur == élève)
        ajouterRéponsesLues(réponsesÉlève, réponsesServeur);
    // Then what the child answered on the class's other computers, once the school's server gives it.
    résultats->réponsesDuServeur(élève, [this, demandé = élève](std::vector<RéponseDonnée> lues) {
        QMetaObject::invokeMethod(
            this,
            [this, demandé, lues = std::move(lues)] {
                if (demandé != élève)
                    return;
                élèveServeur = demandé;
                réponsesServeur = lues;
                ajouterRéponsesLues(réponsesÉlève, lues);
                montrerEnsemblesDeLÉlève();
            },
            Qt::QueuedConnection);
    });
}

void MémoireRH::noterRéponseÉlève(const QuestionJugée &q, const QString &uid)
{
    if (élèveEnsemble != élève)
        return;
    const Ensemble *courant = ensembleCourant();
    if (const std::optional<FaçonDeDemander> f = façonJugée(q, courant && courant->clé != cléRévisions ? courant : nullptr))
        réponsesÉlève.push_back({q.quand.toUTC(), q.heureCible, q.minutesCible, *f, q.juste, uid});
    montrerEnsemblesDeLÉlève();
}

bool MémoireRH::révisionOffertePourLÉlève() const
{
    return révisionsAutorisées && révisionOfferte(heuresManquées(réponsesÉlève), maintenant());
}

Révision MémoireRH::révisionDeLÉlève() const
{
    return révision(questionsDeRévision(heuresManquées(réponsesÉlève), maintenant(), *aléatoire));
}

void MémoireRH::choisirRévision()
{
    révisionJouée = révisionDeLÉlève();
    if (révisionJouée->questions.empty())
        return;
    ligneRévision() = révisionJouée->ensemble(0);
    choisirEnsemble(ligneRévision());
}

void MémoireRH::poserQuestionRévision()
{
    const Ensemble *courant = ensembleCourant();
    if (!révisionJouée || !courant || courant->clé != cléRévisions)
        return;
    // The first "Go" may have asked who is at the computer: the review is that child's, and no one else's
    // times are asked; a child with none due plays as many questions drawn at random.
    if (compteurDépart == 1) {
        Révision sienne = révisionDeLÉlève();
        if (sienne.questions.empty())
            sienne.parNiveau = révisionJouée->parNiveau;
        révisionJouée = std::move(sienne);
    }
    ligneRévision() = révisionJouée->ensemble(std::size_t(std::max(0, compteurDépart - 1) / appuisParQuestion));
    // As choosing a set of quarters or of "moins" places them.
    if (ligneRévision().plan.difficulté == Difficulté::difficile)
        for (Étiquette *cible : {hhasard, h, minhasard})
            cible->setTop(4550);
}
