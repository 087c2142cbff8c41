// SPDX-License-Identifier: GPL-3.0-or-later
// Switching every time on screen between digits and words, without drawing a new target.

#include "elements/etats.h"
#include "window/memoirerh.h"
#include "core/ensembles.h"
#include "elements/visibilite.h"

namespace {

using Groupe = std::initializer_list<QWidget *>;

// Redraws the target under the dial in digits (Op1_Click) or in words (Op2_Click). Both handlers
// select their option, refresh the texts, rerun choixLettres at level 3, then lay the target out
// by the kind of set checked, and finish with the training time if it is showing. The digits are
// hhasard, h and minhasard; the words are Htexte and Mtexte. Visibility matters to the order of
// calls, because the centring methods read it to choose their layout.
struct Ensembles {
    bool heuresEntières, heuresMinutes, quartsDemies, moins;
};

Ensembles ensemblesCochés(const MémoireRH &w)
{
    return {w.ensembleHeuresEntières(), w.ensembleHeuresMinutes(), w.cibleCochée(Cible::quartsEtDemies),
            w.cibleCochée(Cible::heuresNégatives)};
}

// A judged question still counts as shown, since the caption returns to légendeGo only at the
// reset.
bool questionAffichée(const MémoireRH &w) { return w.départ->Caption() != légendeGo; }

// At the other levels of the simple sets the child reads the hands, so a written target would give
// the answer away.
bool questionNiveau1Affichée(const MémoireRH &w) { return w.niveau.valeur() == 1 && questionAffichée(w); }

} // namespace

void MémoireRH::Op1_Click()
{
    Op1->setValue(true);
    correctLettres();
    controleOp();
    if (niveau.valeur() == 3)
        choixLettres();

    const Ensembles e = ensemblesCochés(*this);
    const bool niveau1 = questionNiveau1Affichée(*this);
    const Groupe sousLeCadran{hhasard, minhasard, h, Htexte, Mtexte};
    if (e.heuresEntières) {
        if (niveau1) {
            hhasard->show();
            // Hidden before centrerHminhasard runs: that method centres hour and h as a pair
            // without the minutes, as a trio with them.
            minhasard->hide();
            h->show();
            CentrageDonnées();
            centrerHminhasard();
            rendreVisibles(Groupe{Htexte, Mtexte}, false);
        } else {
            rendreVisibles(sousLeCadran, false);
        }
    } else if (e.heuresMinutes) {
        if (niveau1) {
            rendreVisibles(Groupe{hhasard, minhasard, h}, true);
        } else {
            rendreVisibles(sousLeCadran, false);
        }
        CentrageDonnées();
        centrerHminhasard();
        if (niveau1)
            rendreVisibles(Groupe{Htexte, Mtexte}, false);
    } else if (e.quartsDemies || e.moins) {
        // No level test here, unlike the branches above: these sets show their target whenever a
        // question is up.
        rendreVisibles(Groupe{minhasard, hhasard, h}, questionAffichée(*this));
        if (e.quartsDemies)
            centrerQuartDemi();
        else
            centrerdemie();
        rendreVisibles(Groupe{Htexte, Mtexte}, false);
        rendreVisibles(réponse, false);
    }

    if (!renvoientrainement->isHidden())
        afficherHeureEntraînement(false);
}

void MémoireRH::Op2_Click()
{
    Op2->setValue(true);
    controleOp();
    correctLettres();
    enLettres();
    if (niveau.valeur() == 3)
        choixLettres();

    const Ensembles e = ensemblesCochés(*this);
    const bool niveau1 = questionNiveau1Affichée(*this);
    if ((e.heuresEntières || e.heuresMinutes) && niveau1) {
        rendreVisibles(Groupe{hhasard, minhasard, h}, false);
        // The words take their final size before they are placed: a target drawn in digits left the
        // minutes at their load size, and the pair would be centred on the old width.
        Htexte->setFontSize(14);
        if (e.heuresMinutes)
            Mtexte->setFontSize(14);
        CentrageDonnées();
        Htexte->show();
        // Must precede the last CentrageDonnées, which centres Htexte alone when Mtexte is hidden,
        // as for whole hours.
        Mtexte->setVisible(e.heuresMinutes);
        // Once more, with the widths of the words at their final size.
        CentrageDonnées();
        centrerHminhasard();
    } else if (e.heuresEntières || e.heuresMinutes) {
        rendreVisibles(Groupe{hhasard, minhasard, h, Htexte, Mtexte}, false);
        CentrageDonnées();
        centrerHminhasard();
    } else if (e.quartsDemies || e.moins) {
        if (e.quartsDemies) {
            Mtexte->setFontSize(14);
            Htexte->setFontSize(14);
        }
        rendreVisibles(Groupe{minhasard, hhasard, h}, false);
        rendreVisibles(Groupe{Htexte, Mtexte}, questionAffichée(*this));
        enLettres();
        CentrageDonnées();
    }

    if (!frame2->isHidden())
        afficherHeureEntraînement(true);
}
