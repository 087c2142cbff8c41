// SPDX-License-Identifier: GPL-3.0-or-later
// The question button: every press moves the question through "Go", "Vérification" and "Suivant",
// and the count of presses decides the level of the set.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "elements/visibilite.h"
#include "core/gus.h"
#include "core/appuis.h"
#include "core/ensembles.h"
#include "results/releve.h"

#include <optional>
#include <span>

namespace {

// How the child is told to answer at the first question of each kind, with its cue; at the other presses of
// the hands' levels another cue.
struct Consigne {
    const char *texte;
    Bruit bruit;
    std::optional<Bruit> sinon;
};

const Consigne &consigneDe(Question question)
{
    static const Consigne réglage{"Mets le réveil à la bonne heure !", Bruit::bruit5, Bruit::bruit6},
        listes{"Dans la liste déroulante,\n\rchoisis la bonne heure !", Bruit::bruit13, std::nullopt},
        choix{"Parmi cette liste,\n\rchoisis la bonne heure !", Bruit::bruit14, std::nullopt};
    switch (question) {
    case Question::réglage: break;
    case Question::listes: return listes;
    case Question::choix: return choix;
    }
    return réglage;
}

} // namespace

void MémoireRH::apparenceActive()
{
    départ->setFontSize(15);
    départ->setBackColor(fondGoActif);
}

void MémoireRH::apparenceRepos()
{
    départ->setFontSize(23);
    départ->setBackColor(fondGoRepos);
}

// The generator of each checked set, in menu order; the reading levels have none for the difficult sets.
void MémoireRH::appelerGénérateurs(bool difficiles)
{
    for (const Ensemble &ensemble : catalogue)
        if (élémentEnsemble(ensemble)->Checked() && (difficiles || ensemble.plan.difficulté == Difficulté::simple))
            générer(ensemble);
}

// The judge of each checked set, in menu order; the message shows whichever judged.
void MémoireRH::appelerJuges()
{
    for (const Ensemble &ensemble : catalogue)
        if (élémentEnsemble(ensemble)->Checked())
            jugerAiguillesEnsemble(ensemble);
    infoT->show();
}

// The child has set the hands: judge them, and the hands can no longer move.
void MémoireRH::jugerRéglage()
{
    appelerJuges();
    départ->setCaption(légendeSuivant);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

void MémoireRH::déplacerGusLecture()
{
    const Ensemble *ensemble = ensembleCourant();
    if (!ensemble)
        return;
    switch (ensemble->journée->gus) {
    case RègleGus::matin: gusDéplacementMatin2niveau(); return;
    case RègleGus::aprèsMidi: gusDéplacementMidi2niveau(); return;
    case RègleGus::journée: gusDéplacementMetSniveau2(); return;
    }
}

void MémoireRH::rendreBoiteHAtteignable() { boiteH->setFocusPolicy(Qt::StrongFocus); }

void MémoireRH::finDEnsemble()
{
    cloreEnsembleRésultats(FinEnsemble::terminé);
    Image5->hide();
    Frame3->show();
    // Closing an open score gives the menus back, so it comes before they are taken away.
    if (score->Caption() == légendeFermerScore)
        score_Click();
    for (ÉlémentMenu *menu : {UdeH, Hactive, montrer, choix})
        menu->setEnabled(false);
    score->setEnabled(false);
    départ->setEnabled(false);
    chenille->setLeft(débutChenille);
    // The panel's question is the next thing to answer, from the keyboard too.
    oui->setFocus();
}

void MémoireRH::montrerConsigne(const Appui &appui)
{
    const Consigne &c = consigneDe(appui.question);
    if (appui.consigne) {
        Label6->setCaption(QString::fromUtf8(c.texte));
        Label6->show();
        jouer(c.bruit);
    } else {
        Label6->hide();
        Label6->setCaption("");
        if (c.sinon)
            jouer(*c.sinon);
    }
}

void MémoireRH::départ_Click()
{
    const QString avant = départ->Caption();
    // Before anything of the set moves: the dialog's events would run in the middle of it otherwise.
    if (compteurDépart == 0)
        demanderQuiEstLà();
    if (numéroNiveau() == 1)
        Text3->setFocus();
    else if (numéroNiveau() == 2)
        rendreBoiteHAtteignable();

    const Ensemble *ensemble = ensembleCourant();
    const PlanAppuis &plan = ensemble ? ensemble->plan : planSimple;
    chenille->setLeft(placeChenille(nbJustes + nbFaux, plan.total()));

    Randomize();
    Timer2.setEnabled(false);

    ++compteurDépart;
    poserQuestionRévision();
    if (compteurDépart == 1)
        débuterEnsembleRésultats();
    niveau.setCaption(niveauDuCompteur(plan, compteurDépart));

    if (ciblesCachées(plan, compteurDépart))
        rendreVisibles({h, minhasard, hhasard, Htexte, Mtexte}, false);

    if (ensemble) {
        const Appui appui = appuiDuPlan(plan, compteurDépart);
        const QString état = départ->Caption();
        if (appui.fin == Fin::àLaPlace)
            // The last question stays on screen behind the end panel.
            finDEnsemble();
        else if (plan.difficulté == Difficulté::difficile)
            appuiRéglageDifficile(appui, état);
        else if (appui.question == Question::réglage)
            appuiRéglage(appui, état);
        else if (appui.question == Question::listes)
            appuiListes(appui, état);
        else
            appuiChoix(appui, état);
        if (appui.fin == Fin::après)
            finDEnsemble();
    }

    if (numéroNiveau() == 2)
        rendreBoiteHAtteignable();
    annoncerAppui(avant);
}

void MémoireRH::appuiRéglage(const Appui &appui, const QString &état)
{
    Text3->setEnabled(true);
    Text3->setFocus();
    montrerConsigne(appui);
    if (état == légendeGo) {
        Command3->show();
        Command2->show();
        apparenceActive();
        appelerGénérateurs(true);
        clignoteMatinSoir = 0;
        CentrageDonnées();
        centrerHminhasard();
    } else if (état == légendeVérification) {
        jugerRéglage();
    } else if (état == légendeSuivant) {
        Command3->hide();
        Command2->hide();
        Command3->setEnabled(true);
        Command2->setEnabled(true);
        apparenceRepos();
        rmiseà0();
        départ->setCaption(légendeGo);
    }
}

void MémoireRH::appuiListes(const Appui &appui, const QString &état)
{
    Image3->hide();
    Text3->setEnabled(false);
    Command2->hide();
    Command3->hide();
    montrerConsigne(appui);
    if (état == légendeGo) {
        apparenceActive();
        Frame1->show();
        controleOp();
        appelerGénérateurs(false);
        bougeraiguilles();
        chiffresboiteH();
        déplacerGusLecture();
    } else if (état == légendeVérification) {
        BoiteHetM();
        départ->setCaption(légendeSuivant);
    } else if (état == légendeSuivant) {
        apparenceRepos();
        rmiseà0();
        départ->setCaption(légendeGo);
    }
}

void MémoireRH::appuiChoix(const Appui &appui, const QString &état)
{
    // A set without level 2 passes its milestone here.
    Image3->hide();
    Image4->hide();
    montrerConsigne(appui);
    Frame1->hide();
    Command2->hide();
    Command3->hide();
    if (état == légendeGo) {
        rendreVisibles(réponse, true);
        apparenceActive();
        appelerGénérateurs(false);
        bougeraiguilles();
        rappelMémoireHM();
        choixLettres();
        déplacerGusLecture();
    } else if (état == légendeVérification) {
        int libres = 0;
        for (Étiquette *r : réponse)
            libres += r->BackColor() == caseLibre ? 1 : 0;
        if (libres == 9) {
            // No answer chosen: the check is refused and the press does not count.
            départ->setEnabled(false);
            Frame4->show();
            Command4->setFocus();
            bruit23();
            --compteurDépart;
        } else {
            controleiamge2();
            départ->setCaption(légendeSuivant);
        }
    } else if (état == légendeSuivant) {
        rendreVisibles(réponse, false);
        apparenceRepos();
        rmiseà0();
        départ->setCaption(légendeGo);
    }
}

// The difficult sets set the hands at every level, the arrows shown, Gus following the target.
void MémoireRH::appuiRéglageDifficile(const Appui &appui, const QString &état)
{
    if (appui.niveau == 3) {
        rendreVisibles(réponse, false);
        Image4->hide();
    } else if (appui.niveau == 2) {
        Image3->hide();
    }
    Text3->setEnabled(true);
    Text3->setFocus();
    Command2->show();
    Command3->show();
    montrerConsigne(appui);
    if (état == légendeGo) {
        apparenceActive();
        appelerGénérateurs(true);
        CentrageDonnées();
        clignoteMatinSoir = 0;
        gusDéplacementMetSniveau2();
    } else if (état == légendeVérification) {
        jugerRéglage();
    } else if (état == légendeSuivant) {
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        Command2->hide();
        Command3->hide();
        apparenceRepos();
        rmiseà0();
        départ->setCaption(légendeGo);
    }
}

void MémoireRH::départ_MouseDown() { départ->setBorderStyle(1); }
void MémoireRH::départ_MouseUp() { départ->setBorderStyle(0); }

void MémoireRH::départ_MouseMove()
{
    // An arrow button held down stops repeating when the pointer passes over the question button.
    moteurAiguilles.lâcher();
}
