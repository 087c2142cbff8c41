// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound cues: each plays one file from the program's folder.

#include <span>

// Holds one list of cue names and files that is expanded twice, once into the enumerators of Bruit
// and once into the table of Bruitage entries. Because both come from the same lines in the same
// order, an enumerator's value is also its index in the table, and adding or moving a line keeps
// the two in step. Several cues may share a file, as bruit1 and bruit6 do.
#define CADRELIA_BRUITAGES(X)                                  \
    X(bigben, "bigben.wav")                                    \
    X(bruit1, "coup.wav")                                      \
    X(bruit3, "bravo.wav")                                     \
    X(bruit4, "resultat.wav")                                  \
    X(bruit5, "niveau1.wav")                                   \
    X(bruit6, "coup.wav")                                      \
    X(bruit7, "faux.wav")                                      \
    X(bruit8, "HJusteMinFausses.wav")                          \
    X(bruit9, "OKHMin0.wav")                                   \
    X(bruit10, "HAprMIdi.wav")                                 \
    X(bruit11, "HMat.wav")                                     \
    X(bruit12, "HFMJ.wav")                                     \
    X(bruit13, "niveau2.wav")                                  \
    X(bruit14, "niveau3.wav")                                  \
    X(bruit15, "minJhF.wav")                                   \
    X(bruit15particulier, "MinJhFmatin.wav")                   \
    X(bruit15superparticulier, "minJhFapresmidi.wav")          \
    X(bruit16, "teschoixF.wav")                                \
    X(bruit17, "Hmatin.wav")                                   \
    X(bruit18, "HAmidi.wav")                                   \
    X(bruit20, "HmatinMF.wav")                                 \
    X(bruit21, "HAmidiMF.wav")                                 \
    X(bruit22, "MauvaisChoix.wav")                             \
    X(bruit23, "ChoixObli.wav")                                \
    X(bruit24, "HAmidiMin0.wav")                               \
    X(bruit25, "HMatinMin0.wav")                               \
    X(bruit26, "HMMJ.wav")                                     \
    X(bruit27, "HAmMJ.wav")                                    \
    X(bruit29, "resultat.wav")                                 \
    X(fin, "quitter.wav")                                      \
    X(bruit30, "vide.wav")

// Both pointers refer to string literals, so an entry can be kept without copying or freeing; nom
// is the list's identifier turned into text.
struct Bruitage {
    const char *nom;
    const char *fichier;
};

std::span<const Bruitage> catalogueBruitages();

// A cue by its entry in the catalogue: Bruit::bruit3 is the entry of bruit3.
#define CADRELIA_ENTRÉE(nom, fichier) nom,
// Values count from 0 in list order, whatever number the name carries: bigben is 0, bruit1 is 1
// and bruit3 is 2.
enum class Bruit { CADRELIA_BRUITAGES(CADRELIA_ENTRÉE) };
#undef CADRELIA_ENTRÉE

// The reference points into the static table and stays valid until the program ends.
const Bruitage &bruitage(Bruit bruit);
