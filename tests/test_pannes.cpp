// SPDX-License-Identifier: GPL-3.0-or-later
// The program under damaged data: a copy of data/ with files missing, emptied, corrupted or replaced by
// something that cannot be read, played through with the real sound player; and settings files that are
// not what the program wrote. Nothing may crash, nothing is reported to the child, nothing is lost.

#include "core/score.h"
#include "sound/lecteurpulse.h"
#include "support/doubles.h"
#include "support/visibles.h"
#include "core/reglage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString dossierSource = QStringLiteral(CADRELIA_SOURCE_DATA);

enum class Dégât { absent, vide, enTêteCorrompu, contenuCorrompu, dossier, lienMort };

struct Atteinte {
    QString fichier;
    Dégât dégât;
};
using Atteintes = QList<Atteinte>;

QStringList fichiersDonnées() { return QDir(dossierSource).entryList(QDir::Files, QDir::Name); }

bool abîmer(const QString &dossier, const Atteinte &a)
{
    const QString chemin = dossier + '/' + a.fichier;
    if (!QFile::remove(chemin))
        return false;
    QFile f(chemin);
    switch (a.dégât) {
    case Dégât::absent:
        return true;
    case Dégât::vide:
        return f.open(QIODevice::WriteOnly);
    case Dégât::enTêteCorrompu:
        // A RIFF header whose format chunk claims more bytes than the file holds, then noise.
        return f.open(QIODevice::WriteOnly) &&
               f.write(QByteArray("RIFF\xff\xff\xff\x7fWAVEfmt \xff\xff\xff\x0f", 20) + QByteArray(4000, '\x5a')) > 0;
    case Dégât::contenuCorrompu:
        // The start of a real picture cut short, followed by bytes that are no XML.
        return f.open(QIODevice::WriteOnly) &&
               f.write(QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"><g><pa") +
                       QByteArray("\x00\xff\xfe<<&&", 8)) > 0;
    case Dégât::dossier:
        return QDir().mkdir(chemin);
    case Dégât::lienMort:
        return QFile::link(dossier + "/disparu", chemin);
    }
    return false;
}

// The services of the program itself, the real sound player included, with a fixed clock and seeded draws.
struct FenêtreRéelle {
    DossierRéglage réglage;
    HorlogeFixe *horloge;
    QStringList informations, questions;
    std::unique_ptr<MémoireRH> w;

    FenêtreRéelle(const QString &dossierProgramme, QTime heure)
    {
        Services s;
        auto h = std::make_unique<HorlogeFixe>();
        h->heure = heure;
        horloge = h.get();
        auto a = std::make_unique<AléatoireScripté>();
        std::mt19937 graine(20261220);
        std::uniform_real_distribution<double> tirage(0.0, 1.0);
        for (int i = 0; i < 20000; ++i)
            a->tirages.push_back(tirage(graine));
        s.horloge = std::move(h);
        s.aléatoire = std::move(a);
        s.lecteur = créerLecteurSon();
        s.dialogues.informer = [this](QWidget *, const QString &texte, const QString &titre) {
            informations << titre + "|" + texte;
        };
        s.dialogues.demanderOuiNon = [this](QWidget *, const QString &texte, const QString &) {
            questions << texte;
            return false;
        };
        s.cheminProgramme = dossierProgramme + "/cadrelia";
        s.cheminRéglage = réglage.chemin();
        w = std::make_unique<MémoireRH>(std::move(s));
    }
};


// Opening a named pipe for reading waits for a writer. This writer opens the pipe whenever a reader
// waits on it, so that a faulty program goes on, and counts how often that happened.
class Débloqueur {
public:
    explicit Débloqueur(QString chemin) : tube(std::move(chemin))
    {
        fil = std::thread([this] {
            const QByteArray nom = QFile::encodeName(tube);
            while (!fini) {
                const int fd = ::open(nom.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++attentes;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~Débloqueur()
    {
        fini = true;
        fil.join();
    }
    int attentesDuProgramme() const { return attentes; }

private:
    QString tube;
    std::atomic<bool> fini{false};
    std::atomic<int> attentes{0};
    std::thread fil;
};

// The hands put on the level-1 target, five minutes at a time, as the arrow button does.
void mettreÀLHeure(MémoireRH &w)
{
    const int cible = (int(w.hhasard->valeur()) * 60 + int(w.minhasard->valeur())) % 720;
    for (int pas = 0; pas < 288 && (int(w.Label2.valeur()) * 60 + int(w.Label1.valeur())) % 720 != cible; ++pas)
        w.avaiguilles();
}

} // namespace

Q_DECLARE_METATYPE(Atteintes)

class TestPannes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedDataFolder_data();
    void damagedDataFolder();
    void settingsFile_data();
    void settingsFile();
    void namedPipesNeverWaitedOn_data();
    void namedPipesNeverWaitedOn();
};

void TestPannes::damagedDataFolder_data()
{
    QTest::addColumn<Atteintes>("atteintes");
    QTest::newRow("intact") << Atteintes{};
    const QStringList fichiers = fichiersDonnées();
    for (const QString &fichier : fichiers)
        QTest::newRow(qPrintable("missing " + fichier)) << Atteintes{{fichier, Dégât::absent}};
    Atteintes tous;
    for (const QString &fichier : fichiers)
        tous.append({fichier, Dégât::absent});
    QTest::newRow("all missing") << tous;
    for (const char *wav : {"bigben.wav", "bravo.wav", "coup.wav", "ilest.wav", "14.wav"}) {
        QTest::newRow(qPrintable(QString("zero-byte ") + wav)) << Atteintes{{wav, Dégât::vide}};
        QTest::newRow(qPrintable(QString("corrupt header ") + wav)) << Atteintes{{wav, Dégât::enTêteCorrompu}};
    }
    for (const char *svg : {"fond.svg", "gus.svg", "arbre.svg", "fleur.svg", "fleurN.svg", "J.svg", "X.svg",
                            "chenille.svg", "hautparleur.svg", "pointeur.svg"})
        QTest::newRow(qPrintable(QString("corrupt ") + svg)) << Atteintes{{svg, Dégât::contenuCorrompu}};
    QTest::newRow("corrupt Aide.rtf") << Atteintes{{"Aide.rtf", Dégât::contenuCorrompu}};
    QTest::newRow("empty Aide.rtf") << Atteintes{{"Aide.rtf", Dégât::vide}};
    for (const char *fichier : {"Aide.rtf", "bravo.wav", "fleur.svg", "gus.svg", "J.svg"}) {
        QTest::newRow(qPrintable(QString("folder for ") + fichier)) << Atteintes{{fichier, Dégât::dossier}};
        QTest::newRow(qPrintable(QString("dangling link for ") + fichier)) << Atteintes{{fichier, Dégât::lienMort}};
    }
}

void TestPannes::damagedDataFolder()
{
    QFETCH(Atteintes, atteintes);
    QTemporaryDir copie;
    for (const QString &fichier : fichiersDonnées())
        QVERIFY(QFile::copy(dossierSource + fichier, copie.filePath(fichier)));
    std::set<QString> abîmés;
    for (const Atteinte &a : atteintes) {
        QVERIFY2(abîmer(copie.path(), a), qPrintable(a.fichier));
        abîmés.insert(a.fichier);
    }
    auto intact = [&](const char *fichier) { return !abîmés.count(QString::fromUtf8(fichier)); };

    FenêtreRéelle r(copie.path(), QTime(14, 59, 58));
    MémoireRH &w = *r.w;
    w.Form_Load();
    w.show();
    QCoreApplication::processEvents();

    // First screen: pictures that could not be read stay empty, the others are there.
    const std::pair<const Image *, const char *> images[] = {
        {w.gus, "gus.svg"},         {w.chenille, "chenille.svg"}, {w.Picture1, "arbre.svg"},
        {w.gusCorrect, "gusCorrect.svg"}, {w.Image3, "borne1.svg"}, {w.Image5, "borne3.svg"},
        {w.quart1, "quart1.svg"},   {w.demie1, "demie1.svg"},     {w.flèche, "fleche.svg"},
    };
    for (auto [image, fichier] : images)
        QVERIFY2(image->estVide() == !intact(fichier), fichier);
    QCOMPARE(w.MMS->Caption(), QString::fromUtf8("Après-midi"));
    QCOMPARE(fleursOuvertes(w), intact("fleur.svg") ? 14 : 0);
    QVERIFY(w.Op1->Value());

    // The live clock across the hour: one more flower, the hands and the written time follow.
    for (int s = 0; s < 3; ++s) {
        r.horloge->heure = r.horloge->heure.addSecs(1);
        w.Timer2_Timer();
    }
    QCoreApplication::processEvents();
    QCOMPARE(w.horlogeTexte->Caption(), QString("15:00:01"));
    QCOMPARE(w.affichageMMS.Caption(), QString("15"));
    QCOMPARE(fleursOuvertes(w), intact("fleur.svg") ? 15 : 0);
    QCOMPARE(w.Line2->X2(), 3155 + 2280.0);

    // A whole set: half the level-1 questions answered right, a box picked at level 3, then the score.
    w.matinmin_Click();
    QCOMPARE(fleursOuvertes(w), 0);
    int réponsesJustes = 0;
    while (w.compteurDépart < 72) {
        const QString étape = w.départ->Caption();
        if (étape == QString::fromUtf8("Vérification") && w.niveau.Caption() == "1" && w.compteurDépart % 2 == 0) {
            mettreÀLHeure(w);
            ++réponsesJustes;
        }
        if (étape == QString::fromUtf8("Vérification") && w.niveau.Caption() == "3")
            w.réponse_Click(w.compteurDépart % 9);
        w.départ_Click();
        if (étape == QString::fromUtf8("Vérification")) {
            // The judgement is written whether or not its sound could be played.
            QVERIFY(!w.infoT->Caption().isEmpty() || w.niveau.Caption() == "3");
            QCOMPARE(w.départ->Caption(), QString("Suivant"));
        }
        if (w.niveau.Caption() == "3" && étape == QString::fromUtf8("Vérification")) {
            // The judged answers show their marks, unless the mark's picture could not be read.
            const std::size_t choisie = std::size_t((w.compteurDépart - 1) % 9);
            for (std::size_t i = 0; i < 9; ++i) {
                const bool juste = w.mémoires.MémoireRH[i].BackColor == QColor(255, 0, 0);
                const char *marque = juste ? (i == choisie ? "J.svg" : "fl.svg") : nullptr;
                QCOMPARE(!w.F[i]->estVide(), marque && intact(marque));
                const char *surLaCase = juste && i != choisie ? "rect.svg" : !juste && i == choisie ? "X.svg" : nullptr;
                QCOMPARE(!w.Image2[i]->estVide(), surLaCase && intact(surLaCase));
            }
        }
        QCoreApplication::processEvents();
    }
    QCOMPARE(w.nbJustes + w.nbFaux, 24);
    QVERIFY(w.nbJustes >= réponsesJustes);
    QVERIFY(montré(w.Frame3));
    const int attendues = (intact("fleur.svg") ? w.nbJustes : 0) + (intact("fleurN.svg") ? w.nbFaux : 0);
    QCOMPARE(fleursOuvertes(w), attendues);
    w.oui_Click();
    QCOMPARE(w.réScore->Caption(), texteScore(w.nbJustes, w.nbFaux, 72, QLocale()));
    QVERIFY(montré(w.réScore));
    w.OK_Click();

    // Training, the spoken time, and back: with no sound server (or no file) every step ends at once.
    w.UdeH_Click();
    for (int pas = 0; pas < 31; ++pas)
        w.avaiguilles();
    QCOMPARE(w.Label2.Caption(), QString("2"));
    QCOMPARE(w.Label7->Caption(), QString("2"));
    QCOMPARE(w.Label9->Caption(), QString("35"));
    QCOMPARE(fleursOuvertes(w), intact("fleur.svg") ? 2 : 0);
    w.Command5_Click();
    for (int tick = 0; tick < 4000 && w.TimerF.Enabled(); ++tick) {
        QTest::qWait(1);
        w.TimerF_Timer();
    }
    QVERIFY(!w.TimerF.Enabled());
    QCOMPARE(w.étapeParole, 0);
    QVERIFY(montré(w.Command2) && montré(w.Command3));

    // The help opens and closes; a document that cannot be shown is replaced by a short French message.
    w.aide_Click();
    QVERIFY(montré(w.RichTextBox1));
    const QString aide = w.RichTextBox1->document()->toPlainText();
    if (intact("Aide.rtf")) {
        QVERIFY(aide.contains(QString::fromUtf8("Choix de l'exercice")));
    } else {
        QVERIFY(aide.contains("Aide.rtf"));
        QVERIFY(aide.size() < 200);
    }
    QCoreApplication::processEvents();
    w.aide_Click();
    QVERIFY(!montré(w.RichTextBox1));
    QCOMPARE(w.aide->Caption(), QString("Aide"));

    w.Hactive_Click();
    r.horloge->heure = QTime(16, 0, 0);
    w.Timer2_Timer();
    QCoreApplication::processEvents();
    QCOMPARE(w.MMS->Caption(), QString::fromUtf8("Après-midi"));
    QCOMPARE(fleursOuvertes(w), intact("fleur.svg") ? 16 : 0);

    // Quitting asks, and "no" keeps the program going.
    w.quitter_Click();
    QCOMPARE(r.questions.size(), 1);
    QVERIFY(w.isVisible());
    // Nothing was ever reported to the child.
    QVERIFY2(r.informations.isEmpty(), qPrintable(r.informations.join('\n')));
}

using FabriqueRéglage = QByteArray (*)();

Q_DECLARE_METATYPE(FabriqueRéglage)

void TestPannes::settingsFile_data()
{
    QTest::addColumn<FabriqueRéglage>("contenu");
    QTest::addColumn<bool>("dossier");
    QTest::addColumn<bool>("enLettres");
    QTest::newRow("a folder") << FabriqueRéglage([] { return QByteArray(); }) << true << false;
    QTest::newRow("50 MB of words") << FabriqueRéglage([] { return '0' + QByteArray(50 * 1024 * 1024, '\x17'); })
                                    << false << true;
    QTest::newRow("50 MB of digits") << FabriqueRéglage([] { return '1' + QByteArray(50 * 1024 * 1024, '0'); })
                                     << false << false;
    QTest::newRow("binary bytes") << FabriqueRéglage([] { return QByteArray("\x00\x30\xff\xfe\x80\x0a", 6); })
                                  << false << false;
    QTest::newRow("high byte") << FabriqueRéglage([] { return QByteArray("\xb0", 1); }) << false << false;
    QTest::newRow("0 then garbage") << FabriqueRéglage([] { return QByteArray("0\x00\xff garbage \x01\x02", 15); })
                                    << false << true;
}

void TestPannes::settingsFile()
{
    QFETCH(FabriqueRéglage, contenu);
    QFETCH(bool, dossier);
    QFETCH(bool, enLettres);
    const QByteArray avant = contenu();
    DossierRéglage travail(dossier ? std::nullopt : std::optional(avant));
    if (dossier)
        QVERIFY(QDir().mkdir(travail.chemin()));

    QElapsedTimer chrono;
    chrono.start();
    Fenêtre f(travail, QTime(9, 0, 0));
    // Start-up reads one byte, whatever the size of the file.
    QVERIFY(chrono.elapsed() < 5000);
    QCOMPARE(f.w->Op2->Value(), enLettres);
    QCOMPARE(f.w->Op1->Value(), !enLettres);

    // Choosing the other option and OK: the first byte changes, the later ones stay.
    f.w->optionLettres_Click();
    QTest::mouseClick(enLettres ? f.w->Op1 : f.w->Op2, Qt::LeftButton);
    QCOMPARE(f.w->Op2->Value(), !enLettres);
    f.w->Command8_Click();
    QVERIFY(f.w->Pageoption->isHidden());
    if (dossier) {
        QVERIFY(QFileInfo(travail.chemin()).isDir());
        QCOMPARE(f.informations.size(), 1);
        QVERIFY(f.informations[0].contains("DizE.win"));
        // The choice holds for the run; the user is told only once.
        QVERIFY(f.w->Op2->Value());
        f.w->optionLettres_Click();
        f.w->Command8_Click();
        QCOMPARE(f.informations.size(), 1);
        return;
    }
    QVERIFY(f.informations.isEmpty());
    const std::optional<QByteArray> après = travail.réglage();
    QVERIFY(après);
    QCOMPARE(après->size(), avant.size());
    QCOMPARE(après->at(0), enLettres ? octetChiffres : octetLettres);
    QCOMPARE(QCryptographicHash::hash(après->mid(1), QCryptographicHash::Sha1),
             QCryptographicHash::hash(avant.mid(1), QCryptographicHash::Sha1));
    // The next run starts with the choice just saved.
    Fenêtre suivante(travail);
    QCOMPARE(suivante.w->Op2->Value(), !enLettres);
}

// A named pipe where a data file should be: the window would wait for ever on a writer that never comes.
void TestPannes::namedPipesNeverWaitedOn_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("dansLeTravail"); // in the working directory rather than the program's folder
    for (const char *fichier : {"bravo.wav", "ilest.wav", "Aide.rtf", "fond.svg", "gus.svg", "fleur.svg"})
        QTest::newRow(fichier) << QString(fichier) << false;
    QTest::newRow("fleur.wmf in the working directory") << QString("fleur.wmf") << true;
    QTest::newRow("fleur.svg in the working directory") << QString("fleur.svg") << true;
}

void TestPannes::namedPipesNeverWaitedOn()
{
    QFETCH(QString, fichier);
    QFETCH(bool, dansLeTravail);
    QTemporaryDir copie;
    for (const QString &f : fichiersDonnées())
        QVERIFY(QFile::copy(dossierSource + f, copie.filePath(f)));
    const QString tube = (dansLeTravail ? QDir::currentPath() : copie.path()) + '/' + fichier;
    QFile::remove(tube);
    QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    const auto retirer = qScopeGuard([&] { QFile::remove(tube); });
    Débloqueur débloqueur(tube);

    FenêtreRéelle r(copie.path(), QTime(14, 0, 0));
    MémoireRH &w = *r.w;
    w.Form_Load();
    w.show();
    QCoreApplication::processEvents();
    // A right answer: its cue and its flower.
    w.matinh_Click();
    w.départ_Click();
    mettreÀLHeure(w);
    w.départ_Click();
    QCOMPARE(w.nbJustes, 1);
    QCoreApplication::processEvents();
    // The spoken time and the help.
    w.UdeH_Click();
    w.Command5_Click();
    for (int tick = 0; tick < 4000 && w.TimerF.Enabled(); ++tick) {
        QTest::qWait(1);
        w.TimerF_Timer();
    }
    w.aide_Click();
    QCoreApplication::processEvents();
    w.aide_Click();
    QCOMPARE(débloqueur.attentesDuProgramme(), 0);
}

QTEST_MAIN(TestPannes)
#include "test_pannes.moc"
