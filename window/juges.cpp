// SPDX-License-Identifier: GPL-3.0-or-later
// The judges of the clock settings at "Vérification": the driver calls all eight, and only the one of the
// current set acts.

#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "core/lignesjuges.h"

// The one place where the verdict on an answer is decided, at levels 1 and 2: the first row of the table
// that holds gives the message, the cue, the flower and the hints.
const LigneJuge *MémoireRH::rendreVerdict(std::span<const LigneJuge> lignes, const RéponseJugée &jugée,
                                         void (MémoireRH::*aiguilles)())
{
    const LigneJuge *ligne = premièreLigne(lignes, jugée);
    if (!ligne)
        return nullptr;
    infoT->setCaption(messageJuge(*ligne));
    noterQuestion(lignes, *ligne, jugée);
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
        (this->*aiguilles)();
    if (ligne->clignoteMatinSoir != inchangé)
        clignoteMatinSoir = ligne->clignoteMatinSoir;
    if (ligne->clignoteRapide != inchangé)
        clignoteRapide = ligne->clignoteRapide;
    if (ligne->indices & gusIndice)
        gusClignotement();
    return ligne;
}

void MémoireRH::jugerAiguilles(std::span<const LigneJuge> lignes, const QString &minuteAttendue,
                               void (MémoireRH::*aiguilles)())
{
    rendreVerdict(lignes, {Label2.Caption(), Label1.Caption(), hhasard->Caption(), minuteAttendue}, aiguilles);
}

void MémoireRH::testsHmatin()
{
    if (matinh->Checked())
        jugerAiguilles(lignesHmatin(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHaprèsmidi()
{
    if (soirh->Checked())
        jugerAiguilles(lignesHaprèsmidi(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHmatinHaprèsmidi()
{
    if (matinsoirh->Checked())
        jugerAiguilles(lignesHmatinHaprèsmidi(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHmatinetMinutes()
{
    if (matinmin->Checked())
        jugerAiguilles(lignesHmatinetMinutes(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHsoirMinutes()
{
    if (soirmin->Checked())
        jugerAiguilles(lignesHsoirMinutes(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHmatinsoirMinutes()
{
    if (matinsoirmin->Checked())
        jugerAiguilles(lignesHmatinsoirMinutes(), minhasard->Caption(), &MémoireRH::ControleClignotement);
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

void MémoireRH::testsquartdemie()
{
    if (!quartdemiepositive->Checked())
        return;
    montrerQuestionSelonOption();
    const PhraseQuart *p = phraseQuart(minhasard->Caption());
    if (p)
        jugerAiguilles(p->heureÔtée ? lignesMoinsLeQuart() : lignesQuartDemie(), Mrenvoi.Caption(),
              &MémoireRH::ControleClignotementDemiQuart);
}

void MémoireRH::sousTestsQuartDemie()
{
    const std::pair<const char *, Image *> secteurs[] = {{"15", quart1}, {"30", demie1}, {"45", quart2}};
    for (const auto &[minute, image] : secteurs)
        if (Mrenvoi.Caption() == minute)
            image->show();
}

// Runs last at every "Vérification": it makes every judge's message visible.
void MémoireRH::testsHeuresNégatives()
{
    infoT->show();
    if (!hnégatives->Checked())
        return;
    montrerQuestionSelonOption();
    jugerAiguilles(lignesHeuresNégatives(), Mrenvoi.Caption(), &MémoireRH::ControleClignotementMoins);
}
