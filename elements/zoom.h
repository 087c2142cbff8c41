// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The zoom steps and what fits on a screen. Sizes are those of the whole scene: menu bar and client area.

#include <QFont>
#include <QSize>
#include <QVariant>
#include <array>

inline constexpr std::array<int, 7> pasDeZoom{100, 125, 150, 175, 200, 250, 300};
// Below the first step only on a screen too small for it, as far down as this.
inline constexpr int zoomMinimal = 20;
// The scene at 100 %, without its menu bar, in pixels.
inline constexpr QSize scèneÀCent(619, 551);

// A remembered value that is one of the steps, or 100.
int zoomValide(const QVariant &retenu);
// The largest step at most that large whose scene fits in the available area; where none does, the largest
// whole percentage below the first step that fits (zoomMinimal at least).
int zoomQuiTient(int voulu, QSize disponible, int hauteurMenusÀCent);
// The largest scale whose scene fits in the screen.
double échelleQuiTient(QSize écran, int hauteurMenusÀCent);
// The next step up or down from a zoom, the same at either end.
int pasSuivant(int zoom, int sens);
// The window's font as at 100 %; its menus and texts without a font of their own use it.
QFont policeFenêtre();
