// SPDX-License-Identifier: GPL-3.0-or-later
// Reading serveur.conf: which file wins, and what libpq is handed for each way of writing the string. What
// the program hands on is read back with libpq's own parser and compared keyword by keyword.

#include "results/configserveur.h"

#include <QTemporaryDir>
#include <QtTest>
#include <libpq-fe.h>
#include <memory>

namespace {

using Mots = QMap<QString, QString>;

Mots lus(const QString &texte)
{
    Mots m;
    char *erreur = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(texte.toUtf8().constData(), &erreur), &PQconninfoFree);
    if (!options) {
        m.insert("erreur", QString::fromUtf8(erreur));
        PQfreemem(erreur);
        return m;
    }
    for (const PQconninfoOption *o = options.get(); o->keyword; ++o)
        if (o->val)
            m.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    return m;
}

const QString optionsDuProgramme = QStringLiteral("-c statement_timeout=5s -c lock_timeout=2s");

// The keywords written, and the program's timeouts for those they leave out.
Mots avecDélais(Mots m)
{
    if (!m.contains("connect_timeout"))
        m.insert("connect_timeout", "10");
    if (!m.contains("tcp_user_timeout"))
        m.insert("tcp_user_timeout", "10000");
    if (!m.contains("options"))
        m.insert("options", optionsDuProgramme);
    return m;
}

} // namespace

Q_DECLARE_METATYPE(Mots)

class TestConfigServeur : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectionString_data();
    void connectionString();
    void environmentTimeoutKept();
    void whichFileWins_data();
    void whichFileWins();
    void computerFileFirst();
};

void TestConfigServeur::connectionString_data()
{
    QTest::addColumn<QString>("écrite");
    QTest::addColumn<Mots>("attendus"); // before the program's timeouts
    QTest::addColumn<QString>("erreur");
    const Mots ordinaire{{"host", "srv"}, {"dbname", "cadrelia"}, {"user", "salle1"}};
    QTest::newRow("keywords") << "host=srv dbname=cadrelia user=salle1" << ordinaire << "";
    QTest::newRow("blanks and quotes") << "host = 'srv'  dbname='cadrelia' user=salle1" << ordinaire << "";
    QTest::newRow("a quote inside a value")
        << R"(host=srv application_name='l\'ecole \\ 1')" << Mots{{"host", "srv"}, {"application_name", R"(l'ecole \ 1)"}}
        << "";
    QTest::newRow("semicolons, as Qt reads them") << "host=srv;dbname=cadrelia;user=salle1" << ordinaire << "";
    QTest::newRow("a URI")
        << "postgresql://salle1@srv:5433/cadrelia?sslmode=verify-full"
        << Mots{{"host", "srv"}, {"port", "5433"}, {"dbname", "cadrelia"}, {"user", "salle1"}, {"sslmode", "verify-full"}}
        << "";
    QTest::newRow("a short URI") << "postgres://srv/cadrelia" << Mots{{"host", "srv"}, {"dbname", "cadrelia"}} << "";
    QTest::newRow("a host named service") << "host=service.ecole dbname=cadrelia"
                                          << Mots{{"host", "service.ecole"}, {"dbname", "cadrelia"}} << "";
    QTest::newRow("a service") << "service=cadrelia" << Mots{{"service", "cadrelia"}} << "";
    QTest::newRow("its own connect timeout")
        << "host=srv connect_timeout=3" << Mots{{"host", "srv"}, {"connect_timeout", "3"}} << "";
    QTest::newRow("its own TCP timeout")
        << "host=srv tcp_user_timeout=500" << Mots{{"host", "srv"}, {"tcp_user_timeout", "500"}} << "";
    QTest::newRow("its own options")
        << "host=srv options='-c work_mem=4MB'" << Mots{{"host", "srv"}, {"options", "-c work_mem=4MB"}} << "";
    const QString motDePasse = QString::fromUtf8("mot de passe");
    QTest::newRow("password") << "host=srv password=p1" << Mots{} << motDePasse;
    QTest::newRow("password after a quoted value") << "host='127.0.0.1'password=p1" << Mots{} << motDePasse;
    QTest::newRow("password after a semicolon") << "user=salle1;password=p1" << Mots{} << motDePasse;
    QTest::newRow("password with blanks") << "host=srv password = 'p 1'" << Mots{} << motDePasse;
    QTest::newRow("password empty") << "host=srv password=''" << Mots{} << motDePasse;
    QTest::newRow("password in a URI") << "postgresql://salle1:p1@srv/cadrelia" << Mots{} << motDePasse;
    QTest::newRow("password as a URI parameter") << "postgresql://srv/cadrelia?user=salle1&password=p1" << Mots{}
                                                 << motDePasse;
    QTest::newRow("password in capitals") << "host=srv PASSWORD=p1" << Mots{} << "libpq";
    QTest::newRow("a string as the database") << "host=srv dbname='user=x password=p1'" << Mots{} << "dbname";
    QTest::newRow("a URI as the database") << "host=srv dbname=postgresql://u:p1@h/d" << Mots{} << "dbname";
    QTest::newRow("an unknown keyword") << "hote=srv" << Mots{} << "libpq";
    QTest::newRow("a keyword without value") << "host" << Mots{} << "libpq";
    QTest::newRow("a broken URI") << "postgresql://[::1/cadrelia" << Mots{} << "libpq";
}

void TestConfigServeur::connectionString()
{
    QFETCH(QString, écrite);
    QFETCH(Mots, attendus);
    QFETCH(QString, erreur);
    const ChaîneConnexion c = chaîneConnexion(écrite);
    if (!erreur.isEmpty()) {
        QVERIFY2(c.erreur.contains(erreur), qPrintable(c.erreur));
        QVERIFY(c.texte.isEmpty());
        return;
    }
    QVERIFY2(c.erreur.isEmpty(), qPrintable(c.erreur));
    QCOMPARE(lus(c.texte), avecDélais(attendus));
    // Qt's driver turns ';' into blanks: what it hands on is what was read here.
    QVERIFY(!c.texte.contains(';'));
}

void TestConfigServeur::environmentTimeoutKept()
{
    qputenv("PGCONNECT_TIMEOUT", "4");
    qputenv("PGOPTIONS", "-c work_mem=4MB");
    const ChaîneConnexion c = chaîneConnexion("host=srv");
    qunsetenv("PGCONNECT_TIMEOUT");
    qunsetenv("PGOPTIONS");
    // libpq takes them from its environment when the string sets none.
    QCOMPARE(lus(c.texte), (Mots{{"host", "srv"}, {"tcp_user_timeout", "10000"}}));
}

void TestConfigServeur::whichFileWins_data()
{
    QTest::addColumn<QString>("ordinateur");
    QTest::addColumn<QString>("compte");
    QTest::addColumn<QString>("connexion");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("erreur");
    const QString école = "connexion=host=srv dbname=cadrelia user=salle1\n", maison = "connexion=host=maison\n";
    QTest::newRow("nothing configured") << QString() << QString() << "" << "" << "";
    QTest::newRow("the computer's file") << "# salle 1\n" + école << QString() << "host=srv dbname=cadrelia user=salle1"
                                         << "ordinateur" << "";
    QTest::newRow("the account's where the computer has none") << QString() << maison << "host=maison" << "compte" << "";
    QTest::newRow("the computer's over the account's") << école << maison << "host=srv dbname=cadrelia user=salle1"
                                                       << "ordinateur" << "";
    // A computer's file that cannot be used keeps the results here; the account's is not taken instead.
    QTest::newRow("the computer's with a password")
        << "connexion=host=srv user=salle1 password=secret\n" << maison << "" << "ordinateur" << "mot de passe";
    QTest::newRow("the computer's without a connection line") << "hote=srv\n" << maison << "" << "ordinateur"
                                                              << "connexion=";
    QTest::newRow("the account's with a password in a URI")
        << QString() << "connexion=postgresql://salle1:secret@srv/cadrelia\n" << "" << "compte" << "mot de passe";
    QTest::newRow("the account's unreadable by libpq") << QString() << "connexion=host\n" << "" << "compte" << "libpq";
}

void TestConfigServeur::whichFileWins()
{
    QFETCH(QString, ordinateur);
    QFETCH(QString, compte);
    QFETCH(QString, connexion);
    QFETCH(QString, fichier);
    QFETCH(QString, erreur);
    QTemporaryDir dossier;
    QStringList fichiers;
    for (const auto &[nom, contenu] : {std::pair{"ordinateur", ordinateur}, std::pair{"compte", compte}}) {
        fichiers << dossier.filePath(nom);
        if (contenu.isNull())
            continue;
        QFile f(fichiers.back());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu.toUtf8());
    }
    const ConfigurationServeur c = lireConfigurationServeur(fichiers);
    QCOMPARE(c.connexion, connexion);
    QCOMPARE(c.fichier, fichier.isEmpty() ? QString() : dossier.filePath(fichier));
    QVERIFY2(erreur.isEmpty() ? c.erreur.isEmpty() : c.erreur.contains(erreur), qPrintable(c.erreur));
    if (!erreur.isEmpty())
        QVERIFY2(c.erreur.contains(c.fichier), qPrintable(c.erreur));
}

void TestConfigServeur::computerFileFirst()
{
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toUtf8());
    QCOMPARE(fichiersConfigurationServeur(),
             (QStringList{"/etc/cadrelia/serveur.conf", configuration.filePath("cadrelia/serveur.conf")}));
}

QTEST_GUILESS_MAIN(TestConfigServeur)
#include "test_configserveur.moc"
