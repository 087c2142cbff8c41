// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader on its own: what it writes, run by run and paragraph by paragraph, with no document behind it.

#include "core/lecteurrtf.h"

#include <QtTest>

namespace {

// Writes down what the reader gives, one line per call.
class SortieNotée : public SortieRtf {
public:
    // Entries stand in call order and are compared as a whole list, so an extra, missing or
    // reordered call fails a row.
    QStringList notes;
    void texte(const QString &texte, const FormatCaractères &f) override
    {
        // The two-argument arg fills both places in one pass, so a "%2" inside the text would stay
        // as it is.
        notes << QString("texte «%1» %2").arg(texte, décrire(f));
    }
    void formatParagraphe(const FormatParagraphe &p) override { notes << "format " + décrire(p); }
    void nouveauParagraphe(const FormatParagraphe &p, const FormatCaractères &f) override
    {
        notes << "paragraphe " + décrire(p) + " " + décrire(f);
    }

private:
    // The size comes first, then just what is set: a bare "12" means no bold, italic, underline,
    // font or colour was given.
    static QString décrire(const FormatCaractères &f)
    {
        QString d = QString::number(f.points);
        if (f.gras)
            d += " gras";
        if (f.italique)
            d += " italique";
        if (f.souligné)
            d += " souligné";
        if (f.police)
            d += " " + *f.police;
        if (f.couleur)
            d += QString(" encre %1,%2,%3").arg(f.couleur->rouge).arg(f.couleur->vert).arg(f.couleur->bleu);
        if (f.fond)
            d += QString(" fond %1,%2,%3").arg(f.fond->rouge).arg(f.fond->vert).arg(f.fond->bleu);
        return d;
    }
    // Alignment as its enum number, then left/right/first line/before/after: \qc\li300\sb120 reads
    // "4 300/0/0/120/0".
    static QString décrire(const FormatParagraphe &p)
    {
        return QString("%1 %2/%3/%4/%5/%6")
            .arg(int(p.alignement))
            .arg(p.gauche)
            .arg(p.droite)
            .arg(p.premièreLigne)
            .arg(p.avant)
            .arg(p.après);
    }
};

} // namespace

class TestLectureRtf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void whatTheReaderWrites_data();
    void whatTheReaderWrites();
    void notRtfWritesNothing_data();
    void notRtfWritesNothing();
};

void TestLectureRtf::whatTheReaderWrites_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("plain text") << QByteArray("{\\rtf1 Bonjour}") << QStringList{"texte «Bonjour» 12", "format 1 0/0/0/0/0"};
    // \b ends with its group, and \fs counts half points, so \fs20 gives 10.
    QTest::newRow("bold run then plain")
        << QByteArray("{\\rtf1 {\\b Gras}\\fs20 petit}")
        << QStringList{"texte «Gras» 12 gras", "texte «petit» 10", "format 1 0/0/0/0/0"};
    // A has no \f of its own and takes font 0 from \deff0.
    QTest::newRow("font table maps to the free font")
        << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}A\\f1 B}")
        << QStringList{"texte «A» 12 Liberation Sans", "texte «B» 12 Liberation Mono", "format 1 0/0/0/0/0"};
    // The lone semicolon that opens the table is entry 0, which makes red entry 1 and blue entry
    // 2.
    QTest::newRow("colour table, ink and background")
        << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1\\highlight2 R}")
        << QStringList{"texte «R» 12 encre 255,0,0 fond 0,0,255", "format 1 0/0/0/0/0"};
    // \par reports the format of the paragraph it ends; \pard then clears it, so the last
    // paragraph, closed by no \par, ends with the default format.
    QTest::newRow("paragraphs keep their indents")
        << QByteArray("{\\rtf1\\qc\\li300\\sb120 Un\\par\\pard Deux}")
        << QStringList{"texte «Un» 12", "paragraphe 4 300/0/0/120/0 12", "texte «Deux» 12", "format 1 0/0/0/0/0"};
    QTest::newRow("code page and unicode")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e9t\\'e9 \\u8364?}")
        << QStringList{"texte «été €» 12", "format 1 0/0/0/0/0"};
    // Nothing comes between a and b once the two groups are dropped, so they reach the output as
    // one run.
    QTest::newRow("hidden text and pictures are not written")
        << QByteArray("{\\rtf1 a{\\v cach\\'e9}{\\*\\pict 0123abcd}b}")
        << QStringList{"texte «ab» 12", "format 1 0/0/0/0/0"};
}

void TestLectureRtf::whatTheReaderWrites()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, notes);
    SortieNotée sortie;
    QVERIFY(lireRtf(rtf, sortie));
    QCOMPARE(sortie.notes, notes);
}

void TestLectureRtf::notRtfWritesNothing_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Bonjour");
    // The control word here is rtfx, so comparing just the first characters with "{\rtf" would
    // wrongly accept it.
    QTest::newRow("a longer control word") << QByteArray("{\\rtfx1 Bonjour}");
}

void TestLectureRtf::notRtfWritesNothing()
{
    QFETCH(QByteArray, octets);
    SortieNotée sortie;
    QVERIFY(!lireRtf(octets, sortie));
    // A refusal must come before the first call to the output, not after part of the text.
    QVERIFY(sortie.notes.isEmpty());
}

QTEST_GUILESS_MAIN(TestLectureRtf)
#include "test_lecture_rtf.moc"
