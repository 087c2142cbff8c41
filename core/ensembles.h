// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise sets: whatever makes a set differ from another, one value each. The eight sets of the menu
// "Choix de l'exercice" are a constant table; a set a teacher makes for the class is the same value, made
// from one of the eight rows by its hours and minutes (core/definitionensemble.h reads and checks it).
// The window builds the menu from the values, and every question about the current set reads its value.

#include "core/appuis.h"
#include "core/gus.h"
#include "core/periode.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// The submenu that holds the item.
enum class GroupeMenu { heuresEntières, heuresMinutesSimples, heuresMinutesDifficiles, classe };

// What is asked, and so how the target is drawn and judged.
enum class Cible {
    heures,          // a whole hour of the set's range
    heuresMinutes,   // an hour of the range and minutes of the set's list
    quartsEtDemies,  // "et quart", "et demie", "moins le quart"
    heuresNégatives, // "moins" 25 to 5
};

// Hours from première, nombre of them.
struct Plage {
    int première = 0, nombre = 0;
    constexpr int dernière() const { return première + nombre - 1; }
    constexpr bool contient(int heure) const { return heure >= première && heure < première + nombre; }
    friend constexpr bool operator==(const Plage &, const Plage &) = default;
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

// How the hour of a phrase set is drawn. The eight sets' own draws favour one hour; a class set draws
// every hour and phrase alike.
enum class Tirage {
    uniforme,
    heureUnDoublée,        // Int(Rnd × 24) with 0 read as 1, then the quarter
    heureVingtTroisDoublée, // Int(Rnd × 24) with 0 read as 23, then the "moins"
};

struct Ensemble {
    QString clé;           // stable: the item's name for the eight sets, the key kept in its file for a class set
    GroupeMenu groupe;
    QString légende;       // of the menu item
    Cible cible;
    // The hours of the times asked, where the hour hand must point: 15 h moins 25 is in hour 14.
    Plage heures;
    // The minutes the minute hand must show: the list of a simple set ({0} for whole hours), 15, 30 and 45
    // for the quarters, 35 to 55 for "moins".
    std::vector<int> minutes;
    Tirage tirage = Tirage::uniforme;
    PlanAppuis plan;
    QString introduction;  // a line break is a line feed then a carriage return
    JugesEnsemble juges;
    const Journée *journée;
    const AffichageCible *affichage; // simple sets: which target labels are seen
    Plage listeHeures;     // level 2: the items of the hour list
    std::vector<int> listeMinutes;   // level 2: the items of the minutes list
    Plage heuresRéponses;  // level 3: the hours of the wrong answers
    std::vector<int> minutesRéponses; // level 3: the minutes of the wrong answers
    // Class sets: the children it is for, as the program knows them; empty for every child.
    QStringList pour;
    QString fichier;       // class sets: where it was read from

    bool deClasse() const { return groupe == GroupeMenu::classe; }
    // Whether the child of that name sees the set.
    bool pourÉlève(const QString &élève) const;
    // How many different times the set can ask.
    int nombreDHeures() const { return heures.nombre * int(minutes.size()); }
};

// The titles of the submenus that lead to a set's item, from "Choix de l'exercice" down.
QStringList titresGroupe(GroupeMenu groupe);
// The menus and the item, "Heures et minutes, simples, de 0h à 12h": how the results name a set for a teacher.
QString cheminEnsemble(const Ensemble &ensemble);

// The program's sets, in menu order.
std::span<const Ensemble> catalogueEnsembles();
// The set of that key; none when the catalogue has no such set.
const Ensemble *ensembleDeClé(std::span<const Ensemble> catalogue, QStringView clé);

// The "moins" rule: a time said with "moins" names the hour that follows the one the hand points at.
constexpr bool heureÔtée(Cible cible, int minutes)
{
    return cible == Cible::heuresNégatives || (cible == Cible::quartsEtDemies && minutes == 45);
}
// The hour written in the question for the time meant, and back: 14 h 35 is written 15 «moins  25».
int heureÉcrite(Cible cible, int heure, int minutes);
int heureVoulue(Cible cible, int heureÉcrite, int minutes);
