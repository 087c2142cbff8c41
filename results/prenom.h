// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

constexpr int longueurPrénomMax = 40;

// A first name as typed: blanks trimmed at both ends, cut to 40 characters (never inside one);
// any letters are welcome.
QString prénomNettoyé(const QString &saisi);

// The account's name, the child's name until another is chosen.
QString prénomParDéfaut();
