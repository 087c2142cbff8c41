// SPDX-License-Identifier: GPL-3.0-or-later
// A child's review over the school's server, against the private PostgreSQL of the suite: what she missed on
// another computer of her class comes into "Mes révisions" here once the server answered, never what a pupil
// of the same name in another class missed; the server stopped, the review of this computer's results.

#include "pgprive.h"

#include "results/magasin.h"
#include "results/schemaserveur.h"
#include "support/doubles.h"
#include "support/jouer.h"
#include "support/manques.h"
#include "support/traces.h"
#include "support/visibles.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Heure = std::pair<int, int>;
using Heures = std::vector<Heure>;

// Class A, served by salle1 (both computers of the room), and class B, each with a Léa.
const char *const deuxClasses = R"(
INSERT INTO cadrelia.classes VALUES ('A'), ('B');
INSERT INTO cadrelia.postes_classes VALUES ('A', 'salle1');
INSERT INTO cadrelia.inscrits VALUES ('A', 'Léa'), ('B', 'Léa');
)";

// Léa's sets of minutes, every answer wrong.
void manquer(MagasinRésultats &m, const Heures &heures, const QString &préfixe)
{
    std::vector<Manque> manques;
    for (const auto &[heure, minutes] : heures)
        manques.push_back({"Léa", "matinsoirmin", 1, heure, minutes, "HmatinsoirMinutes 2",
                           "Heures et minutes, simples, de 0h à 24h"});
    garder(m, manques, préfixe);
}

// "Mes révisions" played to its end, each time set right on the hands: the times it asked, in order.
Heures jouerRévision(Fenêtre &f, QAction *article)
{
    MémoireRH &w = *f.w;
    f.aléatoire->tirages.assign(200, 0.4);
    article->trigger();
    Heures posées;
    for (int i = 0; i < 12 && !montré(w.Frame3); ++i) {
        cliquerDépart(w); // Go
        posées.push_back({int(w.hhasard->valeur()), int(w.minhasard->valeur())});
        régler(w, posées.back().first, posées.back().second);
        cliquerDépart(w); // Vérification
        cliquerDépart(w); // Suivant, or the end
    }
    std::ranges::sort(posées);
    return posées;
}

} // namespace

class TestRevisionsServeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void missesOfHerOtherComputersOnly_data();
    void missesOfHerOtherComputersOnly();
    void unreadableServerLocalReview_data();
    void unreadableServerLocalReview();

private:
    // A new server of both classes; computer A's misses sent there by its own store, class B's Léa's added by
    // the superuser.
    QString serveurDeLaClasse(const Heures &surA, const Heures &deLaClasseB, int version = versionServeur);
    ServeurPrivé pg;
    QTemporaryDir dossier;
};

void TestRevisionsServeur::initTestCase()
{
    QVERIFY2(pg.lire(), "no private PostgreSQL: run through ctest, which starts it (pg_demarrer.sh)");
    QVERIFY(!pg.nouvelleBase(versionServeur).isEmpty());
    const QString erreur = pg.créerLogins(dossier.filePath("pgpass"));
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
}

QString TestRevisionsServeur::serveurDeLaClasse(const Heures &surA, const Heures &deLaClasseB, int version)
{
    const QString base = pg.nouvelleBase(version);
    if (base.isEmpty() || !pg.psql(base, QString::fromUtf8(deuxClasses)).isEmpty())
        return {};
    {
        QTemporaryDir posteA;
        MagasinRésultats a(posteA.path(), OptionsServeur{pg.connexion("salle1", base)});
        manquer(a, surA, "a");
        if (!QTest::qWaitFor([&] { return a.enAttente() == 0 && a.enAttenteServeur() == 0; }, 20000))
            return {};
    }
    int n = 0;
    for (const auto &[heure, minutes] : deLaClasseB)
        if (!pg.psql(base, QString::fromUtf8("INSERT INTO cadrelia.ensembles (cle, eleve, classe, ensemble, debut) VALUES "
                                             "('b%1', 'Léa', 'B', 'Heures et minutes, simples, de 0h à 24h', ''); "
                                             "INSERT INTO cadrelia.questions (uid, ensemble, quand, niveau, heure_cible, "
                                             "minutes_cible, reponse, verdict, juste) VALUES ('ub%1', 'b%1', "
                                             "to_char(now() - interval '1 day', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), 1, "
                                             "%2, %3, 'x', 'HmatinsoirMinutes 2', 0)")
                                 .arg(++n)
                                 .arg(heure)
                                 .arg(minutes))
                 .isEmpty())
            return {};
    return base;
}

void TestRevisionsServeur::missesOfHerOtherComputersOnly_data()
{
    QTest::addColumn<Heures>("surA");   // Léa's misses on the room's other computer
    QTest::addColumn<Heures>("ici");    // on this one
    QTest::addColumn<Heures>("classeB"); // the other class's Léa's
    QTest::addColumn<Heures>("posées");
    const Heures deB{{10, 20}, {11, 25}, {13, 40}};
    QTest::newRow("her three misses on the other computer")
        << Heures{{7, 10}, {8, 35}, {9, 50}} << Heures{} << deB << Heures{{7, 10}, {8, 35}, {9, 50}};
    QTest::newRow("two there, one here") << Heures{{7, 10}, {9, 50}} << Heures{{8, 35}} << deB
                                         << Heures{{7, 10}, {8, 35}, {9, 50}};
}

void TestRevisionsServeur::missesOfHerOtherComputersOnly()
{
    QFETCH(Heures, surA);
    QFETCH(Heures, ici);
    QFETCH(Heures, classeB);
    const QString base = serveurDeLaClasse(surA, classeB);
    QVERIFY(!base.isEmpty());
    Fenêtre f(pg.connexion("salle1", base));
    manquer(*f.w->résultats, ici, "ici");
    QVERIFY(QTest::qWaitFor([&] { return f.w->résultats->enAttente() == 0; }, 10000));
    prendre(f, QString::fromUtf8("Léa"));
    QAction *article = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (article = révisions(*f.w)) != nullptr; }, 20000));
    QTEST(jouerRévision(f, article), "posées");
    QCOMPARE(f.informations, QStringList());
}

void TestRevisionsServeur::unreadableServerLocalReview_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("arrêté");
    QTest::addColumn<QString>("trace");
    QTest::newRow("the server stopped") << versionServeur << true
                                        << "a child's review is made from this computer's results alone";
    QTest::newRow("a server of an older schema")
        << versionRéponsesÉlève - 1 << false << "a child's review also reads her answers there";
}

void TestRevisionsServeur::unreadableServerLocalReview()
{
    QFETCH(int, version);
    QFETCH(bool, arrêté);
    QFETCH(QString, trace);
    const QString base = serveurDeLaClasse({{7, 10}, {8, 35}, {9, 50}}, {}, version);
    QVERIFY(!base.isEmpty());
    Traces traces;
    Fenêtre f(pg.connexion("salle1", base));
    const Heures ici{{15, 5}, {16, 30}, {17, 55}};
    manquer(*f.w->résultats, ici, "ici");
    QVERIFY(QTest::qWaitFor([&] { return f.w->résultats->enAttente() == 0; }, 10000));
    if (arrêté)
        QVERIFY(pg.arrêter());
    const auto redémarré = qScopeGuard([&] {
        if (arrêté)
            pg.démarrer();
    });
    prendre(f, QString::fromUtf8("Léa"));
    // At once, from this computer's results; the server's refusal is a trace, never a word to the child.
    QVERIFY(révisions(*f.w));
    QVERIFY(QTest::qWaitFor([&] { return traces.nombre("cadrelia.resultats", trace) > 0; }, 20000));
    QCOMPARE(jouerRévision(f, révisions(*f.w)), ici);
    QCOMPARE(f.informations, QStringList());
}

QTEST_MAIN(TestRevisionsServeur)
#include "test_revisions_serveur.moc"
