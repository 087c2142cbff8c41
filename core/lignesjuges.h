// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the judges of the clock settings (level 1) and of the choices in the lists (level 2).
// Each judge takes the first row whose condition holds: it gives the message, the cue, the flower and
// the hints shown for that answer.

#include "core/catalogue.h"
#include "core/centrage.h"

#include <QString>
#include <span>
#include <string_view>

// The answer and the question as the judges read them from the cells.
struct RéponseJugée {
    QString H; // hour of the hands, or the chosen hour
    QString M; // minute of the hands, or the chosen minutes
    QString T; // asked hour
    QString N; // minute the answer must show (asked minute, or the minute of a phrase)
};

// What a row asks of the hour of the hands, against the asked hour.
struct SiHeure {
    enum Genre { quelconque, égale, décalée, nonDécalée, matinPourAprèsMidi, aprèsMidiPourMatin } genre;
    int décalage = 0; // for décalée and nonDécalée: H + décalage = T, or differs from it
};
constexpr SiHeure touteHeure{SiHeure::quelconque};
constexpr SiHeure heureÉgale{SiHeure::égale}; // H = T, compared as text
constexpr SiHeure heurePlus(int k) { return {SiHeure::décalée, k}; }
constexpr SiHeure heurePlusDiffère(int k) { return {SiHeure::nonDécalée, k}; }
constexpr SiHeure heureMatinPourAprèsMidi{SiHeure::matinPourAprèsMidi}; // H < 12 and T > 12
constexpr SiHeure heureAprèsMidiPourMatin{SiHeure::aprèsMidiPourMatin}; // H > 12 and T < 12

enum class SiMinutes { quelconques, zéro, justes, fausses };

bool vérifie(SiHeure si, const RéponseJugée &r);
bool vérifie(SiMinutes si, const RéponseJugée &r);

// Hints a row shows besides its message.
enum Indice : unsigned {
    aucunIndice = 0,
    aiguillesIndice = 1, // the blinking hint hands on the asked time
    gusIndice = 2,       // Gus's hint above the asked hour
    secteur = 4,         // the quarter or half of the dial
    explication = 8,     // how the "moins" time takes an hour away
    heureCorrigée = 16,    // level 2: the right hour under the lists
    minutesCorrigées = 32, // level 2: the right minutes under the lists
};

enum class Fleur { ouverte, fanée };

// The kinds of mistakes a teacher looks for, as a row of the judge tells them.
enum GenreErreur : unsigned {
    aucuneErreur = 0,
    heureFausse = 1,
    minutesFausses = 2,
    matinAprèsMidi = 4, // the morning taken for the afternoon, or back
    moins = 8,          // a "moins" time missed
};

constexpr int inchangé = -1; // a blink flag the row leaves as it is

struct LigneJuge {
    SiHeure heure;
    SiMinutes minutes;
    const char *ligne1;
    const char *ligne2; // empty for a one-line message
    Bruit bruit;
    Fleur fleur;
    unsigned genres; // GenreErreur: none for a right answer
    unsigned indices;
    int clignoteMatinSoir = inchangé;
    int clignoteRapide = inchangé;
};

const LigneJuge *premièreLigne(std::span<const LigneJuge> lignes, const RéponseJugée &r);
// Line 1, then a line feed and a carriage return, then line 2.
QString messageJuge(const LigneJuge &ligne);

// The register of the judge tables: a set names its tables, the results keep the name of the row that held.
// A table judged where no operation places the hint hands, the lists of level 2, is built sansAiguilles:
// a row of it asking for them stops the build.
struct TableJuge {
    enum Aiguilles { avecAiguilles, sansAiguilles };
    template <std::size_t N>
    consteval TableJuge(const char *n, const LigneJuge (&tableau)[N], Aiguilles a = avecAiguilles)
        : nom(n), lignes(tableau), aiguilles(a)
    {
        for (const LigneJuge &l : tableau)
            if (a == sansAiguilles && (l.indices & aiguillesIndice))
                throw "a row asks for the hint hands of a judge that has none";
    }
    const char *nom;
    std::span<const LigneJuge> lignes;
    Aiguilles aiguilles;
};
std::span<const TableJuge> tablesJuges();
// The table of that name; none when the register has no such table.
const TableJuge *tableJuge(std::string_view nom);
// A row's name, told by its condition, which no other row of its table has: "H=T,M=0", "H-12=T,M".
QString nomDeLigne(const LigneJuge &ligne);
// The table's name and the row's, "Hmatin H=T,M": what the results keep of a verdict.
QString nomLigne(const TableJuge &table, const LigneJuge &ligne);
// The row so named, and its table; none for a name no table has. The row's number from 1, as kept before
// the rows had names ("Hmatin 3"), still finds it.
struct LigneNommée {
    std::span<const LigneJuge> table;
    const LigneJuge *ligne = nullptr;
};
LigneNommée ligneNommée(const QString &nom);
// The hour of the day the table understands from the hands' hour H: a table that takes the position
// reached through the other half of the day as right reads every hour in the half it asks about.
int heureComprise(std::span<const LigneJuge> lignes, int H);

// The phrases of the quarters set: the minute each points at, whether it takes an hour away (by the one
// rule of core/ensembles.h), and where the digit labels stand when the target is drawn with it.
struct PhraseQuart {
    const char *phrase;
    int minute;
    bool heureÔtée;
    GauchesTrio chiffres;
};
const PhraseQuart *phraseQuart(const QString &phrase);
// The phrase whose minute a cell holds, written in digits: "45" gives "moins le quart".
const PhraseQuart *quartDeMinute(const QString &minute);
