// SPDX-License-Identifier: GPL-3.0-or-later
// Must not build: the lists of level 2 have no operation for the hint hands, so a row of theirs asking for
// them is refused where the table is built.

#include "core/lignesjuges.h"

namespace {
constexpr LigneJuge lignes[] = {
    {touteHeure, SiMinutes::quelconques, "Faux !", "", Bruit::bruit5, Fleur::fanée, heureFausse, aiguillesIndice},
};
constexpr TableJuge refusée{"Refusée", lignes, TableJuge::sansAiguilles};
} // namespace

std::size_t nombreDeLignes() { return refusée.lignes.size(); }
