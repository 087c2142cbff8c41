// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The digits-or-words option: its one-byte settings file in the working directory.

#include "core/resultat.h"

#include <QString>

// Opened by its bare name: the file lives in the working directory, not beside the program.
inline const QString fichierRéglage = QStringLiteral("DizE.win");

constexpr char octetChiffres = '1', octetLettres = '0';

// The first byte of the file; none when it is missing, empty, not a plain file or unreadable.
Résultat<char> lirePremierOctet(const QString &chemin);

// Replaces the first byte and keeps any later ones; creates a missing file.
// Fails when the file cannot be written (the caller keeps the choice for this run).
Résultat<> écrirePremierOctet(const QString &chemin, char octet);

// Only "0" means words: a missing, empty or different byte means digits.
inline bool octetEnLettres(const Résultat<char> &octet) { return octet && *octet == octetLettres; }
