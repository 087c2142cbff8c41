// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken time: the chain of recordings said by the loudspeaker button, one after the other.

#include "sound/lecteurpulse.h"
#include "support/doubles.h"
#include "support/visibles.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Training with the hands turned forward to h:m.
void mettreLesAiguilles(MémoireRH &w, int heure, int minutes)
{
    w.UdeH_Click();
    for (int i = 0; i < heure * 12 + minutes / 5; ++i)
        w.avaiguilles();
    QCOMPARE(w.Label2.Caption(), QString::number(heure));
    QCOMPARE(w.Label1.Caption(), QString::number(minutes));
}

// Lets each recording play for a few ticks, then end, until the chain stops; returns the files heard.
// Nothing may move on while a file plays: the arrows then stay hidden and no file starts.
QStringList écouterLaChaîne(Fenêtre &f)
{
    MémoireRH &w = *f.w;
    for (int garde = 0; w.TimerF.Enabled() && garde < 100; ++garde) {
        f.lecteur->fini = false;
        const qsizetype avant = f.lecteur->joués.size();
        for (int t = 0; t < 3; ++t)
            w.TimerF_Timer();
        if (montré(w.Command2) || montré(w.Command3) || f.lecteur->joués.size() != avant)
            return {"moved on while a file played"};
        f.lecteur->fini = true;
        w.TimerF_Timer();
    }
    return f.lecteur->joués;
}

} // namespace

class TestParole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chains_data();
    void chains();
    void everyFileFollowsThePlayProtocol();
    void pressingTwiceRestartsTheChain();
    void cueInTheMiddleOfTheChain();
    void unplayableRecordingsDoNotStallTheChain();

};

void TestParole::chains_data()
{
    QTest::addColumn<int>("heure");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QStringList>("fichiers");
    QTest::newRow("7 h 05") << 7 << 5 << QStringList{"ilest.wav", "7.wav", "a5.wav"};
    QTest::newRow("0 h 00") << 0 << 0 << QStringList{"ilest.wav", "0.wav", "a0.wav", "minuit.wav"};
    QTest::newRow("12 h 00") << 12 << 0 << QStringList{"ilest.wav", "12.wav", "a0.wav", "midi.wav"};
    QTest::newRow("0 h 05") << 0 << 5 << QStringList{"ilest.wav", "0.wav", "a5.wav"};
    QTest::newRow("12 h 05") << 12 << 5 << QStringList{"ilest.wav", "12.wav", "a5.wav"};
    QTest::newRow("14 h 35") << 14 << 35 << QStringList{"ilest.wav", "14.wav", "a35.wav"};
    QTest::newRow("23 h 55") << 23 << 55 << QStringList{"ilest.wav", "23.wav", "a55.wav"};
}

void TestParole::chains()
{
    QFETCH(int, heure);
    QFETCH(int, minutes);
    QFETCH(QStringList, fichiers);
    Fenêtre f(QTime(9, 0, 0));
    MémoireRH &w = *f.w;
    mettreLesAiguilles(w, heure, minutes);
    f.lecteur->joués.clear();

    w.Command5_Click();
    QVERIFY(w.TimerF.Enabled());
    QCOMPARE(w.étapeParole, 1);

    QCOMPARE(écouterLaChaîne(f), fichiers);
    QVERIFY(!w.TimerF.Enabled());
    QCOMPARE(w.étapeParole, 0);
    QVERIFY(montré(w.Command2) && montré(w.Command3));
    // The time of the hands is spoken, not the computer's.
    QCOMPARE(w.Label2.Caption(), QString::number(heure));
}

void TestParole::everyFileFollowsThePlayProtocol()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    mettreLesAiguilles(w, 7, 5);
    f.lecteur->commandes.clear();
    w.Command5_Click();
    écouterLaChaîne(f);
    QStringList attendues;
    for (const char *fichier : {"ilest.wav", "7.wav", "a5.wav"})
        attendues << "stop" << "close" << "open " + w.dossierProg + fichier << "play";
    QCOMPARE(f.lecteur->commandes, attendues);
}

void TestParole::pressingTwiceRestartsTheChain()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    mettreLesAiguilles(w, 7, 5);
    f.lecteur->joués.clear();
    f.lecteur->fini = false;

    w.Command5_Click();
    w.Command5_Click();
    QCOMPARE(écouterLaChaîne(f), (QStringList{"ilest.wav", "ilest.wav", "7.wav", "a5.wav"}));

    // Pressed again while the hour is spoken: back to "il est", then the whole time once.
    f.lecteur->joués.clear();
    w.Command5_Click();
    w.TimerF_Timer();
    QCOMPARE(f.lecteur->joués, (QStringList{"ilest.wav", "7.wav"}));
    w.Command5_Click();
    QCOMPARE(écouterLaChaîne(f), (QStringList{"ilest.wav", "7.wav", "ilest.wav", "7.wav", "a5.wav"}));
    QVERIFY(montré(w.Command2));
}

void TestParole::cueInTheMiddleOfTheChain()
{
    Fenêtre f;
    MémoireRH &w = *f.w;
    mettreLesAiguilles(w, 7, 5);
    f.lecteur->joués.clear();
    w.Command5_Click();
    w.TimerF_Timer(); // "il est" has ended: the hour starts
    f.lecteur->fini = false;

    w.Label9_Click(); // the cue cuts the hour off
    w.TimerF_Timer();
    QCOMPARE(f.lecteur->joués, (QStringList{"ilest.wav", "7.wav", "resultat.wav"}));

    QCOMPARE(écouterLaChaîne(f), (QStringList{"ilest.wav", "7.wav", "resultat.wav", "a5.wav"}));
    QVERIFY(montré(w.Command2) && montré(w.Command3));
}

// With the real player and a program folder without recordings, the chain runs to its end.
void TestParole::unplayableRecordingsDoNotStallTheChain()
{
    QTemporaryDir vide;
    Services s;
    s.horloge = std::make_unique<HorlogeFixe>();
    s.aléatoire = std::make_unique<AléatoireScripté>();
    s.lecteur = std::make_unique<LecteurPulse>();
    s.dialogues.informer = [](QWidget *, const QString &, const QString &) {};
    s.cheminProgramme = vide.filePath("cadrelia");
    s.cheminRéglage = vide.filePath(fichierRéglage);
    MémoireRH w(std::move(s));
    w.Form_Load();
    mettreLesAiguilles(w, 12, 0);

    w.Command5_Click();
    QElapsedTimer montre;
    montre.start();
    while (w.TimerF.Enabled() && montre.elapsed() < 5000)
        QTest::qWait(20);

    QVERIFY(!w.TimerF.Enabled());
    QCOMPARE(w.étapeParole, 0);
    QVERIFY(montré(w.Command2) && montré(w.Command3));
}

QTEST_MAIN(TestParole)
#include "test_parole.moc"
