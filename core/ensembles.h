// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise sets of the menu "Choix de l'exercice", one row each: whatever makes a set differ from another.
// The window builds the menu from the rows, and every question about the current set reads its row.

#include "core/appuis.h"
#include "core/gus.h"
#include "core/periode.h"

#include <span>
#include <string_view>

// The submenu that holds the item.
enum class GroupeMenu { heuresEntières, heuresMinutesSimples, heuresMinutesDifficiles };

// What is asked, and so how the target is drawn and judged.
enum class Cible {
    heures,          // a whole hour of the set's range
    heuresMinutes,   // an hour of the range and minutes by fives
    quartsEtDemies,  // "et quart", "et demie", "moins le quart"
    heuresNégatives, // "moins" 25 to 5
};

// Hours from première, nombre of them.
struct Plage {
    int première = 0, nombre = 0;
};

// The target labels, as flags: which of them a display shows or hides.
enum ÉtiquetteCible : unsigned {
    eHhasard = 1,
    eH = 2,
    eMinhasard = 4,
    eHtexte = 8,
    eMtexte = 16,
};

// How the words option prepares the word labels before they are shown.
enum class MiseEnMots { heureCentrée, heureÀDroite, telleQuelle };

// A simple set's target labels for each display, applied in this order: the first two always, then those of
// the option in use; at the reading levels only cachésÀLaLecture.
struct AffichageCible {
    unsigned toujoursCachés, cachésÀLaLecture, chiffresMontrés, chiffresCachés, lettresMontrés, lettresCachés;
    MiseEnMots miseEnMots;
};

// Where the exercise timer takes the hour that names the period, by which rule.
struct NommagePériode {
    enum Source { aucune, aiguilles, cible } source = aucune;
    RèglePériode règle = RèglePériode::journée;
};

// Gus and the period label of a set.
struct Journée {
    RègleGus gus;                         // where Gus stands for an hour, and where he starts
    NommagePériode réglage, lecture, fin; // the period named while the hands are set, read, and after
    bool nommerÀLaCible;                  // a new target hour names the period as soon as it is written
};

// The judge tables of a set, by their names in the register of lignesjuges.h.
struct JugesEnsemble {
    const char *réglage;            // the hands, at the levels where they are set
    const char *réglageHeureÔtée;   // the hands for a phrase that takes an hour away; none without such phrases
    const char *listes;             // the lists of level 2; none without that level
};

struct Ensemble {
    const char *nom;       // its menu item's name, which the program's procedures carry
    GroupeMenu groupe;
    const char *légende;   // of the menu item
    Cible cible;
    Plage heures;          // hours drawn (the phrase sets draw by their own routines)
    const PlanAppuis *plan;
    const char *introduction; // a line break is a line feed then a carriage return
    JugesEnsemble juges;
    const Journée *journée;
    const AffichageCible *affichage; // simple sets: which target labels are seen
    Plage listeHeures;     // level 2: the items of the hour list
    Plage heuresRéponses;  // level 3: the hours of the wrong answers
};

// The program's sets, in menu order.
std::span<const Ensemble> catalogueEnsembles();
// The row of that name; none when the catalogue has no such set.
const Ensemble *ensembleNommé(std::span<const Ensemble> catalogue, std::string_view nom);
