// SPDX-License-Identifier: GPL-3.0-or-later
// The sets a teacher makes for the class: the check of a definition, the files that hold them, and the draws
// of their questions.

#include "core/ensemblesclasse.h"
#include "core/tirage.h"
#include "support/aleatoiregraine.h"
#include "support/traces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using Questions = std::array<int, 3>;
Q_DECLARE_METATYPE(Cible)
Q_DECLARE_METATYPE(Questions)

namespace {

// Gives the scripted values in turn, then the last one for ever.
class AléatoireFixe : public GénérateurAléatoire {
public:
    explicit AléatoireFixe(std::vector<double> v) : valeurs(std::move(v)) {}
    double Rnd() override { return valeurs[std::min(suivant++, valeurs.size() - 1)]; }
    void réinitialiserDepuisHorloge() override {}
    std::vector<double> valeurs;
    std::size_t suivant = 0;
};

QByteArray fichierQuarts()
{
    return QByteArray("# Les quarts pour la classe de Mme Roux\n"
                      "nom=Les quarts de l'apr\xC3\xA8s-midi\n"
                      "heures=13-17\n"
                      "minutes=0,15,30,45\n"
                      "questions=1:9,2:8,3:7\n"
                      "consigne=Place les aiguilles sur l'heure de l'apr\xC3\xA8s-midi.\n"
                      "pour=L\xC3\xA9\x61, Tom\n");
}

Validation valider(const QByteArray &texte) { return validerEnsemble(lireDéfinition("essai.exercice", texte)); }

void écrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QByteArray simple(const QByteArray &nom, const QByteArray &reste = "heures=8-11\nminutes=0,30\n")
{
    return "nom=" + nom + "\n" + reste;
}

QStringList légendes(const std::vector<Ensemble> &ensembles)
{
    QStringList l;
    for (const Ensemble &e : ensembles)
        l << e.légende;
    return l;
}

} // namespace

class TestEnsemblesClasse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goodDefinitionMakesTheSet();
    void definitionsAgainstTheCheck_data();
    void definitionsAgainstTheCheck();
    void setTakesTheRowOfItsHours_data();
    void setTakesTheRowOfItsHours();
    void writtenSetReadsBackTheSame_data();
    void writtenSetReadsBackTheSame();
    void editorFieldsGoThroughTheSameCheck();
    void badFilesAreSkippedWithOneTrace_data();
    void badFilesAreSkippedWithOneTrace();
    void unreadableFile();
    void thousandFiles();
    void accountWinsOverComputer();
    void twoFilesOfOneName();
    void keyComesFromTheFileWhenNotWritten();
    void drawsStayWithinTheSetAndReachAll_data();
    void drawsStayWithinTheSetAndReachAll();
    void theEightSetsDrawAsBefore();
    void levelThreeAnswersAllDiffer_data();
    void levelThreeAnswersAllDiffer();
    void moinsRule_data();
    void moinsRule();
};

void TestEnsemblesClasse::goodDefinitionMakesTheSet()
{
    const Validation v = valider(fichierQuarts());
    QVERIFY(v.raisons.empty());
    QVERIFY(v.ensemble);
    const Ensemble &e = *v.ensemble;
    QCOMPARE(e.légende, QString::fromUtf8("Les quarts de l'après-midi"));
    QCOMPARE(e.groupe, GroupeMenu::classe);
    QCOMPARE(e.cible, Cible::heuresMinutes);
    QCOMPARE(e.heures, (Plage{13, 5}));
    QCOMPARE(e.minutes, (std::vector<int>{0, 15, 30, 45}));
    QCOMPARE(e.plan.nombres, (std::array<int, 3>{9, 8, 7}));
    QCOMPARE(e.introduction, QString::fromUtf8("Place les aiguilles sur l'heure de l'après-midi."));
    QCOMPARE(e.pour, (QStringList{QString::fromUtf8("Léa"), "Tom"}));
    QVERIFY(e.pourÉlève(QString::fromUtf8("léa")));
    QVERIFY(!e.pourÉlève("Max"));
    // The lists and the boxes offer only the set's own hours and minutes.
    QCOMPARE(e.listeHeures, e.heures);
    QCOMPARE(e.listeMinutes, e.minutes);
    QCOMPARE(e.heuresRéponses, e.heures);
    QCOMPARE(e.minutesRéponses, e.minutes);
}

void TestEnsemblesClasse::definitionsAgainstTheCheck_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<int>("ligne");  // of the first reason; -1 when the set is good
    QTest::addColumn<QString>("clé"); // the key the first reason is about
    const QByteArray h = "heures=8-12\n", m = "minutes=0,30\n";
    const QByteArray n = "nom=Essai\n";
    // clang-format off
    const std::tuple<const char *, QByteArray, int, const char *> cas[] = {
        {"good: a list of minutes", n + h + m, -1, ""},
        {"good: whole hours", n + h + "minutes=0\n", -1, ""},
        {"good: quarters", n + h + "minutes=quarts\n", -1, ""},
        {"good: moins", n + h + "minutes=moins\n", -1, ""},
        {"good: comments, blanks and CRLF", "# un\r\n\r\n  nom = Essai \r\n" + h + m, -1, ""},
        {"good: byte order mark", "\xEF\xBB\xBF" + n + h + m, -1, ""},
        {"good: one hour", n + "heures=14-14\nminutes=0,15,30,45\nquestions=1:10\n", -1, ""},
        {"good: 24 questions", n + h + m + "questions=1:10,2:10,3:4\n", -1, ""},
        {"good: levels 1 and 3", n + h + m + "questions=1:5,3:5\n", -1, ""},
        {"good: 40 characters", "nom=" + QByteArray(40, 'a') + "\n" + h + m, -1, ""},
        {"unknown key", n + h + m + "couleur=bleu\n", 4, "couleur"},
        {"key twice", n + h + m + "heures=9-10\n", 4, "heures"},
        {"hours 25-3", n + "heures=25-3\n" + m, 2, "heures"},
        {"hours backwards", n + "heures=17-13\n" + m, 2, "heures"},
        {"hours not A-B", n + "heures=matin\n" + m, 2, "heures"},
        {"minute 7", n + h + "minutes=7\n", 3, "minutes"},
        {"minute 60", n + h + "minutes=0,60\n", 3, "minutes"},
        {"minute twice", n + h + "minutes=0,30,30\n", 3, "minutes"},
        {"minutes not a number", n + h + "minutes=demi\n", 3, "minutes"},
        {"30 questions", n + h + m + "questions=1:10,2:10,3:10\n", 4, "questions"},
        {"level 4", n + h + m + "questions=4:3\n", 4, "questions"},
        {"levels out of order", n + h + m + "questions=2:3,1:3\n", 4, "questions"},
        {"a level of none", n + h + m + "questions=1:0\n", 4, "questions"},
        {"level 2 of quarters", n + h + "minutes=quarts\nquestions=1:9,2:8\n", 4, "questions"},
        {"level 3 without nine times", n + "heures=13-17\nminutes=0\nquestions=3:5\n", 4, "questions"},
        {"empty name", "nom=\n" + h + m, 1, "nom"},
        {"no name", h + m, 0, "nom"},
        {"no hours", n + m, 0, "heures"},
        {"no minutes", n + h, 0, "minutes"},
        {"name of 41 characters", "nom=" + QByteArray(41, 'a') + "\n" + h + m, 1, "nom"},
        {"name of 10000 characters", "nom=" + QByteArray(10000, 'a') + "\n" + h + m, 1, "nom"},
        {"name with a line break", "nom=Les\nquarts\n" + h + m, 2, ""},
        {"name with a control character", "nom=Les\x01quarts\n" + h + m, 1, "nom"},
        {"invalid UTF-8", "nom=Caf\xE9\n" + h + m, 1, ""},
        {"line without =", n + h + m + "pour Tom\n", 4, ""},
        {"empty child's name", n + h + m + "pour=Tom,,Léa\n", 4, "pour"},
        {"key of one of the eight", "clé=matinsoirmin\n" + n + h + m, 1, "clé"},
        {"key with a blank", "clé=a b\n" + n + h + m, 1, "clé"},
    };
    // clang-format on
    for (const auto &[nom, texte, ligne, clé] : cas)
        QTest::newRow(nom) << texte << ligne << QString::fromUtf8(clé);
}

void TestEnsemblesClasse::definitionsAgainstTheCheck()
{
    QFETCH(QByteArray, texte);
    QFETCH(int, ligne);
    QFETCH(QString, clé);
    const Validation v = valider(texte);
    if (ligne < 0) {
        QVERIFY2(v.raisons.empty(), v.raisons.empty() ? "" : qPrintable(v.raisons.front().pourquoi));
        QVERIFY(v.ensemble);
        return;
    }
    QVERIFY(!v.ensemble);
    QVERIFY(!v.raisons.empty());
    const Raison &r = v.raisons.front();
    QCOMPARE(r.fichier, QString("essai.exercice"));
    QCOMPARE(r.ligne, ligne);
    QCOMPARE(r.clé, clé);
    QVERIFY(!r.pourquoi.isEmpty());
}

void TestEnsemblesClasse::setTakesTheRowOfItsHours_data()
{
    QTest::addColumn<QByteArray>("reste");
    QTest::addColumn<QString>("ligne"); // the row whose judges, Gus and displays the set takes
    QTest::addColumn<Questions>("questions");
    QTest::newRow("morning hours") << QByteArray("heures=0-11\nminutes=0\n") << "matinh"
                                   << std::array<int, 3>{9, 8, 7};
    QTest::newRow("afternoon hours") << QByteArray("heures=13-17\nminutes=0\n") << "soirh"
                                     << std::array<int, 3>{12, 12, 0};
    QTest::newRow("hours across noon") << QByteArray("heures=8-17\nminutes=0\n") << "matinsoirh"
                                       << std::array<int, 3>{9, 8, 7};
    QTest::newRow("noon is the afternoon") << QByteArray("heures=12-23\nminutes=0,30\n") << "soirmin"
                                           << std::array<int, 3>{9, 8, 7};
    QTest::newRow("morning minutes") << QByteArray("heures=6-9\nminutes=0,15,30,45\n") << "matinmin"
                                     << std::array<int, 3>{9, 8, 7};
    QTest::newRow("quarters") << QByteArray("heures=13-17\nminutes=quarts\n") << "quartdemiepositive"
                              << std::array<int, 3>{24, 0, 0};
    QTest::newRow("moins") << QByteArray("heures=0-11\nminutes=moins\n") << "hnégatives"
                           << std::array<int, 3>{24, 0, 0};
}

void TestEnsemblesClasse::setTakesTheRowOfItsHours()
{
    QFETCH(QByteArray, reste);
    QFETCH(QString, ligne);
    const Validation v = valider(simple("Essai", reste));
    QVERIFY(v.ensemble);
    const Ensemble &base = *ensembleDeClé(catalogueEnsembles(), ligne);
    QCOMPARE(v.ensemble->juges.réglage, base.juges.réglage);
    QCOMPARE(v.ensemble->juges.listes, base.juges.listes);
    QCOMPARE(v.ensemble->journée, base.journée);
    QCOMPARE(v.ensemble->affichage, base.affichage);
    QCOMPARE(v.ensemble->plan.questions, base.plan.questions);
    QTEST(v.ensemble->plan.nombres, "questions");
    QCOMPARE(v.ensemble->tirage, Tirage::uniforme);
}

void TestEnsemblesClasse::writtenSetReadsBackTheSame_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::newRow("every key") << "clé=3f2a\n" + fichierQuarts();
    QTest::newRow("default introduction") << QByteArray("clé=b\nnom=Matin\nheures=0-11\nminutes=0\n");
    QTest::newRow("moins") << QByteArray("clé=c\nnom=Moins\nheures=9-20\nminutes=moins\nquestions=1:12\n");
}

void TestEnsemblesClasse::writtenSetReadsBackTheSame()
{
    QFETCH(QByteArray, texte);
    const Validation avant = valider(texte);
    QVERIFY(avant.ensemble);
    const QString écrit = texteEnsemble(*avant.ensemble);
    const Validation après = valider(écrit.toUtf8());
    QVERIFY2(après.ensemble, qPrintable(écrit));
    const Ensemble &a = *avant.ensemble, &b = *après.ensemble;
    QCOMPARE(b.clé, a.clé);
    QCOMPARE(b.légende, a.légende);
    QCOMPARE(b.heures, a.heures);
    QCOMPARE(b.minutes, a.minutes);
    QCOMPARE(b.cible, a.cible);
    QCOMPARE(b.plan.nombres, a.plan.nombres);
    QCOMPARE(b.introduction, a.introduction);
    QCOMPARE(b.pour, a.pour);
    // The default introduction is not written, so that it follows the hours when they change.
    QCOMPARE(écrit.contains("consigne="), texte.contains("consigne="));
}

void TestEnsemblesClasse::editorFieldsGoThroughTheSameCheck()
{
    const QString clé = nouvelleCléEnsemble();
    Validation v = validerEnsemble(Définition::depuisChamps(
        {{"clé", clé}, {"nom", "Demies"}, {"heures", "8-25"}, {"minutes", "0,30"}, {"questions", ""}}));
    QVERIFY(!v.ensemble);
    QCOMPARE(v.raisons.size(), std::size_t(1));
    QCOMPARE(v.raisons.front().clé, QString("heures"));
    v = validerEnsemble(Définition::depuisChamps(
        {{"clé", clé}, {"nom", "Demies"}, {"heures", "8-12"}, {"minutes", "0,30"}, {"pour", ""}}));
    QVERIFY(v.ensemble);
    QCOMPARE(v.ensemble->clé, clé);
    QVERIFY(v.ensemble->pour.isEmpty());
    // A name typed with a line break in a field is refused as the file would refuse it.
    v = validerEnsemble(Définition::depuisChamps(
        {{"clé", clé}, {"nom", "Demi\nes"}, {"heures", "8-12"}, {"minutes", "0,30"}}));
    QVERIFY(!v.ensemble);
    QCOMPARE(v.raisons.front().clé, QString("nom"));
}

void TestEnsemblesClasse::badFilesAreSkippedWithOneTrace_data()
{
    QTest::addColumn<QString>("mauvais");
    QTest::addRow("wrong content") << "mauvais.exercice";
    QTest::addRow("10 MB file") << "gros.exercice";
    QTest::addRow("a folder") << "dossier.exercice";
    QTest::addRow("symlink loop") << "boucle.exercice";
    QTest::addRow("dangling symlink") << "perdu.exercice";
    QTest::addRow("a pipe") << "tube.exercice";
}

void TestEnsemblesClasse::badFilesAreSkippedWithOneTrace()
{
    QFETCH(QString, mauvais);
    QTemporaryDir dossier;
    const QDir d(dossier.path());
    écrire(d.filePath("bon.exercice"), simple("Bon"));
    écrire(d.filePath("autre.txt"), simple("Pas un exercice"));
    if (mauvais == "mauvais.exercice")
        écrire(d.filePath(mauvais), simple("Mauvais", "heures=25-3\nminutes=0\n"));
    else if (mauvais == "gros.exercice")
        écrire(d.filePath(mauvais), simple("Gros") + QByteArray(10 * 1024 * 1024, '#'));
    else if (mauvais == "dossier.exercice")
        QVERIFY(d.mkdir(mauvais));
    else if (mauvais == "boucle.exercice")
        QVERIFY(QFile::link(d.filePath(mauvais), d.filePath(mauvais)));
    else if (mauvais == "perdu.exercice")
        QVERIFY(QFile::link(d.filePath("absent"), d.filePath(mauvais)));
    else
        QCOMPARE(mkfifo(qPrintable(d.filePath(mauvais)), 0600), 0);

    Traces traces;
    const LectureEnsembles l = lireEnsemblesClasse({dossier.path()});
    QCOMPARE(légendes(l.ensembles), QStringList{"Bon"});
    QCOMPARE(l.refus.size(), std::size_t(1));
    QCOMPARE(l.refus.front().fichier, d.filePath(mauvais));
    QCOMPARE(traces.nombre("cadrelia.donnees", d.filePath(mauvais)), 1);
    QCOMPARE(traces.nombre("cadrelia.donnees", "bon.exercice"), 0);
}

void TestEnsemblesClasse::unreadableFile()
{
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dossier;
    const QString chemin = QDir(dossier.path()).filePath("fermé.exercice");
    écrire(chemin, simple("Fermé"));
    QVERIFY(QFile::setPermissions(chemin, {}));
    Traces traces;
    const LectureEnsembles l = lireEnsemblesClasse({dossier.path()});
    QVERIFY(l.ensembles.empty());
    QCOMPARE(traces.nombre("cadrelia.donnees", chemin), 1);
}

// A thousand files are read; the menu takes the first ones, and each file left out says so.
void TestEnsemblesClasse::thousandFiles()
{
    QTemporaryDir dossier;
    const QDir d(dossier.path());
    for (int i = 0; i < 1000; ++i)
        écrire(d.filePath(QString("e%1.exercice").arg(i, 4, 10, QChar('0'))), simple("Exercice " + QByteArray::number(i)));
    Traces traces;
    const LectureEnsembles l = lireEnsemblesClasse({dossier.path()});
    QCOMPARE(int(l.ensembles.size()), ensemblesClasseMax);
    QCOMPARE(int(l.refus.size()), 1000 - ensemblesClasseMax);
    QCOMPARE(traces.nombre("cadrelia.donnees", d.filePath("e0999.exercice")), 1);
    QCOMPARE(traces.nombre("cadrelia.donnees", d.filePath("e0000.exercice")), 0);
}

void TestEnsemblesClasse::accountWinsOverComputer()
{
    QTemporaryDir compte, ordinateur;
    écrire(QDir(compte.path()).filePath("a.exercice"), simple("Demies", "heures=8-11\nminutes=0,30\n"));
    écrire(QDir(ordinateur.path()).filePath("b.exercice"), simple("Demies", "heures=13-17\nminutes=0,30\n"));
    écrire(QDir(ordinateur.path()).filePath("c.exercice"), simple("Quarts", "heures=13-17\nminutes=quarts\n"));
    const LectureEnsembles l = lireEnsemblesClasse({compte.path(), ordinateur.path()});
    QCOMPARE(légendes(l.ensembles), (QStringList{"Demies", "Quarts"}));
    QCOMPARE(l.ensembles.front().heures, (Plage{8, 4}));
    QVERIFY(l.refus.empty());
    // A source above both, the school's server, wins in the same way.
    std::vector<Ensemble> ensembles = l.ensembles;
    Ensemble duServeur = *validerEnsemble(lireDéfinition("serveur", simple("Quarts", "heures=9-9\nminutes=quarts\n")))
                              .ensemble;
    préférerEnsembles(ensembles, {duServeur});
    QCOMPARE(légendes(ensembles), (QStringList{"Demies", "Quarts"}));
    QCOMPARE(ensembles.back().heures, (Plage{9, 1}));
}

void TestEnsemblesClasse::twoFilesOfOneName()
{
    QTemporaryDir dossier;
    const QDir d(dossier.path());
    écrire(d.filePath("a.exercice"), simple("Demies"));
    écrire(d.filePath("b.exercice"), "\n" + simple("Demies"));
    écrire(d.filePath("c.exercice"), simple("Autres"));
    Traces traces;
    const LectureEnsembles l = lireEnsemblesClasse({dossier.path()});
    QCOMPARE(légendes(l.ensembles), (QStringList{"Autres", "Demies"}));
    QCOMPARE(l.refus.size(), std::size_t(1));
    QCOMPARE(l.refus.front().fichier, d.filePath("b.exercice"));
    QCOMPARE(l.refus.front().ligne, 2);
    QCOMPARE(traces.nombre("cadrelia.donnees", d.filePath("b.exercice")), 1);
}

void TestEnsemblesClasse::keyComesFromTheFileWhenNotWritten()
{
    QTemporaryDir dossier;
    const QDir d(dossier.path());
    écrire(d.filePath("quarts-roux.exercice"), simple("Sans clé"));
    écrire(d.filePath("x.exercice"), "clé=4b1d\n" + simple("Avec clé"));
    // A file named after one of the eight sets cannot take its key.
    écrire(d.filePath("matinh.exercice"), simple("Imposteur"));
    const LectureEnsembles l = lireEnsemblesClasse({dossier.path()});
    QCOMPARE(légendes(l.ensembles), (QStringList{"Avec clé", "Sans clé"}));
    QCOMPARE(l.ensembles[0].clé, QString("4b1d"));
    QCOMPARE(l.ensembles[1].clé, QString("quarts-roux"));
    QCOMPARE(l.refus.size(), std::size_t(1));
}

void TestEnsemblesClasse::drawsStayWithinTheSetAndReachAll_data()
{
    QTest::addColumn<QByteArray>("reste");
    QTest::newRow("quarters of the afternoon") << QByteArray("heures=13-17\nminutes=0,15,30,45\n");
    QTest::newRow("whole morning hours") << QByteArray("heures=0-11\nminutes=0\n");
    QTest::newRow("one hour") << QByteArray("heures=14-14\nminutes=0,5,55\nquestions=1:5\n");
    QTest::newRow("et quart") << QByteArray("heures=20-23\nminutes=quarts\n");
    QTest::newRow("moins") << QByteArray("heures=0-3\nminutes=moins\n");
}

// The hours are those of the times meant: 18 h moins le quart belongs to a set of 13 h to 17 h.
void TestEnsemblesClasse::drawsStayWithinTheSetAndReachAll()
{
    QFETCH(QByteArray, reste);
    const Ensemble e = *valider(simple("Essai", reste)).ensemble;
    AléatoireGraine aléa(20270104);
    std::map<std::pair<int, int>, int> vues;
    for (int i = 0; i < 10000; ++i) {
        const QuestionPosée q = tirerQuestion(e, 1, aléa);
        QVERIFY(e.heures.contient(q.heure));
        QVERIFY(std::ranges::count(e.minutes, q.minutes) == 1);
        QCOMPARE(q.ensemble, e.clé);
        ++vues[{q.heure, q.minutes}];
    }
    QCOMPARE(int(vues.size()), e.nombreDHeures());
    // Uniform: no time is drawn less than half as often as its share.
    const int part = 10000 / e.nombreDHeures();
    for (const auto &[heure, fois] : vues)
        QVERIFY2(fois > part / 2, qPrintable(QString("%1:%2 %3 times").arg(heure.first).arg(heure.second).arg(fois)));
}

// The eight sets' draws take the generator's values as they always did, in the same order.
void TestEnsemblesClasse::theEightSetsDrawAsBefore()
{
    const auto catalogue = catalogueEnsembles();
    auto tirer = [&](const char *clé, std::vector<double> valeurs) {
        AléatoireFixe aléa(std::move(valeurs));
        const QuestionPosée q = tirerQuestion(*ensembleDeClé(catalogue, QString::fromUtf8(clé)), 1, aléa);
        return std::tuple{q.heureÉcrite(), q.minutes, int(aléa.suivant)};
    };
    QCOMPARE(tirer("matinh", {0.5, 0.99}), std::tuple(6, 0, 1));
    QCOMPARE(tirer("soirh", {0.99}), std::tuple(23, 0, 1));
    QCOMPARE(tirer("matinsoirmin", {0.5, 0.99}), std::tuple(12, 55, 2));
    QCOMPARE(tirer("matinmin", {0.0, 0.25}), std::tuple(0, 15, 2));
    // Quarters: hour 0 is 1, a draw of 0 minutes is "et quart"; "moins le quart" names the next hour.
    QCOMPARE(tirer("quartdemiepositive", {0.0, 0.0}), std::tuple(1, 15, 2));
    QCOMPARE(tirer("quartdemiepositive", {15.5 / 24, 0.8}), std::tuple(15, 45, 2));
    // "moins": hour 0 is 23, minutes 35 to 55.
    QCOMPARE(tirer("hnégatives", {0.0, 0.0}), std::tuple(23, 35, 2));
    QCOMPARE(tirer("hnégatives", {15.5 / 24, 0.99}), std::tuple(15, 55, 2));
}

void TestEnsemblesClasse::levelThreeAnswersAllDiffer_data()
{
    QTest::addColumn<QString>("clé");
    QTest::addColumn<QByteArray>("reste");
    QTest::newRow("soirmin") << "soirmin" << QByteArray();
    QTest::newRow("matinh") << "matinh" << QByteArray();
    QTest::newRow("five hours, four minutes") << "" << QByteArray("heures=13-17\nminutes=0,15,30,45\n");
    QTest::newRow("nine times exactly") << "" << QByteArray("heures=14-16\nminutes=0,20,40\n");
    QTest::newRow("twelve hours, two minutes") << "" << QByteArray("heures=0-11\nminutes=0,30\n");
}

void TestEnsemblesClasse::levelThreeAnswersAllDiffer()
{
    QFETCH(QString, clé);
    QFETCH(QByteArray, reste);
    const Ensemble e = clé.isEmpty() ? *valider(simple("Essai", reste)).ensemble
                                     : *ensembleDeClé(catalogueEnsembles(), clé);
    const bool heuresDifférentes = e.heuresRéponses.nombre >= 9, minutesDifférentes = e.minutesRéponses.size() >= 9;
    AléatoireGraine aléa(7);
    std::set<int> places;
    for (int i = 0; i < 2000; ++i) {
        QuestionPosée q = tirerQuestion(e, 3, aléa);
        tirerRéponses(e, q, aléa);
        QVERIFY(q.bonneRéponse >= 0 && q.bonneRéponse < 9);
        places.insert(q.bonneRéponse);
        QCOMPARE(q.réponses[std::size_t(q.bonneRéponse)], (HeureProposée{q.heure, q.minutes}));
        std::set<std::pair<int, int>> heures;
        std::set<int> h, m;
        for (const HeureProposée &r : q.réponses) {
            QVERIFY(e.heuresRéponses.contient(r.heure));
            heures.insert({r.heure, r.minutes});
            h.insert(r.heure);
            m.insert(r.minutes);
        }
        QCOMPARE(heures.size(), std::size_t(9));
        if (heuresDifférentes)
            QCOMPARE(h.size(), std::size_t(9));
        if (minutesDifférentes)
            QCOMPARE(m.size(), std::size_t(9));
    }
    QCOMPARE(places.size(), std::size_t(9));
}

void TestEnsemblesClasse::moinsRule_data()
{
    QTest::addColumn<Cible>("cible");
    QTest::addColumn<int>("heure");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("écrite");
    QTest::newRow("14 h 35 is 15 moins 25") << Cible::heuresNégatives << 14 << 35 << 15;
    QTest::newRow("23 h 55 is 24 moins 5") << Cible::heuresNégatives << 23 << 55 << 24;
    QTest::newRow("12 h 45 is 13 moins le quart") << Cible::quartsEtDemies << 12 << 45 << 13;
    QTest::newRow("9 h 15 is 9 et quart") << Cible::quartsEtDemies << 9 << 15 << 9;
    QTest::newRow("minutes in digits") << Cible::heuresMinutes << 9 << 45 << 9;
}

void TestEnsemblesClasse::moinsRule()
{
    QFETCH(Cible, cible);
    QFETCH(int, heure);
    QFETCH(int, minutes);
    QTEST(heureÉcrite(cible, heure, minutes), "écrite");
    QFETCH(int, écrite);
    QCOMPARE(heureVoulue(cible, écrite, minutes), heure);
}

QTEST_GUILESS_MAIN(TestEnsemblesClasse)
#include "test_ensembles_classe.moc"
