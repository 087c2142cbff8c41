// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours and captions that tell an element's state. The code reads the state back from them, so each is
// defined here once and compared with this definition.

#include <QRgb>

// The question button at rest and while a question is under way.
inline constexpr QRgb fondGoRepos = 0xC0FFC0, fondGoActif = 0xFF8080;
// A level-3 answer box not chosen, chosen; the mark of the right answer's cells.
inline constexpr QRgb caseLibre = 0xC0FFFF, caseChoisie = 0xFFFF80, marqueJuste = 0xFF0000;
// The ink of a level-3 answer box not chosen, chosen.
inline constexpr QRgb encreCaseLibre = 0x0000FF, encreCaseChoisie = 0xFF0000;

// The captions of the question button, in the order a question goes through them.
inline constexpr char légendeGo[] = "Go", légendeVérification[] = "Vérification", légendeSuivant[] = "Suivant";
// The menu items that open and close what they show.
inline constexpr char légendeAide[] = "Aide", légendeFermerAide[] = "Fermer aide";
inline constexpr char légendeScore[] = "Score", légendeFermerScore[] = "&Fermer score";
inline constexpr char légendeMontrerPlus[] = "Montrer plus", légendeMontrerMoins[] = "Montrer moins";
