// The files the program loads at run time: every one it can ask for must be in
// data/, under its exact name, and usable as it stands.

#include "feedback/catalogue.h"
#include "feedback/sonwav.h"
#include "help/lecteurrtf.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

const QString dossierDonnées = QStringLiteral(CADRELIA_SOURCE_DATA);

QByteArray lire(const QString &fichier)
{
    QFile f(dossierDonnées + fichier);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// "il est", the hour, the minutes by fives, then midnight or noon.
QStringList fichiersHeureParlée()
{
    QStringList fichiers{"ilest.wav", "minuit.wav", "midi.wav"};
    for (int heure = 0; heure < 24; ++heure)
        fichiers << QString::number(heure) + ".wav";
    for (int minute = 0; minute < 60; minute += 5)
        fichiers << "a" + QString::number(minute) + ".wav";
    return fichiers;
}

// The empty cue that cuts "quitter.wav" short; every other file must be heard.
const QString fichierSilence = QStringLiteral("vide.wav");

constexpr int kAudible = 3277;          // -20 dBFS: a peak below that is no usable recording
constexpr int kSeuilSilence = 33;       // -60 dBFS: below that a sample counts as silence
constexpr auto kAttaqueMax = 20ms;      // words of the spoken time follow each other closely
constexpr auto kDuréeMax = 3500ms;      // a cue must not drag on under the next answer

struct Mesure {
    int crête = 0;
    qint64 premièreTrameAudible = -1;
};

Mesure mesurer(const SonPCM &son)
{
    Mesure m;
    for (qint64 i = 0; i < son.trames(); ++i) {
        const int valeur = std::abs(qFromLittleEndian<qint16>(son.échantillons.constData() + 2 * i));
        m.crête = std::max(m.crête, valeur);
        if (m.premièreTrameAudible < 0 && valeur > kSeuilSilence)
            m.premièreTrameAudible = i;
    }
    return m;
}

} // namespace

class TestData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sound_data();
    void sound();
    void silence_is_short_and_quiet();
    void help_is_rtf();
    void help_names_menus_data();
    void help_names_menus();
    void picture_data();
    void picture();
};

void TestData::sound_data()
{
    QTest::addColumn<QString>("fichier");
    QStringList vus;
    for (const Bruitage &b : catalogueBruitages()) {
        const QString fichier = QString::fromLatin1(b.fichier);
        if (fichier == fichierSilence || vus.contains(fichier))
            continue; // two cues may share a file
        vus << fichier;
        QTest::newRow(b.nom) << fichier;
    }
    for (const QString &fichier : fichiersHeureParlée())
        QTest::newRow(qPrintable(fichier)) << fichier;
}

void TestData::sound()
{
    QFETCH(QString, fichier);
    const QByteArray octets = lire(fichier);
    QVERIFY2(!octets.isEmpty(), qPrintable(fichier + " is missing"));
    const std::optional<SonPCM> son = décoderWav(octets);
    QVERIFY2(son, "not a PCM WAV file the player can decode");
    QCOMPARE(son->canaux, 1);
    QCOMPARE(son->bitsParÉchantillon, 16);
    QCOMPARE(son->fréquence, 22050);
    QVERIFY(son->trames() > 0);
    QVERIFY(son->durée() <= kDuréeMax);

    const Mesure m = mesurer(*son);
    QVERIFY2(m.crête >= kAudible, qPrintable(QString("peak %1 is too quiet").arg(m.crête)));
    const auto attaque = std::chrono::microseconds(m.premièreTrameAudible * 1'000'000 / son->fréquence);
    QVERIFY2(attaque < kAttaqueMax, qPrintable(QString("%1 us of silence before the sound").arg(attaque.count())));
}

void TestData::silence_is_short_and_quiet()
{
    const std::span<const Bruitage> catalogue = catalogueBruitages();
    QVERIFY2(std::any_of(catalogue.begin(), catalogue.end(),
                         [](const Bruitage &b) { return fichierSilence == QLatin1String(b.fichier); }),
             "no cue plays the empty sound");
    const std::optional<SonPCM> son = décoderWav(lire(fichierSilence));
    QVERIFY(son);
    QCOMPARE(son->canaux, 1);
    QCOMPARE(son->bitsParÉchantillon, 16);
    QVERIFY(son->trames() > 0); // an empty data chunk may not open at all
    QVERIFY(son->durée() <= 500ms);
    QVERIFY(mesurer(*son).crête <= kSeuilSilence);
}

void TestData::help_is_rtf()
{
    const QByteArray rtf = lire("Aide.rtf");
    QVERIFY(rtf.startsWith("{\\rtf1"));
    // Accents are written as escapes, so the file reads the same under any code page.
    for (const char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "a raw byte above 127");
    int profondeur = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i; // \{ \} and \\ are text, not groups
        else if (rtf[i] == '{')
            ++profondeur;
        else if (rtf[i] == '}')
            QVERIFY2(--profondeur >= 0, qPrintable(QString("group closed twice at byte %1").arg(i)));
        else
            QVERIFY2(profondeur > 0 || rtf[i] == '\n' || rtf[i] == '\r', "text outside the document group");
    }
    QCOMPARE(profondeur, 0);
}

// The help must name the menus with the captions the child sees.
void TestData::help_names_menus_data()
{
    QTest::addColumn<QString>("légende");
    for (const char *légende : {"Choix de l'exercice", "Heures entières", "Heures et minutes", "simples",
                                "difficiles", "heures avec quarts et demie", "heures négatives", "Option",
                                "Quitter", "Entraînement", "Horloge active", "Montrer plus", "Score", "Aide",
                                "Fermer aide", "A propos de"})
        QTest::newRow(légende) << QString::fromUtf8(légende);
}

void TestData::help_names_menus()
{
    QFETCH(QString, légende);
    QTextDocument doc;
    QVERIFY(lireRtf(lire("Aide.rtf"), doc));
    QVERIFY2(doc.toPlainText().contains(légende), qPrintable(légende));
}

void TestData::picture_data()
{
    QTest::addColumn<QString>("fichier");
    for (const char *nom : {"fond", "arbre", "fleur", "fleurN", "gus", "gusCorrect", "chenille", "borne1",
                            "borne2", "borne3", "quart1", "quart2", "demie1", "fleche", "hautparleur",
                            "hautparleur_appuye", "J", "rect", "fl", "X", "icone", "pointeur"})
        QTest::newRow(nom) << QString::fromLatin1(nom) + ".svg";
}

void TestData::picture()
{
    QFETCH(QString, fichier);
    QVERIFY2(QFile::exists(dossierDonnées + fichier), qPrintable(fichier + " is missing"));
    QSvgRenderer rendu(dossierDonnées + fichier);
    QVERIFY(rendu.isValid());
    const QSize taille = rendu.defaultSize();
    QVERIFY(!taille.isEmpty());

    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    rendu.render(&peintre);
    peintre.end();
    qint64 visibles = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            visibles += qAlpha(image.pixel(x, y)) > 0;
    QVERIFY2(visibles > 0, "the picture draws nothing");
}

QTEST_MAIN(TestData)
#include "test_data.moc"
