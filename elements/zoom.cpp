// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom steps and what fits on a screen.

#include "elements/zoom.h"

#include "elements/elements.h"

#include <algorithm>

namespace {

// Chooses the zoom, in percent, from the room available and the size of scene and menus at 100 %.
// The other functions check a stored zoom, lower a wanted one until it passes this test, or move
// it by one step.
bool tient(double échelle, QSize place, int hauteurMenusÀCent)
{
    return scèneÀCent.width() * échelle <= place.width() &&
           (scèneÀCent.height() + hauteurMenusÀCent) * échelle <= place.height();
}

} // namespace

int zoomValide(const QVariant &retenu)
{
    bool ok = false;
    const int z = retenu.toString().trimmed().toInt(&ok);
    return ok && std::find(pasDeZoom.begin(), pasDeZoom.end(), z) != pasDeZoom.end() ? z : 100;
}

int zoomQuiTient(int voulu, QSize disponible, int hauteurMenusÀCent)
{
    int choisi = 0;
    // The last step that fits wins, so pasDeZoom must be in ascending order.
    for (int z : pasDeZoom)
        if (z <= voulu && tient(z / 100.0, disponible, hauteurMenusÀCent))
            choisi = z;
    if (choisi)
        return choisi;
    // Below the smallest step, tries every whole percent downwards.
    for (int z = std::min(voulu, pasDeZoom.front() - 1); z > zoomMinimal; --z)
        if (tient(z / 100.0, disponible, hauteurMenusÀCent))
            return z;
    // Returned untested, even where it does not fit.
    return zoomMinimal;
}

double échelleQuiTient(QSize écran, int hauteurMenusÀCent)
{
    // The tighter side decides: ratios of 2 and 1.5 give 1.5.
    return std::min(double(écran.width()) / scèneÀCent.width(),
                    double(écran.height()) / (scèneÀCent.height() + hauteurMenusÀCent));
}

int pasSuivant(int zoom, int sens)
{
    auto ici = std::find(pasDeZoom.begin(), pasDeZoom.end(), zoom);
    // A zoom between or below the steps goes to the smallest, whatever sens says.
    if (ici == pasDeZoom.end())
        return pasDeZoom.front();
    if (sens > 0)
        return ici + 1 == pasDeZoom.end() ? zoom : *(ici + 1);
    return ici == pasDeZoom.begin() ? zoom : *(ici - 1);
}

QFont policeFenêtre() { return police(Famille::SansSerif, 8.25, true); }
