// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

constexpr int longueurPrénomMax = 40;

// A first name as typed or pasted: one line, blanks trimmed at both ends and run together inside, accents
// composed, without control characters or direction marks, cut to 40 characters (never inside one, and at
// 40 code points for the school's server); any letters are welcome.
QString prénomNettoyé(const QString &saisi);

// The name results are kept under while no child's name is chosen; never the account's, which on a
// classroom's shared account would make one pupil of every child.
QString sansPrénom();

// The name written as it is already kept when it differs only in capitals or accents ("lea" for "Léa"),
// so that one child does not become two; otherwise the name itself.
QString prénomDeLaClasse(const QString &prénom, const QStringList &classe);

// The child last chosen on this computer, kept in the data folder from one start to the next; empty if none.
QString prénomRetenu(const QString &dossier);
void retenirPrénom(const QString &dossier, const QString &prénom);
