// The judges of the clock settings at "Vérification": the driver calls all eight, and only the one of the
// current set acts.

#include "app/memoirerh.h"
#include "feedback/lignesjuges.h"

namespace {

using Indices = void (MémoireRH::*)();

// Shows what the first row that holds says, and the hints it asks for.
void juger(MémoireRH &w, std::span<const LigneJuge> lignes, const QString &minuteAttendue, Indices aiguilles)
{
    // All four values are captions read at the moment of judging, so they must be up to date
    // before a judge is called.
    const Réglage r{w.Label2.Caption(), w.Label1.Caption(), w.hhasard->Caption(), minuteAttendue};
    const LigneJuge *ligne = premièreLigne(lignes, r);
    // When no row holds, the message, sound, flower and hints all stay as they were.
    if (!ligne)
        return;
    w.infoT->setCaption(messageJuge(*ligne));
    (w.*ligne->bruit)();
    if (ligne->fleur == Fleur::ouverte)
        w.FleJuste();
    else
        w.fleFaux();
    if (ligne->indices & explication)
        w.négatExp();
    if (ligne->indices & secteur)
        w.sousTestsQuartDemie();
    // The row says whether the hands are hinted at, the calling judge says how: the quarter and
    // negative sets each pass a routine of their own.
    if (ligne->indices & aiguillesIndice)
        (w.*aiguilles)();
    // A row marked inchangé keeps the value left by an earlier judgement instead of resetting it.
    if (ligne->clignoteMatinSoir != inchangé)
        w.clignoteMatinSoir = ligne->clignoteMatinSoir;
    if (ligne->clignoteRapide != inchangé)
        w.clignoteRapide = ligne->clignoteRapide;
    // Runs after both blink settings are stored, so that the row's values are already in place.
    if (ligne->indices & gusIndice)
        w.gusClignotement();
}

} // namespace

// This judge and the five after it differ only in the button they test and the table they pass;
// the expected minutes are the caption of minhasard itself.
void MémoireRH::testsHmatin()
{
    if (matinh->Checked())
        juger(*this, lignesHmatin(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHaprèsmidi()
{
    if (soirh->Checked())
        juger(*this, lignesHaprèsmidi(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHmatinHaprèsmidi()
{
    if (matinsoirh->Checked())
        juger(*this, lignesHmatinHaprèsmidi(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHmatinetMinutes()
{
    if (matinmin->Checked())
        juger(*this, lignesHmatinetMinutes(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHsoirMinutes()
{
    if (soirmin->Checked())
        juger(*this, lignesHsoirMinutes(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

void MémoireRH::testsHmatinsoirMinutes()
{
    if (matinsoirmin->Checked())
        juger(*this, lignesHmatinsoirMinutes(), minhasard->Caption(), &MémoireRH::ControleClignotement);
}

// The difficult sets show the question again as the option wants it, digits or words.
void MémoireRH::montrerQuestionSelonOption()
{
    // With neither option chosen, the labels stay as they are.
    if (Op1->Value()) {
        for (QWidget *e : std::initializer_list<QWidget *>{minhasard, hhasard, h})
            e->show();
        Htexte->hide();
        Mtexte->hide();
    } else if (Op2->Value()) {
        for (QWidget *e : std::initializer_list<QWidget *>{minhasard, hhasard, h})
            e->hide();
        Htexte->show();
        Mtexte->show();
    }
}

void MémoireRH::testsquartdemie()
{
    if (!quartdemiepositive->Checked())
        return;
    montrerQuestionSelonOption();
    // The caption of minhasard is looked up as a phrase here, so the expected minutes come from
    // Mrenvoi instead. The phrase found also picks the table, by heureÔtée; with no phrase found,
    // nothing is judged.
    const PhraseQuart *p = phraseQuart(minhasard->Caption());
    if (p)
        juger(*this, p->heureÔtée ? lignesMoinsLeQuart() : lignesQuartDemie(), Mrenvoi.Caption(),
              &MémoireRH::ControleClignotementDemiQuart);
}

// Called by juger for rows that ask for secteur. At most one image is shown, for a caption of
// exactly "15", "30" or "45"; an image already visible is not hidden here.
void MémoireRH::sousTestsQuartDemie()
{
    const std::pair<const char *, Image *> secteurs[] = {{"15", quart1}, {"30", demie1}, {"45", quart2}};
    for (const auto &[minute, image] : secteurs)
        if (Mrenvoi.Caption() == QLatin1String(minute))
            image->show();
}

// Runs last at every "Vérification": it makes every judge's message visible.
void MémoireRH::testsHeuresNégatives()
{
    infoT->show();
    // This test must stay below the show above: placed first, it would leave infoT untouched for
    // all the other sets.
    if (!hnégatives->Checked())
        return;
    montrerQuestionSelonOption();
    juger(*this, lignesHeuresNégatives(), Mrenvoi.Caption(), &MémoireRH::ControleClignotementMoins);
}
