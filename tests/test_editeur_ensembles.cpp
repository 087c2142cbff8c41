// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's list and editor of the class sets, driven by real events on real folders: fields typed, a
// refused value told beside its field, the example of three questions, a set saved and read back as the
// child's window reads it, changed, copied and removed, a refused file shown, and the review setting.

#include "core/fichiersensembles.h"
#include "core/revisionsclasse.h"
#include "reports/editeurensemble.h"
#include "reports/exempleensemble.h"
#include "reports/fenetreensembles.h"
#include "support/aleatoiregraine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The click lands at the widget's centre and goes through normal event delivery, so a disabled
// button ignores it. The refusal test relies on that when it clicks a greyed save button.
void clic(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

// Key events that carry each character, accented ones included, as a keyboard layout would send them.
void frapper(QWidget *w, const QString &texte)
{
    // A line edit inserts the text carried by the event, not the key code, so Key_unknown is
    // enough for accented letters, commas and spaces alike.
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces a field's text as a teacher would: select all, then type.
void taper(ÉditeurEnsemble &é, const char *clé, const QString &texte)
{
    // The field is found by its key, the same one that messages() reports and that the data rows
    // use.
    QLineEdit *c = é.champ(clé);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    // Needed for an empty text: frapper would then send nothing and the selected value would stay
    // in place. The "empty name" row depends on it.
    QTest::keyClick(c, Qt::Key_Delete);
    frapper(c, texte);
}

// One window on two temporary folders, with its dialogs replaced. Member order matters: the paths
// are built from racine, and fenêtre, declared last, is destroyed first, while the folder and the
// members its dialogs use still exist.
struct Banc {
    QTemporaryDir racine;
    // These are paths only; nothing here creates the folders. A test that writes a raw file must
    // make the folder itself, and one that looks at the files must accept that it may not exist
    // yet.
    QString compte = racine.filePath("compte/exercices"), ordinateur = racine.filePath("ordinateur/exercices");
    AléatoireGraine aléa{20270104};
    QStringList questions; // the Yes/No questions asked
    // The answer the replaced dialog gives. A test changes it between two clicks to play a teacher
    // who declines, then one who agrees.
    bool oui = true;
    std::unique_ptr<FenêtreEnsembles> fenêtre;

    explicit Banc(bool lettres = false)
    {
        fenêtre = std::make_unique<FenêtreEnsembles>(nullptr, FenêtreEnsembles::Lieux{compte, ordinateur, {}, {}}, aléa,
                                                     lettres);
        // A real modal question would wait for a click that never comes. The replacement keeps the
        // text for the test to check and answers at once with the current value of oui.
        fenêtre->dialogues.demanderOuiNon = [this](QWidget *, const QString &texte, const QString &) {
            questions << texte;
            return oui;
        };
        // Information boxes are silenced and not recorded, so a test cannot check here that one
        // was shown.
        fenêtre->dialogues.informer = [](QWidget *, const QString &, const QString &) {};
        fenêtre->show();
    }
    // Returns the editor that the button opened, or null if there is none on screen. The pointer
    // is the window's: it must not be used once éditeur() has become null after a save.
    ÉditeurEnsemble *ouvrir(QPushButton *bouton)
    {
        clic(bouton);
        ÉditeurEnsemble *é = fenêtre->éditeur();
        return é && é->isVisible() ? é : nullptr;
    }
    // Selects a row as a user does, by a click on the cell whose whole text is nom. On a miss
    // QVERIFY2 leaves this function alone: the test is marked failed, but its next lines still
    // run.
    void choisir(const QString &nom)
    {
        // The search covers all columns and the first match is used, so a test should choose a
        // text that no other cell carries.
        const QList<QTableWidgetItem *> trouvés = fenêtre->liste->findItems(nom, Qt::MatchExactly);
        QVERIFY2(!trouvés.isEmpty(), qPrintable(nom));
        // The rectangle is in viewport coordinates, hence the click on the viewport and not on the
        // table itself.
        const QRect r = fenêtre->liste->visualItemRect(trouvés.front());
        QTest::mouseClick(fenêtre->liste->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The sets the child's window would read from the account's folder.
    LectureEnsembles lus() const { return lireEnsemblesClasse({compte}); }
};

// Types a whole set into a new editor.
void remplir(ÉditeurEnsemble &é, const QString &nom, const QString &heures, const QString &minutes,
             const QString &questions = {}, const QString &pour = {})
{
    // Arguments left out are typed as empty text, which clears the field whatever the editor put
    // there. The instruction field, "consigne", is not touched.
    taper(é, "nom", nom);
    taper(é, "heures", heures);
    taper(é, "minutes", minutes);
    taper(é, "questions", questions);
    taper(é, "pour", pour);
}

// Keys of the fields that now show a message, in the order of clésChamps. Comparing the whole list
// with one key proves both that this field is refused and that the others are not.
QStringList messages(const ÉditeurEnsemble &é)
{
    QStringList m;
    for (const char *clé : ÉditeurEnsemble::clésChamps)
        if (!é.message(clé)->text().isEmpty())
            m << QString::fromUtf8(clé);
    return m;
}

} // namespace

// Qt Test runs the private slots in order and calls a _data slot before its test. Each test builds
// its own Banc, so no set or setting passes from one to the next.
class TestEditeurEnsembles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedValueIsToldBesideItsField_data();
    void refusedValueIsToldBesideItsField();
    void exampleShowsThreeQuestionsOfTheSet_data();
    void exampleShowsThreeQuestionsOfTheSet();
    void newSetIsSavedAndReadBack();
    void changedSetKeepsItsKeyAndFile();
    void duplicateIsANewSet();
    void deleteAsksFirst();
    void refusedFileIsListedAndCanBeMended();
    void computersSetChangedForTheAccount();
    void reviewSettingIsKeptBesideTheSets();
};

// Each row spoils one field of a valid set and gives a fragment of the expected message. The
// values are picked to break one rule at a time: "0,15,15" has valid minutes but a repeat, and
// "2:8,1:9" totals 17, under the limit of 24, so its order alone is at fault.
void TestEditeurEnsembles::refusedValueIsToldBesideItsField_data()
{
    QTest::addColumn<QString>("clé");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("message");
    QTest::newRow("hours past 23") << "heures" << "25-3" << QString::fromUtf8("il faut 0 ≤ A ≤ B ≤ 23");
    QTest::newRow("hours backwards") << "heures" << "17-13" << QString::fromUtf8("il faut 0 ≤ A ≤ B ≤ 23");
    QTest::newRow("hours not a range") << "heures" << "matin" << QString::fromUtf8("s'écrit A-B");
    QTest::newRow("minute off the steps") << "minutes" << "7" << QString::fromUtf8("n'est pas une minute");
    QTest::newRow("minute twice") << "minutes" << "0,15,15" << QString::fromUtf8("écrite deux fois");
    // 10 + 10 + 10 = 30, with the levels in order, so the total is what gets refused.
    QTest::newRow("30 questions") << "questions" << "1:10,2:10,3:10" << QString::fromUtf8("au plus 24");
    QTest::newRow("levels out of order") << "questions" << "2:8,1:9" << QString::fromUtf8("dans l'ordre");
    QTest::newRow("empty name") << "nom" << "" << QString::fromUtf8("manque");
    // One character more than the 40 allowed.
    QTest::newRow("name of 41 characters") << "nom" << QString(41, 'x') << QString::fromUtf8("dépasse 40");
    // The name of the set that the test writes in the account's folder before it opens the editor.
    QTest::newRow("name of another set") << "nom" << QString::fromUtf8("Déjà là")
                                         << QString::fromUtf8("porte déjà ce nom");
    QTest::newRow("empty first name") << "pour" << QString::fromUtf8("Léa,,Tom") << QString::fromUtf8("un prénom est vide");
}

void TestEditeurEnsembles::refusedValueIsToldBesideItsField()
{
    QFETCH(QString, clé);
    QFETCH(QString, valeur);
    QFETCH(QString, message);
    Banc b;
    // Written straight to the folder so that the "name of another set" row has something to
    // collide with. The optional is dereferenced unchecked, so these fields must stay valid.
    QVERIFY(écrireEnsembleDansDossier(b.compte, *validerEnsemble(Définition::depuisChamps(
                                                    {{QString::fromUtf8("clé"), "k0"},
                                                     {"nom", QString::fromUtf8("Déjà là")},
                                                     {"heures", "0-11"},
                                                     {"minutes", "0"}}))
                                          .ensemble));
    // The window was built before that file existed and has to read the folder again to know the
    // name.
    b.fenêtre->actualiser();
    ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->nouveau);
    QVERIFY(é);
    // The editor is first brought to a state with no message and an enabled save button. Whatever
    // is refused afterwards then comes from the single value typed next.
    remplir(*é, "Les quarts", "13-17", "0,15,30,45");
    QVERIFY(messages(*é).isEmpty());
    QVERIFY(é->enregistrer->isEnabled());

    // The temporary byte array lives until the end of the whole expression, so the pointer stays
    // valid during the call.
    taper(*é, clé.toUtf8().constData(), valeur);
    QCOMPARE(messages(*é), QStringList{clé});
    QVERIFY2(é->message(clé.toUtf8().constData())->text().contains(message),
             qPrintable(é->message(clé.toUtf8().constData())->text()));
    // The text alone would not prove it: a label can hold a message and stay hidden.
    QVERIFY(é->message(clé.toUtf8().constData())->isVisible());
    QVERIFY(!é->enregistrer->isEnabled());
    // Nothing is written, and the example does not pretend.
    clic(é->enregistrer);
    QVERIFY(é->isVisible());
    // The single file allowed is the set written at the start of the test.
    QVERIFY(!QDir(b.compte).exists() || QDir(b.compte).entryList(QDir::Files).size() == 1);
    for (ExempleQuestion *x : é->exemples)
        QVERIFY(!x->question());
}

// niveaux gives the level expected in each of the three examples. With "1:2,2:1", two questions at
// level 1 and one at level 2 give 1, 1, 2; with no plan typed, the quarters give 1, 2, 3, while
// "moins" and "quarts" stay at level 1.
void TestEditeurEnsembles::exampleShowsThreeQuestionsOfTheSet_data()
{
    QTest::addColumn<bool>("lettres");
    QTest::addColumn<QString>("heures");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QList<int>>("niveaux");
    QTest::addColumn<QString>("dit"); // in every question's text
    QTest::newRow("afternoon quarters, digits") << false << "13-17" << "0,15,30,45" << "" << QList<int>{1, 2, 3}
                                                << " h";
    QTest::newRow("morning hours, words") << true << "8-11" << "0" << "1:2,2:1" << QList<int>{1, 1, 2} << "heures";
    QTest::newRow("moins") << false << "9-15" << "moins" << "" << QList<int>{1, 1, 1} << "moins";
    // The singular is searched because it is also found inside "heures", so it fits both forms.
    QTest::newRow("quarts, words") << true << "0-23" << "quarts" << "" << QList<int>{1, 1, 1} << "heure";
}

void TestEditeurEnsembles::exampleShowsThreeQuestionsOfTheSet()
{
    QFETCH(bool, lettres);
    QFETCH(QString, heures);
    QFETCH(QString, minutes);
    QFETCH(QString, questions);
    QFETCH(QList<int>, niveaux);
    QFETCH(QString, dit);
    Banc b(lettres);
    ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->nouveau);
    QVERIFY(é);
    remplir(*é, "Essai", heures, minutes, questions);
    // ensemble() holds a value only if the fields are accepted; otherwise the failure text lists
    // the refused ones.
    QVERIFY2(é->ensemble(), qPrintable(messages(*é).join(',')));
    const Ensemble e = *é->ensemble();
    // One draw could satisfy the checks by luck, so twenty sets of three are examined. The levels
    // must be the same in every round, while times may change.
    for (int tour = 0; tour < 20; ++tour) {
        QList<int> vus;
        for (ExempleQuestion *x : é->exemples) {
            QVERIFY(x->isVisible());
            const std::optional<QuestionPosée> &q = x->question();
            QVERIFY(q);
            vus << q->niveau;
            QVERIFY2(e.heures.contient(q->heure), qPrintable(QString::number(q->heure)));
            QVERIFY(std::ranges::find(e.minutes, q->minutes) != e.minutes.end());
            QVERIFY2(x->texte().contains(dit), qPrintable(x->texte()));
            QVERIFY2(x->texte().contains(texteCibleExemple(*q, lettres)), qPrintable(x->texte()));
            // Choice questions carry their proposed answers. The index of the right one must lead
            // to the time asked, and the wrong ones must also stay within the set's hours.
            if (q->genre == Question::choix) {
                // The parentheses keep the commas inside the braces from being taken as separators
                // of the macro's arguments.
                QCOMPARE(q->réponses[std::size_t(q->bonneRéponse)], (HeureProposée{q->heure, q->minutes}));
                for (const HeureProposée &r : q->réponses)
                    QVERIFY(e.heures.contient(r.heure));
            }
        }
        QCOMPARE(vus, niveaux);
        clic(é->autreExemple);
    }
}

void TestEditeurEnsembles::newSetIsSavedAndReadBack()
{
    Banc b;
    ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->nouveau);
    QVERIFY(é);
    remplir(*é, QString::fromUtf8("Les quarts de l'après-midi"), "13-17", "0,15,30,45", "1:4,2:4",
            QString::fromUtf8("Léa, Tom"));
    taper(*é, "consigne", QString::fromUtf8("Place les aiguilles sur l'heure de l'après-midi."));
    clic(é->enregistrer);
    // The editor may go away only after the event loop has run, so the test waits for éditeur() to
    // become null before it reads the folder.
    QVERIFY(QTest::qWaitFor([&] { return !b.fenêtre->éditeur(); }));

    const LectureEnsembles lu = b.lus();
    // An empty refusal list shows that what the editor wrote is accepted by the reader, not merely
    // that a file exists.
    QVERIFY(lu.refus.empty());
    QCOMPARE(lu.ensembles.size(), std::size_t(1));
    const Ensemble &e = lu.ensembles[0];
    QCOMPARE(e.légende, QString::fromUtf8("Les quarts de l'après-midi"));
    // A Plage is a first hour and a count: 13-17 includes both ends, so 17 − 13 + 1 = 5 hours.
    QCOMPARE(e.heures, (Plage{13, 5}));
    // One count per level; level 3, absent from "1:4,2:4", gets 0.
    QCOMPARE(e.plan.nombres, (std::array<int, 3>{4, 4, 0}));
    QCOMPARE(e.pour, (QStringList{QString::fromUtf8("Léa"), "Tom"}));
    QCOMPARE(e.introduction, QString::fromUtf8("Place les aiguilles sur l'heure de l'après-midi."));
    // No key was typed, so it had to be made on saving.
    QVERIFY(!e.clé.isEmpty());
    // The file name comes from the set's name: lower case, accents dropped, spaces and apostrophe
    // turned into hyphens.
    QCOMPARE(QFileInfo(e.fichier).fileName(), QString("les-quarts-de-l-apres-midi.exercice"));
    // The list shows it, where it is kept.
    QCOMPARE(b.fenêtre->liste->rowCount(), 1);
    QCOMPARE(b.fenêtre->liste->item(0, 0)->text(), e.légende);
    QCOMPARE(b.fenêtre->liste->item(0, 1)->text(), QString::fromUtf8("13 h à 17 h"));
    QCOMPARE(b.fenêtre->liste->item(0, 4)->text(), QString::fromUtf8("Léa, Tom"));
    QCOMPARE(b.fenêtre->liste->item(0, 5)->text(), QString::fromUtf8("pour ce compte"));
}

void TestEditeurEnsembles::changedSetKeepsItsKeyAndFile()
{
    Banc b;
    ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->nouveau);
    remplir(*é, "Avant", "13-17", "0,30");
    clic(é->enregistrer);
    // Remembered before the change, to prove that a new name does not give the set a new identity.
    const QString clé = b.lus().ensembles.at(0).clé;

    b.choisir("Avant");
    é = b.ouvrir(b.fenêtre->modifier);
    QVERIFY(é);
    // The stored first hour and count are turned back into the form the teacher types.
    QCOMPARE(é->champ("heures")->text(), QString("13-17"));
    taper(*é, "nom", QString::fromUtf8("Après"));
    taper(*é, "heures", "14-16");
    QVERIFY2(é->enregistrer->isEnabled(), qPrintable(messages(*é).join(',') + é->messageGénéral->text()));
    clic(é->enregistrer);
    QVERIFY(QTest::qWaitFor([&] { return !b.fenêtre->éditeur(); }));
    const LectureEnsembles lu = b.lus();
    QCOMPARE(lu.ensembles.size(), std::size_t(1));
    QCOMPARE(lu.ensembles[0].clé, clé);
    QCOMPARE(lu.ensembles[0].heures, (Plage{14, 3}));
    // The exact listing matters: the file follows the new name, and the one made from "Avant" must
    // be gone, or the folder would hold the set twice.
    QCOMPARE(QDir(b.compte).entryList(QDir::Files), QStringList{"apres.exercice"});
}

void TestEditeurEnsembles::duplicateIsANewSet()
{
    Banc b;
    ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->nouveau);
    remplir(*é, "Les demies", "0-11", "0,30", {}, "Tom");
    clic(é->enregistrer);
    b.choisir("Les demies");
    é = b.ouvrir(b.fenêtre->dupliquer);
    QVERIFY(é);
    // The copy opens with a name of its own, since two sets may not share one, and with the other
    // fields carried over.
    QCOMPARE(é->champ("nom")->text(), QString("Copie de Les demies"));
    QCOMPARE(é->champ("pour")->text(), QString("Tom"));
    taper(*é, "pour", QString::fromUtf8("Léa"));
    clic(é->enregistrer);
    QVERIFY(QTest::qWaitFor([&] { return !b.fenêtre->éditeur(); }));
    const LectureEnsembles lu = b.lus();
    QVERIFY(lu.refus.empty());
    QCOMPARE(lu.ensembles.size(), std::size_t(2));
    // Equal keys would make the copy and its model pass for the same set.
    QVERIFY(lu.ensembles[0].clé != lu.ensembles[1].clé);
    QCOMPARE(lu.ensembles[0].légende, QString("Copie de Les demies"));
    QCOMPARE(lu.ensembles[0].pour, QStringList{QString::fromUtf8("Léa")});
    QCOMPARE(lu.ensembles[1].pour, QStringList{"Tom"});
    // A copy that keeps the name would be a second set of the same name: refused beside the name.
    b.choisir("Les demies");
    é = b.ouvrir(b.fenêtre->dupliquer);
    taper(*é, "nom", "Les demies");
    QVERIFY(é->message("nom")->text().contains(QString::fromUtf8("porte déjà ce nom")));
    QVERIFY(!é->enregistrer->isEnabled());
}

void TestEditeurEnsembles::deleteAsksFirst()
{
    Banc b;
    // Two sets, so that removing the wrong one, or both, would be seen.
    for (const char *nom : {"Un", "Deux"}) {
        ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->nouveau);
        remplir(*é, nom, "0-11", "0");
        clic(é->enregistrer);
    }
    b.choisir("Un");
    b.oui = false;
    clic(b.fenêtre->supprimer);
    QCOMPARE(b.questions.size(), 1);
    // The question must name the set and say where it is kept, as the teacher decides on that
    // text.
    QVERIFY(b.questions[0].contains(QString::fromUtf8("« Un » pour ce compte")));
    QCOMPARE(b.lus().ensembles.size(), std::size_t(2));
    b.oui = true;
    // After the refusal the row is still selected, so no new choice is made before this second
    // click.
    clic(b.fenêtre->supprimer);
    const LectureEnsembles lu = b.lus();
    QCOMPARE(lu.ensembles.size(), std::size_t(1));
    QCOMPARE(lu.ensembles[0].légende, QString("Deux"));
    QCOMPARE(b.fenêtre->liste->rowCount(), 1);
    // Nothing chosen, nothing removed.
    b.fenêtre->liste->clearSelection();
    QVERIFY(!b.fenêtre->supprimer->isEnabled());
}

void TestEditeurEnsembles::refusedFileIsListedAndCanBeMended()
{
    Banc b;
    QDir().mkpath(b.compte);
    QFile f(b.compte + "/quarts.exercice");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("nom=Quarts\nheures=25-3\nminutes=quarts\n");
    f.close();
    b.fenêtre->actualiser();
    QCOMPARE(b.fenêtre->liste->rowCount(), 1);
    // For a refused file the second column carries the reason in place of the hours.
    QVERIFY2(b.fenêtre->liste->item(0, 1)->text().contains(QString::fromUtf8("refusé : ligne 2 : heures")),
             qPrintable(b.fenêtre->liste->item(0, 1)->text()));
    // A refused file is listed under its file name, not under the name= it contains.
    b.choisir("quarts.exercice");
    ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->modifier);
    QVERIFY(é);
    // The valid lines were loaded too: a missing name or minutes would have added its own message.
    QCOMPARE(messages(*é), QStringList{"heures"});
    taper(*é, "heures", "8-11");
    clic(é->enregistrer);
    QVERIFY(QTest::qWaitFor([&] { return !b.fenêtre->éditeur(); }));
    const LectureEnsembles lu = b.lus();
    QVERIFY(lu.refus.empty());
    QCOMPARE(lu.ensembles.size(), std::size_t(1));
    // Written by hand without a key, it keeps the one the reader gave it: its results stay together.
    QCOMPARE(lu.ensembles[0].clé, QString("quarts"));
}

void TestEditeurEnsembles::computersSetChangedForTheAccount()
{
    Banc b;
    const Ensemble e = *validerEnsemble(Définition::depuisChamps(
                            {{QString::fromUtf8("clé"), "k-ordi"}, {"nom", "Du poste"}, {"heures", "0-11"}, {"minutes", "0"}}))
                            .ensemble;
    // The set exists in the computer's folder only, which the last column of the list must say.
    QVERIFY(écrireEnsembleDansDossier(b.ordinateur, e));
    b.fenêtre->actualiser();
    QCOMPARE(b.fenêtre->liste->item(0, 5)->text(), QString::fromUtf8("pour tout cet ordinateur"));
    b.choisir("Du poste");
    ÉditeurEnsemble *é = b.ouvrir(b.fenêtre->modifier);
    QVERIFY(é);
    taper(*é, "heures", "12-23");
    // Where the computer's folder is writable (IT, root) the set stays there; else it goes to the account with
    // its key, and wins over the computer's for this account's children.
    clic(é->enregistrer);
    QVERIFY(QTest::qWaitFor([&] { return !b.fenêtre->éditeur(); }));
    // Both folders are read, the account's first. Whichever one received the change, a single set
    // must come out with the new hours, so the test holds with or without the right to write to
    // the computer's folder.
    const LectureEnsembles lu = lireEnsemblesClasse({b.compte, b.ordinateur});
    QCOMPARE(lu.ensembles.size(), std::size_t(1));
    QCOMPARE(lu.ensembles[0].clé, QString("k-ordi"));
    QCOMPARE(lu.ensembles[0].heures, (Plage{12, 12}));
}

void TestEditeurEnsembles::reviewSettingIsKeptBesideTheSets()
{
    Banc b;
    // With no setting saved yet, reviews are allowed for the class.
    QVERIFY(b.fenêtre->révisionsClasse->isChecked());
    clic(b.fenêtre->révisionsSans);
    frapper(b.fenêtre->révisionsSans, QString::fromUtf8("Léa, Tom"));
    clic(b.fenêtre->enregistrerRévisions);
    QVERIFY2(b.fenêtre->messageRévisions->text().contains(QString::fromUtf8("enregistré")),
             qPrintable(b.fenêtre->messageRévisions->text()));
    // Typed with a capital and asked without one: the comparison of first names ignores case.
    QVERIFY(!révisionsPermises(QString::fromUtf8("léa"), {b.compte, b.ordinateur}, {}));
    QVERIFY(révisionsPermises("Ali", {b.compte, b.ordinateur}, {}));
    // click() toggles the box wherever its label ends; a mouse click at the centre of a wide check
    // box can fall outside the part that reacts.
    b.fenêtre->révisionsClasse->click();
    clic(b.fenêtre->enregistrerRévisions);
    // Once the class setting is off, even a child who is not on the list of exceptions is refused.
    QVERIFY(!révisionsPermises("Ali", {b.compte, b.ordinateur}, {}));
    // A name too long is refused before anything is written.
    b.fenêtre->révisionsSans->setText(QString(41, 'x'));
    clic(b.fenêtre->enregistrerRévisions);
    QVERIFY(b.fenêtre->messageRévisions->text().contains(QString::fromUtf8("n'est pas un prénom")));
    QVERIFY(!révisionsPermises("Ali", {b.compte, b.ordinateur}, {}));
    // Read again, the window shows what holds.
    FenêtreEnsembles autre(nullptr, {b.compte, b.ordinateur, {}, {}}, b.aléa, false);
    QVERIFY(!autre.révisionsClasse->isChecked());
    // The list saved earlier comes back, not the name of 41 characters, so the refused save left
    // the file as it was.
    QCOMPARE(autre.révisionsSans->text(), QString::fromUtf8("Léa, Tom"));
}

// Builds the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestEditeurEnsembles)
#include "test_editeur_ensembles.moc"
