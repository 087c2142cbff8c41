// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/documentrtf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Paragraphs as line feeds; line breaks, tabs and special spaces kept as read.
QString texteDe(const QTextDocument &doc)
{
    // toPlainText() would turn U+2028 into a line feed and U+00A0 into an ordinary space, which
    // would hide the difference between \line and \par and between \~ and a blank. The raw text
    // keeps them apart, so only the paragraph separator is replaced here.
    return doc.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// Position just after the first character of the first occurrence of mot.
int positionDe(const QTextDocument &doc, const QString &mot)
{
    // The raw text has one QChar for each document position, so an index found in it serves
    // directly as a cursor position. The added 1 matters because QTextCursor::charFormat() reports
    // the character before the cursor. An absent word gives -1, which callers can tell from a real
    // result, since that is at least 1.
    const int début = int(doc.toRawText().indexOf(mot));
    return début < 0 ? -1 : début + 1;
}

// The reader must never make links or embed pictures, whatever the file holds.
bool contientLienOuImage(const QTextDocument &doc)
{
    // Formats belong to fragments, so the search goes through each block and then each fragment in
    // it. It reads the format rather than the text, so a link shows up even when its visible words
    // look ordinary.
    for (QTextBlock bloc = doc.begin(); bloc.isValid(); bloc = bloc.next())
        for (auto morceau = bloc.begin(); !morceau.atEnd(); ++morceau)
            if (const QTextCharFormat f = morceau.fragment().charFormat(); f.isAnchor() || f.isImageFormat())
                return true;
    return false;
}

// The word must be in the document: formatage() checks positionDe() before coming here. The
// document is not const because QTextCursor needs a pointer to a modifiable one.
QTextCharFormat formatDe(QTextDocument &doc, const QString &mot)
{
    QTextCursor curseur(&doc);
    curseur.setPosition(positionDe(doc, mot));
    return curseur.charFormat();
}

// The position one past the first character still falls in the same paragraph, even for a
// one-letter paragraph, because a block's length includes its closing separator.
QTextBlockFormat blocDe(const QTextDocument &doc, const QString &mot)
{
    return doc.findBlock(positionDe(doc, mot)).blockFormat();
}

// Large enough for a 50 MB file in a debug build under load, far below a hang; the address
// sanitizer makes the reader several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 délaiMaxMs = 60'000;
#else
// In milliseconds. The tests compare it after the read has returned, so it reports a slow read but
// does not interrupt one.
constexpr qint64 délaiMaxMs = 10'000;
#endif

// One document serves all the rows of formatage(), which look words up by first occurrence. A new
// word must therefore not occur inside an earlier one: "gras" has to come before "gras1" and
// "bleugras". The lone semicolon at the start of the colour table fills entry 0, the automatic
// colour, so \cf1 is red and \cf2 blue. Font \f9 is left out of the font table on purpose of the
// "police hors table" row.
const char *const documentFormaté =
    "{\\rtf1\\ansi\\deff0"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}"
    "{\\f2\\fmodern Courier New ;}{\\f3\\fnil Comic Sans MS;}{\\f4 Courier}}"
    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
    "normal {\\b gras} {\\i italique} {\\ul souligne} {\\uldb double} {\\ul barre\\ulnone net}"
    " {\\ul zero\\ul0 arret} \\b1 gras1\\b0  maigre {\\fs40 grand} {\\fs7 petit} {\\f1 serif}"
    " {\\f2 mono} {\\f3 comic} {\\f4 systeme} {\\f9 inconnue} {\\cf1 rouge} {\\cf2\\b bleugras}"
    " {\\cf0 auto} {\\highlight2 surligne} {\\cb1 fondcb} {\\highlight0 sansfond} {\\b\\i\\ul\\cf1\\fs30\\f1 {\\plain simple}} fin}";

}  // namespace

// Qt Test runs the private slots in order of declaration. A slot ending in _data fills a table,
// and the slot of the same name without the suffix then runs once per row. Each test reads into
// its own QTextDocument, so no row depends on another.
class TestLecteurRtf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texte_data();
    void texte();
    void formatage_data();
    void formatage();
    void alignement_data();
    void alignement();
    void retraits();
    void pasDuRtf_data();
    void pasDuRtf();
    void malforme_data();
    void malforme();
    void documentEnorme_data();
    void documentEnorme();
    void aideDuProgramme();
    void corpusDuFuzz_data();
    void corpusDuFuzz();
};

// The expected text follows the conventions of texteDe(): \n for a paragraph, U+2028 for a line
// break inside one. Rows hold raw bytes rather than strings because the reader itself has to
// decode the code page.
void TestLecteurRtf::texte_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("attendu");

    QTest::newRow("simple") << QByteArray("{\\rtf1 Bonjour}") << u"Bonjour"_s;
    // Blanks before the opening brace are accepted; any other leading text makes the read fail, as
    // the "texte" row of pasDuRtf_data() shows.
    QTest::newRow("blancs avant le groupe") << QByteArray(" \r\n{\\rtf1 Bonjour}") << u"Bonjour"_s;
    QTest::newRow("par line tab") << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\te}") << u"a\nb\u2028c\td\te"_s;
    // A backslash right before a line end counts as \par. The CR LF pair after b must give a
    // single paragraph break, not two.
    QTest::newRow("barre oblique et saut de ligne") << QByteArray("{\\rtf1 a\\\nb\\\r\nc}") << u"a\nb\nc"_s;
    QTest::newRow("fins de ligne ignorées") << QByteArray("{\\rtf1 a\r\nb\nc\rd}") << u"abcd"_s;
    // Only one space after a control word is its delimiter. The two after \b leave one in the text
    // and the three after \b0 leave two, hence " a  b".
    QTest::newRow("délimiteur espace unique") << QByteArray("{\\rtf1 \\b  a\\b0   b}") << u" a  b"_s;
    QTest::newRow("échappements") << QByteArray("{\\rtf1 \\\\ \\{ \\}}") << u"\\ { }"_s;
    QTest::newRow("espaces et traits") << QByteArray("{\\rtf1 a\\~b\\-c\\_d}") << u"a\u00A0b\u00ADc\u2011d"_s;
    QTest::newRow("ponctuation nommée")
        << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
        << u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"_s;
    // Nothing declares a code page here, so 1252 must apply. \'80 and \'9c tell it from Latin-1,
    // where these bytes are control characters instead of € and œ.
    QTest::newRow("accents 1252 par défaut") << QByteArray("{\\rtf1 \\'e9t\\'e9 \\'80\\'9c}") << u"été €œ"_s;
    QTest::newRow("accents 1252 déclarés") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'c0 l\\'92heure}") << u"À l’heure"_s;
    // Unescaped bytes above 0x7F go through the same code page as \' escapes. In the C++ literal
    // the space and the brace also end the \x escapes, which would otherwise take in any
    // hexadecimal digit that followed.
    QTest::newRow("octets bruts 1252") << QByteArray("{\\rtf1 caf\xe9 \x80}") << u"café €"_s;
    QTest::newRow("accents 850") << QByteArray("{\\rtf1\\ansi\\ansicpg850 \\'82t\\'82 \\'85}") << u"été à"_s;
    // Byte B7 is what tells page 850 from page 437: it is À in the first and a box-drawing
    // character in the second. Byte 87 is ç in both.
    QTest::newRow("accents pca") << QByteArray("{\\rtf1\\pca \\'87a \\'b7}") << u"ça À"_s;
    QTest::newRow("accents 437") << QByteArray("{\\rtf1\\ansi\\ansicpg437 \\'82 \\'e1}") << u"é ß"_s;
    QTest::newRow("accents pc") << QByteArray("{\\rtf1\\pc \\'8a}") << u"è"_s;
    QTest::newRow("majuscules hexa") << QByteArray("{\\rtf1 \\'E9\\'C9}") << u"éÉ"_s;
    QTest::newRow("unicode") << QByteArray("{\\rtf1 \\u233?t\\u233?}") << u"été"_s;
    QTest::newRow("unicode négatif") << QByteArray("{\\rtf1 \\u-30050?}") << u"語"_s;
    // The two halves are -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00. They must still join
    // into one character although the first one's fallback "?" stands between them.
    QTest::newRow("unicode paire de substitution") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << u"\U0001F600"_s;
    QTest::newRow("repli hexa") << QByteArray("{\\rtf1 \\u8364\\'80 euro}") << u"€ euro"_s;
    QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 \\u233 t}") << u"ét"_s;
    QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2 \\u233\\'65\\'65t}") << u"ét"_s;
    QTest::newRow("uc par groupe") << QByteArray("{\\rtf1 {\\uc2 \\u233 xy}\\u233 xz}") << u"ééz"_s;
    QTest::newRow("repli arrêté par accolade") << QByteArray("{\\rtf1\\uc3 \\u233{}ab}") << u"éab"_s;
    // A control word counts as one fallback unit and is skipped without taking effect, so \par
    // makes no new paragraph here.
    QTest::newRow("repli compte un mot") << QByteArray("{\\rtf1 \\u233\\'e9\\u232\\par x}") << u"éèx"_s;
    QTest::newRow("pict hexa") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\picw10 89504e470d0a1a0a7b7d}b}") << u"ab"_s;
    QTest::newRow("shppict") << QByteArray("{\\rtf1 a{\\*\\shppict{\\pict\\wmetafile8 0100}}{\\nonshppict{\\pict 01}}b}") << u"ab"_s;
    // After the delimiter space, \bin3 covers the raw bytes "}{\" whatever they look like. The
    // next brace closes the picture; reading those bytes as markup would upset the group count.
    QTest::newRow("pict binaire") << QByteArray("{\\rtf1 a{\\pict\\bin3 }{\\}b}") << u"ab"_s;
    QTest::newRow("destination étoilée") << QByteArray("{\\rtf1 a{\\*\\quelquechose cach\\'e9 {x}}b}") << u"ab"_s;
    QTest::newRow("champ lien") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x.org\"}{\\fldrslt lien}}.}") << u"lien."_s;
    QTest::newRow("champ sans étoile") << QByteArray("{\\rtf1 {\\field{\\fldinst INCLUDEPICTURE \"c:/a.png\"}{\\fldrslt vu}}}") << u"vu"_s;
    QTest::newRow("en-tête de document")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s0 Normal;}}"
                      "{\\info{\\title Titre}{\\author Moi}}{\\*\\generator W;}x}")
        << u"x"_s;
    QTest::newRow("pages et objets")
        << QByteArray("{\\rtf1{\\header haut}{\\footer bas}{\\object\\objemb{\\*\\objdata 0102}{\\result r}}"
                      "{\\*\\themedata 504b}{\\*\\datastore 0105}corps}")
        << u"corps"_s;
    // Hidden text takes its paragraph breaks with it, so the \par inside the first group leaves no
    // line feed. \v0 brings the text back within the same group.
    QTest::newRow("texte caché") << QByteArray("{\\rtf1 a{\\v secret\\par}b\\v c\\v0 d}") << u"abd"_s;
    // The brace that closes the outermost group ends the document; whatever follows is left out.
    QTest::newRow("texte après le groupe") << QByteArray("{\\rtf1 a}b") << u"a"_s;
    QTest::newRow("mot inconnu") << QByteArray("{\\rtf1 a\\motinconnu12 b\\x-3 c}") << u"abc"_s;
    // An unknown destination without \* keeps its content, unlike the starred one above, which is
    // dropped whole.
    QTest::newRow("destination inconnue montrée") << QByteArray("{\\rtf1 {\\pntext 1.\\tab}x}") << u"1.\tx"_s;
    // \cell becomes a tab and \row a paragraph break, so the last cell of a row still leaves its
    // tab before the line feed.
    QTest::newRow("table simple") << QByteArray("{\\rtf1 a\\cell b\\cell\\row c}") << u"a\tb\t\nc"_s;
}

void TestLecteurRtf::texte()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, attendu);
    QTextDocument doc;
    // The old text proves that reading replaces the content: if the reader appended, the
    // comparison below would fail.
    doc.setPlainText(u"ancien contenu"_s);
    QVERIFY(lireRtf(rtf, doc));
    QCOMPARE(texteDe(doc), attendu);
    QVERIFY(!contientLienOuImage(doc));
}

void TestLecteurRtf::formatage_data()
{
    QTest::addColumn<QString>("mot");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");
    QTest::addColumn<bool>("souligné");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<QColor>("couleur");  // invalid: automatic
    QTest::addColumn<QColor>("fond");     // invalid: none

    const QString sans = u"Liberation Sans"_s;
    const QColor aucune;
    const QColor rouge(255, 0, 0);
    const QColor bleu(0, 0, 255);
    // The defaults to expect when nothing is set: 12 points, and font \f0 through \deff0, with
    // Arial shown as Liberation Sans.
    QTest::newRow("normal") << u"normal"_s << false << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("gras") << u"gras"_s << true << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("italique") << u"italique"_s << false << true << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("souligné") << u"souligne"_s << false << false << true << 12.0 << sans << aucune << aucune;
    QTest::newRow("souligné double") << u"double"_s << false << false << true << 12.0 << sans << aucune << aucune;
    QTest::newRow("souligné avant ulnone") << u"barre"_s << false << false << true << 12.0 << sans << aucune << aucune;
    QTest::newRow("ulnone") << u"net"_s << false << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("ul0") << u"arret"_s << false << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("b1") << u"gras1"_s << true << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("b0") << u"maigre"_s << false << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("fs40") << u"grand"_s << false << false << false << 20.0 << sans << aucune << aucune;
    // \fs counts half points, so \fs7 must give 3.5, which a whole-number size would lose.
    QTest::newRow("fs7") << u"petit"_s << false << false << false << 3.5 << sans << aucune << aucune;
    QTest::newRow("Times") << u"serif"_s << false << false << false << 12.0 << u"Liberation Serif"_s << aucune << aucune;
    QTest::newRow("Courier") << u"mono"_s << false << false << false << 12.0 << u"Liberation Mono"_s << aucune << aucune;
    QTest::newRow("autre police") << u"comic"_s << false << false << false << 12.0 << u"Comic Sans MS"_s << aucune << aucune;
    QTest::newRow("police sans point-virgule") << u"systeme"_s << false << false << false << 12.0 << u"Liberation Mono"_s << aucune << aucune;
    // An empty name stands for no family at all: value(0) on an empty list returns an empty
    // string.
    QTest::newRow("police hors table") << u"inconnue"_s << false << false << false << 12.0 << QString() << aucune << aucune;
    QTest::newRow("cf1") << u"rouge"_s << false << false << false << 12.0 << sans << rouge << aucune;
    QTest::newRow("cf2 et gras") << u"bleugras"_s << true << false << false << 12.0 << sans << bleu << aucune;
    QTest::newRow("cf0") << u"auto"_s << false << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("highlight") << u"surligne"_s << false << false << false << 12.0 << sans << aucune << bleu;
    QTest::newRow("cb") << u"fondcb"_s << false << false << false << 12.0 << sans << aucune << rouge;
    QTest::newRow("highlight0") << u"sansfond"_s << false << false << false << 12.0 << sans << aucune << aucune;
    // \plain has to undo the bold, italic, underline, colour, size and font inherited from the
    // enclosing group.
    QTest::newRow("plain") << u"simple"_s << false << false << false << 12.0 << sans << aucune << aucune;
    QTest::newRow("fin du groupe") << u"fin"_s << false << false << false << 12.0 << sans << aucune << aucune;
}

void TestLecteurRtf::formatage()
{
    QFETCH(QString, mot);
    QFETCH(bool, gras);
    QFETCH(bool, italique);
    QFETCH(bool, souligné);
    QFETCH(double, points);
    QFETCH(QString, famille);
    QFETCH(QColor, couleur);
    QFETCH(QColor, fond);
    QTextDocument doc;
    QVERIFY(lireRtf(documentFormaté, doc));
    // Without this check a misspelt or missing word would have its format read from the wrong
    // place. The message shows the whole text that was read.
    QVERIFY2(positionDe(doc, mot) > 0, qPrintable(texteDe(doc)));

    const QTextCharFormat format = formatDe(doc, mot);
    QCOMPARE(format.fontWeight() >= QFont::Bold, gras);
    QCOMPARE(format.fontItalic(), italique);
    QCOMPARE(format.fontUnderline(), souligné);
    QCOMPARE(format.fontPointSize(), points);
    QCOMPARE(format.fontFamilies().toStringList().value(0), famille);
    // An unset brush and an explicit one are told apart by the property itself, because
    // foreground() returns a default brush when none was set. The colour is compared only where
    // one is expected.
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), couleur.isValid());
    if (couleur.isValid())
        QCOMPARE(format.foreground().color(), couleur);
    QCOMPARE(format.hasProperty(QTextFormat::BackgroundBrush), fond.isValid());
    if (fond.isValid())
        QCOMPARE(format.background().color(), fond);
}

void TestLecteurRtf::alignement_data()
{
    QTest::addColumn<QString>("mot");
    QTest::addColumn<Qt::Alignment>("attendu");

    QTest::newRow("défaut") << u"gauche"_s << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("qc") << u"centre"_s << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("qr") << u"droite"_s << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("qj") << u"justifie"_s << Qt::Alignment(Qt::AlignJustify);
    QTest::newRow("hérité du paragraphe précédent") << u"encore"_s << Qt::Alignment(Qt::AlignJustify);
    QTest::newRow("pard") << u"remis"_s << Qt::Alignment(Qt::AlignLeft);
    // Paragraph properties count as they stand at \par, so \qr typed after the word still aligns
    // the whole paragraph.
    QTest::newRow("fixé en fin de paragraphe") << u"tardif"_s << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("dans un groupe") << u"groupe"_s << Qt::Alignment(Qt::AlignHCenter);
    // Closing the group restores the alignment that \pard had set before it, so \qc does not leak
    // out.
    QTest::newRow("après le groupe") << u"apres"_s << Qt::Alignment(Qt::AlignLeft);
    // No \par follows this word; the end of the document must apply the pending alignment to the
    // last paragraph.
    QTest::newRow("dernier paragraphe") << u"dernier"_s << Qt::Alignment(Qt::AlignHCenter);
}

void TestLecteurRtf::alignement()
{
    QFETCH(QString, mot);
    QFETCH(Qt::Alignment, attendu);
    QTextDocument doc;
    QVERIFY(lireRtf("{\\rtf1 gauche\\par\\qc centre\\par\\qr droite\\par\\qj justifie\\par encore\\par"
                    "\\pard remis\\par tardif\\qr\\par\\pard{\\qc groupe\\par}apres\\par\\qc dernier}",
                    doc));
    QVERIFY2(positionDe(doc, mot) > 0, qPrintable(texteDe(doc)));
    QCOMPARE(blocDe(doc, mot).alignment(), attendu);
}

// Lengths are in twips, 1440 to the inch, and come out at 96 units to the inch, so 15 twips make
// one unit: 720 gives 48 and -360 gives -24. \pard must then bring them back to zero.
void TestLecteurRtf::retraits()
{
    QTextDocument doc;
    QVERIFY(lireRtf("{\\rtf1\\li720\\ri1440\\fi-360\\sb240\\sa120 decale\\par\\pard droit}", doc));
    const QTextBlockFormat décalé = blocDe(doc, u"decale"_s);
    QCOMPARE(décalé.leftMargin(), 48.0);
    QCOMPARE(décalé.rightMargin(), 96.0);
    QCOMPARE(décalé.textIndent(), -24.0);
    QCOMPARE(décalé.topMargin(), 16.0);
    QCOMPARE(décalé.bottomMargin(), 8.0);
    const QTextBlockFormat droit = blocDe(doc, u"droit"_s);
    QCOMPARE(droit.leftMargin(), 0.0);
    QCOMPARE(droit.textIndent(), 0.0);
}

void TestLecteurRtf::pasDuRtf_data()
{
    QTest::addColumn<QByteArray>("octets");

    QTest::newRow("vide") << QByteArray();
    QTest::newRow("blancs") << QByteArray(" \r\n\t");
    QTest::newRow("texte") << QByteArray("Bonjour {\\rtf1 x}");
    QTest::newRow("html") << QByteArray("<html><body>{\\rtf1}</body></html>");
    QTest::newRow("signature coupée") << QByteArray("{\\rt");
    QTest::newRow("autre mot") << QByteArray("{\\rtfx1 a}");
    QTest::newRow("sans accolade") << QByteArray("\\rtf1 a}");
    // The length is given because the data holds zero bytes; without it the array would stop at
    // the first of them. It counts 8 + 4 + 4 bytes.
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
}

void TestLecteurRtf::pasDuRtf()
{
    QFETCH(QByteArray, octets);
    QTextDocument doc;
    doc.setPlainText(u"ancien contenu"_s);
    QVERIFY(!lireRtf(octets, doc));
    // A refusal also empties the document, so the previous content does not stay on show as if it
    // had just been read.
    QVERIFY(doc.isEmpty());
}

// Damage after the signature is no refusal: malforme() expects true for each of these rows, along
// with the text that could be recovered.
void TestLecteurRtf::malforme_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("attendu");

    // The outer group is left open, so each row decides whether and where it closes.
    const QByteArray début("{\\rtf1 a");
    QTest::newRow("signature seule") << QByteArray("{\\rtf") << QString();
    QTest::newRow("groupe non fermé") << début + "{\\b b" << u"ab"_s;
    QTest::newRow("accolades fermantes en trop") << début + "}}}b" << u"a"_s;
    QTest::newRow("barre oblique finale") << début + "\\" << u"a"_s;
    QTest::newRow("hexa coupé") << début + "\\'4" << u"a"_s;
    QTest::newRow("hexa sans chiffre") << début + "\\'" << u"a"_s;
    // The escape needs two hexadecimal digits. The lone 4 is dropped with it, but x is no digit
    // and stays as text.
    QTest::newRow("hexa invalide") << début + "\\'4xb}" << u"axb"_s;
    QTest::newRow("u coupé") << début + "\\u" << u"a"_s;
    // A minus sign with no digit after it is not a parameter, so it is shown as text.
    QTest::newRow("u signe seul") << début + "\\u-" << u"a-"_s;
    // A number out of range yields no character, yet its fallback b is still skipped, which leaves
    // "ac".
    QTest::newRow("u hors limites") << début + "\\u99999999999999999999 bc}" << u"ac"_s;
    QTest::newRow("u négatif hors limites") << début + "\\u-99999999999999999 bc}" << u"ac"_s;
    // The huge count would skip far past the data, but the closing brace stops it and also ends
    // the document, so neither bcd nor e appears.
    QTest::newRow("uc énorme") << début + "\\uc99999999999 \\u233 bcd}e" << u"aé"_s;
    QTest::newRow("taille énorme") << début + "\\fs" + QByteArray(100'000, '9') + " b}" << u"ab"_s;
    QTest::newRow("nombre immense") << début + "\\li" + QByteArray(1'000'000, '9') + "\\par b}" << u"a\nb"_s;
    QTest::newRow("mot de contrôle immense") << début + "\\" + QByteArray(10'000'000, 'x') + " b}" << u"ab"_s;
    // A count larger than what remains takes the rest of the file, closing brace included.
    QTest::newRow("bin immense") << début + "\\bin99999999999 xyz}" << u"a"_s;
    QTest::newRow("bin négatif") << début + "\\bin-5 b}" << u"ab"_s;
    // The explicit length keeps the leading zero byte in the row. Neither it nor byte 01 may reach
    // the text.
    QTest::newRow("octet nul") << début + QByteArray("\0b\x01}", 4) << u"ab"_s;
    QTest::newRow("imbrication modérée") << début + QByteArray(200, '{') + "b" + QByteArray(200, '}') + "c}" << u"abc"_s;
    // Content nested too deep is dropped, but its braces are still counted: c is back in the outer
    // group and is shown. The 200 levels of the row above stay within the limit.
    QTest::newRow("imbrication de 100 000 groupes")
        << début + QByteArray(100'000, '{') + "\\b b" + QByteArray(100'000, '}') + "c}" << u"ac"_s;
    QTest::newRow("imbrication non fermée") << début + QByteArray(100'000, '{') + "b" << u"a"_s;
    QTest::newRow("50 Mo d'image") << début + "{\\pict " + QByteArray(50'000'000, 'f') + "}b}" << u"ab"_s;
    QTest::newRow("table de couleurs énorme")
        << "{\\rtf1{\\colortbl" + QByteArray(10'000'000, ';') + "}a\\cf99999 b}" << u"ab"_s;
    QTest::newRow("nom de police énorme")
        << "{\\rtf1{\\fonttbl{\\f0 " + QByteArray(10'000'000, 'N') + ";}}a}" << u"a"_s;
    // The same font number is defined a million times, so the cost of replacing an entry shows up
    // in the time limit.
    QTest::newRow("polices innombrables")
        << "{\\rtf1{\\fonttbl" + QByteArray("{\\f1 P;}").repeated(1'000'000) + "}a}" << u"a"_s;
    QTest::newRow("pages de code alternées")
        << début + QByteArray("\\ansicpg850\\ansicpg1252\\ansicpg3").repeated(500'000) + "b}" << u"ab"_s;
}

void TestLecteurRtf::malforme()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, attendu);
    QTextDocument doc;
    QElapsedTimer chrono;
    chrono.start();
    QVERIFY(lireRtf(rtf, doc));
    QVERIFY2(chrono.elapsed() < délaiMaxMs, qPrintable(QString::number(chrono.elapsed())));
    QCOMPARE(texteDe(doc), attendu);
}

// Each pattern is a single character, the only one the text may contain; documentEnorme() relies
// on this when it counts.
void TestLecteurRtf::documentEnorme_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("motif");

    QTest::newRow("texte") << "{\\rtf1 " + QByteArray(50'000'000, 'a') + "}" << u"a"_s;
    QTest::newRow("paragraphes") << "{\\rtf1 " + QByteArray("\\par ").repeated(10'000'000) + "}" << u"\n"_s;
    // The format changes at each letter, which keeps the text from gathering into a few long runs.
    QTest::newRow("format alterné") << "{\\rtf1 " + QByteArray("\\b a\\b0 a").repeated(5'000'000) + "}" << u"a"_s;
}

// A huge document stops at the reader's limits: what it shows is the start of the file.
void TestLecteurRtf::documentEnorme()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, motif);
    QTextDocument doc;
    QElapsedTimer chrono;
    chrono.start();
    QVERIFY(lireRtf(rtf, doc));
    QVERIFY2(chrono.elapsed() < délaiMaxMs, qPrintable(QString::number(chrono.elapsed())));
    const QString texte = texteDe(doc);
    // The exact cut-off is left open; the minimum only rules out a reader that gives up almost at
    // once.
    QVERIFY(texte.size() >= 1000);
    // The count equals the length only if each character is the pattern, so a control word cut in
    // half and shown as text would fail here.
    QCOMPARE(texte.count(motif), texte.size());
}

// The help document shipped with the program reads with no markup left over.
void TestLecteurRtf::aideDuProgramme()
{
    // The file name is joined to the macro by literal concatenation, so the macro's path has to
    // end with a separator.
    QFile fichier(QStringLiteral(CADRELIA_SOURCE_DATA "Aide.rtf"));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QVERIFY(lireRtf(fichier.readAll(), doc));
    const QString texte = texteDe(doc);
    QVERIFY(texte.size() > 100);
    // Leftover braces or backslashes mean markup shown as text, and U+FFFD means a byte that could
    // not be decoded.
    for (QChar balise : {QChar(u'\\'), QChar(u'{'), QChar(u'}'), QChar(QChar::ReplacementCharacter)})
        QVERIFY2(!texte.contains(balise), qPrintable(texte));
}

void TestLecteurRtf::corpusDuFuzz_data()
{
    QTest::addColumn<QString>("chemin");
    const QDir corpus(QStringLiteral(CADRELIA_CORPUS_RTF));
    const QStringList fichiers = corpus.entryList(QDir::Files, QDir::Name);
    // An empty or misplaced corpus directory would give no rows and test nothing, so it counts as
    // a failure.
    QVERIFY2(!fichiers.isEmpty(), qPrintable(corpus.path()));
    for (const QString &fichier : fichiers)
        QTest::newRow(qPrintable(fichier)) << corpus.filePath(fichier);
}

// Every input the fuzzer kept reads quickly, lays out, and makes no link nor picture.
void TestLecteurRtf::corpusDuFuzz()
{
    QFETCH(QString, chemin);
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QElapsedTimer chrono;
    chrono.start();
    // The result is ignored because a corpus file need not be valid RTF; what counts is that the
    // read returns and what it leaves in the document.
    lireRtf(fichier.readAll(), doc);
    // Layout is computed on demand: setting a width and asking for the size forces it while the
    // timer is still running.
    doc.setTextWidth(600);
    doc.size();
    QVERIFY2(chrono.elapsed() < délaiMaxMs, qPrintable(QString::number(chrono.elapsed())));
    QVERIFY(!contientLienOuImage(doc));
}

QTEST_MAIN(TestLecteurRtf)
#include "test_lecteurrtf.moc"
