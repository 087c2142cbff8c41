// SPDX-License-Identifier: GPL-3.0-or-later
// The help document over the window, and the about box.

#include "elements/aide.h"
#include "support/doubles.h"
#include "support/visibles.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

using Menu = ÉlémentMenu *MémoireRH::*;


// The QFile is closed as it goes out of scope at the return, so the bytes are on disk before a
// reader opens the path. The path stays valid only as long as the caller's QTemporaryDir lives,
// since that object deletes the folder.
QString écrire(const QTemporaryDir &dossier, const char *nom, const QByteArray &contenu)
{
    const QString chemin = dossier.filePath(QString::fromUtf8(nom));
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
    return chemin;
}

// The first fragment containing the word decides, even if a bold one follows. A word split by a
// format change lies in two fragments and is not found, which gives false.
bool gras(const QTextDocument &doc, const QString &mot)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(mot))
                return it.fragment().charFormat().fontWeight() >= QFont::Bold;
    return false;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row.
class TestAide : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openAndClose();
    void helpShowsTheDocumentWithItsFormatting();
    void loadingTheHelp_data();
    void loadingTheHelp();
    void otherMenusCloseTheHelp_data();
    void otherMenusCloseTheHelp();
    void aboutBox();

};

void TestAide::openAndClose()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    // Sounds recorded while the window was built are dropped, so the list below holds just one
    // entry for opening and one for closing.
    f.lecteur->joués.clear();

    w.aide_Click();
    QCOMPARE(w.aide->Caption(), QString("Fermer aide"));
    QVERIFY(montré(w.RichTextBox1));
    QCOMPARE(w.RichTextBox1Left, 62.0);
    // At 15 twips to the pixel, 62 / 15 = 4.13, hence pixel 4.
    QCOMPARE(w.RichTextBox1->geometry().left(), 4); // 62 twips
    // With openLinks on, a click on a link would replace the help text by the link's target.
    QVERIFY(!w.RichTextBox1->openLinks());

    w.aide_Click();
    QCOMPARE(w.aide->Caption(), QString("Aide"));
    QVERIFY(!montré(w.RichTextBox1));
    QCOMPARE(f.lecteur->joués, (QStringList{"resultat.wav", "resultat.wav"}));

    // Reopened, the viewer is given the file again.
    w.RichTextBox1->document()->setPlainText("autre chose");
    w.aide_Click();
    QVERIFY(w.RichTextBox1->toPlainText().contains("CADRELIA"));
}

void TestAide::helpShowsTheDocumentWithItsFormatting()
{
    Fenêtre f;
    f.w->aide_Click();
    const QTextDocument &doc = *f.w->RichTextBox1->document();
    const QString texte = doc.toPlainText();
    for (const char *passage : {"Choix de l'exercice", "Entraînement", "Horloge active", "Montrer plus", "Score"})
        QVERIFY2(texte.contains(QString::fromUtf8(passage)), passage);
    QVERIFY(gras(doc, "CADRELIA"));
}

void TestAide::loadingTheHelp_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<bool>("affiché");
    // The bold word splits the sentence into several fragments, and the text must still read as
    // one.
    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi Bonjour {\\b les} enfants\\par}") << false << true;
    QTest::newRow("missing") << QByteArray() << true << false;
    QTest::newRow("not rtf") << QByteArray("Bonjour") << false << false;
    // The header is valid, so only the size can refuse it: 7 bytes before the filling and 1 after
    // make tailleAideMax + 8.
    QTest::newRow("too large") << QByteArray("{\\rtf1 ") + QByteArray(tailleAideMax, 'a') + "}" << false << false;
}

void TestAide::loadingTheHelp()
{
    QFETCH(QByteArray, contenu);
    QFETCH(bool, absent);
    QFETCH(bool, affiché);
    QTemporaryDir dossier;
    // For the missing file the path is built but nothing is written there.
    const QString chemin = absent ? dossier.filePath("Aide.rtf") : écrire(dossier, "Aide.rtf", contenu);
    QTextDocument doc;
    // Old text shows that the document is replaced on failure as well as on success.
    doc.setPlainText("ancien texte");

    QCOMPARE(bool(chargerAide(chemin, doc)), affiché);

    QVERIFY(!doc.toPlainText().contains("ancien texte"));
    if (affiché)
        QCOMPARE(doc.toPlainText().trimmed(), QString("Bonjour les enfants"));
    else
        QVERIFY(doc.toPlainText().contains("Aide.rtf"));
}

void TestAide::otherMenusCloseTheHelp_data()
{
    // The rows hold member pointers because no window exists yet when the table is filled; the
    // test applies them to its own.
    QTest::addColumn<Menu>("menu");
    QTest::newRow("Entraînement") << &MémoireRH::UdeH;
    QTest::newRow("Montrer plus") << &MémoireRH::montrer;
    QTest::newRow("Horloge active") << &MémoireRH::Hactive;
    QTest::newRow("an exercise set") << &MémoireRH::soirmin;
}

void TestAide::otherMenusCloseTheHelp()
{
    QFETCH(Menu, menu);
    Fenêtre f;
    MémoireRH &w = *f.w;
    w.aide_Click();

    (w.*menu)->qaction()->trigger();

    QCOMPARE(w.aide->Caption(), QString("Aide"));
    QVERIFY(!montré(w.RichTextBox1));
    // And the next "Aide" opens it again.
    w.aide_Click();
    // One click must be enough: had the help still counted as open, this click would have closed
    // it.
    QVERIFY(montré(w.RichTextBox1));
}

void TestAide::aboutBox()
{
    Fenêtre f;
    f.w->apropos->qaction()->trigger();
    QCOMPARE(f.informations.size(), 1);
    // The recorded entry is the title and the text joined by a bar.
    const QStringList titreEtTexte = f.informations[0].split('|');
    QCOMPARE(titreEtTexte[0], QString("A propos de"));
    const QStringList lignes = titreEtTexte[1].split("\r\n");
    QCOMPARE(lignes.size(), 4);
    QVERIFY(lignes[0].contains("CADRELIA"));
    // The macro must be a string literal, since it is joined to "Version " at compile time.
    QCOMPARE(lignes[1], QString("Version " CADRELIA_VERSION));
    QVERIFY(lignes[2].isEmpty());
    QVERIFY(lignes[3].contains("Vindrel"));
}

QTEST_MAIN(TestAide)
#include "test_aide.moc"
