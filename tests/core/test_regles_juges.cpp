// SPDX-License-Identifier: GPL-3.0-or-later
// The judge tables and their one engine, the cues of the catalogue, and the score text.

#include "core/catalogue.h"
#include "core/lignesjuges.h"
#include "core/score.h"

#include <QLocale>
#include <QtTest>

namespace {

// A table of the register, by its name.
using Table = const char *;

// The name must be one of the register: tableJuge gives a null pointer for an unknown name, and
// the result is dereferenced at once. The span views the rows of the table, so their addresses can
// be compared with those of the register.
std::span<const LigneJuge> lignesDe(Table nom) { return tableJuge(nom)->lignes; }

} // namespace

// The tests go at the judge tables from two sides. Some give one answer to one named table and
// check the row, the kinds of mistakes or the cue that comes out. Others walk the whole register,
// so a table added there is covered without a new test. Row indices are positions in the tables:
// inserting or moving a row means updating the numbers here.
class TestReglesJuges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRowThatHolds_data();
    void firstRowThatHolds();
    void everyAnswerFindsARow();
    void kindsAndHourAsTheRowTellsThem_data();
    void kindsAndHourAsTheRowTellsThem();
    void onlyRightRowsHaveNoMistake();
    void rowFoundAgainByItsName();
    void twoLineMessage();
    void cuesByCatalogueEntry_data();
    void cuesByCatalogueEntry();
    void quarterPhrases();
    void scoreText_data();
    void scoreText();
    void scoreInTheGivenNumberFormat();
    void storedScoreText_data();
    void storedScoreText();
};

// H and M the answer, T the asked hour, N the minute the answer must show; the row index in the table.
void TestReglesJuges::firstRowThatHolds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("réponse");
    QTest::addColumn<int>("ligne");
    // Rows are tried in order and the first that holds wins, so an index also checks the order of
    // the rows. The right answer is not at 0 in every table: in MoinsLeQuart 14 h 45 for a written
    // 15 is row 1, while row 0 takes the answer with both parts wrong. The values are texts
    // because some rows compare them as such: "03" does not match "3" in ChoixHeuresMinutes.
    const std::tuple<const char *, Table, QStringList, int> lignes[] = {
        {"morning: right", "Hmatin", {"3", "0", "3", "0"}, 0},
        {"morning: 15 h for 3 h", "Hmatin", {"15", "0", "3", "0"}, 1},
        {"morning: minutes not on 0", "Hmatin", {"3", "5", "3", "0"}, 2},
        {"morning: hour wrong, minutes on 0", "Hmatin", {"4", "0", "3", "0"}, 4},
        {"morning: all wrong", "Hmatin", {"4", "5", "3", "0"}, 5},
        {"afternoon: 3 h for 15 h", "Haprèsmidi", {"3", "0", "15", "0"}, 1},
        {"whole day: 3 h for 15 h", "HmatinHaprèsmidi", {"3", "0", "15", "0"}, 1},
        {"whole day: 15 h for 3 h", "HmatinHaprèsmidi", {"15", "0", "3", "0"}, 2},
        {"whole day: morning hands for an afternoon hour", "HmatinHaprèsmidi", {"2", "0", "15", "0"}, 6},
        {"whole day: afternoon hands for a morning hour", "HmatinHaprèsmidi", {"16", "0", "3", "0"}, 7},
        {"whole day: 12 h for 15 h", "HmatinHaprèsmidi", {"12", "0", "15", "0"}, 8},
        {"whole day: 14 h for 12 h", "HmatinHaprèsmidi", {"14", "0", "12", "0"}, 8},
        {"whole day with minutes: morning hour", "HmatinsoirMinutes", {"15", "20", "3", "20"}, 1},
        {"whole day with minutes: afternoon hour", "HmatinsoirMinutes", {"3", "20", "15", "20"}, 2},
        {"moins le quart: right", "MoinsLeQuart", {"14", "45", "15", "45"}, 1},
        {"moins le quart: the written hour", "MoinsLeQuart", {"15", "45", "15", "45"}, 5},
        {"moins le quart: all wrong", "MoinsLeQuart", {"15", "40", "15", "45"}, 0},
        {"negative hours: right", "HeuresNégatives", {"14", "35", "15", "35"}, 0},
        {"negative hours: minutes wrong", "HeuresNégatives", {"14", "30", "15", "35"}, 4},
        {"lists, hours: right", "ChoixHeures", {"3", "0", "3", "0"}, 0},
        {"lists, hours: the minutes are not judged", "ChoixHeures", {"3", "25", "3", "0"}, 0},
        {"lists, hours: 3 h for 15 h", "ChoixHeures", {"3", "0", "15", "0"}, 1},
        {"lists, hours: 15 h for 3 h", "ChoixHeures", {"15", "0", "3", "0"}, 2},
        {"lists, hours: wrong", "ChoixHeures", {"4", "0", "3", "0"}, 3},
        {"lists, minutes: right", "ChoixHeuresMinutes", {"3", "20", "3", "20"}, 0},
        {"lists, minutes: hour wrong", "ChoixHeuresMinutes", {"4", "20", "3", "20"}, 1},
        {"lists, minutes: the hour is compared as text", "ChoixHeuresMinutes", {"03", "20", "3", "20"}, 1},
        {"lists, minutes: minutes wrong", "ChoixHeuresMinutes", {"3", "25", "3", "20"}, 2},
        {"lists, minutes: 15 h for 3 h, minutes wrong", "ChoixHeuresMinutes", {"15", "25", "3", "20"}, 3},
        {"lists, minutes: 3 h for 15 h, minutes wrong", "ChoixHeuresMinutes", {"3", "25", "15", "20"}, 4},
        {"lists, minutes: all wrong", "ChoixHeuresMinutes", {"4", "25", "3", "20"}, 5},
    };
    for (const auto &[nom, table, réponse, ligne] : lignes)
        QTest::newRow(nom) << QString::fromUtf8(table) << réponse << ligne;
}

void TestReglesJuges::firstRowThatHolds()
{
    QFETCH(QString, table);
    QFETCH(QStringList, réponse);
    QFETCH(int, ligne);
    // The converted name lives until the end of this statement, which is enough: the span points
    // to the rows of the table and not to the name.
    const std::span<const LigneJuge> lignes = lignesDe(table.toUtf8().constData());
    const LigneJuge *trouvée = premièreLigne(lignes, {réponse[0], réponse[1], réponse[2], réponse[3]});
    // Checked first, since the subtraction below has a meaning only for a pointer into the same
    // table.
    QVERIFY(trouvée);
    // The rows lie side by side, so the distance from the first one is the index of the row.
    QCOMPARE(trouvée - lignes.data(), ligne);
}

void TestReglesJuges::everyAnswerFindsARow()
{
    // An ordinary answer, an empty one and one made of words and numbers out of range. Whatever is
    // typed, the judge must end on a row, so a table needs one that takes what the others leave.
    const RéponseJugée réponses[] = {{"7", "35", "19", "10"}, {"", "", "", ""}, {"moins", "x", "-3", "60"}};
    for (const TableJuge &table : tablesJuges())
        for (const RéponseJugée &r : réponses)
            QVERIFY2(premièreLigne(table.lignes, r), table.nom);
}

// What the results keep of an answer: the hour of the day the table read from the hands, and the kinds
// of mistakes of the row that applied, never a second reading of the numbers.
void TestReglesJuges::kindsAndHourAsTheRowTellsThem_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("réponse");
    QTest::addColumn<int>("heureComprise");
    QTest::addColumn<unsigned>("genres");
    // The hour understood depends on the table and not on the asked hour. Afternoon tables read 10
    // as 22, 3 as 15 and 0 as 12; morning tables read 12 as 0 and 19 as 7. Tables for the whole
    // day keep the hour as it stands, so 9 for 21 stays 9 and counts as a mix-up of the half-days.
    // The kinds are flags joined with |, and one row can carry two of them.
    const std::tuple<const char *, Table, QStringList, int, unsigned> lignes[] = {
        {"afternoon: 10 h 30 for 22 h 20 is 22 h 30", "HsoirMinutes", {"10", "30", "22", "20"}, 22,
         minutesFausses},
        {"afternoon: 9 h for 21 h is right", "Haprèsmidi", {"9", "0", "21", "0"}, 21, aucuneErreur},
        {"afternoon: 0 h for 12 h is right", "Haprèsmidi", {"0", "0", "12", "0"}, 12, aucuneErreur},
        {"afternoon: a wrong hour read in the afternoon", "Haprèsmidi", {"3", "0", "21", "0"}, 15, heureFausse},
        {"morning: 12 h for 0 h is right", "Hmatin", {"12", "0", "0", "0"}, 0, aucuneErreur},
        {"morning: 19 h 05 for 7 h", "Hmatin", {"19", "5", "7", "0"}, 7, minutesFausses},
        {"whole day: 9 h 20 for 21 h 15", "HmatinsoirMinutes", {"9", "20", "21", "15"}, 9,
         matinAprèsMidi | minutesFausses},
        {"whole day: 3 h for 15 h", "HmatinHaprèsmidi", {"3", "0", "15", "0"}, 3, matinAprèsMidi},
        {"whole day: 5 h for 15 h", "HmatinHaprèsmidi", {"5", "0", "15", "0"}, 5, heureFausse},
        {"moins: the hour written", "HeuresNégatives", {"15", "35", "15", "35"}, 15, heureFausse | moins},
        {"moins le quart: the morning", "MoinsLeQuart", {"12", "45", "1", "45"}, 12, matinAprèsMidi | moins},
        {"lists: 15 h 20 for 3 h 20, the judge says the hour is wrong", "ChoixHeuresMinutes",
         {"15", "20", "3", "20"}, 15, heureFausse},
        {"lists, hours: 3 h for 15 h", "ChoixHeures", {"3", "0", "15", "0"}, 3, matinAprèsMidi},
    };
    for (const auto &[nom, table, réponse, heure, genres] : lignes)
        QTest::newRow(nom) << QString::fromUtf8(table) << réponse << heure << genres;
}

void TestReglesJuges::kindsAndHourAsTheRowTellsThem()
{
    QFETCH(QString, table);
    QFETCH(QStringList, réponse);
    QFETCH(int, heureComprise);
    QFETCH(unsigned, genres);
    const std::span<const LigneJuge> lignes = lignesDe(table.toUtf8().constData());
    const LigneJuge *ligne = premièreLigne(lignes, {réponse[0], réponse[1], réponse[2], réponse[3]});
    QVERIFY(ligne);
    // The flags are compared whole, so a kind too many fails just as one too few does.
    QCOMPARE(ligne->genres, genres);
    // The leading :: is needed because QFETCH declared a local variable with the same name, which
    // hides the function.
    QCOMPARE(::heureComprise(lignes, réponse[0].toInt()), heureComprise);
}

void TestReglesJuges::onlyRightRowsHaveNoMistake()
{
    // The condition runs both ways: an open flower with a mistake recorded fails, and so does
    // another flower with none. The message names the row, as the loop covers all tables in one
    // test.
    for (const TableJuge &table : tablesJuges())
        for (const LigneJuge &l : table.lignes)
            QVERIFY2((l.fleur == Fleur::ouverte) == (l.genres == aucuneErreur), qPrintable(nomLigne(table, l)));
}

void TestReglesJuges::rowFoundAgainByItsName()
{
    for (const TableJuge &table : tablesJuges())
        for (const LigneJuge &l : table.lignes) {
            // The name is made by nomLigne and read back by ligneNommée, so the two must agree on
            // the form "table number", counted from 1.
            const LigneNommée n = ligneNommée(nomLigne(table, l));
            // Addresses are compared, not contents: the lookup must give back the row of the
            // register itself, even if another row looked the same.
            QCOMPARE(n.ligne, &l);
            QCOMPARE(n.table.data(), table.lignes.data());
        }
    // Hmatin has six rows, so 0 and 7 lie just outside on either side. The others lack a number, a
    // known table or a table name, or have a word in place of the number. Each must give a null
    // row.
    for (const char *inconnu : {"Hmatin 0", "Hmatin 7", "Hmatin", "Niveau3 1", "", " 1", "Hmatin x"})
        QVERIFY2(!ligneNommée(QString::fromUtf8(inconnu)).ligne, inconnu);
}

void TestReglesJuges::twoLineMessage()
{
    const std::span<const LigneJuge> jour = lignesDe("HmatinHaprèsmidi");
    // Two parts are joined by a line feed and then a carriage return, in that order. The next
    // check shows that a message of one part gets no separator.
    QCOMPARE(messageJuge(jour[8]), QString("OK pour les minutes\n\rmais l'heure est fausse."));
    QCOMPARE(messageJuge(jour[0]), QString("Super !"));
    // The spaces around "Faux !" belong to the expected text, so trimming the message would fail
    // here.
    QCOMPARE(messageJuge(lignesDe("ChoixHeures")[1]),
             QString(" Faux ! \n\rRespecte les heures du matin et de l'après-midi."));
}

void TestReglesJuges::cuesByCatalogueEntry_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("right") << QString("Hmatin") << 0 << "bruit3" << "bravo.wav";
    QTest::newRow("whole day, hour wrong") << QString("HmatinHaprèsmidi") << 8 << "bruit15" << "minJhF.wav";
    // The row numbers are those of firstRowThatHolds: 6 is the answer 2 h for 15 h and 8 is 12 h
    // for 15 h. Both are wrong hours with right minutes, yet they lead to different cues.
    QTest::newRow("whole day, morning hands") << QString("HmatinHaprèsmidi") << 6 << "bruit15superparticulier"
                                              << "minJhFapresmidi.wav";
    QTest::newRow("lists, wrong choice") << QString("ChoixHeures") << 3 << "bruit22" << "MauvaisChoix.wav";
    QTest::newRow("lists, all wrong") << QString("ChoixHeuresMinutes") << 5 << "bruit16" << "teschoixF.wav";
}

void TestReglesJuges::cuesByCatalogueEntry()
{
    QFETCH(QString, table);
    QFETCH(int, ligne);
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    // The row holds only a key to its cue; the catalogue turns it into the name and the sound
    // file.
    const Bruitage &cue = bruitage(lignesDe(table.toUtf8().constData())[std::size_t(ligne)].bruit);
    QCOMPARE(QString(cue.nom), nom);
    QCOMPARE(QString(cue.fichier), fichier);
}

void TestReglesJuges::quarterPhrases()
{
    QCOMPARE(phraseQuart("et quart")->minute, 15);
    QCOMPARE(phraseQuart("et demie")->heureÔtée, false);
    QCOMPARE(phraseQuart("moins le quart")->minute, 45);
    // The flag marks the phrase whose hour is one less than the one written: 15 with "moins le
    // quart" is 14 h 45, the answer MoinsLeQuart accepts.
    QCOMPARE(phraseQuart("moins le quart")->heureÔtée, true);
    // Other "moins" phrases are not quarters and must give null, so the lookup needs the whole
    // phrase and not its first word.
    QCOMPARE(phraseQuart("moins  20"), nullptr);
    // The two lookups must end on the same entry, hence the comparison of pointers.
    QCOMPARE(quartDeMinute("45"), phraseQuart("moins le quart"));
    QCOMPARE(quartDeMinute("30"), phraseQuart("et demie"));
    QCOMPARE(quartDeMinute("0"), nullptr);
}

void TestReglesJuges::scoreText_data()
{
    QTest::addColumn<int>("justes");
    QTest::addColumn<int>("faux");
    QTest::addColumn<int>("compteur");
    QTest::addColumn<QString>("texte");
    // The score is the share of right answers out of 20, cut after one decimal: 2 of 3 is 13.33
    // and gives 13,3, and 17 of 24 is 14.17 and gives 14,1. A whole score is written without a
    // decimal.
    QTest::newRow("two of three") << 2 << 1 << 9 << "13,3";
    QTest::newRow("one of three, truncated not rounded") << 1 << 2 << 9 << "6,6";
    QTest::newRow("all right") << 24 << 0 << 72 << "20";
    QTest::newRow("none right") << 0 << 24 << 72 << "0";
    QTest::newRow("17 of 24") << 17 << 7 << 72 << "14,1";
    QTest::newRow("half") << 12 << 12 << 72 << "10";
    // Below three presses the score is 0 even though answers are recorded.
    QTest::newRow("counter below 3") << 2 << 1 << 2 << "0";
    // With no answer at all there is nothing to divide by, and the text must still be a plain 0.
    QTest::newRow("nothing recorded") << 0 << 0 << 5 << "0";
}

void TestReglesJuges::scoreText()
{
    QFETCH(int, justes);
    QFETCH(int, faux);
    QFETCH(int, compteur);
    QFETCH(QString, texte);
    // The locale is passed in, so the decimal comma does not depend on the settings of the machine
    // that runs the test.
    QCOMPARE(texteScore(justes, faux, compteur, QLocale(QLocale::French)), texte);
}

void TestReglesJuges::scoreInTheGivenNumberFormat()
{
    QCOMPARE(texteScore(2, 1, 9, QLocale(QLocale::English)), QString("13.3"));
}

// A score read back from the results store, written again as the child saw it.
void TestReglesJuges::storedScoreText_data()
{
    QTest::addColumn<double>("note");
    QTest::addColumn<QString>("texte");
    QTest::newRow("with a tenth") << 13.3 << "13,3";
    QTest::newRow("whole") << 14.0 << "14";
    QTest::newRow("zero") << 0.0 << "0";
    // A stored score may come back slightly below its tenth. Cutting it as texteScore does would
    // show 13,2, so this function has to round.
    QTest::newRow("a hair below a tenth") << 13.299999999 << "13,3";
    // Rounding must come before the choice between whole and decimal form, so that this gives 14
    // and not 13,9 or 14,0.
    QTest::newRow("a hair below a whole") << 13.999999999 << "14";
}

void TestReglesJuges::storedScoreText()
{
    QFETCH(double, note);
    QFETCH(QString, texte);
    QCOMPARE(texteNoteSur20(note, QLocale(QLocale::French)), texte);
}

QTEST_GUILESS_MAIN(TestReglesJuges)
#include "test_regles_juges.moc"
