// SPDX-License-Identifier: GPL-3.0-or-later
// The results as the window keeps them, on a real SQLite file: sets played through the real window,
// a crash in the middle of a set, the menu, the child's name, erasing, exporting and the results window.

#include "core/score.h"
#include "elements/etats.h"
#include "elements/quiestu.h"
#include "reports/editeurclasse.h"
#include "reports/fenetreensembles.h"
#include "reports/fenetreresultats.h"
#include "results/classe.h"
#include "results/erreurs.h"
#include "results/magasin.h"
#include "results/prenom.h"
#include "support/doubles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <unistd.h>

namespace {

// These carry the crash test's orders to its child process. The first holds the number of
// questions to play, and its mere presence makes main() take the child's path; the second holds
// the results folder.
const char *const variablePlantage = "CADRELIA_PLANTER_APRES";
const char *const variableDossier = "CADRELIA_DOSSIER_RESULTATS";

void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

// Go, Vérification and Suivant at level 1: one question judged.
void uneQuestion(MémoireRH &w)
{
    // The same button serves all three steps, its caption changing at each press. The hands are
    // left where they stand.
    for (int i = 0; i < 3; ++i)
        clic(w.départ);
}

// Presses the question button to the end of the set, choosing a box where a level-3 check needs one.
void finirEnsemble(MémoireRH &w)
{
    // A set has 24 questions of three presses each, hence 72. The loop also ends if the button is
    // disabled earlier, as further clicks would do nothing and the count would never move.
    while (w.compteurDépart < 72 && w.départ->isEnabled()) {
        // The first box is taken whether it is right or wrong, so a set played this way may hold
        // mistakes.
        if (w.niveau.Caption() == "3" && w.départ->Caption() == QString::fromUtf8("Vérification"))
            clic(w.réponse[0]);
        clic(w.départ);
    }
}

// Turns the hands forward, five minutes a step as the arrow button does, to that hour of the day.
bool tournerVers(MémoireRH &w, int heure, int minutes)
{
    // Two full days of five-minute steps, 2 x 24 x 12 = 576, are enough to reach any multiple of
    // five minutes. A time such as 10 h 07 is never met, and the bound turns that into false
    // instead of an endless loop.
    for (int pas = 0; pas < 2 * 24 * 12; ++pas) {
        // Compared before moving, so hands already at the wanted time take no step.
        if (w.Label2.Caption() == QString::number(heure) && w.Label1.Caption() == QString::number(minutes))
            return true;
        w.avaiguilles();
    }
    return false;
}

// The teacher's code set once, the way the fixture's teacher does it the first time.
void poserCode(Fenêtre &f)
{
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    f.w->fenêtreRésultats->hide();
    f.informations.clear();
    f.codesDemandés.clear();
}

std::optional<QString> code(const char *c) { return QString::fromUtf8(c); }

// Runs the event loop until the store's queue is empty; false means that ten seconds were not
// enough.
bool toutÉcrit(MagasinRésultats &m) { return QTest::qWaitFor([&] { return m.enAttente() == 0; }, 10000); }

// The child process of the crash test: a window on the given folder, questions played, then killed.
int jouerPuisMourir(int argc, char **argv)
{
    // The child needs its own application object, since main() calls this before creating one.
    QApplication application(argc, argv);
    Services s;
    s.horloge = std::make_unique<HorlogeFixe>();
    s.aléatoire = std::make_unique<AléatoireScripté>();
    s.lecteur = std::make_unique<LecteurEnregistreur>();
    s.cheminProgramme = QStringLiteral(CADRELIA_SOURCE_DATA) + "cadrelia";
    s.dossierRésultats = qEnvironmentVariable(variableDossier);
    MémoireRH w(std::move(s));
    w.Form_Load();
    w.show();
    w.matinh_Click();
    // An absent or unreadable number gives 0, so no question would be played.
    for (int i = 0; i < qEnvironmentVariableIntValue(variablePlantage); ++i)
        uneQuestion(w);
    // The child thinks about the next question: the writer has had its time.
    if (!toutÉcrit(*w.résultats))
        return 2;
    ::kill(::getpid(), SIGKILL);
    // Reached only if the signal failed. SIGKILL cannot be caught and runs no destructor, so the
    // window has no chance to close its set; returning normally from here, or with 2 above, is an
    // ordinary exit that the parent refuses.
    return 3;
}

} // namespace

class TestResultatsFenetre : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resultsMenuComesLastWithItsItems();
    void wholeSetIsStoredWithItsQuestionsAndScore();
    void handsAreStoredAsTheJudgeReadThem_data();
    void handsAreStoredAsTheJudgeReadThem();
    void wrongBoxKeepsOnlyWhatItShows_data();
    void wrongBoxKeepsOnlyWhatItShows();
    void crashAfterQuestionSevenKeepsSeven();
    void choosingAnotherSetAbandonsTheOneUnderWay();
    void childPicksANameOfTheClass();
    void teacherMakesTheClassInTheResultsWindow();
    void whoAreYouShowsLargeButtonsInOrder();
    void erasingAsksFirstNoLeavesEverything();
    void erasingUnderASetKeepsTheRestOfIt_data();
    void erasingUnderASetKeepsTheRestOfIt();
    void noNameChosenIsNeverTheAccounts();
    void teachersGateGuardsEveryEntry_data();
    void teachersGateGuardsEveryEntry();
    void firstCodeIsTypedTwiceAndKeptAsAHashOnly_data();
    void firstCodeIsTypedTwiceAndKeptAsAHashOnly();
    void wrongCodesMakeTheGateWaitLongerEachTime();
    void computersCodeWinsOverTheAccounts();
    void whoIsPlayingIsShownKeptAndOneChild();
    void exportWritesTheSpreadsheetOrSaysWhy();
    void resultsWindowShowsSetsQuestionsAndMistakes();
    void resultsWindowOpensOnTheChildPlaying();
    void resultsWindowReadsAgainWhileOpen();
    void damagedFileIsToldInTheResultsWindowOnly();
    void resultsWindowGrowsWithTheScene_data();
    void resultsWindowGrowsWithTheScene();
    void datesAreFrenchOnAnEnglishDesktop();
};

void TestResultatsFenetre::resultsMenuComesLastWithItsItems()
{
    Fenêtre f;
    const QList<QAction *> racines = f.w->barreMenus->actions();
    // No child's name is chosen yet.
    QCOMPARE(racines.back()->text(), QString::fromUtf8("Résultats"));
    QStringList articles;
    for (QAction *a : racines.back()->menu()->actions())
        if (!a->isSeparator())
            articles << a->text();
    QCOMPARE(articles, (QStringList{QString::fromUtf8("Élève…"), "Voir les résultats", QString::fromUtf8("Exporter…"),
                                    QString::fromUtf8("Exercices de la classe…"),
                                    QString::fromUtf8("Effacer les résultats…")}));
    // The menus before it are left as they were.
    QCOMPARE(racines[racines.size() - 2]->text(), QString("A propos de"));
}

void TestResultatsFenetre::wholeSetIsStoredWithItsQuestionsAndScore()
{
    Fenêtre f;
    f.w->show();
    f.aléatoire->tirages = {0.1, 0.7, 0.35, 0.9, 0.2, 0.55};
    f.w->matinmin_Click();
    finirEnsemble(*f.w);
    QVERIFY(!f.w->Frame3->isHidden());
    QCOMPARE(f.w->nbJustes + f.w->nbFaux, 24);

    MagasinRésultats &m = *f.w->résultats;
    QVERIFY(toutÉcrit(m));
    // Read back from the file by a store of its own, as the next start of the program would.
    MagasinRésultats relu(f.dossierRésultats.path());
    const Relevé r = *relu.lire();
    QCOMPARE(r.size(), 1u);
    const EnsembleJoué &e = r[0];
    QCOMPARE(e.état, FinEnsemble::terminé);
    QCOMPARE(e.élève, QString::fromUtf8("Sans prénom"));
    QCOMPARE(e.ensemble, QString::fromUtf8("Heures et minutes, simples, de 0h à 12h"));
    QCOMPARE(e.questions.size(), 24u);
    QCOMPARE(e.score, dixièmesScore(f.w->nbJustes, f.w->nbFaux, f.w->compteurDépart) / 10.0);
    int justes = 0;
    QList<int> niveaux;
    for (const QuestionJugée &q : e.questions) {
        justes += q.juste ? 1 : 0;
        niveaux << q.niveau;
        QVERIFY2(!q.verdict.isEmpty() && !q.réponse.isEmpty(), qPrintable(q.verdict + "|" + q.réponse));
        QVERIFY(q.quand >= e.début && q.quand <= e.fin);
    }
    QCOMPARE(justes, f.w->nbJustes);
    QCOMPARE(niveaux.count(1), 9);
    QCOMPARE(niveaux.count(2), 8);
    QCOMPARE(niveaux.count(3), 7);
    QVERIFY(e.questions.front().verdict.startsWith("HmatinetMinutes "));
    QVERIFY(e.questions[10].verdict.startsWith("ChoixHeuresMinutes "));
    QVERIFY(e.questions.back().verdict.startsWith("Niveau3 "));
    QVERIFY(m.incidents().isEmpty());
}

void TestResultatsFenetre::handsAreStoredAsTheJudgeReadThem_data()
{
    QTest::addColumn<QString>("ensemble");
    QTest::addColumn<QList<double>>("tirages"); // the target's hour, then its minutes
    QTest::addColumn<QString>("demandée");
    QTest::addColumn<int>("heureAiguilles");
    QTest::addColumn<int>("minutesAiguilles");
    QTest::addColumn<QString>("réponse");
    QTest::addColumn<QString>("message");
    QTest::addColumn<unsigned>("genres");
    // Draws sit in the middle of their slot, away from rounding at its edges. 10.5 / 12 falls in
    // slot 10, which this afternoon set asks as 22 h; 4.5 / 12 falls in slot 4, and 4 x 5 = 20
    // minutes. Hands at 10 h 30 are read as 22 h 30, so only the minutes are wrong.
    QTest::newRow("afternoon, minutes wrong")
        << "soirmin" << QList<double>{10.5 / 12, 4.5 / 12} << "22 h 20" << 10 << 30 << "22 h 30"
        << "OK pour les heures mais les minutes sont fausses." << unsigned(minutesFausses);
    QTest::newRow("afternoon whole hour, right") << "soirh" << QList<double>{9.5 / 12} << "21 h 00" << 9 << 0
                                                 << "21 h 00" << "Super !" << 0u;
    // Slot 7 asks for 7 h. The hands have gone past noon to 19 h, but a morning set reads that
    // position as 7 h, so the answer is right.
    QTest::newRow("morning, hands through noon") << "matinh" << QList<double>{7.5 / 12} << "7 h 00" << 19 << 0
                                                 << "7 h 00" << "Super !" << 0u;
    // A whole-day set has 24 slots, so 21.5 / 24 asks for 21 h, and 3.5 / 12 gives 15 minutes. The
    // hour of the hands is kept as it stands here: 9 h against 21 h is the half-day mistake, 20
    // against 15 the minutes one, and both flags are expected together.
    QTest::newRow("whole day, the morning for the afternoon")
        << "matinsoirmin" << QList<double>{21.5 / 24, 3.5 / 12} << "21 h 15" << 9 << 20 << "9 h 20"
        << "Attention, c'est l'heure de l'après-midi et les minutes sont fausses."
        << unsigned(matinAprèsMidi | minutesFausses);
}

// Level 1 through the real window: the set's own target, the hands turned on the dial, the judge's press.
void TestResultatsFenetre::handsAreStoredAsTheJudgeReadThem()
{
    QFETCH(QString, ensemble);
    QFETCH(QList<double>, tirages);
    QFETCH(QString, demandée);
    QFETCH(int, heureAiguilles);
    QFETCH(int, minutesAiguilles);
    QFETCH(QString, réponse);
    QFETCH(QString, message);
    QFETCH(unsigned, genres);
    Fenêtre f;
    f.w->show();
    f.aléatoire->tirages = {tirages.begin(), tirages.end()};
    const std::pair<const char *, void (MémoireRH::*)()> ensembles[] = {
        {"soirmin", &MémoireRH::soirmin_Click}, {"soirh", &MémoireRH::soirh_Click},
        {"matinh", &MémoireRH::matinh_Click}, {"matinsoirmin", &MémoireRH::matinsoirmin_Click}};
    for (const auto &[nom, choisir] : ensembles)
        if (ensemble == nom)
            (f.w.get()->*choisir)();
    clic(f.w->départ);
    QVERIFY(tournerVers(*f.w, heureAiguilles, minutesAiguilles));
    clic(f.w->départ);
    QCOMPARE(f.w->infoT->Caption().simplified(), message);

    const QuestionJugée q = f.w->résultats->lire()->front().questions.front();
    QCOMPARE(texteHeure(q.heureCible, q.minutesCible), demandée);
    QCOMPARE(q.réponse, réponse);
    QCOMPARE(texteHeure(*q.heureRéponse, *q.minutesRéponse), réponse);
    QCOMPARE(q.message, message);
    QCOMPARE(q.juste, genres == 0);
    QCOMPARE(genresDe(q), genres);
}

void TestResultatsFenetre::wrongBoxKeepsOnlyWhatItShows_data()
{
    QTest::addColumn<bool>("avecMinutes");
    QTest::addColumn<unsigned>("genres");
    // No minutes flag is expected here, although the box does have minutes behind it that the
    // child cannot see.
    QTest::newRow("whole hours") << false << unsigned(heureFausse);
    QTest::newRow("hours and minutes") << true << unsigned(heureFausse | minutesFausses);
}

// Level 3 through the real window: a box other than the right one chosen.
void TestResultatsFenetre::wrongBoxKeepsOnlyWhatItShows()
{
    QFETCH(bool, avecMinutes);
    QFETCH(unsigned, genres);
    Fenêtre f;
    f.w->show();
    f.aléatoire->tirages = {0.3, 0.55, 0.2, 0.8, 0.45};
    avecMinutes ? f.w->matinmin_Click() : f.w->matinh_Click();
    while (!(f.w->niveau.Caption() == "3" && f.w->départ->Caption() == QString::fromUtf8("Vérification")))
        clic(f.w->départ);
    std::size_t juste = 0, fausse = 0;
    for (std::size_t i = 0; i < f.w->réponse.size(); ++i)
        (f.w->mémoires.MémoireRH[i].BackColor == marqueJuste ? juste : fausse) = i;
    QVERIFY(juste != fausse);
    clic(f.w->réponse[fausse]);
    clic(f.w->départ);

    const QuestionJugée q = f.w->résultats->lire()->front().questions.back();
    QCOMPARE(q.niveau, 3);
    const int heure = f.w->mémoires.MémoireRH[fausse].Caption().toInt();
    const int minutes = avecMinutes ? f.w->mémoires.MémoireRM[fausse].Caption().toInt() : 0;
    // A whole-hour box shows its hour alone; the minutes drawn behind it are none of the child's answer.
    QCOMPARE(q.réponse, texteHeure(heure, minutes));
    QCOMPARE(q.minutesRéponse, std::optional(minutes));
    QCOMPARE(q.message, QString::fromUtf8("Mauvais choix : %1 au lieu de %2")
                            .arg(texteHeure(heure, minutes), texteHeure(q.heureCible, q.minutesCible)));
    QVERIFY(!q.juste);
    QCOMPARE(genresDe(q), genres);
    // The fixture does hide minutes behind the whole-hour box.
    QVERIFY(f.w->mémoires.MémoireRM[fausse].Caption() != "0");
}

void TestResultatsFenetre::crashAfterQuestionSevenKeepsSeven()
{
    QTemporaryDir dossier;
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variablePlantage, "7");
    env.insert(variableDossier, dossier.path());
    enfant.setProcessEnvironment(env);
    enfant.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(enfant.waitForFinished(60000));
    QCOMPARE(enfant.exitStatus(), QProcess::CrashExit);
    // Killed with its journal open.
    QVERIFY(QFile::exists(dossier.filePath(MagasinRésultats::nomFichier() + "-wal")));

    MagasinRésultats relu(dossier.path());
    const Relevé r = *relu.lire();
    QCOMPARE(r.size(), 1u);
    // Cut by the crash, it is closed at the next start.
    QCOMPARE(r[0].état, FinEnsemble::interrompu);
    QCOMPARE(texteÉtat(r[0].état), QString("interrompu"));
    QCOMPARE(r[0].questions.size(), 7u);
    QVERIFY(relu.incidents().isEmpty());
}

void TestResultatsFenetre::choosingAnotherSetAbandonsTheOneUnderWay()
{
    Fenêtre f;
    f.w->show();
    f.w->soirh_Click();
    uneQuestion(*f.w);
    uneQuestion(*f.w);
    f.w->matinh_Click();
    uneQuestion(*f.w);
    const Relevé r = *f.w->résultats->lire();
    QCOMPARE(r.size(), 2u);
    QCOMPARE(r[0].état, FinEnsemble::abandonné);
    QCOMPARE(r[0].questions.size(), 2u);
    QVERIFY(r[0].fin.isValid());
    QCOMPARE(r[1].état, FinEnsemble::enCours);
    QCOMPARE(r[1].questions.size(), 1u);
    // Choosing a set without playing it keeps nothing.
    f.w->soirh_Click();
    f.w->matinh_Click();
    QCOMPARE(f.w->résultats->lire()->size(), 2u);
}

// The child presses a name of the class, never types one: at each set's start ("Qui es-tu ?", the name last
// chosen first) and from the menu; a name the class does not have is not taken.
void TestResultatsFenetre::childPicksANameOfTheClass()
{
    Fenêtre f;
    f.w->show();
    // No class yet: nothing asked, the menu says why, the results are kept without a name.
    f.choixPrénom = QString("Ali");
    f.w->choixÉlève_Click();
    QCOMPARE(f.w->élève, QString());
    QVERIFY(f.prénomsProposés.isEmpty());
    QVERIFY(f.informations.back().contains(QString::fromUtf8("La liste de la classe n'est pas encore faite")));
    f.w->matinh_Click();
    uneQuestion(*f.w);
    QVERIFY(f.prénomsProposés.isEmpty());

    QVERIFY(écrireClasse(f.dossierRésultats.path(), {"Zoé", "Ali", "Nina"}));
    f.choixPrénom = QString::fromUtf8("Zoé");
    f.w->choixÉlève_Click();
    QCOMPARE(f.prénomsProposés.back(), QString::fromUtf8("Ali,Nina,Zoé"));
    QCOMPARE(f.w->élève, QString::fromUtf8("Zoé"));
    f.choixPrénom = QString("Intrus");
    f.w->choixÉlève_Click();
    QCOMPARE(f.w->élève, QString::fromUtf8("Zoé"));
    f.choixPrénom = std::nullopt;
    f.w->choixÉlève_Click();
    QCOMPARE(f.w->élève, QString::fromUtf8("Zoé"));

    // A new set asks again, Zoé first; Ali takes the computer.
    f.w->soirh_Click();
    f.choixPrénom = QString("Ali");
    clic(f.w->départ);
    QCOMPARE(f.prénomsProposés.back(), QString::fromUtf8("Zoé,Ali,Nina"));
    QCOMPARE(f.w->élève, QString("Ali"));
    clic(f.w->départ);
    clic(f.w->départ);
    // Asked once a set: the set's next questions go on.
    QCOMPARE(f.prénomsProposés.size(), 4);
    // The set under way stays with the child who started it.
    f.choixPrénom = QString("Nina");
    f.w->choixÉlève_Click();
    uneQuestion(*f.w);
    QCOMPARE(f.prénomsProposés.back(), QString::fromUtf8("Ali,Nina,Zoé"));
    const Relevé r = *f.w->résultats->lire();
    QCOMPARE(r.size(), 2u);
    QCOMPARE(r[0].élève, QString::fromUtf8("Sans prénom"));
    QCOMPARE(r[1].élève, QString("Ali"));
    QCOMPARE(r[1].questions.size(), 2u);
}

// Behind the gate, "Classe…": names added (twins refused), renamed with their results, the results kept
// without a name given to a pupil, a name removed, a spreadsheet's names added; the child is then offered them.
void TestResultatsFenetre::teacherMakesTheClassInTheResultsWindow()
{
    Fenêtre f;
    f.w->show();
    f.w->matinh_Click();
    uneQuestion(*f.w);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    FenêtreRésultats *v = f.w->fenêtreRésultats;
    QVERIFY(v->isVisible());
    clic(v->listeClasse);
    ÉditeurClasse *é = v->findChild<ÉditeurClasse *>();
    QVERIFY(é && é->isVisible());
    const auto taper = [&](const QString &nom, QPushButton *bouton) {
        // Typed as the line edit takes it: key clicks of QtTest know no accent.
        é->prénom->clear();
        é->prénom->insert(nom);
        clic(bouton);
    };
    taper(QString::fromUtf8("Léa"), é->ajouter);
    taper("Ali", é->ajouter);
    taper("  lea ", é->ajouter);
    QVERIFY(é->message->text().contains(QString::fromUtf8("« Léa » est déjà dans la classe")));
    QCOMPARE(é->prénoms(), (QStringList{"Ali", QString::fromUtf8("Léa")}));
    QCOMPARE(lireClasse(f.dossierRésultats.path()), é->prénoms());

    // Ali plays, then is renamed: the results follow the name.
    f.choixPrénom = QString("Ali");
    f.w->matinh_Click();
    uneQuestion(*f.w);
    é->liste->setCurrentRow(0);
    taper("Ali B.", é->renommer);
    QCOMPARE(é->prénoms(), (QStringList{"Ali B.", QString::fromUtf8("Léa")}));

    // The set played without a name is Léa's.
    é->liste->setCurrentRow(1);
    f.choixDansListe = QString::fromUtf8("Sans prénom");
    f.réponseOuiNon = true;
    clic(é->fusionner);
    QCOMPARE(f.listesProposées.back(), QString::fromUtf8("Donner des résultats|Ali B.,Sans prénom"));
    QVERIFY(f.questions.back().contains(QString::fromUtf8("Les résultats de Sans prénom deviennent ceux de Léa")));

    // Removed from the list, the results stay.
    é->liste->setCurrentRow(0);
    f.réponseOuiNon = false;
    clic(é->retirer);
    QCOMPARE(é->prénoms().size(), 2);
    f.réponseOuiNon = true;
    clic(é->retirer);
    QCOMPARE(é->prénoms(), QStringList{QString::fromUtf8("Léa")});

    QTemporaryDir dossier;
    f.fichierÀLire = dossier.filePath("classe.csv");
    QFile csv(f.fichierÀLire);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(QString::fromUtf8("\uFEFF\"Prénom\";\"Nom\"\r\nLéa;Martin\r\nTom;Petit\r\n").toUtf8());
    csv.close();
    clic(é->importer);
    QCOMPARE(é->prénoms(), (QStringList{QString::fromUtf8("Léa"), QString::fromUtf8("Léa 2"), "Tom"}));
    QVERIFY(é->message->text().startsWith(QString::fromUtf8("2 prénoms ajouté(s)")));
    f.fichierÀLire = dossier.filePath("absent.csv");
    clic(é->importer);
    QVERIFY(é->message->text().contains(QString::fromUtf8("ne peut pas être lu")));
    é->accept();

    QVERIFY(toutÉcrit(*f.w->résultats));
    MagasinRésultats relu(f.dossierRésultats.path());
    const Relevé r = *relu.lire();
    QCOMPARE(r.size(), 2u);
    QCOMPARE(r[0].élève, QString::fromUtf8("Léa"));
    QCOMPARE(r[1].élève, QString("Ali B."));
    QCOMPARE(*relu.élèves(), (QStringList{"Ali B.", QString::fromUtf8("Léa")}));
    f.choixPrénom = std::nullopt;
    f.w->choixÉlève_Click();
    QCOMPARE(f.prénomsProposés.back(), QString::fromUtf8("Léa,Léa 2,Tom"));
}

void TestResultatsFenetre::whoAreYouShowsLargeButtonsInOrder()
{
    QWidget parent;
    QuiEsTu boîte(&parent, {"Zoé", "Ali", "Nina", "Tom", "Léa"});
    QStringList textes;
    for (QPushButton *b : boîte.boutons)
        textes << b->text();
    QCOMPARE(textes, (QStringList{"Zoé", "Ali", "Nina", "Tom", "Léa"}));
    QVERIFY(boîte.boutons[0]->font().pointSizeF() >= 2 * QApplication::font().pointSizeF() - 0.01);
    QVERIFY(boîte.boutons[0]->minimumHeight() >= 2 * QFontMetrics(QApplication::font()).height());
    boîte.show();
    clic(boîte.boutons[3]);
    QCOMPARE(boîte.result(), int(QDialog::Accepted));
    QCOMPARE(boîte.choisi, QString("Tom"));
}

void TestResultatsFenetre::erasingAsksFirstNoLeavesEverything()
{
    const QString tous = QString::fromUtf8("Tous les élèves : toute la classe, sur cet ordinateur");
    Fenêtre f;
    f.w->show();
    for (const char *nom : {"Ali", "Nina"}) {
        prendre(f, QString::fromUtf8(nom));
        f.w->matinh_Click();
        uneQuestion(*f.w);
    }
    f.choixDansListe = QString("Ali");
    f.réponseOuiNon = false;
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    // The whole class last, the child playing chosen: never everyone at a press of OK.
    QCOMPARE(f.listesProposées.back(), QString::fromUtf8("Effacer les résultats|Ali,Nina,%1").arg(tous));
    QCOMPARE(f.préchoisis.back(), QString("Nina"));
    QCOMPARE(f.textesListes.back(), QString::fromUtf8("Effacer, sur cet ordinateur, les résultats de :"));
    QCOMPARE(f.questions.back(), QString::fromUtf8("Effacer les résultats|Effacer les résultats de Ali, sur cet "
                                                   "ordinateur ? Ils ne pourront pas être retrouvés."));
    QCOMPARE(élèves(*f.w->résultats->lire()), (QStringList{"Ali", "Nina"}));

    f.réponseOuiNon = true;
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QCOMPARE(élèves(*f.w->résultats->lire()), QStringList{"Nina"});
    // Nina's set goes on being kept.
    uneQuestion(*f.w);
    QCOMPARE(f.w->résultats->lire()->front().questions.size(), 2u);

    // With no name chosen, the first child is.
    f.w->changerDÉlève({});
    f.réponseOuiNon = false;
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QCOMPARE(f.préchoisis.back(), QString("Nina"));
    f.réponseOuiNon = true;
    f.choixDansListe = tous;
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QVERIFY(f.questions.back().contains("de tous les élèves, sur cet ordinateur"));
    QVERIFY(f.w->résultats->lire()->empty());
}

void TestResultatsFenetre::erasingUnderASetKeepsTheRestOfIt_data()
{
    QTest::addColumn<QString>("effacé");
    QTest::addColumn<bool>("repris");
    QTest::newRow("the child playing") << "Ali" << true;
    QTest::newRow("the whole class") << "Tous les élèves : toute la classe, sur cet ordinateur" << true;
    QTest::newRow("another child") << "Nina" << false;
}

// The teacher erases while Ali is in the middle of a set: the questions still to come are kept, in a set of
// their own with a mark of their own, and none is refused by the file for want of its set.
void TestResultatsFenetre::erasingUnderASetKeepsTheRestOfIt()
{
    QFETCH(QString, effacé);
    QFETCH(bool, repris);
    Fenêtre f;
    f.w->show();
    for (const char *nom : {"Nina", "Ali"}) {
        prendre(f, QString::fromUtf8(nom));
        f.w->matinh_Click();
        uneQuestion(*f.w);
        uneQuestion(*f.w);
    }
    QVERIFY(toutÉcrit(*f.w->résultats));
    const QString avant = f.w->résultats->lire(Inscrit{{}, "Ali"})->front().clé;
    f.choixDansListe = effacé;
    f.réponseOuiNon = true;
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    finirEnsemble(*f.w);
    QVERIFY(toutÉcrit(*f.w->résultats));

    const Relevé r = *f.w->résultats->lire(Inscrit{{}, "Ali"});
    QCOMPARE(r.size(), 1u);
    const EnsembleJoué &e = r.front();
    QCOMPARE(e.état, FinEnsemble::terminé);
    QCOMPARE(e.clé != avant, repris);
    QCOMPARE(e.questions.size(), repris ? 22u : 24u);
    int justes = 0;
    for (const QuestionJugée &q : e.questions)
        justes += q.juste ? 1 : 0;
    QCOMPARE(e.score, dixièmesScore(justes, int(e.questions.size()) - justes, 72) / 10.0);
    QVERIFY(f.w->résultats->incidents().isEmpty());
    // Read back by the next start, nothing else is there.
    MagasinRésultats relu(f.dossierRésultats.path());
    QCOMPARE(relu.lire(Inscrit{{}, "Ali"})->size(), 1u);
    QCOMPARE(relu.lire(Inscrit{{}, "Ali"})->front().questions.size(), e.questions.size());
}

// A child who chose no name plays under "Sans prénom", never under the account's name, and the menu says
// "Résultats".
void TestResultatsFenetre::noNameChosenIsNeverTheAccounts()
{
    const QByteArray compte = qgetenv("USER");
    qputenv("USER", "salle3");
    Fenêtre f;
    qputenv("USER", compte);
    f.w->show();
    QCOMPARE(f.w->élève, QString());
    QCOMPARE(f.w->barreMenus->actions().back()->text(), QString::fromUtf8("Résultats"));
    f.w->matinh_Click();
    uneQuestion(*f.w);
    QCOMPARE(élèves(*f.w->résultats->lire()), QStringList{QString::fromUtf8("Sans prénom")});
    // Nor is the account's name ever offered to choose.
    QVERIFY(écrireClasse(f.dossierRésultats.path(), {"Ali"}));
    f.w->choixÉlève_Click();
    QCOMPARE(f.prénomsProposés, QStringList{"Ali"});
}

void TestResultatsFenetre::teachersGateGuardsEveryEntry_data()
{
    QTest::addColumn<QString>("entrée");
    QTest::newRow("Voir les résultats") << "Voir les résultats";
    QTest::newRow("Exporter") << "Exporter les résultats";
    QTest::newRow("Effacer") << "Effacer les résultats";
    QTest::newRow("Exercices de la classe") << "Exercices de la classe";
}

// Each of the teacher's entries asks the code before anything else, and does nothing on a wrong one; the
// window's exports, print and class list are reached only through the window, itself behind the gate.
void TestResultatsFenetre::teachersGateGuardsEveryEntry()
{
    QFETCH(QString, entrée);
    Fenêtre f;
    f.w->show();
    prendre(f, QString("Ali"));
    f.w->matinh_Click();
    uneQuestion(*f.w);
    QVERIFY(toutÉcrit(*f.w->résultats));
    poserCode(f);
    QTemporaryDir dossier;
    f.fichierExport = dossier.filePath("classe.csv");
    f.choixDansListe = QString("Ali");
    f.réponseOuiNon = true;
    const auto ouvrir = [&] {
        if (entrée == "Voir les résultats")
            f.w->voirRésultats_Click();
        else if (entrée == "Exporter les résultats")
            f.w->exporterRésultats_Click();
        else if (entrée == "Exercices de la classe")
            f.w->exercicesClasse_Click();
        else
            f.w->effacerRésultats_Click();
        QTRY_VERIFY(!f.w->lectureMenu);
    };
    const auto ouverte = [&] {
        if (entrée == "Voir les résultats")
            return f.w->fenêtreRésultats->isVisible();
        if (entrée == "Exporter les résultats")
            return QFile::exists(f.fichierExport);
        if (entrée == "Exercices de la classe")
            return f.w->fenêtreEnsembles && f.w->fenêtreEnsembles->isVisible();
        return f.w->résultats->lire()->empty();
    };
    const qsizetype listes = f.listesProposées.size();

    f.répondreCode = [](const QString &) { return code("1234"); };
    ouvrir();
    QCOMPARE(f.codesDemandés, QStringList{entrée + QString::fromUtf8("|Réservé à l'enseignant. Code de l'enseignant :")});
    QCOMPARE(f.informations, QStringList{entrée + QString::fromUtf8("|Ce n'est pas le code de l'enseignant.")});
    QVERIFY(!ouverte());
    // Nothing of the class was shown before the code: not even the names of the erase list.
    QCOMPARE(f.listesProposées.size(), listes);
    QVERIFY(f.questions.isEmpty());

    f.répondreCode = [](const QString &) { return std::optional<QString>(); };
    ouvrir();
    QVERIFY(!ouverte());

    f.répondreCode = [](const QString &) { return std::optional(" " + codeDuMaître + " "); };
    ouvrir();
    QVERIFY(ouverte());
    // An erase is confirmed after the code.
    if (entrée == "Effacer les résultats")
        QVERIFY(f.questions.back().contains(QString::fromUtf8("Effacer les résultats de")));
}

void TestResultatsFenetre::firstCodeIsTypedTwiceAndKeptAsAHashOnly_data()
{
    QTest::addColumn<QStringList>("tapés");
    QTest::addColumn<bool>("gardé");
    QTest::addColumn<QString>("dit");
    QTest::newRow("twice the same") << QStringList{"Ab12", "Ab12"} << true << "Le code de l'enseignant est enregistré";
    QTest::newRow("letters with accents, twelve")
        << QStringList{"éléphant2024", "éléphant2024"} << true << "Le code de l'enseignant est enregistré";
    QTest::newRow("the second differs") << QStringList{"4821", "4812"} << false << "Les deux codes diffèrent";
    QTest::newRow("three digits") << QStringList{"482"} << false << "de 4 à 12 chiffres ou lettres";
    QTest::newRow("thirteen") << QStringList{"1234567890123"} << false << "de 4 à 12 chiffres ou lettres";
    QTest::newRow("a blank inside") << QStringList{"48 21"} << false << "de 4 à 12 chiffres ou lettres";
    QTest::newRow("punctuation") << QStringList{"48-21"} << false << "de 4 à 12 chiffres ou lettres";
    QTest::newRow("cancelled") << QStringList{} << false << "";
}

void TestResultatsFenetre::firstCodeIsTypedTwiceAndKeptAsAHashOnly()
{
    QFETCH(QStringList, tapés);
    QFETCH(bool, gardé);
    QFETCH(QString, dit);
    Fenêtre f;
    f.w->show();
    QStringList reste = tapés;
    f.répondreCode = [&](const QString &) {
        return reste.isEmpty() ? std::optional<QString>() : std::optional(reste.takeFirst());
    };
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QCOMPARE(f.w->fenêtreRésultats && f.w->fenêtreRésultats->isVisible(), gardé);
    QCOMPARE(f.informations.isEmpty(), dit.isEmpty());
    if (!dit.isEmpty())
        QVERIFY2(f.informations.back().contains(dit), qPrintable(f.informations.back()));
    const QString compte = f.dossierClé.filePath("compte/enseignant.conf");
    QCOMPARE(QFile::exists(compte), gardé);
    QVERIFY(!QFile::exists(f.dossierClé.filePath("etc/enseignant.conf")));
    if (!gardé)
        return;
    QFile fichier(compte);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray contenu = fichier.readAll();
    QVERIFY(!contenu.contains(tapés[0].toUtf8()));
    QVERIFY(contenu.contains("$argon2id$"));
    // The account's file is its owner's alone.
    QCOMPARE(fichier.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Asked for, not set again, the next time; the code opens it.
    f.w->fenêtreRésultats->hide();
    f.codesDemandés.clear();
    reste = QStringList{tapés[0]};
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QVERIFY(f.w->fenêtreRésultats->isVisible());
    QCOMPARE(f.codesDemandés.size(), 1);
    QVERIFY(f.codesDemandés[0].endsWith(QString::fromUtf8("Code de l'enseignant :")));
}

void TestResultatsFenetre::wrongCodesMakeTheGateWaitLongerEachTime()
{
    Fenêtre f;
    f.w->show();
    poserCode(f);
    QString tapé = "0000";
    f.répondreCode = [&](const QString &) { return std::optional(tapé); };
    for (int i = 0; i < 2; ++i)
        f.w->voirRésultats_Click();
    QCOMPARE(f.informations.back(), QString::fromUtf8("Voir les résultats|Ce n'est pas le code de l'enseignant."));
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QVERIFY(f.informations.back().endsWith(QString::fromUtf8("il faut attendre 30 secondes avant d'essayer à nouveau.")));
    QCOMPARE(f.codesDemandés.size(), 3);

    // While it waits, even the right code is not asked for.
    tapé = codeDuMaître;
    f.horloge->heure = f.horloge->heure.addSecs(29);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QCOMPARE(f.codesDemandés.size(), 3);
    QVERIFY(f.informations.back().endsWith(QString::fromUtf8("il faut attendre 1 seconde avant d'essayer à nouveau.")));
    QVERIFY(!f.w->fenêtreRésultats->isVisible());

    // After the wait, one more wrong code: twice as long.
    tapé = "1111";
    f.horloge->heure = f.horloge->heure.addSecs(1);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QCOMPARE(f.codesDemandés.size(), 4);
    QVERIFY(f.informations.back().endsWith(QString::fromUtf8("il faut attendre 60 secondes avant d'essayer à nouveau.")));

    // The right code once the wait is over; the count then starts again.
    tapé = codeDuMaître;
    f.horloge->heure = f.horloge->heure.addSecs(59);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QVERIFY(!f.w->fenêtreRésultats->isVisible());
    f.horloge->heure = f.horloge->heure.addSecs(1);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QVERIFY(f.w->fenêtreRésultats->isVisible());
    f.w->fenêtreRésultats->hide();
    tapé = "2222";
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QCOMPARE(f.informations.back(), QString::fromUtf8("Voir les résultats|Ce n'est pas le code de l'enseignant."));
}

// IT's file, written by the command line for every account, holds the code; the account's then counts no more.
void TestResultatsFenetre::computersCodeWinsOverTheAccounts()
{
    Fenêtre f;
    f.w->show();
    poserCode(f);
    QVERIFY(écrireEmpreinte(f.dossierClé.filePath("etc/enseignant.conf"), empreinteDuCode("Ecole77"), true));
    f.répondreCode = [](const QString &) { return std::optional(codeDuMaître); };
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QVERIFY(!f.w->fenêtreRésultats->isVisible());
    f.répondreCode = [](const QString &) { return code("Ecole77"); };
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QVERIFY(f.w->fenêtreRésultats->isVisible());
    // While the window is open, the menu's export and erase do not ask again.
    const qsizetype demandés = f.codesDemandés.size();
    f.w->exporterRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QCOMPARE(f.codesDemandés.size(), demandés);
}

// The child's name on the main screen, kept for the next start;
// a child named like the whole class is only that child.
void TestResultatsFenetre::whoIsPlayingIsShownKeptAndOneChild()
{
    QTemporaryDir données;
    auto fenêtre = [&] {
        Services s;
        s.horloge = std::make_unique<HorlogeFixe>();
        s.aléatoire = std::make_unique<AléatoireScripté>();
        s.lecteur = std::make_unique<LecteurEnregistreur>();
        s.cheminProgramme = QStringLiteral(CADRELIA_SOURCE_DATA) + "cadrelia";
        s.dossierRésultats = données.path();
        return std::make_unique<MémoireRH>(std::move(s));
    };
    Fenêtre f;
    f.w->show();
    prendre(f, QString::fromUtf8("Léa"));
    f.w->matinh_Click();
    uneQuestion(*f.w);
    // Shown as the last menu's caption, on the bar.
    QAction *menuÉlève = f.w->barreMenus->actions().back();
    QCOMPARE(menuÉlève->text(), QString::fromUtf8("Léa"));
    QVERIFY(f.w->barreMenus->rect().contains(f.w->barreMenus->actionGeometry(menuÉlève)));

    QVERIFY(écrireClasse(données.path(), {"Tous les élèves"}));
    {
        auto premier = fenêtre();
        premier->changerDÉlève(QString::fromUtf8("Tous les élèves"));
    }
    auto second = fenêtre();
    QCOMPARE(second->élève, QString::fromUtf8("Tous les élèves"));
    QCOMPARE(second->barreMenus->actions().back()->text(), QString::fromUtf8("Tous les élèves"));

    // A child of that name, beside Léa: erasing that child leaves Léa.
    prendre(f, QString::fromUtf8("Tous les élèves"));
    f.w->matinh_Click();
    uneQuestion(*f.w);
    f.choixDansListe = QString::fromUtf8("Tous les élèves");
    f.réponseOuiNon = true;
    f.w->effacerRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QCOMPARE(élèves(*f.w->résultats->lire()), QStringList{QString::fromUtf8("Léa")});
    // The erase list offered the current child first; the name kept goes with the results.
    QCOMPARE(f.w->élève, QString());
    QCOMPARE(f.w->barreMenus->actions().back()->text(), QString::fromUtf8("Résultats"));
}

void TestResultatsFenetre::exportWritesTheSpreadsheetOrSaysWhy()
{
    Fenêtre f;
    f.w->show();
    f.w->matinh_Click();
    uneQuestion(*f.w);
    uneQuestion(*f.w);
    QTemporaryDir dossier;
    f.fichierExport = dossier.filePath("classe.csv");
    f.w->exporterRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QFile csv(f.fichierExport);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray contenu = csv.readAll();
    QVERIFY(contenu.startsWith("\xEF\xBB\xBF\"\xC3\x89l\xC3\xA8ve\";"));
    QCOMPARE(contenu.count("\r\n"), 3);
    QVERIFY(f.informations.back().startsWith(QString::fromUtf8("Exporter|Les résultats ont été exportés")));

    f.fichierExport = dossier.filePath("classe.csv/dedans.csv");
    f.w->exporterRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QVERIFY(f.informations.back().contains(QString::fromUtf8("Rien n'a été enregistré")));
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"classe.csv"});

    // Cancelled: nothing written, nothing said.
    const qsizetype dits = f.informations.size();
    f.fichierExport.clear();
    f.w->exporterRésultats_Click();
    QTRY_VERIFY(!f.w->lectureMenu);
    QCOMPARE(f.informations.size(), dits);
}

void TestResultatsFenetre::resultsWindowShowsSetsQuestionsAndMistakes()
{
    Fenêtre f;
    f.w->show();
    prendre(f, QString("Ali"));
    f.w->matinh_Click();
    uneQuestion(*f.w);
    uneQuestion(*f.w);
    poserCode(f);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    FenêtreRésultats *v = f.w->fenêtreRésultats;
    QVERIFY(v && v->isVisible());
    QCOMPARE(v->choixÉlève->currentText(), QString("Ali"));
    QCOMPARE(v->tableEnsembles->rowCount(), 1);
    // Under way, the set's score is that of its questions so far, with their number.
    QCOMPARE(v->tableEnsembles->item(0, 2)->text(), QString("en cours, 2 questions : 20"));
    QCOMPARE(v->tableQuestions->rowCount(), 2);
    QVERIFY2(v->résumé->text().startsWith("2 questions, dont 0 fausse."), qPrintable(v->résumé->text()));
    QVERIFY(v->incidents->isHidden());
    // The window follows what is played while it is open, when asked again.
    uneQuestion(*f.w);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QCOMPARE(f.w->fenêtreRésultats, v);
    QCOMPARE(v->tableQuestions->rowCount(), 3);
    QCOMPARE(v->tableEnsembles->item(0, 2)->text(), QString("en cours, 3 questions : 20"));
    // The child saw nothing of it.
    QVERIFY(f.informations.isEmpty());
}

void TestResultatsFenetre::resultsWindowOpensOnTheChildPlaying()
{
    Fenêtre f;
    f.w->show();
    for (const char *nom : {"Zoé", "Ali"}) {
        prendre(f, QString::fromUtf8(nom));
        f.w->matinh_Click();
        uneQuestion(*f.w);
    }
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    FenêtreRésultats *v = f.w->fenêtreRésultats;
    QCOMPARE(v->choixÉlève->currentText(), QString("Ali"));
    v->hide();
    // Another child takes the computer: the window, opened again, follows; a child without results yet
    // leaves it where it was.
    prendre(f, QString::fromUtf8("Zoé"));
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QCOMPARE(v->choixÉlève->currentText(), QString::fromUtf8("Zoé"));
    QCOMPARE(v->tableEnsembles->rowCount(), 1);
    prendre(f, QString::fromUtf8("Nina"));
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    QCOMPARE(v->choixÉlève->currentText(), QString::fromUtf8("Zoé"));
}

// Played while the teacher looks: read again every 30 s while shown, the set looked at still chosen.
void TestResultatsFenetre::resultsWindowReadsAgainWhileOpen()
{
    Fenêtre f;
    f.w->show();
    f.w->soirh_Click();
    uneQuestion(*f.w);
    f.w->matinh_Click();
    uneQuestion(*f.w);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    FenêtreRésultats *v = f.w->fenêtreRésultats;
    QCOMPARE(v->minuterie->interval(), 30000);
    QVERIFY(v->minuterie->isActive());
    QCOMPARE(v->tableEnsembles->rowCount(), 2);
    // The older set, below the latest.
    v->tableEnsembles->selectRow(1);
    QCOMPARE(v->tableQuestions->rowCount(), 1);
    QVERIFY(v->tableEnsembles->item(1, 2)->text().startsWith(QString::fromUtf8("abandonné")));
    v->minuterie->setInterval(50);
    uneQuestion(*f.w);
    QVERIFY(QTest::qWaitFor([&] { return v->tableEnsembles->item(0, 2)->text().contains("2 questions"); }, 5000));
    QCOMPARE(v->tableEnsembles->selectionModel()->selectedRows().front().row(), 1);
    QVERIFY(v->tableEnsembles->item(1, 2)->text().startsWith(QString::fromUtf8("abandonné")));
    v->hide();
    QVERIFY(!v->minuterie->isActive());
}

void TestResultatsFenetre::damagedFileIsToldInTheResultsWindowOnly()
{
    Fenêtre f;
    {
        QFile abîmé(f.dossierRésultats.filePath(MagasinRésultats::nomFichier()));
        QVERIFY(abîmé.open(QIODevice::WriteOnly));
        abîmé.write(QByteArray(8192, '\x07'));
    }
    f.w->show();
    f.w->matinh_Click();
    uneQuestion(*f.w);
    QVERIFY(f.informations.isEmpty() && f.questions.isEmpty());
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    FenêtreRésultats *v = f.w->fenêtreRésultats;
    QVERIFY(!v->incidents->isHidden());
    QVERIFY(v->incidents->text().contains(QString::fromUtf8("abîmé")));
    QCOMPARE(v->tableQuestions->rowCount(), 1);
    QCOMPARE(QDir(f.dossierRésultats.path()).entryList({"resultats.sqlite.abimee-*"}).size(), 1);
}

void TestResultatsFenetre::resultsWindowGrowsWithTheScene_data()
{
    QTest::addColumn<bool>("ouverteAvant");
    QTest::addColumn<QList<double>>("échelles");
    QTest::newRow("100 %") << false << QList<double>{1.0};
    QTest::newRow("200 %, then opened") << false << QList<double>{2.0};
    QTest::newRow("opened, then 200 %") << true << QList<double>{2.0};
    // Scales are absolute, not multiplied together: after 2.0 then 1.0 the window must be back at
    // its nominal size.
    QTest::newRow("opened, 200 %, back to 100 %") << true << QList<double>{2.0, 1.0};
}

void TestResultatsFenetre::resultsWindowGrowsWithTheScene()
{
    QFETCH(bool, ouverteAvant);
    QFETCH(QList<double>, échelles);
    Fenêtre f;
    f.w->show();
    if (ouverteAvant)
        f.w->voirRésultats_Click();
    for (double échelle : échelles)
        f.w->appliquerÉchelle(échelle);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    FenêtreRésultats *v = f.w->fenêtreRésultats;
    const double échelle = échelles.back();
    QCOMPARE(v->size(), (QSizeF(FenêtreRésultats::tailleDeBase()) * échelle).toSize());
    const QFont nominale = QApplication::font(v);
    QCOMPARE(v->font().pointSizeF(), nominale.pointSizeF() * échelle);
    // The tables' text grows with it.
    const double rapport = double(QFontMetrics(v->tableQuestions->font()).height()) / QFontMetrics(nominale).height();
    QVERIFY2(qAbs(rapport - échelle) < 0.25 * échelle, qPrintable(QString::number(rapport)));
    f.w->appliquerÉchelle(1.0);
}

void TestResultatsFenetre::datesAreFrenchOnAnEnglishDesktop()
{
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Fenêtre f;
    f.w->show();
    f.w->matinh_Click();
    uneQuestion(*f.w);
    f.w->voirRésultats_Click();
    QTRY_VERIFY(!f.w->fenêtreRésultats || !f.w->fenêtreRésultats->enLecture());
    const EnsembleJoué e = f.w->résultats->lire()->front();
    const QString date = f.w->fenêtreRésultats->tableEnsembles->item(0, 0)->text();
    const QString heure = f.w->fenêtreRésultats->tableQuestions->item(0, 0)->text();
    QLocale::setDefault(avant);
    QCOMPARE(date, e.début.toString("dd/MM/yyyy HH:mm"));
    QCOMPARE(heure, e.questions.front().quand.toString("HH:mm:ss"));
}

int main(int argc, char **argv)
{
    // Decided before any application object exists, because the child creates its own and a
    // process can hold only one. This choice is why main() is written by hand instead of with
    // QTEST_MAIN.
    if (qEnvironmentVariableIsSet(variablePlantage))
        return jouerPuisMourir(argc, argv);
    QApplication application(argc, argv);
    TestResultatsFenetre test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_resultats_fenetre.moc"
