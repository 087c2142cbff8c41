// SPDX-License-Identifier: GPL-3.0-or-later
// Centring of the level-1 target under the dial, in words and in digits.

#include "window/memoirerh.h"
#include "core/centrage.h"
#include "core/ensembles.h"
#include "core/lignesjuges.h"

#include <algorithm>

namespace {

constexpr double écartMots = 150, écartHeureSeule = 150;
constexpr double axeQuartDemie = 4255, axeMoinsLeQuart = 3655;
constexpr double policeMots = 14;

} // namespace

// The font sizes come after the placement: a caller that changed a size or a visibility runs this twice.
void MémoireRH::CentrageDonnées()
{
    if (!Mtexte->isHidden()) {
        const GauchesPaire g = centrerPaire(axeCadran, Htexte->Width(), Mtexte->Width(), écartMots);
        Htexte->setLeft(g.premier);
        Mtexte->setLeft(g.second);
        Mtexte->setFontSize(policeMots);
    } else {
        Htexte->setLeft(axeCadran - Htexte->Width() / 2);
    }
    Htexte->setFontSize(policeMots);
}

void MémoireRH::centrerHminhasard()
{
    minhasard->setAutoSize(true);
    // 345 fits two digits of the original face; ours draws them wider, and the minutes must never be cut.
    minhasard->setWidth(std::max(345.0, minhasard->largeurTexte()));
    minhasard->setAlignement(Qt::AlignRight);
    if (!minhasard->isHidden()) {
        const GauchesTrio g = centrerTrio(axeCadran, hhasard->Width(), h->Width(), minhasard->Width());
        hhasard->setLeft(g.heure);
        h->setLeft(g.lettreH);
        minhasard->setLeft(g.minutes);
    } else {
        const GauchesPaire g = centrerPaire(axeCadran, hhasard->Width(), h->Width(), écartHeureSeule);
        hhasard->setLeft(g.premier);
        h->setLeft(g.second);
    }
}

void MémoireRH::centrerQuartDemi()
{
    const PhraseQuart *p = phraseQuart(minhasard->Caption());
    const double axe = p && heureÔtée(Cible::quartsEtDemies, p->minute) ? axeMoinsLeQuart : axeQuartDemie;
    minhasard->setWidth(4000);
    minhasard->setAutoSize(true);
    minhasard->setAlignement(Qt::AlignLeft);
    const GauchesTrio g = centrerTrio(axe, hhasard->Width(), h->Width(), minhasard->Width());
    hhasard->setLeft(g.heure);
    h->setLeft(g.lettreH);
    minhasard->setLeft(g.minutes);
}

// Fixed places: the phrase «moins  20» is long and reads from the left.
void MémoireRH::centrerdemie()
{
    minhasard->setWidth(4000);
    minhasard->setLeft(2800);
    hhasard->setLeft(1700);
    h->setLeft(2240);
    minhasard->setWidth(3000);
    minhasard->setAlignement(Qt::AlignLeft);
    minhasard->lower();
}
