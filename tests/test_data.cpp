// SPDX-License-Identifier: GPL-3.0-or-later
// The files the program loads at run time: every one it can ask for must be in
// data/, under its exact name, and usable as it stands.

#include "core/catalogue.h"
#include "sound/sonwav.h"
#include "elements/documentrtf.h"
#include "support/sonie.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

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
// The two noises sit a little under the voice: they mark a moment, the voice tells what happened.
const QStringList fichiersBruits{"bigben.wav", "coup.wav"};

constexpr int kSeuilSilence = 33;       // -60 dBFS: below that a sample counts as silence
constexpr auto kAttaqueMax = 20ms;      // words of the spoken time follow each other closely
constexpr auto kTraîneMax = 100ms;      // ...and a silent tail would open a gap between them
constexpr auto kDuréeMax = 3500ms;      // a cue must not drag on under the next answer
constexpr double kSonieVoix = -18.0;    // LUFS: every voice as loud as the next
constexpr double kSonieBruits = -20.0;
constexpr double kÉcartSonie = 1.0;     // LU either side of the target
constexpr double kCrêteVraieMax = -1.0; // dBTP: headroom for the resampling of the sound server

struct Mesure {
    int crête = 0;
    qint64 premièreTrameAudible = -1;
    qint64 dernièreTrameAudible = -1;
    std::vector<float> échantillons;
};

Mesure mesurer(const SonPCM &son)
{
    Mesure m;
    for (qint64 i = 0; i < son.trames(); ++i) {
        const qint16 échantillon = qFromLittleEndian<qint16>(son.échantillons.constData() + 2 * i);
        const int valeur = std::abs(échantillon);
        m.crête = std::max(m.crête, valeur);
        if (valeur > kSeuilSilence) {
            if (m.premièreTrameAudible < 0)
                m.premièreTrameAudible = i;
            m.dernièreTrameAudible = i;
        }
        m.échantillons.push_back(échantillon / 32768.0f);
    }
    return m;
}

// A sine of `secondes` at `niveau` dBFS of peak, `phase` in radians.
std::vector<float> sinus(double hertz, double niveau, double secondes, int fréquence, double phase = 0)
{
    std::vector<float> s(static_cast<std::size_t>(secondes * fréquence));
    const double amplitude = std::pow(10.0, niveau / 20.0);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * i / fréquence + phase));
    return s;
}

std::vector<float> suivis(std::vector<float> a, const std::vector<float> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

class TestData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loudness_meter_data();
    void loudness_meter();
    void true_peak_between_samples();
    void sound_data();
    void sound();
    void silence_is_short_and_quiet();
    void help_is_rtf();
    void help_names_menus_data();
    void help_names_menus();
    void picture_data();
    void picture();
};

// The meter the recordings are held to, against BS.1770: a 997 Hz sine of full-scale
// peak reads -3.01 LUFS, and its K-weighting lifts the treble by 4 dB and cuts the bass.
void TestData::loudness_meter_data()
{
    QTest::addColumn<std::vector<float>>("signal");
    QTest::addColumn<int>("fréquence");
    QTest::addColumn<double>("attendue");
    constexpr int f = 22050;
    QTest::newRow("full-scale sine at 48 kHz") << sinus(997, 0, 2, 48000) << 48000 << -3.01;
    QTest::newRow("sine") << sinus(997, -15, 5, f) << f << -18.01;
    QTest::newRow("silence gated out") << suivis(sinus(997, -15, 10, f), std::vector<float>(10 * f)) << f << -18.01;
    QTest::newRow("quiet part gated out") << suivis(sinus(997, -15, 10, f), sinus(997, -45, 10, f)) << f << -18.01;
    QTest::newRow("shorter than a block") << sinus(997, -15, 0.3, f) << f << -18.01;
    QTest::newRow("treble weighs more") << sinus(4000, -15, 2, f) << f << -14.7;
    QTest::newRow("bass weighs less") << sinus(100, -15, 2, f) << f << -19.8;
}

void TestData::loudness_meter()
{
    QFETCH(std::vector<float>, signal);
    QFETCH(int, fréquence);
    QFETCH(double, attendue);
    const double mesurée = sonieIntégrée(signal, fréquence);
    QVERIFY2(std::abs(mesurée - attendue) < 0.1, qPrintable(QString("%1 LUFS").arg(mesurée)));
}

// A sine at a quarter of the rate, sampled 45 degrees off its crests, peaks 3 dB above its samples.
void TestData::true_peak_between_samples()
{
    const std::vector<float> s = sinus(22050 / 4.0, -6, 1, 22050, std::numbers::pi / 4);
    const float crêteÉchantillons = *std::max_element(s.begin(), s.end());
    QVERIFY(std::abs(20 * std::log10(crêteÉchantillons) - -9.01) < 0.05);
    QVERIFY2(std::abs(crêteVraie(s) - -6.0) < 0.2, qPrintable(QString("%1 dBTP").arg(crêteVraie(s))));
}

void TestData::sound_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<double>("sonie");
    const auto cible = [](const QString &fichier) { return fichiersBruits.contains(fichier) ? kSonieBruits : kSonieVoix; };
    QStringList vus;
    for (const Bruitage &b : catalogueBruitages()) {
        const QString fichier = QString::fromLatin1(b.fichier);
        if (fichier == fichierSilence || vus.contains(fichier))
            continue; // two cues may share a file
        vus << fichier;
        QTest::newRow(b.nom) << fichier << cible(fichier);
    }
    for (const QString &fichier : fichiersHeureParlée())
        QTest::newRow(qPrintable(fichier)) << fichier << cible(fichier);
}

void TestData::sound()
{
    QFETCH(QString, fichier);
    QFETCH(double, sonie);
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
    const double mesurée = sonieIntégrée(m.échantillons, son->fréquence);
    QVERIFY2(std::abs(mesurée - sonie) <= kÉcartSonie,
             qPrintable(QString("%1 LUFS, not %2").arg(mesurée, 0, 'f', 1).arg(sonie)));
    const double crête = crêteVraie(m.échantillons);
    QVERIFY2(crête <= kCrêteVraieMax, qPrintable(QString("true peak at %1 dBTP").arg(crête, 0, 'f', 1)));
    const auto attaque = std::chrono::microseconds(m.premièreTrameAudible * 1'000'000 / son->fréquence);
    QVERIFY2(attaque < kAttaqueMax, qPrintable(QString("%1 us of silence before the sound").arg(attaque.count())));
    const auto traîne = std::chrono::microseconds((son->trames() - 1 - m.dernièreTrameAudible) * 1'000'000 / son->fréquence);
    QVERIFY2(traîne < kTraîneMax, qPrintable(QString("%1 us of silence after the sound").arg(traîne.count())));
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
