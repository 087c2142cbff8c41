// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the numbers 0 to 69 as the lists and displays write them ("une", not "un"), typed out
// once for every suite, apart from the program's own tables.

#include <QStringList>

// clang-format off
inline const QStringList nombresEnLettres = {
    "zéro", "une", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf",
    "dix", "onze", "douze", "treize", "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf",
    "vingt", "vingt et une", "vingt-deux", "vingt-trois", "vingt-quatre", "vingt-cinq", "vingt-six", "vingt-sept",
    "vingt-huit", "vingt-neuf",
    "trente", "trente et une", "trente-deux", "trente-trois", "trente-quatre", "trente-cinq", "trente-six",
    "trente-sept", "trente-huit", "trente-neuf",
    "quarante", "quarante et une", "quarante-deux", "quarante-trois", "quarante-quatre", "quarante-cinq",
    "quarante-six", "quarante-sept", "quarante-huit", "quarante-neuf",
    "cinquante", "cinquante et une", "cinquante-deux", "cinquante-trois", "cinquante-quatre", "cinquante-cinq",
    "cinquante-six", "cinquante-sept", "cinquante-huit", "cinquante-neuf",
    "soixante", "soixante et une", "soixante-deux", "soixante-trois", "soixante-quatre", "soixante-cinq",
    "soixante-six", "soixante-sept", "soixante-huit", "soixante-neuf"};
// clang-format on
