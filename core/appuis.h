// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The press plan of a set: what a press of the question button does, told by the count of presses.
// Every question takes three presses ("Go", "Vérification", "Suivant"); 9 questions at level 1, 8 at level 2
// and 7 at level 3 make the 24 of a set.

#include <QString>
#include <array>

constexpr int appuisParQuestion = 3;
constexpr int questionsNiveau1 = 9, questionsNiveau2 = 8, questionsNiveau3 = 7;

// A level begins with the "Suivant" of the last question of the level before, so that its first "Go"
// comes one press later.
constexpr int premierAppuiNiveau2 = questionsNiveau1 * appuisParQuestion;                         // 27
constexpr int premierAppuiNiveau3 = premierAppuiNiveau2 + questionsNiveau2 * appuisParQuestion;   // 51
constexpr int appuiDeFin = premierAppuiNiveau3 + questionsNiveau3 * appuisParQuestion;            // 72
constexpr int premierGoNiveau2 = premierAppuiNiveau2 + 1;                                         // 28
constexpr int premierGoNiveau3 = premierAppuiNiveau3 + 1;                                         // 52
// The last "Go" and the last "Vérification" of level 1: after them the target labels go.
constexpr int dernierGoNiveau1 = premierAppuiNiveau2 - 2;                                         // 25
constexpr int dernièreVérificationNiveau1 = premierAppuiNiveau2 - 1;                              // 26

// What the child does at a level: set the hands to the target, or read the clock and pick the time.
enum class Question { réglage, listes, choix };

enum class Difficulté { simple, difficile };

struct PlanAppuis {
    Difficulté difficulté;
    std::array<Question, 3> questions; // of levels 1, 2 and 3
    // How many questions each level asks; a level of none is skipped.
    std::array<int, 3> nombres{questionsNiveau1, questionsNiveau2, questionsNiveau3};

    constexpr int total() const { return nombres[0] + nombres[1] + nombres[2]; }
    // The press that begins level n (1 to 4): the "Suivant" of the last question before it.
    constexpr int premierAppui(int n) const
    {
        int questionsAvant = 0;
        for (int l = 1; l < n && l <= 3; ++l)
            questionsAvant += nombres[std::size_t(l - 1)];
        return n == 1 ? 1 : questionsAvant * appuisParQuestion;
    }
    // The level of the press whose count (after adding it) is compteurDépart, 4 once the set is over.
    constexpr int niveau(int compteurDépart) const
    {
        for (int n = 4; n > 1; --n)
            if (compteurDépart >= premierAppui(n))
                return n;
        return 1;
    }
};

inline constexpr PlanAppuis planSimple{Difficulté::simple, {Question::réglage, Question::listes, Question::choix}};
// The difficult sets set the hands for all 24 questions.
inline constexpr PlanAppuis planDifficile{Difficulté::difficile,
                                          {Question::réglage, Question::réglage, Question::réglage}};

// Where the end of the set falls in the press that reaches it.
enum class Fin {
    aucune,
    àLaPlace, // the last "Suivant" is not carried out: the last question stays on screen
    après,    // after the last "Suivant", on a cleared display
};

struct Appui {
    int niveau;             // 1 to 3, 4 once the set is over
    Question question;      // what the press handles; at level 4 the question of level 3
    bool consigne;          // the first "Go" of a new kind of question shows how to answer
    Fin fin;
};

// The press whose count (after adding it) is compteurDépart.
Appui appuiDuPlan(const PlanAppuis &plan, int compteurDépart);

// The level as the cell niveau holds it: "1" to "3", "4" once the set is over.
QString niveauDuCompteur(const PlanAppuis &plan, int compteurDépart);
// With 9, 8 and 7 questions: "1" for presses 1 to 26, "2" for 27 to 50, "3" for 51 to 71, "4" from 72 on.
inline QString niveauDuCompteur(int compteurDépart) { return niveauDuCompteur(planSimple, compteurDépart); }

// Past level 1's last "Vérification" every press hides the target labels before anything else.
constexpr bool ciblesCachées(const PlanAppuis &plan, int compteurDépart)
{
    return compteurDépart > plan.nombres[0] * appuisParQuestion - 1;
}
constexpr bool ciblesCachées(int compteurDépart) { return ciblesCachées(planSimple, compteurDépart); }

// At a "Go" past level 1 a simple set's child reads the clock: the target is not shown.
constexpr bool cibleÀLire(const PlanAppuis &plan, int compteurDépart)
{
    return compteurDépart > plan.nombres[0] * appuisParQuestion - 2;
}
constexpr bool cibleÀLire(int compteurDépart) { return cibleÀLire(planSimple, compteurDépart); }
