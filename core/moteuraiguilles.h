// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time the child sets on the dial, five minutes a step, and the hold of an arrow button, without a window.
// The window reads its cells, asks for a step and does, in order, what the step gives back: cells written and
// hands drawn. The cells' change handlers run inside the writes, so the order is part of what the child sees.

#include <variant>
#include <vector>

// The hidden cells the hands write: Label1 the minutes, Label2 the hour, Label3 the minutes since 0 h,
// Label4 the hour being worked out; renvoiH and renvoiM keep a target.
enum class CaseAiguilles { Label1, Label2, Label3, Label4, renvoiH, renvoiM };

struct Écriture {
    CaseAiguilles cellule;
    double valeur;
    bool operator==(const Écriture &) const = default;
};
// The two hands drawn at these marks; a step draws them before it writes the wrap of the minutes or the day.
struct Dessin {
    int aiguilleM;
    float aiguilleH;
    bool operator==(const Dessin &) const = default;
};
using Geste = std::variant<Écriture, Dessin>;
using Gestes = std::vector<Geste>;

// The numbers the cells hold before a step.
struct CasesAiguilles {
    double Label1 = 0, Label2 = 0, Label3 = 0, Label4 = 0;
};

class MoteurAiguilles {
public:
    // The minute mark of each hand and the minutes since 0 h. The hour hand's mark is kept in single
    // precision, so its small drift over many steps is the one the child has always seen.
    float aiguilleH = 0;
    int aiguilleM = 0, minutesTotales = 0;
    // The arrow buttons held down, and the repeat timer's ticks since the press.
    int appuiAvance = 0, appuiRecule = 0, compteAppui = 0;

    Gestes avaiguilles(const CasesAiguilles &avant);
    Gestes reaiguilles(const CasesAiguilles &avant);
    // Straight to hour:minutes, as the program shows a target at levels 2 and 3.
    Gestes bougeraiguilles(double heureCible, double minutesCible, const CasesAiguilles &avant);
    // Label2 becomes the hour of the minutes in Label3; a whole day either way starts again at 0.
    Gestes heure(const CasesAiguilles &avant);
    void remettreÀZéro();

    enum class Sens { avance, recule };
    void appuyer(Sens sens);
    void relâcher(Sens sens);
    // The pointer left the button: the hold stops, its count is kept for the next release.
    void lâcher();
    bool tenu() const { return appuiAvance == 1 || appuiRecule == 1; }
    // The steps one tick of the repeat timer makes: forward first, then back, each when its button is held.
    struct PasDuTick {
        bool avance = false, recule = false;
    };
    PasDuTick répéterAppui();
};
