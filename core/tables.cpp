// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tables.h"

#include "core/nombres.h"

#include <array>
#include <cmath>

namespace {

// NaN is unequal to itself, so it fails here although it slips through the range tests of motHeure
// and nombreEnLettres.
bool estEntier(double n) { return std::floor(n) == n; }

// The suffix carries its own leading blank, so phraseHeure joins the two parts as they are.
struct MotHeure {
    const char *mot;
    const char *suffixe;
};

// Indexed by the hour. The feminine agrees with "heure"; 21 takes blanks, the other compounds hyphens.
// clang-format off
constexpr std::array<MotHeure, 25> heures{{
    {"zéro", " heure"},          // 0
    {"une", " heure"},           // 1
    {"deux", " heures"},         // 2
    {"trois", " heures"},        // 3
    {"quatre", " heures"},       // 4
    {"cinq", " heures"},         // 5
    {"six", " heures"},          // 6
    {"sept", " heures"},         // 7
    {"huit", " heures"},         // 8
    {"neuf", " heures"},         // 9
    {"dix", " heures"},          // 10
    {"onze", " heures"},         // 11
    {"douze", " heures"},        // 12
    {"treize", " heures"},       // 13
    {"quatorze", " heures"},     // 14
    {"quinze", " heures"},       // 15
    {"seize", " heures"},        // 16
    {"dix-sept", " heures"},     // 17
    {"dix-huit", " heures"},     // 18
    {"dix-neuf", " heures"},     // 19
    {"vingt", " heures"},        // 20
    {"vingt et une", " heures"}, // 21
    {"vingt-deux", " heures"},   // 22
    {"vingt-trois", " heures"},  // 23
    {"vingt-quatre", " heures"}, // 24
}};

// Told apart from a real text by its null pointer; minuteEnLettres must test for it before
// fromUtf8, which would make an empty string that looks like an answer.
constexpr const char *absent = nullptr;

// One row per minute value, one column per display (in the order of FormeMinute), each cell the exact text.
// An absent cell: that display has no such row.
struct MotMinute {
    int minutes;
    // FormeMinute is cast straight to this index, so the columns and the enumerators must be
    // reordered together.
    std::array<const char *, 4> texte;
};

constexpr MotMinute minutes[] = {
    // min   level-1 target       level-3 answer            training           level-2 correction
    {0,  {"zéro minute",      "zéro minute",            "zéro minute",     "zéro"}},
    {5,  {"cinq",             "cinq minutes",           "cinq",            "cinq"}},
    {10, {"dix",              "dix minutes",            "dix",             "dix"}},
    {15, {"quinze",           "quinze minutes",         "quinze",          "quinze"}},
    {20, {"vingt",            "vingt minutes",          "vingt",           "vingt"}},
    {25, {"vingt-cinq",       "vingt-cinq minutes",     "vingt-cinq",      "vingt - cinq"}},
    {30, {"trente",           "trente minutes",         "trente",          "trente"}},
    {35, {"trente-cinq",      "trente-cinq minutes",    "trente-cinq",     "trente - cinq"}},
    {40, {"quarante",         "quarante minutes",       "quarante",        "quarante"}},
    {45, {"quarante-cinq",    "quarante-cinq minutes",  "quarante-cinq",   "quarante - cinq"}},
    {50, {"cinquante",        "cinquante minutes",      "cinquante",       "cinquante"}},
    {55, {"cinquante-cinq",   "cinquante-cinq minutes", "cinquante-cinq",  "cinquante - cinq"}},
    {60, {"soixante minutes", absent,                   "soixante",        absent}},
};

struct PhraseMoins {
    const char *minuteVisée;
    const char *phrase;
};

// Chosen by the text of the minute the hand must show; 45 is "moins quinze" here, not the quarter.
constexpr PhraseMoins phrasesMoins[] = {
    {"55", "moins cinq"},
    {"50", "moins dix"},
    {"45", "moins quinze"},
    {"40", "moins vingt"},
    {"35", "moins vingt-cinq"},
};

// Tens from twenty on; below twenty a number reads as its hour word.
constexpr const char *dizaines[] = {"vingt", "trente", "quarante", "cinquante", "soixante"};
// clang-format on

} // namespace

// The range and whole-number tests come before the cast, so the index stays within the 25 entries:
// 24 gives "vingt-quatre", while 25 and 3.5 give nothing.
std::optional<QString> motHeure(double n)
{
    if (n < 0 || n >= double(heures.size()) || !estEntier(n))
        return std::nullopt;
    return QString::fromUtf8(heures[std::size_t(n)].mot);
}

std::optional<QString> phraseHeure(double n)
{
    // A word found proves that n is a valid index, so the suffix needs no check of its own.
    if (const auto mot = motHeure(n))
        return *mot + QString::fromUtf8(heures[std::size_t(n)].suffixe);
    return std::nullopt;
}

// The special names are tried first; without their flags 0 and 12 go on to phraseHeure and read
// "zéro heure" and "douze heures".
std::optional<QString> phraseHeureRéponse(double n, bool minuitPour0, bool midiPour12)
{
    if (n == 0 && minuitPour0)
        return "minuit";
    if (n == 12 && midiPour12)
        return "midi";
    // The hour table has a row for 24, which an answer must not use, so it is refused before the
    // lookup.
    if (n >= 24)
        return std::nullopt;
    return phraseHeure(n);
}

std::optional<QString> minuteEnLettres(double valeur, FormeMinute forme)
{
    // Nothing comes back in two cases: no row has the value, as for 7, or the row lacks this
    // display, as 60 does for Réponse and Corrigé.
    for (const MotMinute &m : minutes)
        if (m.minutes == valeur) {
            const char *texte = m.texte[std::size_t(forme)];
            return texte == absent ? std::nullopt : std::optional(QString::fromUtf8(texte));
        }
    return std::nullopt;
}

// The texts must match exactly: "40" finds its phrase, but "40.0" or " 40" finds none.
std::optional<QString> phraseMoins(const QString &minuteVisée)
{
    for (const PhraseMoins &p : phrasesMoins)
        if (minuteVisée == p.minuteVisée)
            return QString::fromUtf8(p.phrase);
    return std::nullopt;
}

QString nombreEnLettres(double n)
{
    // The tens stop at "soixante", index 4; 70 would read index 5, past the end of dizaines.
    if (n < 0 || n >= 70 || !estEntier(n))
        return {};
    const int entier = int(n);
    // A whole number from 0 to 19 is within motHeure's range, so the result can be dereferenced
    // without a test.
    if (entier < 20)
        return *motHeure(entier);
    // The list starts at twenty, hence the shift by 2: 47 takes index 2, "quarante", and its unit
    // then adds "-sept".
    QString mot = QString::fromUtf8(dizaines[entier / 10 - 2]);
    const int unité = entier % 10;
    // 31 becomes "trente et une", feminine and with blanks like the hour 21; a unit of 0 adds
    // nothing, so 40 stays "quarante".
    if (unité == 1)
        mot += " et une";
    else if (unité > 1)
        mot += '-' + *motHeure(unité);
    return mot;
}

// Zero gets the blank too; a negative number already brings its sign from texteNombre.
QString avecPositionSigne(double n)
{
    return n < 0 ? texteNombre(n) : ' ' + texteNombre(n);
}
