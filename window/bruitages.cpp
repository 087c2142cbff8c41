// SPDX-License-Identifier: GPL-3.0-or-later
// The cues of the window, one procedure per entry of the catalogue.

#include "window/memoirerh.h"

#define CADRELIA_BRUITAGE(nom, fichier) \
    void MémoireRH::nom() { jouer(Bruit::nom); }
CADRELIA_BRUITAGES(CADRELIA_BRUITAGE)
#undef CADRELIA_BRUITAGE

void MémoireRH::jouer(Bruit bruit) { jouerFichier(QString::fromUtf8(bruitage(bruit).fichier)); }

void MémoireRH::arrêterSon()
{
    son1->stop();
    son1->close();
}

// Stop, close, open, play: a new sound always cuts the one in progress.
void MémoireRH::jouerFichier(const QString &fichier)
{
    arrêterSon();
    son1->open(dossierProg.trimmed() + fichier);
    son1->play();
}
