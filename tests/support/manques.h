// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A child's missed times kept as the window keeps them, and the menu's "Mes révisions" that they bring.

#include "window/memoirerh.h"

#include <vector>

class MagasinRésultats;
class QAction;

struct Manque {
    const char *élève;
    const char *exercice;
    int niveau, heure, minutes;
    const char *verdict;
    const char *ensemble = "";
};

// One set a miss, one question each, every answer wrong, yesterday; the sets' keys start with préfixe.
void garder(MagasinRésultats &m, const std::vector<Manque> &manques, const QString &préfixe = QStringLiteral("gardé-"));
// "Mes révisions", first in "Exercices de la classe", when the menu shows it.
QAction *révisions(const MémoireRH &w);
