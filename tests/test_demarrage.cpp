// Start-up, reset and quit of the window.

#include "clock/cadran.h"
#include "support/doubles.h"

#include <QtTest>

class TestDemarrage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodAndFlowersAtStart_data();
    void periodAndFlowersAtStart();
};

void TestDemarrage::periodAndFlowersAtStart_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<QString>("période");
    QTest::addColumn<int>("fleurs");
    QTest::newRow("minuit") << 0 << "Minuit" << 0;
    QTest::newRow("midi") << 12 << "Midi" << 12;
    QTest::newRow("17 h") << 17 << QString::fromUtf8("Après-midi") << 17;
    QTest::newRow("18 h") << 18 << "Soir" << 18;
    QTest::newRow("23 h") << 23 << "Soir" << 23;
    QTest::newRow("7 h") << 7 << "Matin" << 7;
}

void TestDemarrage::periodAndFlowersAtStart()
{
    QFETCH(int, heure);
    QFETCH(QString, période);
    QFETCH(int, fleurs);
    Fenêtre f(QTime(heure, 30, 15));
    QCOMPARE(f.w->MMS->Caption(), période);
    QCOMPARE(f.w->affichageMMS.Caption(), QString::number(heure));
    int ouvertes = 0;
    for (int i = 1; i <= 24; ++i)
        ouvertes += f.w->fleur[i]->estVide() ? 0 : 1;
    QCOMPARE(ouvertes, fleurs);
    QCOMPARE(f.lecteur->joués.value(0), QString("bigben.wav"));
}

QTEST_MAIN(TestDemarrage)
#include "test_demarrage.moc"
