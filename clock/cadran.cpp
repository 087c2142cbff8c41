// Placing the hands, and the hour of the hands from the minutes since 0 h.

#include "clock/cadran.h"

#include "app/memoirerh.h"

#include <cmath>

// Angles are in radians, clockwise from 12 o'clock. Since y grows downwards the cosine is
// subtracted: angle 0 points straight up, π/2 to the right.
Extrémité calculerExtrémité(double x1, double y1, double angle, double longueur)
{
    return {x1 + longueur * std::sin(angle), y1 - longueur * std::cos(angle)};
}

void MémoireRH::placerAiguille(Ligne *aiguille, double angle, double longueur)
{
    const Extrémité e = calculerExtrémité(aiguille->X1(), aiguille->Y1(), angle, longueur);
    aiguille->setExtrémités(aiguille->X1(), aiguille->Y1(), e.x, e.y);
}

// Both hands count in sixtieths of a turn, so aiguilleH at 15 points to 3 o'clock.
void MémoireRH::placerAiguillesExercice()
{
    placerAiguille(Line1, 2 * π * aiguilleM / 60, longueurAiguilleMinutes);
    placerAiguille(Line2, 2 * π * aiguilleH / 60, longueurAiguilleHeures);
}

void MémoireRH::placerAiguillesHorloge(int heureDuJour, int minute, int seconde)
{
    placerAiguille(LineS, 2 * π * seconde / 60, longueurAiguilleMinutes);
    placerAiguille(Line1, 2 * π * minute / 60, longueurAiguilleMinutes);
    // The hour needs no reduction to 12, as the sine and cosine repeat: 15 h 30 lands where 3 h 30
    // does.
    placerAiguille(Line2, 2 * π * (heureDuJour + minute / 60.0) / 12, longueurAiguilleHeures);
}

void MémoireRH::heure()
{
    // T is read once, so resetting Label3 below doesn't affect later tests. 75 gives hour 1; -30
    // counts back from midnight and gives 23.
    const double T = Label3.valeur();
    for (int k = 0; k <= 24; ++k)
        if (60 * k <= T && T < 60 * (k + 1))
            Label4.setCaption(k);
    if (T == 1440) {
        Label4.setCaption(24);
        Label4.setCaption(0);
        Label3.setCaption("0");
        minutesTotales = 0;
    }
    for (int k = 1; k <= 24; ++k)
        if (-60 * k <= T && T < -60 * (k - 1))
            Label4.setCaption(24 - k);
    if (T == -1440) {
        Label3.setCaption("0");
        Label4.setCaption("0");
        minutesTotales = 0;
    }
    Label2.setCaption(Label4.Caption());
}
