// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue.h"

namespace {
// Expands the shared cue list into one constant table, served whole or by cue with the enumerator
// as unchecked index.
#define CADRELIA_LIGNE(nom, fichier) {#nom, fichier},
constexpr Bruitage bruitages[] = {CADRELIA_BRUITAGES(CADRELIA_LIGNE)};
#undef CADRELIA_LIGNE
} // namespace

std::span<const Bruitage> catalogueBruitages() { return bruitages; }

const Bruitage &bruitage(Bruit bruit) { return bruitages[std::size_t(bruit)]; }
