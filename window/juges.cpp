// SPDX-License-Identifier: GPL-3.0-or-later
// The judges of the clock settings at "Vérification": each set's row names its tables.

#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "core/ensembles.h"
#include "core/lignesjuges.h"

const LigneJuge *MémoireRH::rendreVerdict(const TableJuge &table, const RéponseJugée &jugée,
                                         void (MémoireRH::*aiguilles)())
{
    return appliquerVerdict(table, jugée, [this, aiguilles] { (this->*aiguilles)(); });
}

const LigneJuge *MémoireRH::rendreVerdict(const TableJuge &table, const RéponseJugée &jugée)
{
    // The sets give the lists of level 2 tables built sansAiguilles, whose rows never ask for the hint hands.
    return appliquerVerdict(table, jugée, [] {});
}

// The one place where the verdict on an answer is decided, at levels 1 and 2: the first row of the table
// that holds gives the message, the cue, the flower and the hints.
const LigneJuge *MémoireRH::appliquerVerdict(const TableJuge &table, const RéponseJugée &jugée,
                                            const std::function<void()> &placerAiguillesIndices)
{
    const LigneJuge *ligne = premièreLigne(table.lignes, jugée);
    if (!ligne)
        return nullptr;
    infoT->setCaption(messageJuge(*ligne));
    noterQuestion(table, *ligne, jugée);
    jouer(ligne->bruit);
    if (ligne->indices & heureCorrigée)
        CorrectH->show();
    if (ligne->indices & minutesCorrigées)
        CorrectM->show();
    if (ligne->fleur == Fleur::ouverte)
        FleJuste();
    else
        fleFaux();
    if (ligne->indices & explication)
        négatExp();
    if (ligne->indices & secteur)
        sousTestsQuartDemie();
    if (ligne->indices & aiguillesIndice)
        placerAiguillesIndices();
    if (ligne->clignoteMatinSoir != inchangé)
        clignoteMatinSoir = ligne->clignoteMatinSoir;
    if (ligne->clignoteRapide != inchangé)
        clignoteRapide = ligne->clignoteRapide;
    if (ligne->indices & gusIndice)
        gusClignotement();
    return ligne;
}

void MémoireRH::jugerAiguilles(const TableJuge &table, const QString &minuteAttendue,
                               void (MémoireRH::*aiguilles)())
{
    rendreVerdict(table, {Label2.Caption(), Label1.Caption(), hhasard->Caption(), minuteAttendue}, aiguilles);
}

// The difficult sets show the question again as the option wants it, digits or words.
void MémoireRH::montrerQuestionSelonOption()
{
    if (Op1->Value()) {
        rendreVisibles({minhasard, hhasard, h}, true);
        Htexte->hide();
        Mtexte->hide();
    } else if (Op2->Value()) {
        rendreVisibles({minhasard, hhasard, h}, false);
        Htexte->show();
        Mtexte->show();
    }
}

// The hands judged by the set's tables: the simple sets against the asked minute, the phrase sets against
// the minute their phrase points at, each with its own hint hands.
void MémoireRH::jugerAiguillesEnsemble(const Ensemble &ensemble)
{
    switch (ensemble.cible) {
    case Cible::heures:
    case Cible::heuresMinutes:
        jugerAiguilles(*tableJuge(ensemble.juges.réglage), minhasard->Caption(), &MémoireRH::ControleClignotement);
        return;
    case Cible::quartsEtDemies:
        montrerQuestionSelonOption();
        if (const PhraseQuart *p = phraseQuart(minhasard->Caption()))
            jugerAiguilles(*tableJuge(heureÔtée(ensemble.cible, p->minute) ? ensemble.juges.réglageHeureÔtée : ensemble.juges.réglage),
                           Mrenvoi.Caption(), &MémoireRH::ControleClignotementDemiQuart);
        return;
    case Cible::heuresNégatives:
        montrerQuestionSelonOption();
        jugerAiguilles(*tableJuge(ensemble.juges.réglage), Mrenvoi.Caption(), &MémoireRH::ControleClignotementMoins);
        return;
    }
}

void MémoireRH::jugerSiCourant(const char *nom)
{
    const Ensemble *ensemble = ensembleDeClé(catalogue, QString::fromUtf8(nom));
    if (ensemble && élémentEnsemble(*ensemble)->Checked())
        jugerAiguillesEnsemble(*ensemble);
}

void MémoireRH::sousTestsQuartDemie()
{
    const std::pair<const char *, Image *> secteurs[] = {{"15", quart1}, {"30", demie1}, {"45", quart2}};
    for (const auto &[minute, image] : secteurs)
        if (Mrenvoi.Caption() == minute)
            image->show();
}
