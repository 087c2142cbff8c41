// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The digits-or-words option: its one-byte settings file in the working directory.

#include <QString>
#include <optional>

// Opened by its bare name: the file lives in the working directory, not beside the program.
inline const QString fichierRéglage = QStringLiteral("DizE.win");

constexpr char octetChiffres = '1', octetLettres = '0';

// The first byte of the file; nothing when it is missing, empty, not a plain file or unreadable.
std::optional<char> lirePremierOctet(const QString &chemin);

// Replaces the first byte and keeps any later ones; creates a missing file.
// False when the file cannot be written (the caller keeps the choice for this run).
bool écrirePremierOctet(const QString &chemin, char octet);

// Only "0" means words: a missing, empty or different byte means digits.
inline bool octetEnLettres(std::optional<char> octet) { return octet == octetLettres; }
