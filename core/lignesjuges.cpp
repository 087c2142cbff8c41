// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lignesjuges.h"

#include "core/ensembles.h"
#include "core/nombres.h"

#include <cstdlib>

namespace {

using enum SiMinutes;
using enum Fleur;

// Judges an answer with tables whose rows pair a condition on the hour and one on the minutes with
// a message, a sound, a flower, errors and hints. premièreLigne walks a table from the top and
// keeps the first row whose two conditions hold, so the order of the rows is part of the rules. In
// an answer, H and M are what was given, T and N what was asked. Rows can also be turned into
// names, and ligneNommée finds a row again from its name. The tables are constants, so the
// pointers and spans handed out stay valid for the whole run.
constexpr unsigned aiguillesEtGus = aiguillesIndice | gusIndice;

// Rows are tried from the top; a row's parenthesised half of the condition is implied by the rows above it.

// clang-format off
constexpr LigneJuge Hmatin[] = {
    {heureÉgale, zéro, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(-12), zéro, "Super ! ", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heureÉgale, quelconques, "OK pour les heures", " mais place l'aiguille des minutes sur 0.", Bruit::bruit9, fanée,
     minutesFausses, aiguillesIndice},
    {heurePlus(-12), quelconques, "OK pour les heures", "mais place l'aiguille des minutes sur 0.", Bruit::bruit9,
     fanée, minutesFausses, aiguillesIndice},
    {touteHeure, zéro, "OK pour les minutes", "mais l'aiguille des heures n'est pas à la bonne place.", Bruit::bruit15,
     fanée, heureFausse, aiguillesEtGus, 3},
    {touteHeure, quelconques, "Résultat faux !", "", Bruit::bruit7, fanée, heureFausse | minutesFausses,
     aiguillesEtGus, 3},
};

// Both halves of the day are accepted: 2 given for 14 h satisfies 2 + 12 = 14 and wins the open
// flower like 14 itself. Moving the offset row below the touteHeure rows would turn that answer
// into a mistake.
constexpr LigneJuge Haprèsmidi[] = {
    {heureÉgale, zéro, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(12), zéro, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heureÉgale, quelconques, "OK pour les heures", "mais place l'aiguille des minutes sur 0.", Bruit::bruit9, fanée,
     minutesFausses, aiguillesIndice},
    {heurePlus(12), quelconques, "OK pour les heures", "mais place l'aiguille des minutes sur 0.", Bruit::bruit9,
     fanée, minutesFausses, aiguillesIndice},
    {touteHeure, zéro, "OK pour les minutes", "mais l'aiguille des heures n'est pas à la bonne place.", Bruit::bruit15,
     fanée, heureFausse, aiguillesEtGus, 3},
    {touteHeure, quelconques, "Résultat faux !", "", Bruit::bruit7, fanée, heureFausse | minutesFausses,
     aiguillesEtGus, 3},
};

// Here the wrong half of the day is a mistake of its own. The offset rows must stay above
// heureMatinPourAprèsMidi, because 2 for 14 fits both; 3 for 14 fits no offset and reaches that
// later row. 5 for 4, in the same half, goes on to touteHeure.
constexpr LigneJuge HmatinHaprèsmidi[] = {
    {heureÉgale, zéro, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(12), zéro, "OK", "mais attention au matin et à l'après-midi.", Bruit::bruit10, fanée, matinAprèsMidi,
     gusIndice, 2},
    {heurePlus(-12), zéro, "OK", "mais attention au matin et à l'après-midi.", Bruit::bruit11, fanée, matinAprèsMidi,
     gusIndice, 1},
    {heureÉgale, quelconques, "OK pour les heures", " mais place l'aiguille des minutes sur 0.", Bruit::bruit9, fanée,
     minutesFausses, aiguillesIndice},
    {heurePlus(12), quelconques, "Attention: c'est l'heure de l'après-midi !  ",
     "De plus, place l'aiguille des minutes sur 0.", Bruit::bruit24, fanée, matinAprèsMidi | minutesFausses,
     aiguillesEtGus, 2},
    {heurePlus(-12), quelconques, "Attention: c'est l'heure du matin !  ",
     "De plus, place l'aiguille des minutes sur 0.", Bruit::bruit25, fanée, matinAprèsMidi | minutesFausses,
     aiguillesEtGus, 1},
    {heureMatinPourAprèsMidi, zéro, "OK pour les minutes",
     "mais l'aiguille des heures est mal placée et c'est l'après-midi.", Bruit::bruit15superparticulier, fanée,
     heureFausse, aiguillesEtGus, 2},
    {heureAprèsMidiPourMatin, zéro, "OK pour les minutes",
     "mais l'aiguille des heures est mal placée et c'est le matin.", Bruit::bruit15particulier, fanée, heureFausse,
     aiguillesEtGus, 1},
    {touteHeure, zéro, "OK pour les minutes", "mais l'heure est fausse.", Bruit::bruit15, fanée, heureFausse,
     gusIndice, 3},
    {touteHeure, quelconques, "Résultat faux !", "", Bruit::bruit7, fanée, heureFausse | minutesFausses,
     aiguillesEtGus, 3},
};

// The minutes are compared with those asked instead of 0. 20:15 for 8:15 passes through 20 - 12 =
// 8, while 8:20 for 8:15 stops at the third row, with the hour right and the minutes wrong.
constexpr LigneJuge HmatinetMinutes[] = {
    {heureÉgale, justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(-12), justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heureÉgale, quelconques, "OK pour les heures", "mais les minutes sont fausses.", Bruit::bruit8, fanée,
     minutesFausses, aiguillesIndice},
    {heurePlus(-12), quelconques, "OK pour les heures", "mais les minutes sont fausses.", Bruit::bruit8, fanée,
     minutesFausses, aiguillesIndice},
    {touteHeure, justes, " L'heure est fausse mais les minutes sont justes.", "", Bruit::bruit12, fanée, heureFausse,
     aiguillesEtGus, 3},
    {touteHeure, quelconques, "Résultat totalement faux !", "", Bruit::bruit7, fanée, heureFausse | minutesFausses,
     aiguillesEtGus, 3},
};

// Same order as the morning table with the offset turned round: 3 given for 15 h counts as right,
// since 3 + 12 = 15.
constexpr LigneJuge HsoirMinutes[] = {
    {heureÉgale, justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(12), justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heureÉgale, quelconques, "OK pour les heures", "mais les minutes sont fausses .", Bruit::bruit8, fanée,
     minutesFausses, aiguillesIndice},
    {heurePlus(12), quelconques, "OK pour les heures", " mais les minutes sont fausses.", Bruit::bruit8, fanée,
     minutesFausses, aiguillesIndice},
    {touteHeure, justes, " L'heure est fausse mais les minutes sont justes.", "", Bruit::bruit12, fanée, heureFausse,
     aiguillesEtGus, 3},
    {touteHeure, quelconques, "Résultat totalement faux !", "", Bruit::bruit7, fanée, heureFausse | minutesFausses,
     aiguillesEtGus, 3},
};

// Each offset has two rows, the one with right minutes first, so the second one can say that the
// minutes are wrong too. 15:20 for 3:20 takes the second row, and 15:25 for 3:20 the fifth.
constexpr LigneJuge HmatinsoirMinutes[] = {
    {heureÉgale, justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(-12), justes, "OK", " mais c'est l'heure du matin !", Bruit::bruit11, fanée, matinAprèsMidi,
     aiguillesEtGus, 1},
    {heurePlus(12), justes, "OK", " mais c'est l'heure de l'après-midi !", Bruit::bruit10, fanée, matinAprèsMidi,
     aiguillesEtGus, 2},
    {heureÉgale, quelconques, "OK pour les heures", "mais les minutes sont fausses.", Bruit::bruit8, fanée,
     minutesFausses, aiguillesIndice},
    {heurePlus(-12), quelconques, "Attention, c'est l'heure du matin ", " et les minutes sont fausses.",
     Bruit::bruit20, fanée, matinAprèsMidi | minutesFausses, aiguillesEtGus, 1},
    {heurePlus(12), quelconques, "Attention, c'est l'heure de l'après-midi ", "et les minutes sont fausses.",
     Bruit::bruit21, fanée, matinAprèsMidi | minutesFausses, aiguillesEtGus, 2},
    {touteHeure, justes, " L'heure est fausse mais les minutes sont justes.", "", Bruit::bruit12, fanée, heureFausse,
     aiguillesEtGus, 3},
    {touteHeure, quelconques, "Résultat totalement faux !", "", Bruit::bruit7, fanée, heureFausse | minutesFausses,
     aiguillesEtGus, 3},
};

// The difficult sets blink the period fast (clignoteRapide); Gus's hint sets the slow flag itself.

constexpr LigneJuge QuartDemie[] = {
    {heureÉgale, justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(12), justes, "OK", " mais c'est l'après-midi !", Bruit::bruit18, fanée, matinAprèsMidi, gusIndice,
     inchangé, 2},
    {heurePlus(-12), justes, "OK", " mais c'est le matin !", Bruit::bruit17, fanée, matinAprèsMidi, gusIndice,
     inchangé, 1},
    {heureÉgale, quelconques, "OK pour les heures", " mais les minutes sont fausses.", Bruit::bruit8, fanée,
     minutesFausses, secteur | aiguillesIndice},
    {heurePlus(-12), quelconques, "Attention, c'est l'heure du matin ", "et les minutes sont fausses.", Bruit::bruit20,
     fanée, matinAprèsMidi | minutesFausses, secteur | aiguillesEtGus, inchangé, 1},
    {heurePlus(12), quelconques, "Attention, c'est l'heure de l'après-midi ", "et les minutes sont fausses.",
     Bruit::bruit21, fanée, matinAprèsMidi | minutesFausses, secteur | aiguillesEtGus, inchangé, 2},
    {touteHeure, justes, "L'heure est fausse, ", " mais les minutes sont justes.", Bruit::bruit12, fanée, heureFausse,
     aiguillesIndice},
    {touteHeure, quelconques, "Résultat totalement faux !", "", Bruit::bruit7, fanée, heureFausse | minutesFausses,
     secteur | aiguillesEtGus},
};

// "moins le quart": the right answer is one hour before the written one.
constexpr LigneJuge MoinsLeQuart[] = {
    {heurePlusDiffère(1), fausses, " Résultat totalement faux", "", Bruit::bruit7, fanée,
     heureFausse | minutesFausses | moins, secteur | aiguillesEtGus},
    {heurePlus(1), justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(1), quelconques, "OK pour les heures", "mais les minutes sont fausses.", Bruit::bruit8, fanée,
     minutesFausses | moins, secteur | aiguillesIndice},
    {heurePlus(-11), quelconques, " Attention, il s'agit de l'heure du matin.", "", Bruit::bruit26, fanée,
     matinAprèsMidi | moins, gusIndice, inchangé, 1},
    {heurePlus(13), quelconques, " Attention, il s'agit de l'heure de l'après-midi.", "", Bruit::bruit27, fanée,
     matinAprèsMidi | moins, gusIndice, inchangé, 2},
    {touteHeure, quelconques, "L'heure est fausse, ", " mais les minutes sont justes.", Bruit::bruit12, fanée,
     heureFausse | moins, aiguillesIndice},
};

// The right hour is one before the written one, so a slip of half a day shifts the offset to 1 -
// 12 = -11 or 1 + 12 = 13: 14 given for a written 3 satisfies 14 - 11 = 3. The second row has
// already taken wrong hours with wrong minutes, so the -11 and 13 rows are reached with right
// minutes, and the second heurePlus(1) row with wrong ones. Giving the written hour itself, with
// right minutes, falls to the last row.
constexpr LigneJuge HeuresNégatives[] = {
    {heurePlus(1), justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlusDiffère(1), fausses, "Résultat totalement faux !", "", Bruit::bruit7, fanée,
     heureFausse | minutesFausses | moins, explication | aiguillesEtGus},
    {heurePlus(-11), quelconques, "OK", " mais attention c'est l'heure du matin.", Bruit::bruit11, fanée,
     matinAprèsMidi | moins, gusIndice, inchangé, 1},
    {heurePlus(13), quelconques, "OK ", "mais attention c'est l'heure de l'après-midi.", Bruit::bruit10, fanée,
     matinAprèsMidi | moins, gusIndice, inchangé, 2},
    {heurePlus(1), quelconques, "OK pour l'heure", " mais les minutes sont fausses.", Bruit::bruit8, fanée,
     minutesFausses | moins, explication | aiguillesIndice},
    {touteHeure, quelconques, " L'heure est fausse", "mais les minutes sont justes.", Bruit::bruit12, fanée,
     heureFausse | moins, aiguillesEtGus},
};

// Level 2: the minutes set no condition in the whole-hour sets.
constexpr LigneJuge ChoixHeures[] = {
    {heureÉgale, quelconques, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {heurePlus(12), quelconques, " Faux ! ", "Respecte les heures du matin et de l'après-midi.", Bruit::bruit10, fanée,
     matinAprèsMidi, heureCorrigée},
    {heurePlus(-12), quelconques, "Faux !", "Respecte les heures du matin et de l'après-midi.", Bruit::bruit11, fanée,
     matinAprèsMidi, heureCorrigée},
    {touteHeure, quelconques, "Choix erroné !", "", Bruit::bruit22, fanée, heureFausse, heureCorrigée},
};

// The half-day rows ask for wrong minutes. 14:15 for 2:15 therefore stops at the second row, as a
// wrong hour with right minutes, and 14:20 for 2:15 reaches the heurePlus(-12) row.
constexpr LigneJuge ChoixHeuresMinutes[] = {
    {heureÉgale, justes, "Super !", "", Bruit::bruit3, ouverte, aucuneErreur, aucunIndice},
    {touteHeure, justes, "L'heure est fausse", "mais les minutes sont justes.", Bruit::bruit12, fanée, heureFausse,
     heureCorrigée},
    {heureÉgale, fausses, "L'heure est juste", "mais les minutes sont fausses.", Bruit::bruit8, fanée, minutesFausses,
     minutesCorrigées},
    {heurePlus(-12), fausses, "Attention, c'est l'heure du matin ", "et les minutes sont fausses.", Bruit::bruit20,
     fanée, matinAprèsMidi | minutesFausses, heureCorrigée | minutesCorrigées, 1},
    {heurePlus(12), fausses, "Attention, c'est l'heure de l'après-midi ", "et les minutes sont fausses.",
     Bruit::bruit21, fanée, matinAprèsMidi | minutesFausses, heureCorrigée | minutesCorrigées, 2},
    {touteHeure, quelconques, "Entièrement faux !", "", Bruit::bruit16, fanée, heureFausse | minutesFausses,
     heureCorrigée | minutesCorrigées},
};

// One row serves both searches, by phrase and by minute, so "moins le quart" and 45 lead to the
// same entry. The phrases are matched exactly: a changed space or accent here is no longer found
// by phraseQuart.
constexpr PhraseQuart phrasesQuart[] = {
    {"et quart", 15, heureÔtée(Cible::quartsEtDemies, 15), {1900, 2440, 2900}},
    {"et demie", 30, heureÔtée(Cible::quartsEtDemies, 30), {1760, 2340, 2800}},
    {"moins le quart", 45, heureÔtée(Cible::quartsEtDemies, 45), {1300, 1840, 2250}},
};

// The register, in the order of the sets that use them.
constexpr TableJuge tables[] = {
    {"Hmatin", Hmatin},
    {"Haprèsmidi", Haprèsmidi},
    {"HmatinHaprèsmidi", HmatinHaprèsmidi},
    {"HmatinetMinutes", HmatinetMinutes},
    {"HsoirMinutes", HsoirMinutes},
    {"HmatinsoirMinutes", HmatinsoirMinutes},
    {"QuartDemie", QuartDemie},
    {"MoinsLeQuart", MoinsLeQuart},
    {"HeuresNégatives", HeuresNégatives},
    {"ChoixHeures", ChoixHeures, TableJuge::sansAiguilles},
    {"ChoixHeuresMinutes", ChoixHeuresMinutes, TableJuge::sansAiguilles},
};
// clang-format on

} // namespace

// The offset is added to the given hour and the sum compared with the asked one: 2 with an offset
// of 12 fits 14. Equality compares the two fields as they are held, without going through their
// numeric values.
bool vérifie(SiHeure si, const RéponseJugée &r)
{
    const double H = valeurTexte(r.H), T = valeurTexte(r.T);
    switch (si.genre) {
    case SiHeure::quelconque: return true;
    case SiHeure::égale: return r.H == r.T;
    case SiHeure::décalée: return H + si.décalage == T;
    case SiHeure::nonDécalée: return H + si.décalage != T;
    // Both bounds are strict, so 12 belongs to neither half: 3 given for 12 fails this test and
    // the next.
    case SiHeure::matinPourAprèsMidi: return H < 12 && T > 12;
    case SiHeure::aprèsMidiPourMatin: return H > 12 && T < 12;
    }
    return false;
}

// The test for zero uses the numeric value, while justes and fausses compare the given and asked
// fields directly and are exact opposites.
bool vérifie(SiMinutes si, const RéponseJugée &r)
{
    switch (si) {
    case quelconques: return true;
    case zéro: return valeurTexte(r.M) == 0;
    case justes: return r.M == r.N;
    case fausses: return r.M != r.N;
    }
    return false;
}

// The result points into the caller's rows and lives as long as they do. It is null when no row
// fits; each table above ends with touteHeure and quelconques to catch what the other rows leave.
const LigneJuge *premièreLigne(std::span<const LigneJuge> lignes, const RéponseJugée &r)
{
    // Several rows may fit: 8:00 given for 8 h in Hmatin fits the first row and also the
    // touteHeure rows below, and the first one wins.
    for (const LigneJuge &l : lignes)
        if (vérifie(l.heure, r) && vérifie(l.minutes, r))
            return &l;
    return nullptr;
}

QString messageJuge(const LigneJuge &ligne)
{
    const QString ligne1 = QString::fromUtf8(ligne.ligne1);
    // An empty second line adds no break, so "Super !" stays a single line.
    if (*ligne.ligne2 == '\0')
        return ligne1;
    return ligne1 + "\n\r" + QString::fromUtf8(ligne.ligne2);
}

std::span<const TableJuge> tablesJuges() { return tables; }

// The name must match exactly, accents and capitals included; an unknown one gives null.
const TableJuge *tableJuge(std::string_view nom)
{
    for (const TableJuge &t : tables)
        if (nom == t.nom)
            return &t;
    return nullptr;
}

// Builds the name from the two conditions alone: an offset of -12 with zero minutes gives
// "H-12=T,M=0". The message, the sound and the hints play no part, so they can change without
// changing the name. Two rows of one table must not share both conditions, or the second could not
// be found by name.
QString nomDeLigne(const LigneJuge &ligne)
{
    QString heure;
    // The sign is written apart from the absolute value, so that a negative offset does not come
    // out as "+-12".
    const QString k = QString::number(std::abs(ligne.heure.décalage));
    const QString signe = ligne.heure.décalage < 0 ? QStringLiteral("-") : QStringLiteral("+");
    switch (ligne.heure.genre) {
    case SiHeure::quelconque: heure = QStringLiteral("H"); break;
    case SiHeure::égale: heure = QStringLiteral("H=T"); break;
    case SiHeure::décalée: heure = QStringLiteral("H") + signe + k + QStringLiteral("=T"); break;
    case SiHeure::nonDécalée: heure = QStringLiteral("H") + signe + k + QStringLiteral("!=T"); break;
    case SiHeure::matinPourAprèsMidi: heure = QStringLiteral("H<12<T"); break;
    case SiHeure::aprèsMidiPourMatin: heure = QStringLiteral("H>12>T"); break;
    }
    switch (ligne.minutes) {
    case quelconques: return heure + QStringLiteral(",M");
    case zéro: return heure + QStringLiteral(",M=0");
    case justes: return heure + QStringLiteral(",M=N");
    case fausses: return heure + QStringLiteral(",M!=N");
    }
    return heure;
}

QString nomLigne(const TableJuge &table, const LigneJuge &ligne)
{
    // One space separates the two parts, and ligneNommée cuts at the first one, so a table's name
    // must not contain a space.
    return QString::fromUtf8(table.nom) + u' ' + nomDeLigne(ligne);
}

// Undoes nomLigne: the table is found by the part before the space, then the row by its number or
// by its rebuilt name. The answer carries the rows of the table along with the row itself, and is
// empty when either part is unknown.
LigneNommée ligneNommée(const QString &nom)
{
    const qsizetype blanc = nom.indexOf(u' ');
    // Covers both a missing space (-1) and a space in first place (0), which would leave an empty
    // table name.
    if (blanc <= 0)
        return {};
    const QString table = nom.left(blanc), ligne = nom.mid(blanc + 1);
    bool ok = false;
    // Kept before the rows had names: the row's number from 1.
    const int rang = ligne.toInt(&ok);
    for (const TableJuge &t : tables) {
        if (table != QString::fromUtf8(t.nom))
            continue;
        // Numbers count from 1: "Hmatin 3" gives the row at index 2, while 0 or 7 is outside its
        // six rows and gives an empty result. Row names start with "H" and cannot be taken for
        // numbers.
        if (ok)
            return rang >= 1 && rang <= int(t.lignes.size()) ? LigneNommée{t.lignes, &t.lignes[std::size_t(rang - 1)]}
                                                            : LigneNommée{};
        // "Hmatin H=T,M=0" is compared with the name rebuilt for each row, so a change of spelling
        // in nomDeLigne leaves names already kept without a row.
        for (const LigneJuge &l : t.lignes)
            if (nomDeLigne(l) == ligne)
                return {t.lignes, &l};
    }
    return {};
}

// Moves a given hour into the half of the day the table expects, when that table accepts either
// half. The sign is read from the table itself: an open flower on an offset of 12 means the
// afternoon, on -12 the morning.
int heureComprise(std::span<const LigneJuge> lignes, int H)
{
    // With Haprèsmidi, 2 becomes 2 % 12 + 12 = 14 and 14 stays 14; with Hmatin, 20 becomes 8 and
    // 12 becomes 0. The test on 12 leaves out MoinsLeQuart, whose open row has an offset of 1.
    for (const LigneJuge &l : lignes)
        if (l.fleur == Fleur::ouverte && l.heure.genre == SiHeure::décalée && std::abs(l.heure.décalage) == 12)
            return H % 12 + (l.heure.décalage > 0 ? 12 : 0);
    // Tables such as HmatinHaprèsmidi, where an offset of 12 withers the flower, leave the hour as
    // given.
    return H;
}

const PhraseQuart *phraseQuart(const QString &phrase)
{
    for (const PhraseQuart &p : phrasesQuart)
        if (phrase == QString::fromUtf8(p.phrase))
            return &p;
    return nullptr;
}

// The comparison is between texts: "45" is found, but "045" or a 45 with a space around it gives
// null, as does any other minute.
const PhraseQuart *quartDeMinute(const QString &minute)
{
    for (const PhraseQuart &p : phrasesQuart)
        if (minute == QString::number(p.minute))
            return &p;
    return nullptr;
}
