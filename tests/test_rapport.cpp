// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's chart of a child's sets, the class view and the report written as PDF, on a real
// results file; the PDF read back by pdftotext.

#include "reports/fenetreresultats.h"
#include "reports/graphique.h"
#include "reports/vueclasse.h"
#include "results/magasin.h"
#include "results/prenom.h"
#include "elements/elements.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// The result of one set as the chart takes it, made by hand without a store. The counts are not
// checked against each other, so a caller picks any mix of right answers and mistakes. Without a
// valid date the set falls on 2 March 2026 at 9:00.
BilanEnsemble bilan(int questions, int justes, int minutesFausses, QDateTime début = {})
{
    BilanEnsemble b;
    b.élève = QString::fromUtf8("Léa");
    b.ensemble = QString::fromUtf8("Heures et minutes, simples, de 0h à 12h");
    b.début = début.isValid() ? début : QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    b.questions = questions;
    b.justes = justes;
    // Slot 1 of the counts is what the chart draws as series 2: series 0 is the share of right
    // answers, and each kind of mistake follows one place later.
    b.erreurs[1] = minutesFausses;
    return b;
}

// A fixed Monday, so that the dates expected in the tables and in the PDF can be written out as
// text: this one is shown as "02/03/2026 09:15".
const QDateTime lundi(QDate(2026, 3, 2), QTime(9, 15, 0));

// Three children over two days: Léa 75 % then 100 %, Tom 8 %, Zoé everything right.
struct Classe {
    // The order of these two members matters: the store is built on the folder's path, so the
    // folder comes first. Destruction runs the other way, so the store is gone before its folder
    // is deleted.
    QTemporaryDir dossier;
    MagasinRésultats magasin{dossier.path()};

    // The expected figures of the tests come from these four sets. Léa has 18 + 24 = 42 right out
    // of 48, or 87.5 %, shown as "88 %"; Tom has 1 out of 12, shown as "8 %". A test that adds a
    // set takes a new key, "5".
    Classe()
    {
        jouer("1", QString::fromUtf8("Léa"), lundi, 24, 18);
        jouer("2", QString::fromUtf8("Léa"), lundi.addDays(1), 24, 24);
        jouer("3", "Tom", lundi, 12, 1);
        jouer("4", QString::fromUtf8("Zoé"), lundi.addDays(1), 3, 3);
    }
    // Plays a whole set through the store in the order débuter, noter for each question, clore,
    // all under one key. The right answers come first and the wrong ones last: with 24 questions
    // and 18 right, questions 0 to 17 are right and 18 to 23 wrong.
    void jouer(const QString &clé, const QString &élève, const QDateTime &début, int questions, int justes)
    {
        EnsembleJoué e;
        e.clé = clé;
        e.élève = élève;
        e.ensemble = QString::fromUtf8("Heures et minutes, simples, de 0h à 12h");
        e.début = début;
        magasin.débuter(e);
        for (int i = 0; i < questions; ++i) {
            QuestionJugée q;
            q.quand = début.addSecs(20 * i);
            q.heureCible = 7;
            q.minutesCible = 30;
            q.heureRéponse = 7;
            // The time asked is 7 h 30 throughout and a wrong answer is 7 h 35, so a mistake is
            // always one of minutes. A child therefore has at most one missed time, counted once
            // for each wrong answer.
            q.minutesRéponse = i < justes ? 30 : 35;
            q.réponse = texteHeure(*q.heureRéponse, *q.minutesRéponse);
            q.juste = i < justes;
            q.verdict = q.juste ? QStringLiteral("HmatinetMinutes 1") : QStringLiteral("HmatinetMinutes 3");
            q.erreurs = q.juste ? aucuneErreur : minutesFausses;
            magasin.noter(clé, q);
        }
        // Questions are 20 seconds apart, so the longest set here, 24 questions, has its last one
        // at 460 seconds, before this end at 600.
        magasin.clore(clé, FinEnsemble::terminé, début.addSecs(600), 12);
    }
};

// "Léa 24": the children of a spreadsheet written by the program, line after line, each with the lines
// that follow in a row.
QStringList lignesParÉlève(const QString &chemin)
{
    // A file that cannot be opened gives a line no test expects, so the comparison that follows
    // fails and shows the reason.
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("no file")};
    QStringList lignes = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lignes.removeFirst(); // the headings
    QStringList noms;
    QList<int> combien;
    for (const QString &l : lignes) {
        // The name is the first field, with its quotes taken off. This holds as long as no name
        // contains a semicolon, which is true of the children used here.
        const QString nom = l.section(';', 0, 0).remove('"');
        // A new entry starts whenever the name changes, not once per child, so the order of the
        // sets stays visible. 24 lines of Léa, 12 of Tom and 24 of Léa give "Léa 24", "Tom 12",
        // "Léa 24"; two sets of Léa in a row give "Léa 48".
        if (noms.isEmpty() || noms.back() != nom) {
            noms << nom;
            combien << 0;
        }
        ++combien.back();
    }
    for (int i = 0; i < noms.size(); ++i)
        noms[i] += QStringLiteral(" %1").arg(combien[i]);
    return noms;
}

// The texts of one column from top to bottom, in the order the table is sorted in at that moment.
// Each cell of the column must hold an item.
QStringList colonne(QTableWidget *t, int c)
{
    QStringList textes;
    for (int l = 0; l < t->rowCount(); ++l)
        textes << t->item(l, c)->text();
    return textes;
}

// The file's permission bits.
int mode(const QString &chemin)
{
    // The mask drops the file type that st_mode also carries, so the result compares directly with
    // 0600. A file that is not there gives -1, which equals no mode.
    struct stat s {};
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}

// The PDF's pages as text, read by poppler's pdftotext.
QStringList pagesPdf(const QString &chemin)
{
    // "-layout" keeps the cells of a table row on one line of text, and "-" sends the text to
    // standard output. If the tool is absent, fails or takes over 20 seconds, the list is empty,
    // which the callers see as missing pages or missing text.
    QProcess p;
    p.start("pdftotext", {"-layout", chemin, "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page. Only that one piece is dropped: a blank page elsewhere still counts and would upset
    // the page numbers.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// Qt Test runs initTestCase first, then the tests one by one; a slot ending in _data only supplies
// the rows of the test it is named after. Each test builds its own chart or store, so none depends
// on the results of another. The readings and exports of the window run on while the test
// continues, so each check of what is shown waits for enLecture() or enExport() to turn false.
class TestRapport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The usual umask, which leaves new files readable by every account.
    void initTestCase() { ::umask(022); }
    void chartPlotsSharesOfEachSet();
    void equalSharesStandApart();
    void manySetsShowTheLatestReadably();
    void classViewSortsByWhatTheTextMeans();
    void classViewShowsWholeTitlesAndNames_data();
    void classViewShowsWholeTitlesAndNames();
    void clickOnAChildOpensTheirView();
    void emptyViewSaysNothingIsRecordedHere();
    void fileThatCannotBeReadIsNoEmptyClass();
    void chartNamesEachExerciseApart();
    void defaultSizeShowsWhatItHolds();
    void reportPdf_data();
    void reportPdf();
    void pdfThatCannotBeWrittenLeavesNothing();
    void missedTimesShownAndPrinted_data();
    void missedTimesShownAndPrinted();
    void spreadsheetHoldsWhatIsShown_data();
    void spreadsheetHoldsWhatIsShown();
    void exportProposedInTheDocumentsOrHome_data();
    void exportProposedInTheDocumentsOrHome();
};

// A 24-question set with four minutes wrong, then a 3-question set given up with two: the second is
// the worse one, though it counts fewer mistakes.
void TestRapport::chartPlotsSharesOfEachSet()
{
    Graphique g;
    g.setEnsembles({bilan(24, 18, 4), bilan(3, 1, 2)});
    const QFontMetricsF fm(QApplication::font());
    const QRectF z = g.zone(QRectF(0, 0, 600, 300), fm);
    QVERIFY(z.height() > 50);
    QCOMPARE(g.montrés(z, fm), 2u);
    // Turns a point back into the share it stands for. Screen y grows downwards, so the height is
    // measured up from the bottom of the plot: 0 on the axis, 1 at the top. The 2 passed to point
    // is the number of sets drawn side by side.
    auto hauteur = [&](std::size_t rang, std::size_t série) { return (z.bottom() - g.point(z, 2, rang, série).y()) / z.height(); };
    QCOMPARE(hauteur(0, 0), 0.75);
    QCOMPARE(hauteur(1, 0), 1 / 3.0);
    // Each mistake count is divided by the questions of its own set: 4 out of 24 stands at about
    // 0.17, while 2 out of 3 stands at about 0.67. Drawn as plain counts, the first set would look
    // worse.
    QCOMPARE(hauteur(0, 2), 4 / 24.0);
    QCOMPARE(hauteur(1, 2), 2 / 3.0);
    // No mistake of a kind stands on the axis.
    QCOMPARE(hauteur(0, 1), 0.0);
    // Each set in its own column, in order.
    QVERIFY(g.point(z, 2, 0, 0).x() < z.center().x());
    QVERIFY(g.point(z, 2, 1, 0).x() > z.center().x());
}

// Four kinds of mistakes with six each out of 24 questions all stand at 0.25. Since they share a
// height, only their place across the column can keep them from hiding one another.
void TestRapport::equalSharesStandApart()
{
    BilanEnsemble b = bilan(24, 12, 6);
    b.erreurs = {6, 6, 6, 6};
    Graphique g;
    g.setEnsembles({b});
    const QRectF z(40, 20, 400, 200);
    QList<qreal> xs;
    // Starts at 1 to leave out series 0, the share of right answers, which is 0.5 here and meets
    // none of the others.
    for (std::size_t s = 1; s < Graphique::séries; ++s) {
        const QPointF p = g.point(z, 1, 0, s);
        QCOMPARE(p.y(), z.bottom() - z.height() * 0.25);
        QVERIFY2(!xs.contains(p.x()), "two kinds of mistakes drawn at one place");
        xs << p.x();
    }
}

// With more sets than there is room for, montrés says how many columns fit, and the older sets are
// left out. The ranks given to point count among the sets drawn, not among all 200.
void TestRapport::manySetsShowTheLatestReadably()
{
    std::vector<BilanEnsemble> b;
    const QDateTime premier(QDate(2026, 1, 5), QTime(9, 0));
    for (int i = 0; i < 200; ++i)
        b.push_back(bilan(24, i % 25, 0, premier.addDays(i)));
    Graphique g;
    g.setEnsembles(b);
    const QFontMetricsF fm(QApplication::font());
    const QRectF z = g.zone(QRectF(0, 0, 600, 300), fm);
    const std::size_t n = g.montrés(z, fm);
    QVERIFY(n > 5 && n < 200);
    // A column is at least a line of the labels wide, and the last set drawn is the latest.
    QVERIFY(z.width() / double(n) >= fm.height());
    // Right answers run from 0 to 24 and start over every 25 sets, so the height tells which set
    // is drawn. The latest, number 199, has 199 % 25 = 24 right and must touch the top.
    QCOMPARE((z.bottom() - g.point(z, n, n - 1, 0).y()) / z.height(), (199 % 25) / 24.0);
}

// Follows the class table from its first reading through several sorts to a second reading. The
// cells show text such as "88 %" or a date, yet the order must follow the value behind the text.
void TestRapport::classViewSortsByWhatTheTextMeans()
{
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QTableWidget *t = f.classe->table;
    QCOMPARE(colonne(t, 0), (QStringList{QString::fromUtf8("Léa"), "Tom", QString::fromUtf8("Zoé")}));
    QCOMPARE(colonne(t, 3), (QStringList{"48", "12", "3"}));
    QCOMPARE(colonne(t, 4), (QStringList{"88 %", "8 %", "100 %"}));
    QCOMPARE(colonne(t, 5), (QStringList{"Minutes fausses", "Minutes fausses", "aucune"}));
    // Two sets of one exercise are not yet a trend.
    QCOMPARE(colonne(t, 6), QStringList(3, QString::fromUtf8("pas encore assez d'exercices")));
    // As numbers, not as text: "100 %" would come before "8 %".
    t->sortByColumn(4, Qt::AscendingOrder);
    QCOMPARE(colonne(t, 4), (QStringList{"8 %", "88 %", "100 %"}));
    t->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(colonne(t, 1), (QStringList{"03/03/2026 09:15", "03/03/2026 09:15", "02/03/2026 09:15"}));
    // The same check on the number of questions: 3, 12, 48 gives Zoé, Tom, Léa, whereas as text
    // "12" would come before "3" and put Tom first.
    t->sortByColumn(3, Qt::AscendingOrder);
    QCOMPARE(colonne(t, 0), (QStringList{QString::fromUtf8("Zoé"), "Tom", QString::fromUtf8("Léa")}));
    // Read again, the teacher's order stays.
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QCOMPARE(colonne(t, 0), (QStringList{QString::fromUtf8("Zoé"), "Tom", QString::fromUtf8("Léa")}));
}

void TestRapport::classViewShowsWholeTitlesAndNames_data()
{
    // The scale and the sorted column vary together, because the sort mark takes room in the title
    // of the sorted column only and both titles and cells grow with the scale.
    QTest::addColumn<double>("échelle");
    QTest::addColumn<int>("triée"); // the column the teacher sorted by
    QTest::newRow("100 %, by name") << 1.0 << 0;
    QTest::newRow("100 %, by share") << 1.0 << 4;
    QTest::newRow("200 %, by name") << 2.0 << 0;
    QTest::newRow("200 %, by mistake") << 2.0 << 5;
}

// No title cut by the sort mark beside it, no name cut, at the scene's scale, whichever column is sorted.
void TestRapport::classViewShowsWholeTitlesAndNames()
{
    QFETCH(double, échelle);
    QFETCH(int, triée);
    Classe c;
    const QString long40 = QString::fromUtf8("Marie-Charlotte-Éléonore de La Fontaines");
    // Keeps the test at the limit: if longueurPrénomMax changes, this fails and asks for a name of
    // the new length, so that the width is still tried with the longest one.
    QCOMPARE(long40.size(), longueurPrénomMax);
    c.jouer("5", long40, lundi, 3, 2);
    FenêtreRésultats f(nullptr, c.magasin);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    // The scene zoomed with the window open.
    const auto remettre = qScopeGuard([avant = échelleScène()] { setÉchelleScène(avant); });
    setÉchelleScène(échelle);
    f.rééchelonner();
    QTableWidget *t = f.classe->table;
    t->sortByColumn(triée, Qt::AscendingOrder);
    // Layout work still waiting in the event queue is done here, so the widths measured below are
    // the final ones.
    QApplication::processEvents();
    QHeaderView *titres = t->horizontalHeader();
    // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, so it has to
    // be called through the base class.
    const QAbstractItemView *vue = t;
    QCOMPARE(titres->sortIndicatorSection(), triée);
    for (int colonne = 0; colonne < t->columnCount(); ++colonne) {
        const int largeur = titres->sectionSize(colonne);
        QVERIFY2(largeur >= titres->sectionSizeHint(colonne) && largeur >= vue->sizeHintForColumn(colonne),
                 qPrintable(QString("\"%1\": %2 px for a title of %3 and cells of %4")
                                .arg(t->horizontalHeaderItem(colonne)->text())
                                .arg(largeur)
                                .arg(titres->sectionSizeHint(colonne))
                                .arg(vue->sizeHintForColumn(colonne))));
    }
    const QFontMetrics mesure(t->font());
    QVERIFY(titres->sectionSize(0) > mesure.horizontalAdvance(long40));
    // The titles grow with the cells.
    QCOMPARE(titres->font().pointSizeF(), t->font().pointSizeF());
    QCOMPARE(t->font().pointSizeF(), QApplication::font(t).pointSizeF() * échelle);
}

// The table starts sorted by name, so row 1 is Tom. The click goes to the viewport, whose
// coordinates visualItemRect uses. The view changes at once, but Tom's sets come with a new
// reading, hence the second wait.
void TestRapport::clickOnAChildOpensTheirView()
{
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.show();
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QVERIFY(f.vueClasse());
    QTableWidget *t = f.classe->table;
    const QRect cellule = t->visualItemRect(t->item(1, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellule.center());
    QVERIFY(!f.vueClasse());
    QTRY_VERIFY(!f.enLecture());
    QCOMPARE(f.choixÉlève->currentText(), QString("Tom"));
    QCOMPARE(f.tableEnsembles->rowCount(), 1);
    QCOMPARE(f.graphique->graphique().ensembles().size(), 1u);
    QCOMPARE(f.graphique->graphique().ensembles()[0].partJustes(), 1 / 12.0);
}

// An empty store is a normal state: the table gives way to a sentence, and the line for incidents
// stays hidden. The window on a filled store at the end shows that the table is hidden for want of
// results and not in every case.
void TestRapport::emptyViewSaysNothingIsRecordedHere()
{
    QTemporaryDir dossier;
    MagasinRésultats vide(dossier.path());
    FenêtreRésultats f(nullptr, vide);
    f.show();
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QVERIFY(f.classe->table->isHidden());
    QVERIFY(!f.classe->vide->isHidden());
    QCOMPARE(f.classe->vide->text(), QString::fromUtf8("Aucun exercice n'est enregistré sur cet ordinateur. Les résultats "
                                                       "d'un élève apparaissent ici dès qu'il a répondu à une question."));
    QVERIFY(f.incidents->isHidden());
    // Over a period, it says which.
    f.choixPériode->setCurrentIndex(f.choixPériode->findText(QString::fromUtf8("La semaine dernière")));
    QTRY_VERIFY(!f.enLecture());
    QVERIFY2(f.classe->vide->text().contains(QString::fromUtf8("cet ordinateur du ")), qPrintable(f.classe->vide->text()));
    Classe c;
    FenêtreRésultats pleine(nullptr, c.magasin);
    pleine.show();
    pleine.actualiser();
    QTRY_VERIFY(!pleine.enLecture());
    QVERIFY(!pleine.classe->table->isHidden());
}

// Another program changed this computer's file under the open window, and its queries fail: the class read
// before stays, said so; a window opened on it shows no class and says why, never "nothing recorded"; nothing
// is exported from it.
void TestRapport::fileThatCannotBeReadIsNoEmptyClass()
{
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.show();
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QCOMPARE(colonne(f.classe->table, 0).size(), 3);
    // The store writes behind the caller's back. The renaming waits until nothing is left to
    // write, so that it is the window's reading that meets the changed file.
    QTRY_COMPARE(c.magasin.enAttente(), 0);
    {
        // The block ends the life of this handle before removeDatabase is called: Qt wants no
        // QSqlDatabase or query left on a connection when it is removed.
        QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
        autre.setDatabaseName(c.magasin.chemin());
        QVERIFY(autre.open());
        // The file still opens as a sound SQLite database; only the queries that name the table
        // "questions" fail.
        QVERIFY(QSqlQuery(autre).exec("ALTER TABLE questions RENAME TO questions_d_un_autre"));
        autre.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("autre"));
    const QString illisible = QString::fromUtf8("Les résultats de cet ordinateur ne peuvent pas être lus");

    QTest::mouseClick(f.actualiserMaintenant, Qt::LeftButton);
    QTRY_VERIFY(!f.enLecture());
    QCOMPARE(colonne(f.classe->table, 0), (QStringList{QString::fromUtf8("Léa"), "Tom", QString::fromUtf8("Zoé")}));
    QVERIFY(!f.incidents->isHidden());
    for (const QString &dit : {illisible, QString::fromUtf8("Ce qui est montré a été lu le "), QString::fromUtf8("« Actualiser »"),
                               QString::fromUtf8("Détail pour l'informaticien")})
        QVERIFY2(f.incidents->text().contains(dit), qPrintable(f.incidents->text()));

    // This window has no earlier reading to fall back on, unlike the first. It must therefore not
    // speak of "what is shown", and its summary must not say "Aucun", which would pass a failed
    // reading off as an empty class.
    FenêtreRésultats neuve(nullptr, c.magasin);
    neuve.show();
    neuve.actualiser();
    QTRY_VERIFY(!neuve.enLecture());
    QVERIFY(neuve.classe->table->isHidden());
    QVERIFY2(neuve.classe->vide->text().contains(QString::fromUtf8("ne peuvent pas être lus")),
             qPrintable(neuve.classe->vide->text()));
    QVERIFY2(neuve.incidents->text().contains(illisible), qPrintable(neuve.incidents->text()));
    QVERIFY(!neuve.incidents->text().contains(QString::fromUtf8("Ce qui est montré")));
    QVERIFY(!neuve.résumé->text().contains(QString::fromUtf8("Aucun")));

    QTemporaryDir exports;
    QStringList dits;
    // The dialogs are replaced by functions that answer at once: the choice of a file accepts the
    // proposed name in a folder of the test, and the messages are collected. Both exports thus get
    // as far as a real path before they are refused.
    neuve.dialogues.choisirFichier = [&](QWidget *, const QString &, const QString &proposé, const QString &) {
        return exports.filePath(QFileInfo(proposé).fileName());
    };
    neuve.dialogues.informer = [&](QWidget *, const QString &texte, const QString &) { dits << texte; };
    QTest::mouseClick(neuve.exporterTableur, Qt::LeftButton);
    QTRY_VERIFY(!neuve.enExport());
    QTest::mouseClick(neuve.exporterPdf, Qt::LeftButton);
    QTRY_VERIFY(!neuve.enExport());
    QCOMPARE(dits.size(), 2);
    for (const QString &dit : dits)
        QVERIFY2(dit.contains(illisible) && dit.contains(QString::fromUtf8("Rien n'a été enregistré")), qPrintable(dit));
    QVERIFY(QDir(exports.path()).isEmpty());
}

// Two exercises whose names differ only at their end: each set's label says which, the legend names it.
void TestRapport::chartNamesEachExerciseApart()
{
    // The first and third sets share an exercise and the second ends in "24h" instead of "12h".
    // Letters go to exercises in order of first appearance, so the third set gets A again and the
    // legend has two entries, not three.
    std::vector<BilanEnsemble> b{bilan(24, 12, 0), bilan(24, 20, 0), bilan(24, 18, 0)};
    b[1].ensemble = QString::fromUtf8("Heures et minutes, simples, de 0h à 24h");
    b[1].début = b[0].début.addDays(1);
    b[2].début = b[0].début.addDays(2);
    Graphique g;
    g.setEnsembles(b);
    QCOMPARE(g.étiquette(b[0]), QString::fromUtf8("02/03 · A"));
    QCOMPARE(g.étiquette(b[1]), QString::fromUtf8("03/03 · B"));
    QCOMPARE(g.étiquette(b[2]), QString::fromUtf8("04/03 · A"));
    QCOMPARE(g.légendeExercices(), (QStringList{QString::fromUtf8("A : Heures et minutes, simples, de 0h à 12h"),
                                                QString::fromUtf8("B : Heures et minutes, simples, de 0h à 24h")}));
    // Narrow, the legend takes more lines, and the bars give it room.
    const QFontMetricsF fm(QApplication::font());
    QCOMPARE(g.lignesLégende(2000, fm).size(), 1);
    // One pixel more than the first entry holds that entry but not both, so the second goes to a
    // line of its own.
    QCOMPARE(g.lignesLégende(fm.horizontalAdvance(g.légendeExercices()[0]) + 1, fm).size(), 2);
    QVERIFY(g.zone(QRectF(0, 0, 300, 400), fm).bottom() < g.zone(QRectF(0, 0, 2000, 400), fm).bottom());

    // Printed, the legend is read whole.
    Classe c;
    EnsembleJoué e;
    c.jouer("5", QString::fromUtf8("Léa"), lundi.addDays(2), 6, 3);
    FenêtreRésultats f(nullptr, c.magasin);
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    // Opens Léa's view as a click on her row would, without needing the window on screen. The
    // first part of the argument stays empty.
    f.classe->élèveChoisi({{}, QString::fromUtf8("Léa")});
    QTRY_VERIFY(!f.enLecture());
    QTemporaryDir dossier;
    QVERIFY(f.écrirePdf(dossier.filePath("l.pdf")));
    const QString texte = pagesPdf(dossier.filePath("l.pdf")).join('\n');
    QVERIFY2(texte.contains(QString::fromUtf8("A : Heures et minutes, simples, de 0h à 12h")), qPrintable(texte));
    QVERIFY(texte.contains(QString::fromUtf8("04/03 · A")) || texte.contains(QString::fromUtf8("04/03")));
}

// At the size the window opens with, nothing it holds is cut: the chart's legend, the class's columns, and
// the questions of a whole set are in view.
void TestRapport::defaultSizeShowsWhatItHolds()
{
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QCOMPARE(f.size(), FenêtreRésultats::tailleDeBase());
    QApplication::processEvents();
    QTableWidget *classe = f.classe->table;
    // A scroll bar with a maximum of 0 has nowhere to go: all the columns fit in the width.
    QCOMPARE(classe->horizontalScrollBar()->maximum(), 0);
    f.classe->élèveChoisi({{}, QString::fromUtf8("Léa")});
    QTRY_VERIFY(!f.enLecture());
    QApplication::processEvents();
    QVERIFY2(f.graphique->width() >= f.graphique->minimumSizeHint().width(),
             qPrintable(QString("%1 < %2").arg(f.graphique->width()).arg(f.graphique->minimumSizeHint().width())));
    f.vuesÉlève->setCurrentIndex(1);
    QApplication::processEvents();
    QTableWidget *questions = f.tableQuestions;
    // Léa has 48 questions in all; the table holds the 24 of one set.
    QCOMPARE(questions->rowCount(), 24);
    // Whole division leaves out a row that is only partly in view. Ten rows are enough here; the
    // rest of the 24 may need scrolling.
    const int visibles = questions->viewport()->height() / questions->rowHeight(0);
    QVERIFY2(visibles >= 10, qPrintable(QString::number(visibles)));
    QCOMPARE(f.tableEnsembles->horizontalScrollBar()->maximum(), 0);
}

// The class report has a page for the class, then one for each child in order of name; a child's
// report has a single page. The texts looked for are short pieces, since a cell too narrow for its
// text wraps onto the next line.
void TestRapport::reportPdf_data()
{
    QTest::addColumn<QString>("élève"); // empty: the class
    QTest::addColumn<QStringList>("pages"); // what each page starts with
    QTest::addColumn<QStringList>("lu"); // what is read on the first page
    QTest::newRow("class") << QString() << QStringList{QString::fromUtf8("Résultats de la classe"), QString::fromUtf8("Résultats de Léa"),
                                                     "Résultats de Tom", QString::fromUtf8("Résultats de Zoé")}
                           << QStringList{QString::fromUtf8("Période : depuis le début"), "88 %", "8 %", "100 %",
                                          "d'exercices", "Minutes fausses", "02/03/2026 09:15"};
    QTest::newRow("one child") << QString::fromUtf8("Léa") << QStringList{QString::fromUtf8("Résultats de Léa")}
                               << QStringList{QString::fromUtf8("2 exercices terminés, 48 questions, 88 % de réponses justes"),
                                              "Part des questions", "Justes", "02/03/2026 09:15", "03/03/2026 09:15",
                                              "02/03 75 %, 03/03 100 %", "Semaine par semaine", "2 mars 2026",
                                              "88 % (48", "Séances", "lundi 2 mars 2026, 09:15", "terminé, 24 questions : 12"};
}

// Writes the report and reads it back as text. The number of pages is compared before any page is
// looked into, so an empty result from pdftotext stops the test there.
void TestRapport::reportPdf()
{
    QFETCH(QString, élève);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, lu);
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    if (!élève.isEmpty())
        f.classe->élèveChoisi({{}, élève});
    QTRY_VERIFY(!f.enLecture());
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("rapport.pdf");
    const Résultat<> écrit = f.écrirePdf(chemin);
    QVERIFY2(écrit, qPrintable(écrit.raison()));
    const QStringList texte = pagesPdf(chemin);
    QCOMPARE(texte.size(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(texte[i].trimmed().startsWith(pages[i]), qPrintable(texte[i].left(200)));
    for (const QString &l : lu)
        QVERIFY2(texte[0].contains(l), qPrintable(l + " not in:\n" + texte[0]));
    // Every title and name of the tables whole: a column too narrow takes more lines. Only the chart's
    // labels, "02/03 · Heures… à 12h", are shortened.
    for (const QString &ligne : texte.join('\n').split('\n'))
        QVERIFY2(ligne.contains(QString::fromUtf8(" · ")) || !ligne.contains(QChar(0x2026)), qPrintable(ligne));
    // The date printed, in French.
    const QString aujourdhui = QLocale(QLocale::French).toString(QDate::currentDate(), "d MMMM yyyy");
    // The locale is named outright, so the month is expected in French whatever the language of
    // the machine.
    QVERIFY(texte[0].contains(QString::fromUtf8("Imprimé le ") + aujourdhui));
    // With the umask of 022 a file created the usual way would be 0644, so 0600 shows that the
    // report restricts its own access.
    QCOMPARE(mode(chemin), 0600);
    QProcess info;
    info.start("pdfinfo", {chemin});
    QVERIFY(info.waitForFinished(20000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains("(A4)"));
}

// Léa missed 7 h 30 six times, then answered it right 24 times; Tom missed it 11 times; Zoé never.
void TestRapport::missedTimesShownAndPrinted_data()
{
    QTest::addColumn<QString>("élève");
    QTest::addColumn<QString>("àRevoir");
    QTest::addColumn<QStringList>("manquée");

    // The counts follow from the sets: 24 - 18 = 6 misses for Léa, 12 - 1 = 11 for Tom, none for
    // Zoé. The texts stand in the order of the table's columns.
    QTest::newRow("learnt") << QString::fromUtf8("Léa") << "0" << QStringList{"7 h 30", "6 fois", "02/03/2026", "acquise"};
    QTest::newRow("due") << "Tom" << "1" << QStringList{"7 h 30", "11 fois", "02/03/2026", QString::fromUtf8("à revoir")};
    QTest::newRow("never missed") << QString::fromUtf8("Zoé") << "0" << QStringList{};
}

void TestRapport::missedTimesShownAndPrinted()
{
    QFETCH(QString, élève);
    QFETCH(QString, àRevoir);
    QFETCH(QStringList, manquée);
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QTableWidget *t = f.classe->table;
    // The column is found by its title, so adding or moving columns does not break the test; a
    // title that has changed gives -1 and stops it on the next line.
    const int colonneÀRevoir = int(VueClasse::titres().indexOf(QString::fromUtf8("Heures à revoir")));
    QVERIFY(colonneÀRevoir >= 0);
    QVERIFY(colonne(t, 0).contains(élève));
    // Read on a thread of its own: the column is filled once the reading is done.
    QTRY_COMPARE(t->item(int(colonne(t, 0).indexOf(élève)), colonneÀRevoir)->text(), àRevoir);

    f.classe->élèveChoisi({{}, élève});
    QTRY_VERIFY(!f.enLecture());
    QCOMPARE(f.tableManquées->rowCount(), manquée.isEmpty() ? 0 : 1);
    for (int i = 0; i < manquée.size(); ++i)
        QVERIFY2(f.tableManquées->item(0, i)->text().startsWith(manquée[i]), qPrintable(f.tableManquées->item(0, i)->text()));

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("rapport.pdf");
    QVERIFY(f.écrirePdf(chemin));
    const QString texte = pagesPdf(chemin).join('\n');
    QVERIFY(texte.contains(QString::fromUtf8("Heures les plus manquées")));
    // Keeps only the text between this heading and the next "Exercices". The date 02/03/2026 is
    // also printed with the sets, so a search of the whole report could succeed without the missed
    // time being there.
    const QString ligneImprimée = texte.section(QString::fromUtf8("Heures les plus manquées"), 1).section("Exercices", 0, 0);
    for (const QString &m : manquée)
        QVERIFY2(ligneImprimée.contains(m), qPrintable(m + " not in:\n" + ligneImprimée));
}

void TestRapport::spreadsheetHoldsWhatIsShown_data()
{
    QTest::addColumn<QString>("élève"); // empty: the class
    QTest::addColumn<QString>("période"); // as offered; "Dates choisies" with du and au
    QTest::addColumn<QDate>("du");
    QTest::addColumn<QDate>("au");
    QTest::addColumn<QStringList>("lignes");
    // These are plain dates and hide the file's own lundi, which also has an hour. Rows for the
    // other periods carry an invalid date, which tells the test to leave the date fields alone.
    const QDate lundi(2026, 3, 2), mardi(2026, 3, 3);
    // Set after set, oldest first.
    QTest::newRow("class since the start") << QString() << QString::fromUtf8("Depuis le début") << QDate() << QDate()
                                           << QStringList{QString::fromUtf8("Léa 24"), "Tom 12", QString::fromUtf8("Léa 24"),
                                                          QString::fromUtf8("Zoé 3"), "Tom 2"};
    QTest::newRow("class today") << QString() << QString::fromUtf8("Aujourd'hui") << QDate() << QDate() << QStringList{"Tom 2"};
    QTest::newRow("class on chosen dates") << QString() << "Dates choisies" << lundi << lundi
                                           << QStringList{QString::fromUtf8("Léa 24"), "Tom 12"};
    // From Tuesday back to Monday must give the same lines as from Monday to Tuesday: both days
    // are covered, not none.
    QTest::newRow("class, dates the wrong way round") << QString() << "Dates choisies" << mardi << lundi
                                                      << QStringList{QString::fromUtf8("Léa 24"), "Tom 12",
                                                                     QString::fromUtf8("Léa 24"), QString::fromUtf8("Zoé 3")};
    QTest::newRow("one child since the start") << QString::fromUtf8("Léa") << QString::fromUtf8("Depuis le début") << QDate()
                                               << QDate() << QStringList{QString::fromUtf8("Léa 48")};
    QTest::newRow("one child today") << "Tom" << QString::fromUtf8("Aujourd'hui") << QDate() << QDate() << QStringList{"Tom 2"};
    QTest::newRow("one child without a set today") << QString::fromUtf8("Léa") << QString::fromUtf8("Aujourd'hui") << QDate()
                                                   << QDate() << QStringList();
    QTest::newRow("one child on a chosen day") << QString::fromUtf8("Léa") << "Dates choisies" << mardi << mardi
                                               << QStringList{QString::fromUtf8("Léa 24")};
}

// The same choice of child and period must show in the spreadsheet and in the printed report. The
// spreadsheet is exported through its button, the PDF by a direct call.
void TestRapport::spreadsheetHoldsWhatIsShown()
{
    QFETCH(QString, élève);
    QFETCH(QString, période);
    QFETCH(QDate, du);
    QFETCH(QDate, au);
    QFETCH(QStringList, lignes);
    Classe c;
    // A fifth set, today from midnight, so it falls within "Aujourd'hui" at whatever hour the test
    // runs. It gives the periods something to tell apart: Tom has 12 questions on the Monday and 2
    // today.
    c.jouer("5", "Tom", QDate::currentDate().startOfDay(), 2, 1);
    FenêtreRésultats f(nullptr, c.magasin);
    f.show();
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    const int rang = f.choixPériode->findText(période);
    QVERIFY(rang >= 0);
    f.choixPériode->setCurrentIndex(rang);
    QTRY_VERIFY(!f.enLecture());
    // The two date fields are in view only for "Dates choisies", the one period whose rows carry
    // valid dates. isVisible needs the window shown, hence the show() above.
    QCOMPARE(f.du->isVisible(), du.isValid());
    if (du.isValid()) {
        f.du->setDate(du);
        f.au->setDate(au);
    }
    if (!élève.isEmpty())
        f.classe->élèveChoisi({{}, élève});
    QTRY_VERIFY(!f.enLecture());
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath("resultats.csv");
    QString dit;
    // Both functions refer to variables of this test that are destroyed before the window. They
    // are called only during the export, which the wait below sees to its end.
    f.dialogues.choisirFichier = [&](QWidget *, const QString &, const QString &, const QString &) { return chemin; };
    f.dialogues.informer = [&](QWidget *, const QString &texte, const QString &) { dit = texte; };
    QTest::mouseClick(f.exporterTableur, Qt::LeftButton);
    QTRY_VERIFY(!f.enExport());
    QVERIFY2(dit.contains(chemin), qPrintable(dit));
    QCOMPARE(lignesParÉlève(chemin), lignes);
    // Other accounts of a shared computer read no child's results, though the umask would let them.
    QCOMPARE(mode(chemin), 0600);
    // The printed report follows the same period.
    const QString pdf = dossier.filePath("rapport.pdf");
    QVERIFY(f.écrirePdf(pdf));
    const QStringList pages = pagesPdf(pdf);
    QVERIFY(!pages.isEmpty());
    QVERIFY2(pages[0].contains(QString::fromUtf8("Période : ") + f.période().texte()), qPrintable(pages[0].left(300)));
    // A set, so that a child with several runs of lines counts once. Since the start, the lines
    // name Léa, Tom, Léa, Zoé, Tom: three children, and with the page of the class four titles.
    // One child's report has one title, even with no set in the period.
    QSet<QString> enfants;
    for (const QString &l : lignes)
        enfants << l.section(' ', 0, 0);
    QCOMPARE(pages.join('\n').count(QString::fromUtf8("Résultats de ")), élève.isEmpty() ? 1 + enfants.size() : 1);
}

// The path runs through "fichier", a plain file, as if it were a folder. Nothing can be created
// below it, even by an account that ignores permissions.
void TestRapport::pdfThatCannotBeWrittenLeavesNothing()
{
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QTemporaryDir dossier;
    QFile bouchon(dossier.filePath("fichier"));
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    const Résultat<> échec = f.écrirePdf(dossier.filePath("fichier/rapport.pdf"));
    QVERIFY(!échec);
    QVERIFY(échec.raison().contains(QString::fromUtf8("Rien n'a été enregistré")));
    // Hidden files are listed too, so a temporary file whose name begins with a dot would also be
    // noticed.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fichier"});
}

void TestRapport::exportProposedInTheDocumentsOrHome_data()
{
    QTest::addColumn<bool>("documents");
    QTest::newRow("account with a documents folder") << true;
    // Else the dialog opens wherever the program was started from.
    QTest::newRow("account without one") << false;
}

void TestRapport::exportProposedInTheDocumentsOrHome()
{
    QFETCH(bool, documents);
    QTemporaryDir maison;
    if (documents)
        QVERIFY(QDir(maison.path()).mkdir("Documents"));
    const QByteArray avant = qgetenv("HOME"), dossiers = qgetenv("XDG_CONFIG_HOME");
    // Qt finds the documents folder from HOME and from the user's settings under XDG_CONFIG_HOME.
    // Both are moved, or the settings of the account running the test could point elsewhere.
    qputenv("HOME", maison.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", maison.filePath(".config").toUtf8());
    Classe c;
    FenêtreRésultats f(nullptr, c.magasin);
    f.actualiser();
    QTRY_VERIFY(!f.enLecture());
    QStringList proposés;
    // Notes the path proposed, then answers with an empty name, as a cancelled dialog does, so
    // nothing is written and there is no export to wait for.
    f.dialogues.choisirFichier = [&](QWidget *, const QString &, const QString &proposé, const QString &) {
        proposés << proposé;
        return QString();
    };
    QTest::mouseClick(f.exporterPdf, Qt::LeftButton);
    QTest::mouseClick(f.exporterTableur, Qt::LeftButton);
    // The environment belongs to the whole process, so it is put back as soon as both buttons have
    // asked for their path and before the check that may end the test.
    qputenv("HOME", avant);
    qputenv("XDG_CONFIG_HOME", dossiers);
    const QString dossier = documents ? maison.filePath("Documents") : maison.path();
    const QString jour = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(proposés, (QStringList{dossier + "/resultats-classe-" + jour + ".pdf", dossier + "/resultats-classe-" + jour + ".csv"}));
}

// Supplies main with a QApplication, which the windows and fonts need. The .moc file has to be
// included here because the class with Q_OBJECT is declared in a .cpp file and not in a header.
QTEST_MAIN(TestRapport)
#include "test_rapport.moc"
