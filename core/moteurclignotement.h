// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The beat of the hints of the exercise timer, without a window: four tick counters, each with its period, and
// the phases of what they blink. The window says what may blink, applies what a tick changes, in its order.

#include <optional>

// Ticks of the 50 ms timer between two steps of each blink.
constexpr int ticksRéponsesCorrectes = 10, ticksMatinSoir = 10, ticksRapide = 5, ticksAiguillesIndices = 6;

// What may blink before a tick: the level-2 correct answers shown, and the hint flags the judges raised.
struct Clignotants {
    bool CorrectHVisible = false, CorrectMVisible = false;
    int clignoteMatinSoir = 0; // 1 matin and Gus's hint, 2 soir and Gus's hint, 3 Gus's hint alone
    int clignoteRapide = 0;    // 1 matin and Gus's hint, 2 soir and Gus's hint, faster
    int clignoteM = 0, clignoteH = 0;
};

// A step of a period hint: Gus's hint shown and the word white, or hidden and the word red.
struct PasPériode {
    int indice; // as clignoteMatinSoir: 1 matin, 2 soir, 3 no word
    bool gusMontré;
};

// What one tick changes, in the order the window applies it.
struct Battement {
    std::optional<bool> CorrectHRouge, CorrectMRouge; // red, or else the dark blue of a correct answer
    std::optional<PasPériode> lent, rapide;
    std::optional<bool> gLine1Montrée, PLine2Montrée;
};

class MoteurClignotement {
public:
    int compteCorrect = 0, compteMatinSoir = 0, compteRapide = 0, compteAiguilles = 0;
    // The slow and the fast period hints share one phase, so together they blink at an uneven rhythm.
    int phaseCorrectH = 0, phaseCorrectM = 0, phaseMatinSoir = 0, phaseClignoteM = 0, phaseClignoteH = 0;

    Battement battre(const Clignotants &c);
    // The counters go on as if the ticks the timer slept through had run, so that blinks keep their beat.
    void compterTicksSautés(int sautés);
};

// Whether a tick can change anything; otherwise the timer may sleep.
bool unIndiceClignote(const Clignotants &c);
