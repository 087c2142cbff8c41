// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the exercise sets: each must hold together, since the window trusts them without a check.

#include "core/ensembles.h"
#include "core/lignesjuges.h"

#include <QtTest>
#include <algorithm>

class TestReglesEnsembles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowHoldsTogether_data();
    void rowHoldsTogether();
    void namesFindTheirRow();
    void judgeRegister();
};

void TestReglesEnsembles::rowHoldsTogether_data()
{
    QTest::addColumn<int>("indice");
    const std::span<const Ensemble> catalogue = catalogueEnsembles();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        QTest::newRow(qPrintable(catalogue[i].clé)) << int(i);
}

void TestReglesEnsembles::rowHoldsTogether()
{
    QFETCH(int, indice);
    const Ensemble &e = catalogueEnsembles()[std::size_t(indice)];
    QVERIFY(e.journée && !e.légende.isEmpty() && !e.introduction.isEmpty());
    QVERIFY(tableJuge(e.juges.réglage));
    // Only the quarters' phrases take an hour away, and they need a table for it.
    QCOMPARE(e.juges.réglageHeureÔtée != nullptr, e.cible == Cible::quartsEtDemies);
    if (e.juges.réglageHeureÔtée)
        QVERIFY(tableJuge(e.juges.réglageHeureÔtée));
    const auto &questions = e.plan.questions;
    const bool listes = std::ranges::count(questions, Question::listes) > 0;
    const bool choix = std::ranges::count(questions, Question::choix) > 0;
    QCOMPARE(e.juges.listes != nullptr, listes);
    // The lists have no operation for the hint hands: their table must be one built without them.
    if (listes) {
        QVERIFY(tableJuge(e.juges.listes));
        QCOMPARE(tableJuge(e.juges.listes)->aiguilles, TableJuge::sansAiguilles);
    }
    if (e.plan.difficulté == Difficulté::difficile)
        return;
    QVERIFY(e.affichage);
    QVERIFY(e.cible == Cible::heures || e.cible == Cible::heuresMinutes);
    QVERIFY(e.heures.nombre > 0 && e.heures.première >= 0 && e.heures.première + e.heures.nombre <= 24);
    // The reading levels ask the drawn hours: the list offers each, and nine different answers can be made.
    if (listes) {
        QVERIFY(e.listeHeures.première <= e.heures.première);
        QVERIFY(e.listeHeures.première + e.listeHeures.nombre >= e.heures.première + e.heures.nombre);
    }
    if (choix)
        QVERIFY(e.heuresRéponses.nombre >= 9);
}

void TestReglesEnsembles::namesFindTheirRow()
{
    const std::span<const Ensemble> catalogue = catalogueEnsembles();
    for (const Ensemble &e : catalogue)
        QCOMPARE(ensembleDeClé(catalogue, e.clé), &e);
    QCOMPARE(ensembleDeClé(catalogue, u"matin"), nullptr);
    QCOMPARE(ensembleDeClé(catalogue, u""), nullptr);
}

// The results keep a verdict as "table row": the name must lead back to that table and row, whatever order
// the rows come in.
void TestReglesEnsembles::judgeRegister()
{
    QStringList noms;
    for (const TableJuge &table : tablesJuges()) {
        noms << QString::fromUtf8(table.nom);
        QCOMPARE(tableJuge(table.nom), &table);
        QVERIFY(!table.lignes.empty());
        // A row is kept by its name: two rows of a table cannot share one.
        QStringList lignes;
        for (const LigneJuge &l : table.lignes)
            lignes << nomLigne(table, l);
        QCOMPARE(lignes.size(), qsizetype(table.lignes.size()));
        lignes.removeDuplicates();
        QCOMPARE(lignes.size(), qsizetype(table.lignes.size()));
        // Kept before the rows had names, by their number: still found.
        const QString dernière = QString::fromUtf8(table.nom) + " " + QString::number(table.lignes.size());
        QCOMPARE(ligneNommée(dernière).ligne, &table.lignes.back());
    }
    noms.removeDuplicates();
    QCOMPARE(qsizetype(tablesJuges().size()), noms.size());
    QCOMPARE(nomLigne(*tableJuge("HmatinHaprèsmidi"), tableJuge("HmatinHaprèsmidi")->lignes[8]),
             QString::fromUtf8("HmatinHaprèsmidi H,M=0"));
    QCOMPARE(nomLigne(*tableJuge("MoinsLeQuart"), tableJuge("MoinsLeQuart")->lignes[0]),
             QString::fromUtf8("MoinsLeQuart H+1!=T,M!=N"));
    QCOMPARE(tableJuge("Hsoir"), nullptr);
}

QTEST_GUILESS_MAIN(TestReglesEnsembles)
#include "test_regles_ensembles.moc"
