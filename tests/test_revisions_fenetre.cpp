// SPDX-License-Identifier: GPL-3.0-or-later
// "Mes révisions" in the real window: offered once the child playing has missed three different times,
// played to its end by the child's own events, each time asked as it was missed, and kept like any set.

#include "core/ensemblerevision.h"
#include "results/classe.h"
#include "results/magasin.h"
#include "support/doubles.h"
#include "support/jouer.h"
#include "support/manques.h"
#include "support/visibles.h"
#include "elements/etats.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the real window against a temporary folder and checks when the review entry is offered and
// what playing it does. Misses are stored through the window's own results store, then the child
// is picked, and the entry's presence is read as a null or non-null action. One test goes on to
// trigger that action and answer the questions through the window's controls, then reads the
// stored set back. Each test builds its own folder and window, so no stored miss carries over to
// another.
const std::vector<Manque> troisDeLéa{{"Léa", "quartdemiepositive", 1, 14, 45, "MoinsLeQuart 2"},
                                     {"Léa", "matinsoirmin", 3, 9, 5, "Niveau3 faux"},
                                     {"Léa", "matinsoirh", 2, 16, 0, "ChoixHeures 2"}};

} // namespace

class TestRevisionsFenetre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this slot with the one of the same name without the suffix, and runs that one
    // once per row.
    void offeredOnlyForThreeTimesOfTheChild_data();
    void offeredOnlyForThreeTimesOfTheChild();
    void appearsAsSoonAsTheThirdIsMissed();
    void reviewPlayedToItsEnd();
};

void TestRevisionsFenetre::offeredOnlyForThreeTimesOfTheChild_data()
{
    QTest::addColumn<std::vector<Manque>>("manques");
    QTest::addColumn<QByteArray>("réglage"); // revisions.conf beside the class's sets
    QTest::addColumn<bool>("offerte");
    QTest::newRow("three times missed") << troisDeLéa << QByteArray() << true;
    QTest::newRow("two times missed")
        << std::vector<Manque>(troisDeLéa.begin(), troisDeLéa.begin() + 2) << QByteArray() << false;
    // Three misses but a single distinct time, 8 h 10, so the count that matters stays at one.
    QTest::newRow("one time missed three times")
        << std::vector<Manque>{{"Léa", "matinsoirmin", 1, 8, 10, "HmatinsoirMinutes 2"},
                               {"Léa", "matinsoirmin", 1, 8, 10, "HmatinsoirMinutes 2"},
                               {"Léa", "matinsoirmin", 1, 8, 10, "HmatinsoirMinutes 2"}}
        << QByteArray() << false;
    QTest::newRow("another child's three") << std::vector<Manque>{{"Tom", "quartdemiepositive", 1, 14, 45, "MoinsLeQuart 2"},
                                                                  {"Tom", "matinsoirmin", 3, 9, 5, "Niveau3 faux"},
                                                                  {"Tom", "matinsoirh", 2, 16, 0, "ChoixHeures 2"}}
                                           << QByteArray() << false;
    QTest::newRow("the teacher turned Léa's off") << troisDeLéa << QByteArray("sans=Léa\n") << false;
    // The setting names one child: turning Tom's off must leave Léa's entry in place.
    QTest::newRow("the teacher turned Tom's off") << troisDeLéa << QByteArray("sans=Tom\n") << true;
}

void TestRevisionsFenetre::offeredOnlyForThreeTimesOfTheChild()
{
    QFETCH(std::vector<Manque>, manques);
    QFETCH(QByteArray, réglage);
    QFETCH(bool, offerte);
    QTemporaryDir dossier;
    // With an empty setting no file is created, so those rows also cover a folder without
    // revisions.conf.
    if (!réglage.isEmpty()) {
        // This file object closes at the end of the block, which puts its bytes on disk before the
        // window is built on the folder.
        QFile f(QDir(dossier.path()).filePath("revisions.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(réglage);
    }
    Fenêtre f(QStringList{dossier.path()});
    garder(*f.w->résultats, manques);
    // The misses are already stored here, but no child has been picked, so nothing may be offered
    // yet.
    QVERIFY(!révisions(*f.w));
    prendre(f, QString::fromUtf8("Léa"));
    QCOMPARE(révisions(*f.w) != nullptr, offerte);
}

void TestRevisionsFenetre::appearsAsSoonAsTheThirdIsMissed()
{
    QTemporaryDir dossier;
    Fenêtre f(QStringList{dossier.path()});
    MémoireRH &w = *f.w;
    garder(*w.résultats, std::vector<Manque>(troisDeLéa.begin(), troisDeLéa.begin() + 2));
    prendre(f, QString::fromUtf8("Léa"));
    QVERIFY(!révisions(w));
    f.choixPrénom = QString::fromUtf8("Léa");
    w.matinsoirmin->qaction()->trigger();
    f.aléatoire->tirages = {0.3, 0.5}; // 7 h 30
    cliquerDépart(w);
    // One hour off the 7 h 30 asked, which makes 7 h 30 the third distinct time missed, after 14 h
    // 45 and 9 h 05.
    régler(w, 8, 30);
    cliquerDépart(w); // Vérification: wrong
    QCOMPARE(w.nbFaux, 1);
    // The child is not picked again and the set is not finished: judging the one wrong answer has
    // to be enough.
    QVERIFY(révisions(w));
}

// Each time asked where the hands, the lists or the boxes asked it, and every answer right.
void TestRevisionsFenetre::reviewPlayedToItsEnd()
{
    QTemporaryDir dossier;
    Fenêtre f(QStringList{dossier.path()}, QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    garder(*w.résultats, troisDeLéa);
    prendre(f, QString::fromUtf8("Léa"));
    QAction *article = révisions(w);
    QVERIFY(article);
    // Fixed draws keep the run repeatable.
    f.aléatoire->tirages.assign(200, 0.4);
    article->trigger();
    QVERIFY(article->isChecked());
    QVERIFY(montré(w.départ));

    struct Attendue {
        int niveau, heure, minutes;
    };
    // Ordered by level, not as stored: 9 h 05 at level 3 was stored second but is expected last.
    const Attendue attendues[] = {{1, 14, 45}, {2, 16, 0}, {3, 9, 5}};
    for (const Attendue &a : attendues) {
        const QByteArray contexte = QString("%1 h %2").arg(a.heure).arg(a.minutes).toLocal8Bit();
        cliquerDépart(w); // Go
        QCOMPARE(int(w.niveau.valeur()), a.niveau);
        if (a.niveau == 1) {
            // Asked as a quarter set asks it: "15 h moins le quart".
            QCOMPARE(int(w.hhasard->valeur()), 15);
            // The cells read 15 and 45 for "15 h moins le quart", yet the hands must be set to 14
            // h 45, a quarter before 15 h.
            QCOMPARE(int(w.Mrenvoi.valeur()), 45);
            QVERIFY(w.minhasard->Caption().contains("moins"));
            régler(w, a.heure, a.minutes);
        } else if (a.niveau == 2) {
            // The hands show the time; the lists offer the whole day's hours.
            QVERIFY(montré(w.Frame1));
            QCOMPARE(int(w.renvoiH.valeur()), a.heure);
            QCOMPARE(items(w.boiteH).size(), 24);
            choisirDansLaListe(w.boiteH, w.renvoiH.Caption());
        } else {
            int bonne = -1;
            for (std::size_t i = 0; i < w.réponse.size(); ++i)
                if (w.mémoires.MémoireRH[i].BackColor == QColor(marqueJuste))
                    bonne = int(i);
            // Must come before the indexing below: with no marked box, -1 cast to an unsigned
            // index would run far out of range.
            QVERIFY2(bonne >= 0, contexte.constData());
            QCOMPARE(int(w.mémoires.MémoireRH[std::size_t(bonne)].valeur()), a.heure);
            QCOMPARE(int(w.mémoires.MémoireRM[std::size_t(bonne)].valeur()), a.minutes);
            QTest::mouseClick(w.réponse[std::size_t(bonne)], Qt::LeftButton);
        }
        cliquerDépart(w); // Vérification
        QVERIFY2(w.nbFaux == 0, contexte.constData());
        cliquerDépart(w); // Suivant, or the end
    }
    QVERIFY(montré(w.Frame3));
    QCOMPARE(w.nbJustes, 3);

    // Results may still be waiting to be written, so reading before the queue is empty could miss
    // the set just played.
    QVERIFY(QTest::qWaitFor([&] { return w.résultats->enAttente() == 0; }, 10000));
    const Relevé r = *w.résultats->lire(Inscrit{{}, QString::fromUtf8("Léa")});
    const auto joué = std::ranges::find_if(r, [](const EnsembleJoué &e) { return e.exercice == cléRévisions; });
    QVERIFY(joué != r.end());
    QCOMPARE(joué->questions.size(), std::size_t(3));
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(joué->questions[i].heureCible, attendues[i].heure);
        QCOMPARE(joué->questions[i].minutesCible, attendues[i].minutes);
        QVERIFY(joué->questions[i].juste);
    }
    // Right once each: still to review, until right twice in a row.
    QVERIFY(révisions(w));
}

QTEST_MAIN(TestRevisionsFenetre)
#include "test_revisions_fenetre.moc"
