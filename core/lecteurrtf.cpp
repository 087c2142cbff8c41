// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lecteurrtf.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Bounds that keep a damaged or hostile file from exhausting time or memory;
// the help document stays far below them.
constexpr std::size_t profondeurMax = 512;
// Counted in UTF-16 units by écrire; the text that would pass the limit is dropped whole and
// reading stops.
constexpr qsizetype caractèresMax = 2'000'000;
constexpr int morceauxMax = 100'000;  // runs of one format, and paragraphs
// Applies to the font table and the colour table separately; entries beyond it are dropped while
// reading goes on.
constexpr qsizetype entréesTableMax = 4096;
constexpr qsizetype nomPoliceMax = 128;
// Low enough that one more digit fits in a qint64 and the final value, with either sign, fits in
// an int.
constexpr qint64 paramètreMax = 1'000'000'000;
constexpr int repliMax = 255;
constexpr int demiPointsMax = 3276;
constexpr int retraitMax = 31'680;  // twips, 22 inches
// Counts attempts, including those for a page that has no decoder.
constexpr int changementsPageMax = 4;

// Says what becomes of a group's text: sent to the output, dropped, or gathered as font names or
// colour entries. Nested groups inherit it.
enum class Destination { Texte, Ignorée, Polices, Couleurs };

// The initial values are what \plain restores; 24 half-points make 12 points. Equality decides
// whether new text can join the waiting run, so a new format property must be a member here to
// split runs.
struct Caractère {
    bool gras = false;
    bool italique = false;
    bool souligné = false;
    bool caché = false;
    int demiPoints = 24;
    int police = -1;   // the document's default font
    int couleur = -1;  // automatic colour
    int fond = 0;      // no background
    bool operator==(const Caractère &) const = default;
};

using Paragraphe = FormatParagraphe;

// The state that a brace saves and restores. Opening a group copies it and closing drops the copy,
// so a change made inside a group ends with that group.
struct Groupe {
    Caractère car;
    Paragraphe para;
    Destination destination = Destination::Texte;
    int repli = 1;  // fallback characters that follow a \uN
};

enum class Action {
    Gras, Italique, Souligné, PasSouligné, Caché, Taille, Police, Couleur, Fond,
    Alignement, Retrait, ParagrapheParDéfaut, CaractèreParDéfaut, FinParagraphe, Symbole,
    Unicode, Repli, PageDeCode, PoliceParDéfaut, Ignorer, TablePolices, TableCouleurs, Composante
};

// One row of the control word table. champ is set for Retrait words only, where it selects the
// paragraph measure to write.
struct Mot {
    Action action;
    int valeur = 0;  // the parameter when the word has none, or the word's fixed value
    int Paragraphe::*champ = nullptr;
};

// Keys view string literals, so a word can be looked up straight from the input bytes without
// building a string. The table is built once, on the first call.
const std::unordered_map<std::string_view, Mot> &motsConnus()
{
    using enum Action;
    static const auto mots = [] {
        std::unordered_map<std::string_view, Mot> t = {
            {"b", {Gras, 1}}, {"i", {Italique, 1}}, {"ul", {Souligné, 1}}, {"ulnone", {PasSouligné}},
            {"v", {Caché, 1}}, {"fs", {Taille, 24}}, {"f", {Police}}, {"cf", {Couleur}},
            {"highlight", {Fond}}, {"cb", {Fond}},
            {"ql", {Alignement, Qt::AlignLeft}}, {"qc", {Alignement, Qt::AlignHCenter}},
            {"qr", {Alignement, Qt::AlignRight}}, {"qj", {Alignement, Qt::AlignJustify}},
            {"li", {Retrait, 0, &Paragraphe::gauche}}, {"ri", {Retrait, 0, &Paragraphe::droite}},
            {"fi", {Retrait, 0, &Paragraphe::premièreLigne}}, {"sb", {Retrait, 0, &Paragraphe::avant}},
            {"sa", {Retrait, 0, &Paragraphe::après}},
            {"pard", {ParagrapheParDéfaut}}, {"plain", {CaractèreParDéfaut}},
            {"par", {FinParagraphe}}, {"\n", {FinParagraphe}}, {"\r", {FinParagraphe}},
            {"sect", {FinParagraphe}}, {"page", {FinParagraphe}}, {"row", {FinParagraphe}},
            {"line", {Symbole, QChar::LineSeparator}}, {"tab", {Symbole, '\t'}}, {"cell", {Symbole, '\t'}},
            {"\\", {Symbole, '\\'}}, {"{", {Symbole, '{'}}, {"}", {Symbole, '}'}},
            {"~", {Symbole, 0x00A0}}, {"-", {Symbole, 0x00AD}}, {"_", {Symbole, 0x2011}},
            {"emdash", {Symbole, 0x2014}}, {"endash", {Symbole, 0x2013}}, {"bullet", {Symbole, 0x2022}},
            {"emspace", {Symbole, 0x2003}}, {"enspace", {Symbole, 0x2002}}, {"qmspace", {Symbole, 0x2005}},
            {"lquote", {Symbole, 0x2018}}, {"rquote", {Symbole, 0x2019}},
            {"ldblquote", {Symbole, 0x201C}}, {"rdblquote", {Symbole, 0x201D}},
            {"u", {Unicode}}, {"uc", {Repli, 1}},
            {"ansicpg", {PageDeCode}}, {"ansi", {PageDeCode, 1252}}, {"pc", {PageDeCode, 437}},
            {"pca", {PageDeCode, 850}}, {"mac", {PageDeCode, 10000}}, {"deff", {PoliceParDéfaut}},
            {"fonttbl", {TablePolices}}, {"colortbl", {TableCouleurs}},
            {"red", {Composante, 0}}, {"green", {Composante, 1}}, {"blue", {Composante, 2}},
            {"*", {Ignorer}},
        };
        for (std::string_view variante : {"uld", "uldb", "uldash", "uldashd", "uldashdd", "ulhwave",
                                          "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd",
                                          "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(variante, Mot{Souligné, 1});
        // Destinations whose content is never shown: metadata, pictures, objects, fields'
        // instructions, page furniture and tables Word adds for itself.
        for (std::string_view ignorée :
             {"pict", "shppict", "nonshppict", "shp", "shpinst", "object", "objdata", "do", "info",
              "stylesheet", "listtable", "listoverridetable", "rsidtbl", "revtbl", "xmlnstbl",
              "themedata", "colorschememapping", "datastore", "latentstyles", "header", "headerl",
              "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
              "annotation", "atnid", "atnauthor", "fldinst", "datafield", "formfield", "bkmkstart",
              "bkmkend", "xe", "tc", "txe", "rxe", "filetbl", "template", "userprops", "docvar",
              "pgdsctbl", "generator", "mmathPr", "pn", "pntxta", "pntxtb", "fchars", "lchars",
              "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "background",
              "falt", "panose", "fontemb", "fontfile", "passwordhash", "protusertbl"})
            t.emplace(ignorée, Mot{Ignorer});
        return t;
    }();
    return mots;
}

// The free fonts installed with the program that stand in for the usual Windows ones.
QString policeLibre(const QString &nom)
{
    // Only whole names match, without regard to case: "ARIAL" is replaced, "Arial Black" is kept
    // as it is.
    static const std::pair<const char *, const char *> équivalents[] = {
        {"Arial", "Liberation Sans"}, {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
        {"Times", "Liberation Serif"}, {"Times New Roman", "Liberation Serif"},
        {"MS Serif", "Liberation Serif"}, {"Courier", "Liberation Mono"},
        {"Courier New", "Liberation Mono"}};
    for (const auto &[windows, libre] : équivalents)
        if (nom.compare(QLatin1String(windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(libre);
    return nom;
}

// Finds a decoder by trying the special names, then "windows-N", then "cpN": 1252 is found as
// "windows-1252". Which names exist depends on the Qt build, so the result may be invalid and
// callers must test isValid().
QStringDecoder décodeurPour(int page)
{
    static const std::pair<int, const char *> nomsParticuliers[] = {
        {10000, "macintosh"}, {932, "Shift_JIS"}, {936, "GBK"}, {949, "windows-949"},
        {950, "Big5"}, {65001, "UTF-8"}};
    for (const auto &[numéro, nom] : nomsParticuliers)
        if (numéro == page)
            return QStringDecoder(nom);
    for (const char *préfixe : {"windows-", "cp"}) {
        QStringDecoder décodeur((préfixe + QByteArray::number(page)).constData());
        if (décodeur.isValid())
            return décodeur;
    }
    return {};
}

// Control words are made of ASCII letters only, so the test must not depend on the locale.
bool estLettre(uchar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool estChiffre(uchar c) { return c >= '0' && c <= '9'; }

int chiffreHexa(uchar c)
{
    if (estChiffre(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One unit of input. The default genre is Fin, so an empty Jeton means the end of the data. Rien
// stands for bytes that were consumed but have no effect. mot views the input and must not outlive
// it.
struct Jeton {
    enum class Genre { Fin, Ouvrante, Fermante, Mot, Hexa, Octet, Rien } genre = Genre::Fin;
    std::string_view mot = {};
    bool aParamètre = false;
    int paramètre = 0;
    uchar octet = 0;
};

// Reads RTF as a loop of tokens: suivant() cuts the next one, traiter() handles braces and
// fallback text, and appliquer() changes the state of the group on top of pile. Characters go
// through recevoir(), which sends them to the page, to a font name or nowhere. Text of one format
// gathers in enAttente and vider() hands it to the output as one run. An instance serves for a
// single reading, since pos, the tables and the counters are not reset.
class LecteurRtf {
public:
    // Neither the bytes nor the output are copied, so both must outlive the reader. début must be
    // the place of the opening brace, because the first token has to create the outer group that
    // the other methods take from pile.back().
    LecteurRtf(const QByteArray &rtf, qsizetype début, SortieRtf &cible)
        : données(reinterpret_cast<const uchar *>(rtf.constData())), taille(rtf.size()), pos(début), sortie(cible)
    {
        QStringDecoder occidental = décodeurPour(pageCourante);
        // Latin-1 is built into Qt, so a decoder exists even where the Windows code page is not
        // available.
        décodeur = occidental.isValid() ? std::move(occidental) : QStringDecoder(QStringConverter::Latin1);
    }

    void lire()
    {
        while (!arrêt) {
            // Done before each token, so that an ignored group costs only a scan; its braces still
            // reach traiter() to keep the nesting right.
            if (excès > 0 || (!pile.empty() && pile.back().destination == Destination::Ignorée))
                passerTexteIgnoré();
            traiter(suivant());
        }
        // The last run may still be waiting, because runs are sent only when the format or the
        // paragraph changes.
        vider();
        // A last paragraph without \par never went through nouveauParagraphe(), so its format is
        // handed over here. fermer() keeps the outer group on the stack for this.
        if (!pile.empty())
            sortie.formatParagraphe(pile.back().para);
    }

private:
    // Tokens

    Jeton suivant()
    {
        using enum Jeton::Genre;
        if (pos >= taille)
            return {};
        const uchar c = données[pos++];
        if (c == '{')
            return {.genre = Ouvrante};
        if (c == '}')
            return {.genre = Fermante};
        if (c != '\\')
            return {.genre = Octet, .octet = c};
        // A lone backslash as the last byte counts as the end of the data.
        if (pos >= taille)
            return {};
        const uchar d = données[pos];
        if (estLettre(d))
            return motDeContrôle();
        ++pos;
        if (d == '\'')
            return hexa();
        // A control symbol is a word of one character: \{ gives the word "{", found in the same
        // table as the longer words.
        return {.genre = Mot, .mot = std::string_view(reinterpret_cast<const char *>(données) + pos - 1, 1)};
    }

    // Pictures and objects are mostly long runs of hex digits: skip them in one sweep.
    void passerTexteIgnoré()
    {
        // It must stop at a backslash as well: an escaped brace doesn't close a group, and \bin
        // announces raw bytes that may contain braces.
        while (pos < taille && données[pos] != '{' && données[pos] != '}' && données[pos] != '\\')
            ++pos;
    }

    Jeton motDeContrôle()
    {
        const qsizetype début = pos;
        while (pos < taille && estLettre(données[pos]))
            ++pos;
        Jeton jeton{.genre = Jeton::Genre::Mot, .mot = std::string_view(reinterpret_cast<const char *>(données) + début, pos - début)};
        // The minus belongs to the word only if a digit follows; otherwise it stays in the input
        // and is read as text.
        const bool négatif = pos + 1 < taille && données[pos] == '-' && estChiffre(données[pos + 1]);
        if (négatif)
            ++pos;
        qint64 valeur = 0;
        for (; pos < taille && estChiffre(données[pos]); ++pos) {
            jeton.aParamètre = true;
            // Capped at each digit, so a number of any length can't overflow; the remaining digits
            // are still consumed.
            valeur = std::min(valeur * 10 + (données[pos] - '0'), paramètreMax);
        }
        // One space ends the control word and is not text; a second space is.
        if (pos < taille && données[pos] == ' ')
            ++pos;
        jeton.paramètre = int(négatif ? -valeur : valeur);
        if (jeton.mot == "bin" && jeton.paramètre > 0) {  // raw binary data: never looked at
            // The jump is cut to what remains, so an overlong count leads to the end of the data
            // and not past it.
            pos += std::min<qint64>(jeton.paramètre, taille - pos);
            return {.genre = Jeton::Genre::Rien};
        }
        return jeton;
    }

    Jeton hexa()
    {
        int valeur = 0;
        for (int n = 0; n < 2; ++n, ++pos) {
            // With a bad digit, pos stays on it and that character is read again as ordinary
            // input. For \'e9 the value is 14 * 16 + 9 = 233.
            if (pos >= taille || chiffreHexa(données[pos]) < 0)
                return {.genre = Jeton::Genre::Rien};
            valeur = valeur * 16 + chiffreHexa(données[pos]);
        }
        return {.genre = Jeton::Genre::Hexa, .octet = uchar(valeur)};
    }

    // Groups and destinations

    void traiter(const Jeton &jeton)
    {
        using enum Jeton::Genre;
        switch (jeton.genre) {
        case Fin:
            arrêt = true;
            return;
        case Ouvrante:
            àSauter = 0;
            ouvrir();
            return;
        case Fermante:
            àSauter = 0;
            fermer();
            return;
        // Leaves before sauter(), so such a token doesn't use up the fallback count.
        case Rien:
            return;
        case Octet:
            // Line ends in the source only lay out the file: they are neither text nor fallback
            // characters. A line end after a backslash is a Mot and does start a paragraph.
            if (jeton.octet == '\r' || jeton.octet == '\n')
                return;
            break;
        case Mot:
        case Hexa:
            break;
        }
        // Groups nested beyond the limit are dropped whole.
        if (excès > 0 || sauter())
            return;
        if (jeton.genre == Octet)
            recevoirOctet(jeton.octet);
        else if (jeton.genre == Hexa)
            recevoir(décoder(jeton.octet));
        else
            appliquer(jeton);
    }

    // The fallback text of a \uN is skipped; a brace ends it.
    bool sauter()
    {
        if (àSauter == 0)
            return false;
        --àSauter;
        return true;
    }

    void ouvrir()
    {
        // Past the limit only the depth is counted, so that each closing brace can be matched.
        // With 512 groups open, the next "{" sets excès to 1 and its "}" brings it back to 0.
        if (excès > 0 || pile.size() >= profondeurMax)
            ++excès;
        else
            pile.push_back(pile.empty() ? Groupe{} : pile.back());
    }

    void fermer()
    {
        if (excès > 0) {
            --excès;
            return;
        }
        // Catches an entry whose group closes without a semicolon. After a normal entry the name
        // is already empty and nothing happens.
        if (pile.back().destination == Destination::Polices)
            terminerPolice();
        // The outer group is kept, so pile is not empty from the first token to the end of lire();
        // anything after its brace is not read.
        if (pile.size() == 1)  // the document ends with its outer group
            arrêt = true;
        else
            pile.pop_back();
    }

    void appliquer(const Jeton &jeton)
    {
        const auto trouvé = motsConnus().find(jeton.mot);
        Groupe &g = pile.back();
        // Unknown words are passed over and their group's text is still shown. Once a group is
        // ignored, no word inside it can change its state.
        if (trouvé == motsConnus().end() || g.destination == Destination::Ignorée)
            return;
        const Mot &mot = trouvé->second;
        // A word without a parameter takes the table's value: \b gives 1 and turns bold on, \b0
        // turns it off.
        const int v = jeton.aParamètre ? jeton.paramètre : mot.valeur;
        using enum Action;
        switch (mot.action) {
        case Gras: g.car.gras = v != 0; break;
        case Italique: g.car.italique = v != 0; break;
        case Souligné: g.car.souligné = v != 0; break;
        case PasSouligné: g.car.souligné = false; break;
        case Caché: g.car.caché = v != 0; break;
        // Zero and negative sizes return to the default of 24 half-points.
        case Taille: g.car.demiPoints = v > 0 ? std::min(v, demiPointsMax) : Caractère{}.demiPoints; break;
        case Couleur: g.car.couleur = v; break;
        case Fond: g.car.fond = v; break;
        // Takes the table's value and not v, so a stray parameter can't produce an alignment that
        // doesn't exist.
        case Alignement: g.para.alignement = Qt::Alignment(mot.valeur); break;
        case Retrait: g.para.*mot.champ = std::clamp(v, -retraitMax, retraitMax); break;
        case ParagrapheParDéfaut: g.para = {}; break;
        case CaractèreParDéfaut: g.car = {}; break;
        case FinParagraphe: nouveauParagraphe(); break;
        case Symbole: recevoir(char16_t(mot.valeur)); break;
        // Kept in the group, so the previous count returns when the group closes.
        case Repli: g.repli = std::clamp(v, 0, repliMax); break;
        case PageDeCode: choisirPageDeCode(v); break;
        // Belongs to the whole document, not to the group, and is looked up when a run is sent.
        case PoliceParDéfaut: policeParDéfaut = v; break;
        // Reached by \* too: the word after it is then not applied, even when the table knows it.
        case Ignorer: g.destination = Destination::Ignorée; break;
        case TablePolices: g.destination = Destination::Polices; break;
        case TableCouleurs: g.destination = Destination::Couleurs; break;
        case Police:
            // In the font table \f opens an entry; elsewhere it selects one.
            if (g.destination == Destination::Polices)
                commencerPolice(v);
            else
                g.car.police = v;
            break;
        case Composante:
            if (g.destination == Destination::Couleurs) {
                // The table's value is the index, 0 for red, 1 for green and 2 for blue; the
                // parameter is the intensity.
                composantes[mot.valeur] = std::clamp(v, 0, 255);
                composanteLue = true;
            }
            break;
        case Unicode:
            if (!jeton.aParamètre)
                break;
            // Values above 32767 are written as negative numbers.
            if (const int code = v < 0 ? v + 65536 : v; code >= 0 && code <= 0xFFFF)
                recevoir(char16_t(code));
            // Set even when the code was out of range, since the fallback characters follow all
            // the same.
            àSauter = g.repli;
            break;
        }
    }

    // Text

    void recevoirOctet(uchar c)
    {
        const Destination destination = pile.back().destination;
        if (destination == Destination::Couleurs) {
            // In the colour table only the semicolon counts as a character; the components come
            // from control words.
            if (c == ';')
                terminerCouleur();
        } else if (destination == Destination::Polices && c == ';') {
            terminerPolice();
        } else if (c >= 0x80) {
            recevoir(décoder(c));
        } else if (c == '\t' || c >= 0x20) {
            // Control characters other than the tab are dropped.
            recevoir(char16_t(c));
        }
    }

    QString décoder(uchar c)
    {
        // The decoder keeps its state between calls: the first byte of a two-byte character gives
        // an empty string, and the character comes with the second. It must therefore stay the
        // same object from one byte to the next.
        return décodeur.decode(QByteArrayView(reinterpret_cast<const char *>(&c), 1));
    }

    void recevoir(char16_t c) { recevoir(QStringView(&c, 1)); }

    void recevoir(QStringView texte)
    {
        switch (pile.back().destination) {
        case Destination::Texte: écrire(texte); break;
        // The length never passes nomPoliceMax, so the count given to left() isn't negative; a
        // negative count would return the whole text.
        case Destination::Polices: nomPolice += texte.left(nomPoliceMax - nomPolice.size()); break;
        case Destination::Couleurs:
        case Destination::Ignorée: break;
        }
    }

    void écrire(QStringView texte)
    {
        const Caractère &car = pile.back().car;
        // Hidden text is left out before the count, so it doesn't use up caractèresMax.
        if (car.caché || texte.isEmpty())
            return;
        if (écrits + texte.size() > caractèresMax) {
            arrêt = true;
            return;
        }
        // The waiting text must leave with its own format before carEnAttente is replaced.
        if (!(car == carEnAttente))
            vider();
        carEnAttente = car;
        enAttente += texte;
        écrits += texte.size();
    }

    void vider()
    {
        if (enAttente.isEmpty())
            return;
        // When the limit on runs is reached the text is dropped, yet still cleared below, so the
        // final vider() has nothing to repeat.
        if (placePourUnMorceau())
            sortie.texte(enAttente, format(carEnAttente));
        enAttente.clear();
    }

    void nouveauParagraphe()
    {
        const Groupe &g = pile.back();
        // A \par in hidden text or in a table makes no paragraph.
        if (g.destination != Destination::Texte || g.car.caché)
            return;
        // The waiting text belongs to the paragraph that ends here, so it has to go out first.
        vider();
        if (!placePourUnMorceau())
            return;
        sortie.nouveauParagraphe(g.para, format(g.car));
    }

    // Each run and paragraph costs the document a fragment; past the limit reading stops.
    bool placePourUnMorceau()
    {
        // Runs and paragraphs share this count, so a paragraph with two formats uses three places.
        if (morceaux >= morceauxMax) {
            arrêt = true;
            return false;
        }
        ++morceaux;
        return true;
    }

    // Tables and formats

    void commencerPolice(int numéro)
    {
        // A new \f also ends an entry that had no semicolon, before its number is replaced.
        terminerPolice();
        numéroPolice = numéro;
    }

    void terminerPolice()
    {
        const QString nom = nomPolice.trimmed();
        nomPolice.clear();
        // A full table refuses new numbers but still lets a known one be redefined. An empty name
        // changes nothing, which is why this may be called at each possible end of an entry.
        if (!nom.isEmpty() && (polices.size() < entréesTableMax || polices.contains(numéroPolice)))
            polices.insert(numéroPolice, policeLibre(nom));
    }

    void terminerCouleur()
    {
        // Each semicolon adds an entry, even an empty one, because \cf counts positions: in
        // ";\red255\green0\blue0;" entry 0 is the automatic colour and entry 1 is red.
        // composanteLue tells an empty entry from black.
        if (couleurs.size() < std::size_t(entréesTableMax))
            couleurs.push_back(composanteLue ? std::optional(CouleurRtf{composantes[0], composantes[1], composantes[2]})
                                             : std::nullopt);
        // Cleared so that a component left out of the next entry is 0 and not the previous
        // colour's.
        composantes = {};
        composanteLue = false;
    }

    std::optional<CouleurRtf> couleur(int indice) const
    {
        // Covers the -1 of the automatic colour as well as numbers the table doesn't have.
        if (indice < 0 || std::size_t(indice) >= couleurs.size())
            return std::nullopt;
        return couleurs[std::size_t(indice)];
    }

    // The code page is declared once in the header; a file that keeps switching
    // it gets no more look-ups.
    void choisirPageDeCode(int page)
    {
        if (page == pageCourante || changementsPage >= changementsPageMax)
            return;
        // Counted before the look-up, so pages without a decoder also use up the allowance; the
        // current decoder then stays in use.
        ++changementsPage;
        if (QStringDecoder nouveau = décodeurPour(page); nouveau.isValid()) {
            décodeur = std::move(nouveau);
            pageCourante = page;
        }
    }

    FormatCaractères format(const Caractère &car) const
    {
        FormatCaractères f;
        f.gras = car.gras;
        f.italique = car.italique;
        f.souligné = car.souligné;
        // RTF gives sizes in half-points: 25 becomes 12.5 points.
        f.points = car.demiPoints / 2.0;
        // Numbers are resolved when the run is sent, so the font and colour tables must come
        // before the text that uses them. A number not in the table leaves the output's default
        // font.
        if (const auto police = polices.constFind(car.police < 0 ? policeParDéfaut : car.police);
            police != polices.cend())
            f.police = *police;
        f.couleur = couleur(car.couleur);
        // 0 means no background, so it must not be looked up as entry 0 of the table.
        if (car.fond > 0)
            f.fond = couleur(car.fond);
        return f;
    }

    const uchar *données;
    qsizetype taille;
    // The next byte to read; it never passes taille.
    qsizetype pos;
    SortieRtf &sortie;
    bool arrêt = false;

    // The open groups, the current one last.
    std::vector<Groupe> pile;
    std::size_t excès = 0;
    int àSauter = 0;

    // Text of one format, carEnAttente, not yet sent to the output.
    QString enAttente;
    Caractère carEnAttente;
    qsizetype écrits = 0;
    int morceaux = 0;

    QHash<int, QString> polices;
    int policeParDéfaut = 0;
    int numéroPolice = 0;
    QString nomPolice;

    // By position in the colour table; no value means the automatic colour.
    std::vector<std::optional<CouleurRtf>> couleurs;
    std::array<int, 3> composantes{};
    bool composanteLue = false;

    int pageCourante = 1252;
    int changementsPage = 0;
    QStringDecoder décodeur;
};

// Where the RTF group starts, after leading blanks; -1 when the bytes are not RTF.
qsizetype débutRtf(const QByteArray &rtf)
{
    qsizetype début = 0;
    while (début < rtf.size() && (rtf[début] == ' ' || rtf[début] == '\t' || rtf[début] == '\r' || rtf[début] == '\n'))
        ++début;
    const QByteArrayView signature("{\\rtf");
    // An empty or blank input leaves nothing to compare and is refused here.
    if (!QByteArrayView(rtf).sliced(début).startsWith(signature))
        return -1;
    const qsizetype après = début + signature.size();
    // A letter after the signature would make it a different control word; "{\rtf1" passes,
    // "{\rtfx" doesn't.
    return après < rtf.size() && estLettre(rtf[après]) ? -1 : début;
}

}  // namespace

bool lireRtf(const QByteArray &rtf, SortieRtf &sortie)
{
    const qsizetype début = débutRtf(rtf);
    // Refused before the output receives anything, so the caller can still fill it another way.
    if (début < 0)
        return false;
    LecteurRtf(rtf, début, sortie).lire();
    // True means the bytes began as RTF, not that they were read to the end: a limit reached on
    // the way leaves a shortened text.
    return true;
}
