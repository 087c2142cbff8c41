// SPDX-License-Identifier: GPL-3.0-or-later
// The sets a teacher makes for the class, in the menu "Choix de l'exercice" and played through the real window
// by the child's own events: arrow keys, lists, boxes and the question button.

#include "core/ensemblesclasse.h"
#include "support/doubles.h"
#include "support/jouer.h"
#include "support/visibles.h"
#include "elements/etats.h"
#include "results/magasin.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A folder of class sets, as a teacher leaves it.
struct Dossier {
    // The directory is deleted with this object, so each test declares its Dossier before the
    // window that reads it.
    QTemporaryDir d;
    // An existing file of the same name is replaced, and the QFile closes on return, so a window
    // opened afterwards reads the whole text. QVERIFY leaves only this helper: the test is marked
    // as failed but its body goes on.
    void écrire(const QString &nom, const QByteArray &texte) const
    {
        QFile f(QDir(d.path()).filePath(nom));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
    QStringList dossiers() const { return {d.path()}; }
};

// Keeps the order of the menu and leaves out hidden entries, so the tests compare what the child
// can read. The menu must not be null.
QStringList légendes(const QMenu *menu)
{
    QStringList l;
    for (const QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            l << a->text();
    return l;
}

QMenu *menuChoix(const MémoireRH &w) { return w.choix->qaction()->menu(); }

// Finds the submenu by its title. A hidden entry gives null just like a missing one, so a test for
// "no submenu" accepts either.
QMenu *sousMenuClasse(const MémoireRH &w)
{
    for (QAction *a : menuChoix(w)->actions())
        if (a->menu() && a->text() == QString::fromUtf8("Exercices de la classe"))
            return a->isVisible() ? a->menu() : nullptr;
    return nullptr;
}

// Looks the entry up afresh by its exact label and returns the first match, or null when the
// submenu or the name is absent. Callers that trigger the result rely on the set having been
// accepted.
QAction *article(const MémoireRH &w, const QString &nom)
{
    if (QMenu *m = sousMenuClasse(w))
        for (QAction *a : m->actions())
            if (a->text() == nom)
                return a;
    return nullptr;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, and the names given to
// QFETCH and QTEST must match its columns.
class TestExercicesClasse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noClassSetNoSubmenu();
    void submenuAfterTheEightSortedByName();
    void onlyTheChildsSetsAreOffered();
    void choosingAClassSetIsChoosingASet_data();
    void choosingAClassSetIsChoosingASet();
    void classSetPlayedToItsEnd_data();
    void classSetPlayedToItsEnd();
    void setRemovedWhilePlayedIsFinished();
};

void TestExercicesClasse::noClassSetNoSubmenu()
{
    Dossier vide;
    Fenêtre f(vide.dossiers());
    QVERIFY(!sousMenuClasse(*f.w));
    // The eight, and the child's review, which has nothing to offer yet.
    QCOMPARE(f.w->ensembles().size(), std::size_t(9));
    QCOMPARE(f.w->catalogue.back().clé, cléRévisions);
}

void TestExercicesClasse::submenuAfterTheEightSortedByName()
{
    Dossier d;
    // File names and set names sort in opposite orders here: a.exercice holds "Les quarts", which
    // must come second. The order tested is therefore that of the names shown.
    d.écrire("b.exercice", "nom=Les demies du matin\nheures=6-11\nminutes=0,30\n");
    d.écrire("a.exercice", "nom=Les quarts\nheures=13-17\nminutes=quarts\n");
    // Hour 25 does not exist, so this definition must give no entry, and must not keep its two
    // neighbours from being offered.
    d.écrire("c.exercice", "nom=Cassé\nheures=25-3\nminutes=0\n");
    Fenêtre f(d.dossiers());
    QMenu *classe = sousMenuClasse(*f.w);
    QVERIFY(classe);
    QCOMPARE(légendes(classe), (QStringList{"Les demies du matin", "Les quarts"}));
    QStringList racine;
    // Hidden entries are kept in this list, unlike in légendes; only separators are dropped.
    for (QAction *a : menuChoix(*f.w)->actions())
        if (!a->isSeparator())
            racine << a->text();
    QCOMPARE(racine, (QStringList{QString::fromUtf8("Heures entières"), "Heures et minutes", "Exercices de la classe",
                                  "Option", "&Quitter"}));
}

void TestExercicesClasse::onlyTheChildsSetsAreOffered()
{
    Dossier d;
    // The "a" of Léa is written \x61 because a plain "a" after \xA9 would be read as one more
    // hexadecimal digit of the escape. The space after the comma in "pour" must not stop Tom from
    // being recognised.
    d.écrire("a.exercice", QByteArray("nom=Pour L\xC3\xA9\x61\nheures=13-17\nminutes=0\npour=L\xC3\xA9\x61, Tom\n"));
    d.écrire("b.exercice", "nom=Pour tous\nheures=0-11\nminutes=0\n");
    d.écrire("c.exercice", "nom=Pour Max\nheures=0-11\nminutes=0\npour=Max\n");
    Fenêtre f(d.dossiers());
    // The same window changes pupil twice, so the submenu has to be refiltered at each change and
    // not only when the window is built.
    f.w->changerDÉlève("Tom");
    QCOMPARE(légendes(sousMenuClasse(*f.w)), (QStringList{QString::fromUtf8("Pour Léa"), "Pour tous"}));
    f.w->changerDÉlève("Max");
    QCOMPARE(légendes(sousMenuClasse(*f.w)), (QStringList{"Pour Max", "Pour tous"}));
    // Set b now names Max alone, and a second window is opened on the rewritten folder. Tom keeps
    // only the set that lists him.
    d.écrire("b.exercice", "nom=Pour tous\nheures=0-11\nminutes=0\npour=Max\n");
    Fenêtre g(d.dossiers());
    g.w->changerDÉlève("Tom");
    QCOMPARE(légendes(sousMenuClasse(*g.w)), QStringList{QString::fromUtf8("Pour Léa")});
    // Zoé is in none of the three lists, so nothing is left to offer and the submenu itself must
    // go.
    g.w->changerDÉlève("Zoé");
    QVERIFY(!sousMenuClasse(*g.w));
}

void TestExercicesClasse::choosingAClassSetIsChoosingASet_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QString>("introduction");
    QTest::addColumn<double>("gus");
    QTest::addColumn<QString>("période");
    QTest::addColumn<double>("hautCibles");
    // This row gives its own "consigne", which must be shown as it stands. The other rows have
    // none and expect a sentence built from the hours and, where needed, the minutes.
    QTest::newRow("afternoon, as soirh")
        << QByteArray("nom=E\nheures=13-17\nminutes=0,15,30,45\nconsigne=Place les aiguilles.\n")
        << "Place les aiguilles." << 4500.0 << "Midi" << 4950.0;
    QTest::newRow("morning, as matinh") << QByteArray("nom=E\nheures=8-11\nminutes=0\n")
                                        << QString::fromUtf8("Exercices concernant les heures de 8 h à 11 h.")
                                        << 150.0 << "Minuit" << 4950.0;
    QTest::newRow("across noon, as matinsoirh") << QByteArray("nom=E\nheures=10-14\nminutes=0,30\n")
                                                << QString::fromUtf8("Exercices concernant les heures de 10 h à 14 h\n\r"
                                                                     "avec 0 et 30 minutes.")
                                                << 150.0 << "Minuit" << 4950.0;
    // Same hours as the first row, yet "Minuit" and 150 are expected: with "moins" the layout does
    // not follow the afternoon range.
    QTest::newRow("moins, as hnégatives") << QByteArray("nom=E\nheures=13-17\nminutes=moins\n")
                                          << QString::fromUtf8("Exercices concernant les heures négatives\n\r"
                                                               "de 13 h à 17 h.")
                                          << 150.0 << "Minuit" << 4550.0;
}

void TestExercicesClasse::choosingAClassSetIsChoosingASet()
{
    QFETCH(QByteArray, texte);
    Dossier d;
    d.écrire("e.exercice", texte);
    Fenêtre f(d.dossiers(), QTime(14, 35, 0));
    MémoireRH &w = *f.w;
    // Another exercise is chosen first, so the class set has to replace a choice already made and
    // not just fill an empty window.
    w.matinh->setChecked(true);
    w.UdeH_Click();
    // Sounds from the first choice are dropped, so the first one recorded below belongs to the
    // class set.
    f.lecteur->joués.clear();
    article(w, "E")->trigger();
    // Exactly one entry may be ticked, which also proves that matinh has lost its tick.
    for (ÉlémentMenu *item : w.ensembles())
        QCOMPARE(item->Checked(), item->qaction() == article(w, "E"));
    QVERIFY(!w.Timer2.Enabled());
    QTEST(w.Label6->Caption(), "introduction");
    QVERIFY(montré(w.Label6));
    QTEST(w.gus->Left(), "gus");
    QTEST(w.MMS->Caption(), "période");
    QTEST(w.hhasard->Top(), "hautCibles");
    QVERIFY(montré(w.départ));
    QCOMPARE(w.départ->Caption(), QString("Go"));
    QCOMPARE(f.lecteur->joués.value(0), QString("coup.wav"));
    QCOMPARE(w.entraînementActif, 0);
}

void TestExercicesClasse::classSetPlayedToItsEnd_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("questions");
    // "questions" holds level:count pairs, and the last column is their sum, here 3 + 3 + 3 = 9.
    // Every row must begin with level 1, because the deliberate mistake on question 1 is made only
    // in that branch of the test.
    QTest::newRow("minutes at three levels")
        << QByteArray("clé=demies\nnom=E\nheures=13-17\nminutes=0,15,30,45\nquestions=1:3,2:3,3:3\n") << 9;
    QTest::newRow("whole hours without level 3") << QByteArray("clé=h\nnom=E\nheures=20-23\nminutes=0\nquestions=1:2,2:3\n") << 5;
    QTest::newRow("levels 1 and 3") << QByteArray("clé=t\nnom=E\nheures=0-11\nminutes=0,30\nquestions=1:2,3:3\n") << 5;
    QTest::newRow("quarters") << QByteArray("clé=q\nnom=E\nheures=10-13\nminutes=quarts\nquestions=1:6\n") << 6;
    QTest::newRow("moins") << QByteArray("clé=m\nnom=E\nheures=20-23\nminutes=moins\nquestions=1:5\n") << 5;
}

// Every question right but the first, which the child answers with the hands one hour off.
void TestExercicesClasse::classSetPlayedToItsEnd()
{
    QFETCH(QByteArray, texte);
    QFETCH(int, questions);
    Dossier d;
    d.écrire("e.exercice", texte);
    // The test parses the same text itself to know what the window may ask. The optional is
    // dereferenced unchecked, so each row must be a valid definition.
    const Ensemble e = *validerEnsemble(lireDéfinition(QDir(d.d.path()).filePath("e.exercice"), texte)).ensemble;
    Fenêtre f(d.dossiers(), QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    w.show();
    // The seed is fixed, so the 5000 draws queued for the window are the same on every run.
    QRandomGenerator tirages(30);
    for (int i = 0; i < 5000; ++i)
        f.aléatoire->tirages.push_back(tirages.generateDouble());
    article(w, "E")->trigger();

    for (int q = 1; q <= questions; ++q) {
        // The byte array must stay alive through the whole turn, since c points into it.
        const QByteArray contexte = QString("question %1").arg(q).toLocal8Bit();
        const char *c = contexte.constData();
        cliquerDépart(w); // Go
        QCOMPARE(w.départ->Caption(), QString::fromUtf8("Vérification"));
        const int niveau = int(w.niveau.valeur());
        if (niveau == 1) {
            // The place to read the minutes asked depends on the target: minhasard for hours and
            // minutes, always 0 for whole hours, Mrenvoi otherwise. heureVoulue then gives the
            // hour to set, which must lie in the range of the set.
            const Cible cible = e.cible;
            const int minutes = cible == Cible::heuresMinutes ? int(w.minhasard->valeur())
                                : cible == Cible::heures      ? 0
                                                              : int(w.Mrenvoi.valeur());
            const int heure = heureVoulue(cible, int(w.hhasard->valeur()), minutes);
            QVERIFY2(e.heures.contient(heure), c);
            QVERIFY2(std::ranges::count(e.minutes, minutes) == 1, c);
            // The remainder keeps the wrong hour on the clock: 13 becomes 14, and 23 becomes 0.
            régler(w, q == 1 ? (heure + 1) % 24 : heure, minutes);
        } else if (niveau == 2) {
            QVERIFY2(montré(w.Frame1), c);
            // The lists must offer all the hours and minutes of the set, in order and nothing
            // else: hours 20-23 give 20, 21, 22, 23.
            QStringList heures, minutes;
            for (int h = e.heures.première; h <= e.heures.dernière(); ++h)
                heures << QString::number(h);
            for (int m : e.minutes)
                minutes << QString::number(m);
            QCOMPARE(items(w.boiteH), heures);
            QCOMPARE(items(w.boiteM), minutes);
            QVERIFY2(e.heures.contient(int(w.renvoiH.valeur())), c);
            choisirDansLaListe(w.boiteH, w.renvoiH.Caption());
            // For other targets the minutes list is left as the window set it.
            if (e.cible == Cible::heuresMinutes)
                choisirDansLaListe(w.boiteM, w.renvoiM.Caption());
        } else {
            QCOMPARE(niveau, 3);
            // The right box is recognised by its background colour. Staying at -1 means that none
            // was marked, which is checked before the cast to an unsigned index.
            int bonne = -1;
            for (std::size_t i = 0; i < w.réponse.size(); ++i) {
                QVERIFY2(e.heures.contient(int(w.mémoires.MémoireRH[i].valeur())), c);
                QVERIFY2(std::ranges::count(e.minutes, int(w.mémoires.MémoireRM[i].valeur())) == 1, c);
                if (w.mémoires.MémoireRH[i].BackColor == QColor(marqueJuste))
                    bonne = int(i);
            }
            QVERIFY2(bonne >= 0, c);
            QTest::mouseClick(w.réponse[std::size_t(bonne)], Qt::LeftButton);
        }
        cliquerDépart(w); // Vérification
        QCOMPARE(w.nbJustes + w.nbFaux, q);
        QCOMPARE(w.nbFaux, 1);
        // A flower opens for each question judged, the wrong one included.
        QCOMPARE(fleursOuvertes(w), q);
        // The boxes of level 3 say nothing: their pictures tell.
        if (q == 1)
            QVERIFY2(w.infoT->Caption() != "Super !", qPrintable(w.infoT->Caption()));
        else if (niveau != 3)
            QCOMPARE(w.infoT->Caption(), QString("Super !"));
        cliquerDépart(w); // Suivant, or the end
    }
    QVERIFY(montré(w.Frame3));
    QVERIFY(!w.départ->isEnabled());
    QVERIFY(!w.choix->Enabled());
    QTest::mouseClick(w.oui, Qt::LeftButton);
    // The mark is out of 20, cut and not rounded to one decimal: 8 right out of 9 gives 177.7,
    // then 177, then 17.7. Format 'g' drops a useless zero, so 4 out of 5 reads "16".
    const QString note = QString::number(std::floor(200.0 * (questions - 1) / questions) / 10, 'g', 3);
    QCOMPARE(QString(w.réScore->Caption()).replace(',', '.'), note);

    const Relevé r = *w.résultats->lire();
    QCOMPARE(r.size(), std::size_t(1));
    const EnsembleJoué &joué = r.front();
    QCOMPARE(joué.exercice, e.clé);
    QCOMPARE(joué.ensemble, QString::fromUtf8("Exercices de la classe, E"));
    // The definition as played reads back as the same set.
    const Validation relue = validerEnsemble(lireDéfinition("relu.exercice", joué.définition.toUtf8()));
    QVERIFY(relue.ensemble);
    QCOMPARE(relue.ensemble->heures, e.heures);
    QCOMPARE(relue.ensemble->minutes, e.minutes);
    QCOMPARE(joué.questions.size(), std::size_t(questions));
    for (const QuestionJugée &j : joué.questions) {
        QVERIFY(e.heures.contient(j.heureCible));
        QVERIFY(std::ranges::count(e.minutes, j.minutesCible) == 1);
        QVERIFY2(j.verdict.contains("H") || j.verdict.startsWith("Niveau3 "), qPrintable(j.verdict));
    }
    QVERIFY(!joué.questions.front().juste);
    // Hours are compared modulo 12, so 1 and 13 count as the same position of the hands. A missing
    // answer becomes -1, whose remainder is still -1 in C++ and can match no hour.
    QCOMPARE(joué.questions.front().heureRéponse.value_or(-1) % 12, (joué.questions.front().heureCible + 1) % 12);
    QVERIFY(joué.questions.back().juste);
}

// The set is read at the start: taken away while played, it is finished as it started.
void TestExercicesClasse::setRemovedWhilePlayedIsFinished()
{
    Dossier d;
    d.écrire("e.exercice", "nom=E\nheures=13-17\nminutes=0\nquestions=1:3\n");
    Fenêtre f(d.dossiers(), QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    article(w, "E")->trigger();
    QVERIFY(QFile::remove(QDir(d.d.path()).filePath("e.exercice")));
    // Three questions take three presses each: Go, Vérification, then the step onwards, hence
    // nine.
    for (int appui = 0; appui < 9; ++appui) {
        // Just before each check the hour asked is copied into the answer, so all three are right.
        if (w.départ->Caption() == QString::fromUtf8("Vérification"))
            w.Label2.setCaption(w.hhasard->Caption());
        w.départ_Click();
    }
    QCOMPARE(w.nbJustes, 3);
    QVERIFY(montré(w.Frame3));
}

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included here as
// well.
QTEST_MAIN(TestExercicesClasse)
#include "test_exercices_classe.moc"
