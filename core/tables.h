// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The French words of the hours and the minutes, in the forms each display writes them.
// Every lookup answers nothing for a value outside its table: the caller then keeps its caption.

#include <QString>
#include <optional>

// Hour word of n, 0 to 24, without suffix: feminine "une" and "vingt et une".
std::optional<QString> motHeure(double n);
// Hour word followed by " heure" or " heures": «vingt et une heures».
std::optional<QString> phraseHeure(double n);
// Hour of a level-3 answer, 0 to 23: "minuit" for 0 and "midi" for 12 in the sets that say so.
std::optional<QString> phraseHeureRéponse(double n, bool minuitPour0, bool midiPour12);

// The displays that write minutes, each with its own suffixes and range.
enum class FormeMinute {
    Cible,        // level-1 target: «zéro minute», "vingt-cinq", «soixante minutes»
    Réponse,      // level-3 answers: «zéro minute», «vingt-cinq minutes»
    Entraînement, // training: «zéro minute», "vingt-cinq", "soixante"
    Corrigé,      // level-2 correction: "zéro", "vingt - cinq"
};
std::optional<QString> minuteEnLettres(double minutes, FormeMinute forme);

// "moins" phrase of the minute the hand must show, given as the text of the cell: "40" gives "moins vingt".
std::optional<QString> phraseMoins(const QString &minuteVisée);

// A whole number 0 to 69 in words, as the word lists write it; empty otherwise.
QString nombreEnLettres(double n);

// A number with its sign position in front: a blank for a positive number (" 25"), the minus sign otherwise.
QString avecPositionSigne(double n);
