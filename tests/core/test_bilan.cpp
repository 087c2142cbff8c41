// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's figures read by the queries from a real results file: each set's shares, the class's
// lines, a child's progress per kind of set and level, the period. No widgets.

#include "results/bilan.h"
#include "results/magasin.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime lundi(QDate(2026, 3, 2), QTime(9, 15, 0));
const QString simples = QString::fromUtf8("Heures et minutes, simples, de 0h à 12h");
const QString entières = QString::fromUtf8("Heures entières, de 0h à 12h");

// A question asked at 7 h 30: right, or wrong in its minutes, or in its hour.
enum Réponse { juste, minutesFausses_, heureFausse_ };

QuestionJugée question(const QDateTime &quand, Réponse r, int niveau = 1)
{
    QuestionJugée q;
    q.quand = quand;
    q.niveau = niveau;
    q.heureCible = 7;
    q.minutesCible = 30;
    q.heureRéponse = r == heureFausse_ ? 9 : 7;
    q.minutesRéponse = r == minutesFausses_ ? 35 : 30;
    q.réponse = texteHeure(*q.heureRéponse, *q.minutesRéponse);
    q.verdict = QStringLiteral("HmatinetMinutes %1").arg(r == juste ? 1 : r == minutesFausses_ ? 3 : 5);
    // The kinds of the mistake are those of the judge's row, as the window keeps them.
    q.erreurs = ligneNommée(q.verdict).ligne->genres;
    q.juste = r == juste;
    return q;
}

struct Exercice {
    QString élève, ensemble = simples;
    QDateTime début;
    std::vector<Réponse> réponses;
    FinEnsemble fin = FinEnsemble::terminé;
    int niveau = 1;
};

std::vector<Réponse> fois(int n, Réponse r) { return std::vector<Réponse>(std::size_t(n), r); }
std::vector<Réponse> operator+(std::vector<Réponse> a, const std::vector<Réponse> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The store writes the sets to a file in the folder; the queries read them back from it.
struct Fichier {
    QTemporaryDir dossier;
    MagasinRésultats magasin{dossier.path()};
    int suivant = 0;

    void écrire(const std::vector<Exercice> &exercices)
    {
        for (const Exercice &x : exercices) {
            EnsembleJoué e;
            e.clé = QString::number(++suivant);
            e.élève = x.élève;
            e.ensemble = x.ensemble;
            e.début = x.début;
            magasin.débuter(e);
            for (std::size_t i = 0; i < x.réponses.size(); ++i)
                magasin.noter(e.clé, question(x.début.addSecs(qint64(i) * 20), x.réponses[i], x.niveau));
            if (x.fin != FinEnsemble::enCours)
                magasin.clore(e.clé, x.fin, x.début.addSecs(600), 10);
        }
    }
    std::vector<BilanEnsemble> lire(const Période &p = {}, const QString &élève = {})
    {
        std::vector<BilanEnsemble> b;
        const bool lu = magasin.consulter([&](QSqlDatabase &base) { b = bilanEnsembles(base, p, élève); });
        return lu ? b : std::vector<BilanEnsemble>{};
    }
};

} // namespace

class TestBilan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharesOfALongSetAndAShortOne();
    void classLinesOfAKnownClass();
    void trend_data();
    void trend();
    void periodAndChildBoundTheSets();
    void progressPerKindOfSetAndLevel();
    void unreadableFileGivesNothing();
    void setsReadCountAsTheQueriesDo();
};

// A 24-question set, then a 3-question set given up: counted, the second looks like fewer mistakes.
void TestBilan::sharesOfALongSetAndAShortOne()
{
    Fichier f;
    f.écrire({{QString::fromUtf8("Léa"), simples, lundi, fois(18, juste) + fois(4, minutesFausses_) + fois(2, heureFausse_)},
              {QString::fromUtf8("Léa"), simples, lundi.addSecs(900), fois(1, juste) + fois(2, minutesFausses_),
               FinEnsemble::abandonné}});
    const std::vector<BilanEnsemble> b = f.lire();
    QCOMPARE(b.size(), 2u);
    QCOMPARE(b[0].questions, 24);
    QCOMPARE(b[0].justes, 18);
    QCOMPARE(b[0].partJustes(), 0.75);
    QCOMPARE(b[0].part(1), 4 / 24.0);
    QCOMPARE(b[0].part(0), 2 / 24.0);
    QCOMPARE(b[1].questions, 3);
    QCOMPARE(b[1].état, FinEnsemble::abandonné);
    QCOMPARE(b[1].partJustes(), 1 / 3.0);
    // Two minutes wrong out of three is worse than four out of twenty-four.
    QCOMPARE(b[1].part(1), 2 / 3.0);
    QVERIFY(b[1].part(1) > b[0].part(1));
    QCOMPARE(b[1].début, lundi.addSecs(900));
}

void TestBilan::classLinesOfAKnownClass()
{
    Fichier f;
    const QString léa = QString::fromUtf8("Léa"), élodie = QString::fromUtf8("Élodie");
    f.écrire({
        // Léa gets better: half right, then nearly all.
        {léa, simples, lundi, fois(12, juste) + fois(12, minutesFausses_)},
        {léa, simples, lundi.addDays(1), fois(22, juste) + fois(1, minutesFausses_) + fois(1, heureFausse_)},
        // Élodie: one set without a mistake, one under way.
        {élodie, entières, lundi.addDays(2), fois(6, juste)},
        {élodie, entières, lundi.addDays(3), fois(2, juste), FinEnsemble::enCours},
        // Tom mostly mistakes the hour; a set without questions counts for nothing.
        {"Tom", simples, lundi, fois(2, juste) + fois(3, heureFausse_) + fois(1, minutesFausses_)},
        {"Tom", simples, lundi.addDays(4), {}, FinEnsemble::abandonné},
    });
    const std::vector<LigneClasse> c = bilanClasse(f.lire());
    QCOMPARE(c.size(), 3u);
    QCOMPARE(c[0].élève, élodie);
    QCOMPARE(c[1].élève, léa);
    QCOMPARE(c[2].élève, QString("Tom"));

    QCOMPARE(c[0].dernièreFois, lundi.addDays(3));
    QCOMPARE(c[0].terminés, 1);
    QCOMPARE(c[0].questions, 8);
    QCOMPARE(c[0].partJustes(), 1.0);
    QVERIFY(!c[0].plusFréquente);
    QCOMPARE(c[0].tendance, Tendance::stable);

    QCOMPARE(c[1].dernièreFois, lundi.addDays(1));
    QCOMPARE(c[1].terminés, 2);
    QCOMPARE(c[1].questions, 48);
    QCOMPARE(c[1].justes, 34);
    QCOMPARE(c[1].plusFréquente, std::optional(minutesFausses));
    QCOMPARE(c[1].tendance, Tendance::mieux);

    QCOMPARE(c[2].dernièreFois, lundi);
    QCOMPARE(c[2].questions, 6);
    QCOMPARE(c[2].plusFréquente, std::optional(heureFausse));
    QCOMPARE(c[2].tendance, Tendance::inconnue);
}

void TestBilan::trend_data()
{
    QTest::addColumn<QList<QPoint>>("ensembles"); // (questions, right answers), oldest first
    QTest::addColumn<Tendance>("attendue");
    QTest::newRow("one set") << QList<QPoint>{{24, 24}} << Tendance::inconnue;
    QTest::newRow("two, the second worse") << QList<QPoint>{{24, 20}, {24, 12}} << Tendance::moinsBien;
    QTest::newRow("a gap under ten points") << QList<QPoint>{{20, 10}, {20, 11}} << Tendance::stable;
    QTest::newRow("ten points exactly") << QList<QPoint>{{20, 10}, {20, 12}} << Tendance::mieux;
    // Weighed by questions the last three are 36 right out of 51 against 36 out of 72: better. Set by
    // set, 75 %, 75 % and 0 % would make it look steady.
    QTest::newRow("a short set given up weighs its questions")
        << QList<QPoint>{{24, 12}, {24, 12}, {24, 12}, {24, 18}, {24, 18}, {3, 0}} << Tendance::mieux;
    // Only the last sets count: an old bad start is forgotten.
    QTest::newRow("older sets left out")
        << QList<QPoint>{{24, 0}, {24, 0}, {24, 18}, {24, 18}, {24, 18}, {24, 18}, {24, 18}, {24, 18}}
        << Tendance::stable;
}

void TestBilan::trend()
{
    QFETCH(QList<QPoint>, ensembles);
    QFETCH(Tendance, attendue);
    std::vector<BilanEnsemble> b;
    for (const QPoint &e : ensembles) {
        b.emplace_back();
        b.back().questions = e.x();
        b.back().justes = e.y();
    }
    std::vector<const BilanEnsemble *> siens;
    for (const BilanEnsemble &e : b)
        siens.push_back(&e);
    QCOMPARE(tendance(siens), attendue);
}

void TestBilan::periodAndChildBoundTheSets()
{
    Fichier f;
    const QString prénom = QString::fromUtf8("Jean-Noël d'Arc");
    f.écrire({{prénom, simples, QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)), fois(1, juste)},
              {prénom, simples, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), fois(2, juste)},
              {"Tom", simples, lundi, fois(3, juste)},
              {prénom, simples, QDateTime(QDate(2026, 3, 6), QTime(23, 59, 59)), fois(4, juste)},
              {prénom, simples, QDateTime(QDate(2026, 3, 7), QTime(0, 0)), fois(5, juste)}});
    auto questions = [](const std::vector<BilanEnsemble> &b) {
        QList<int> n;
        for (const BilanEnsemble &e : b)
            n << e.questions;
        return n;
    };
    const Période semaine{QDate(2026, 3, 2), QDate(2026, 3, 6)};
    QCOMPARE(questions(f.lire(semaine)), (QList<int>{2, 3, 4}));
    QCOMPARE(questions(f.lire(semaine, prénom)), (QList<int>{2, 4}));
    QCOMPARE(questions(f.lire({}, prénom)), (QList<int>{1, 2, 4, 5}));
    QCOMPARE(questions(f.lire({QDate(2026, 3, 6), {}}, prénom)), (QList<int>{4, 5}));
    QCOMPARE(questions(f.lire(semaine, "Personne")), QList<int>{});
    QCOMPARE(semaine.texte(), QString::fromUtf8("du 2 mars 2026 au 6 mars 2026"));
    QCOMPARE((Période{QDate(2026, 3, 2), QDate(2026, 3, 2)}.texte()), QString::fromUtf8("le 2 mars 2026"));
}

void TestBilan::progressPerKindOfSetAndLevel()
{
    Fichier f;
    f.écrire({{"Tom", simples, lundi, fois(3, juste) + fois(1, minutesFausses_)},
              {"Tom", entières, lundi.addDays(1), fois(4, juste), FinEnsemble::terminé, 3},
              {"Tom", simples, lundi.addDays(2), fois(4, juste), FinEnsemble::terminé, 2},
              {"Tom", simples, lundi.addDays(3), fois(1, juste) + fois(1, minutesFausses_)}});
    const std::vector<BilanEnsemble> b = f.lire();
    const std::vector<Progression> p = progressions(b);
    QCOMPARE(p.size(), 3u);
    QCOMPARE(p[0].ensemble, entières);
    QCOMPARE(p[0].niveau, 3);
    QCOMPARE(p[1].ensemble, simples);
    QCOMPARE(p[1].niveau, 1);
    QCOMPARE(p[1].ensembles.size(), 2u);
    QCOMPARE(p[1].ensembles[0]->début, lundi);
    QCOMPARE(p[1].ensembles[0]->partJustes(), 0.75);
    QCOMPARE(p[1].ensembles[1]->début, lundi.addDays(3));
    QCOMPARE(p[1].ensembles[1]->partJustes(), 0.5);
    QCOMPARE(p[2].niveau, 2);
}

void TestBilan::unreadableFileGivesNothing()
{
    QTemporaryDir dossier;
    // A plain file where the data folder should be: nothing can be opened under it.
    const QString chemin = dossier.filePath("fichier");
    QFile bouchon(chemin);
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    MagasinRésultats m(chemin);
    bool lu = false;
    QVERIFY(!m.consulter([&](QSqlDatabase &) { lu = true; }));
    QVERIFY(!lu);
}


// The figures of sets still in memory are counted from the sets themselves: the same as the queries'.
void TestBilan::setsReadCountAsTheQueriesDo()
{
    Fichier f;
    f.écrire({
        {QString::fromUtf8("Léa"), simples, lundi, fois(3, juste) + fois(2, minutesFausses_) + fois(1, heureFausse_)},
        {"Tom", entières, lundi.addSecs(60), fois(2, heureFausse_), FinEnsemble::abandonné, 3},
        {"Tom", simples, lundi.addDays(1), {}, FinEnsemble::abandonné},
        {QString::fromUtf8("Léa"), simples, lundi.addDays(1), fois(1, juste), FinEnsemble::enCours, 2},
    });
    const std::vector<BilanEnsemble> requêtes = f.lire(), comptés = bilanEnsembles(f.magasin.lire());
    QCOMPARE(comptés.size(), requêtes.size());
    QCOMPARE(comptés.size(), 3u);
    for (std::size_t i = 0; i < comptés.size(); ++i) {
        QCOMPARE(comptés[i].clé, requêtes[i].clé);
        QCOMPARE(comptés[i].élève, requêtes[i].élève);
        QCOMPARE(comptés[i].ensemble, requêtes[i].ensemble);
        QCOMPARE(comptés[i].début, requêtes[i].début);
        QCOMPARE(comptés[i].état, requêtes[i].état);
        QCOMPARE(comptés[i].niveau, requêtes[i].niveau);
        QCOMPARE(comptés[i].questions, requêtes[i].questions);
        QCOMPARE(comptés[i].justes, requêtes[i].justes);
        QCOMPARE(comptés[i].erreurs, requêtes[i].erreurs);
    }
}

QTEST_GUILESS_MAIN(TestBilan)
#include "test_bilan.moc"
