// SPDX-License-Identifier: GPL-3.0-or-later
// The cue player: WAV decoding, silence without a server, and real playback on the null sink of a private
// PulseAudio or PipeWire server.

#include "sound/lecteurpulse.h"
#include "sound/sonwav.h"
#include "support/traces.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray le16(quint16 valeur)
{
    QByteArray octets(2, '\0');
    qToLittleEndian(valeur, octets.data());
    return octets;
}

QByteArray le32(quint32 valeur)
{
    QByteArray octets(4, '\0');
    qToLittleEndian(valeur, octets.data());
    return octets;
}

QByteArray chunk(const QByteArray &identifiant, const QByteArray &contenu, std::optional<quint32> tailleDéclarée = {})
{
    QByteArray octets = identifiant + le32(tailleDéclarée.value_or(quint32(contenu.size()))) + contenu;
    if (contenu.size() % 2 && !tailleDéclarée)
        octets += '\0';
    return octets;
}

QByteArray fmt(quint16 format, quint16 canaux, quint32 fréquence, quint16 bits)
{
    const quint16 trame = quint16(canaux * bits / 8);
    return le16(format) + le16(canaux) + le32(fréquence) + le32(fréquence * trame) + le16(trame) + le16(bits);
}

QByteArray riff(const QByteArray &chunks, std::optional<quint32> tailleDéclarée = {})
{
    return "RIFF" + le32(tailleDéclarée.value_or(quint32(chunks.size() + 4))) + "WAVE" + chunks;
}

QByteArray octetsNumérotés(int nombre)
{
    QByteArray octets(nombre, '\0');
    for (int i = 0; i < nombre; ++i)
        octets[i] = char(i * 7 + 3);
    return octets;
}

// A 440 Hz tone at a quarter of full scale, so that a null sink has something real to play.
QByteArray tonWav(int fréquence, double secondes, int bits = 16, int canaux = 1)
{
    const int trames = int(fréquence * secondes);
    QByteArray données;
    for (int i = 0; i < trames; ++i) {
        const double valeur = 0.25 * std::sin(2 * M_PI * 440.0 * i / fréquence);
        for (int canal = 0; canal < canaux; ++canal) {
            if (bits == 8) {
                données += char(quint8(128 + std::lround(127 * valeur)));
                continue;
            }
            QByteArray octets(4, '\0');
            qToLittleEndian(qint32(std::lround(valeur * (1 << (bits - 1)))), octets.data());
            données += octets.first(bits / 8);
        }
    }
    return riff(chunk("fmt ", fmt(1, quint16(canaux), quint32(fréquence), quint16(bits))) + chunk("data", données));
}

// Largest magnitude among 16-bit little-endian samples.
int crête(const QByteArray &échantillons)
{
    int plusGrande = 0;
    for (qsizetype i = 0; i + 1 < échantillons.size(); i += 2)
        plusGrande = std::max(plusGrande, std::abs(int(qFromLittleEndian<qint16>(échantillons.constData() + i))));
    return plusGrande;
}

// Lengths in milliseconds of the sounds in a recording (16-bit mono at 48 kHz), each from its first to its
// last sample above a sixteenth of full scale; 10 ms below that separate two sounds.
std::vector<double> longueursEntendues(const QByteArray &échantillons)
{
    constexpr int kSeuil = 2048;
    constexpr qsizetype kSéparation = 480;
    std::vector<double> longueurs;
    qsizetype début = -1;
    qsizetype dernier = -1;
    for (qsizetype i = 0; i + 1 < échantillons.size(); i += 2) {
        if (std::abs(int(qFromLittleEndian<qint16>(échantillons.constData() + i))) < kSeuil)
            continue;
        const qsizetype trame = i / 2;
        if (début >= 0 && trame - dernier > kSéparation) {
            longueurs.push_back((dernier - début + 1) / 48.0);
            début = -1;
        }
        if (début < 0)
            début = trame;
        dernier = trame;
    }
    if (début >= 0)
        longueurs.push_back((dernier - début + 1) / 48.0);
    return longueurs;
}

void écrireFichier(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    QCOMPARE(fichier.write(octets), octets.size());
}

void jouer(LecteurSon &lecteur, const QString &chemin)
{
    lecteur.stop();
    lecteur.close();
    lecteur.open(chemin);
    lecteur.play();
}

// A socket that accepts connections and never says a word, like a server that hangs; or, not listening,
// one that refuses them, like the socket a crashed server left behind.
class ServeurMuet {
public:
    enum Accueil { accepte, refuse };
    explicit ServeurMuet(const QByteArray &chemin, Accueil accueil = accepte)
        : m_socket(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        qstrncpy(adresse.sun_path, chemin.constData(), sizeof adresse.sun_path);
        m_écoute = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) == 0
            && (accueil == refuse || ::listen(m_socket, 4) == 0);
    }
    ~ServeurMuet()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool écoute() const { return m_écoute; }

private:
    int m_socket;
    bool m_écoute = false;
};

enum class Genre { PulseAudio, PipeWire };

// A sound server of the test's own, with one null sink, reachable only through its private socket:
// PulseAudio, or PipeWire with WirePlumber and pipewire-pulse on a session bus of their own.
// A low-latency recorder on the sink's monitor keeps the null sink's clock as fine as a sound card's;
// left alone, it renders two seconds at a time and every drain would end on that coarse beat.
class ServeurPrivé {
public:
    explicit ServeurPrivé(Genre genre) : m_genre(genre) {}
    ~ServeurPrivé() { arrêter(); }

    bool démarrer()
    {
        const QStringList outils = m_genre == Genre::PulseAudio
            ? QStringList{"pulseaudio", "parec", "pactl"}
            : QStringList{"pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon", "parec", "pactl"};
        for (const QString &outil : outils)
            if (QStandardPaths::findExecutable(outil).isEmpty())
                return false;
        if (!m_dossier.isValid())
            return false;
        m_environnement = QProcessEnvironment::systemEnvironment();
        for (const char *nom : {"HOME", "XDG_RUNTIME_DIR"})
            m_environnement.insert(nom, m_dossier.path());
        m_environnement.insert("XDG_CONFIG_HOME", m_dossier.filePath("config"));
        m_environnement.insert("XDG_STATE_HOME", m_dossier.filePath("state"));
        m_environnement.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dossier.filePath("bus"));
        m_environnement.insert("PULSE_SERVER", adresse());
        m_environnement.insert("LC_ALL", "C"); // pactl's words
        QDir(m_dossier.path()).mkpath("pulse");

        if (m_genre == Genre::PulseAudio) {
            lancer("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                  "--disallow-exit", "--log-level=error",
                                  "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket(),
                                  "-L", "module-null-sink sink_name=essai rate=48000 channels=2"});
            if (!attendre([this] { return QFile::exists(socket()); }))
                return false;
        } else {
            lancer("dbus-daemon", {"--session", "--nofork", "--nopidfile",
                                   "--address=" + m_environnement.value("DBUS_SESSION_BUS_ADDRESS")});
            if (!attendre([this] { return QFile::exists(m_dossier.filePath("bus")); }))
                return false;
            lancer("pipewire", {});
            if (!attendre([this] { return QFile::exists(m_dossier.filePath("pipewire-0")); }))
                return false;
            lancer("wireplumber", {});
            lancer("pipewire-pulse", {});
            if (!attendre([this] { return QFile::exists(socket()) && pactl({"info"}); })
                || !pactl({"load-module", "module-null-sink", "sink_name=essai", "rate=48000", "channels=2"})
                || !attendre([this] { return pactl({"set-default-sink", "essai"}) && défaut() == "essai"; }))
                return false;
        }
        m_enregistreur = lancer("parec", {"-d", "essai.monitor", "--latency-msec=10", "--raw", "--format=s16le",
                                          "--rate=48000", "--channels=1"});
        // Suspending and resuming drops the block the sink rendered ahead before the recorder came.
        return attendre([this] { return compter("source-outputs") == 1; }) && pactl({"suspend-sink", "essai", "1"})
            && pactl({"suspend-sink", "essai", "0"});
    }

    void arrêter()
    {
        while (!m_processus.empty()) {
            QProcess &processus = *m_processus.back();
            processus.terminate();
            if (!processus.waitForFinished(5000))
                processus.kill();
            processus.waitForFinished(5000);
            m_processus.pop_back();
        }
        m_enregistreur = nullptr;
        // Sockets left behind would look like a server that is already up.
        for (const QString &reste : {socket(), m_dossier.filePath("bus"), m_dossier.filePath("pipewire-0"),
                                     m_dossier.filePath("pipewire-0.lock")})
            QFile::remove(reste);
    }

    QByteArray adresse() const { return "unix:" + socket().toUtf8(); }

    // Objects of one kind ("sink-inputs", "source-outputs") that the server holds, as it lists them.
    int compter(const QString &genre) const
    {
        QByteArray liste;
        return pactl({"list", "short", genre}, &liste) ? int(liste.count('\n')) : -1;
    }

    // Streams the server plays: those it holds, less the corked ones.
    int enLecture() const
    {
        QByteArray liste;
        return pactl({"list", "sink-inputs"}, &liste) ? int(liste.count("Corked: no")) : -1;
    }

    // What the sink has played since the last call, as 16-bit mono samples at 48 kHz.
    QByteArray entendu() { return m_enregistreur ? m_enregistreur->readAllStandardOutput() : QByteArray(); }

private:
    QString socket() const { return m_dossier.filePath("pulse/native"); }

    QProcess *lancer(const QString &programme, const QStringList &arguments)
    {
        auto &processus = *m_processus.emplace_back(std::make_unique<QProcess>());
        processus.setProcessEnvironment(m_environnement);
        if (programme != "parec")
            processus.setStandardOutputFile(QProcess::nullDevice());
        processus.setStandardErrorFile(QProcess::nullDevice());
        processus.start(programme, arguments);
        return &processus;
    }

    bool pactl(const QStringList &arguments, QByteArray *sortie = nullptr) const
    {
        QProcess processus;
        processus.setProcessEnvironment(m_environnement);
        processus.start("pactl", arguments);
        const bool réussi = processus.waitForFinished(5000) && processus.exitCode() == 0;
        if (sortie)
            *sortie = processus.readAllStandardOutput();
        return réussi;
    }

    QByteArray défaut() const
    {
        QByteArray nom;
        pactl({"get-default-sink"}, &nom);
        return nom.trimmed();
    }

    bool attendre(const std::function<bool()> &condition) const
    {
        QElapsedTimer attente;
        attente.start();
        while (!condition()) {
            const bool tousEnVie = std::all_of(m_processus.begin(), m_processus.end(),
                                               [](const auto &p) { return p->state() != QProcess::NotRunning; });
            if (attente.elapsed() > 10000 || !tousEnVie)
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    Genre m_genre;
    QTemporaryDir m_dossier{QDir::tempPath() + "/cadrelia-son-XXXXXX"};
    QProcessEnvironment m_environnement;
    std::vector<std::unique_ptr<QProcess>> m_processus; // stopped in the reverse order
    QProcess *m_enregistreur = nullptr;
};

void ajouterServeurs()
{
    QTest::addColumn<Genre>("genre");
    QTest::newRow("PulseAudio") << Genre::PulseAudio;
    QTest::newRow("PipeWire") << Genre::PipeWire;
}

} // namespace

class TestLecteurPulse : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dossier;
    QString m_ton;      // 0.3 s at 22 050 Hz
    QString m_tonCourt; // 0.1 s at 48 000 Hz
    static constexpr qint64 kDuréeTon = 300;

    std::map<Genre, std::unique_ptr<ServeurPrivé>> m_serveurs;

    QString chemin(const char *nom) const { return m_dossier.filePath(nom); }

    // One server of each kind for the whole run, started when a case first needs it; null when it cannot be.
    ServeurPrivé *serveur(Genre genre)
    {
        auto trouvé = m_serveurs.find(genre);
        if (trouvé == m_serveurs.end()) {
            auto nouveau = std::make_unique<ServeurPrivé>(genre);
            if (!nouveau->démarrer())
                nouveau.reset();
            trouvé = m_serveurs.emplace(genre, std::move(nouveau)).first;
        }
        return trouvé->second.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Never reach a real server from the tests: every case below has none unless it starts its own.
        qputenv("PULSE_SERVER", "unix:/nonexistent-cadrelia/native");
        QVERIFY(m_dossier.isValid());
        m_ton = chemin("ton.wav");
        m_tonCourt = chemin("court.wav");
        écrireFichier(m_ton, tonWav(22050, kDuréeTon / 1000.0));
        écrireFichier(m_tonCourt, tonWav(48000, 0.1));
        écrireFichier(chemin("vide.wav"), {});
        écrireFichier(chemin("texte.wav"), "ceci n'est pas un son\n");
        écrireFichier(chemin("tronque.wav"), tonWav(22050, 0.2).first(30));
    }

    void decodage_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<int>("fréquence");
        QTest::addColumn<int>("canaux");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("échantillons");

        const QByteArray d300 = octetsNumérotés(300);
        const QByteArray fmt16 = chunk("fmt ", fmt(1, 1, 22050, 16));
        const auto valide = [](const char *nom, const QByteArray &octets, int fréquence, int canaux, int bits,
                               const QByteArray &échantillons) {
            QTest::newRow(nom) << octets << true << fréquence << canaux << bits << échantillons;
        };
        const auto invalide = [](const char *nom, const QByteArray &octets) {
            QTest::newRow(nom) << octets << false << 0 << 0 << 0 << QByteArray();
        };

        valide("16-bit mono 22050", riff(fmt16 + chunk("data", d300)), 22050, 1, 16, d300);
        valide("8-bit mono", riff(chunk("fmt ", fmt(1, 1, 11025, 8)) + chunk("data", d300.first(101))), 11025, 1, 8,
               d300.first(101));
        valide("24-bit mono", riff(chunk("fmt ", fmt(1, 1, 44100, 24)) + chunk("data", d300)), 44100, 1, 24, d300);
        valide("24-bit stereo keeps its whole frames", riff(chunk("fmt ", fmt(1, 2, 96000, 24)) + chunk("data", d300.first(299))),
               96000, 2, 24, d300.first(294));
        valide("16-bit stereo 48000", riff(chunk("fmt ", fmt(1, 2, 48000, 16)) + chunk("data", d300)), 48000, 2, 16,
               d300);
        valide("unknown chunks, one of odd size, around fmt",
               riff(chunk("LIST", "abc") + fmt16 + chunk("fact", le32(150)) + chunk("data", d300)), 22050, 1, 16, d300);
        valide("longer fmt chunk", riff(chunk("fmt ", fmt(1, 1, 22050, 16) + le16(0)) + chunk("data", d300)), 22050,
               1, 16, d300);
        valide("extensible header with PCM sub-format",
               riff(chunk("fmt ", fmt(0xFFFE, 2, 44100, 16) + le16(22) + le16(16) + le32(3) + le16(1)
                                      + QByteArray(14, 'g'))
                    + chunk("data", d300)),
               44100, 2, 16, d300);
        valide("truncated data chunk keeps its whole frames", riff(fmt16 + chunk("data", d300.first(201), 1000)),
               22050, 1, 16, d300.first(200));
        valide("huge declared sizes", riff(fmt16 + chunk("data", d300, 0xFFFFFFFF), 0xFFFFFFFF), 22050, 1, 16, d300);

        invalide("zero bytes", {});
        invalide("shorter than a RIFF header", "RIFF\x04\0\0\0WAV");
        invalide("not RIFF", "RIFX" + riff(fmt16 + chunk("data", d300)).mid(4));
        invalide("not WAVE", riff(fmt16 + chunk("data", d300)).replace("WAVE", "AVI "));
        invalide("fmt chunk too short", riff(chunk("fmt ", fmt(1, 1, 22050, 16).first(14)) + chunk("data", d300)));
        invalide("fmt chunk runs past the end", riff(chunk("fmt ", fmt(1, 1, 22050, 16).first(10), 16)));
        invalide("unknown chunk with a huge size before fmt",
                 riff(chunk("junk", "xy", 0xFFFFFFF0) + fmt16 + chunk("data", d300)));
        invalide("extensible header too short", riff(chunk("fmt ", fmt(0xFFFE, 1, 22050, 16)) + chunk("data", d300)));
        invalide("IEEE float", riff(chunk("fmt ", fmt(3, 1, 22050, 32)) + chunk("data", d300)));
        invalide("32-bit integer", riff(chunk("fmt ", fmt(1, 1, 22050, 32)) + chunk("data", d300)));
        invalide("six channels", riff(chunk("fmt ", fmt(1, 6, 22050, 16)) + chunk("data", d300)));
        invalide("rate zero", riff(chunk("fmt ", fmt(1, 1, 0, 16)) + chunk("data", d300)));
        invalide("rate beyond the server's", riff(chunk("fmt ", fmt(1, 1, 0xFFFFFFFF, 16)) + chunk("data", d300)));
        invalide("no fmt chunk", riff(chunk("data", d300)));
        invalide("no data chunk", riff(fmt16 + chunk("LIST", "abcd")));
        invalide("empty data chunk", riff(fmt16 + chunk("data", {})));
        invalide("data shorter than one frame", riff(chunk("fmt ", fmt(1, 2, 22050, 16)) + chunk("data", "abc")));
    }

    void decodage()
    {
        QFETCH(QByteArray, octets);
        QFETCH(bool, valide);
        const std::optional<SonPCM> son = décoderWav(octets);
        QCOMPARE(son.has_value(), valide);
        if (!son)
            return;
        QFETCH(int, fréquence);
        QFETCH(int, canaux);
        QFETCH(int, bits);
        QFETCH(QByteArray, échantillons);
        QCOMPARE(son->fréquence, fréquence);
        QCOMPARE(son->canaux, canaux);
        QCOMPARE(son->bitsParÉchantillon, bits);
        QCOMPARE(son->échantillons, échantillons);
        QCOMPARE(son->durée().count(), son->trames() * 1'000'000 / fréquence);
    }

    void unplayableFilesAreSilence_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("missing") << "absent.wav";
        QTest::newRow("a folder") << ".";
        QTest::newRow("zero bytes") << "vide.wav";
        QTest::newRow("not a WAV") << "texte.wav";
        QTest::newRow("cut inside its header") << "tronque.wav";
    }

    void unplayableFilesAreSilence()
    {
        QFETCH(QString, nom);
        LecteurPulse lecteur;
        const Traces traces;
        jouer(lecteur, m_dossier.filePath(nom));
        QVERIFY(lecteur.finFichier());
        // The teacher can tell which recording is at fault.
        QCOMPARE(traces.nombre("cadrelia.son", m_dossier.filePath(nom)), 1);
    }

    void refusedConnectionLeavesATrace_data()
    {
        QTest::addColumn<bool>("socketLaissé");
        QTest::newRow("no server at all") << false;
        QTest::newRow("a socket that refuses") << true;
    }

    void refusedConnectionLeavesATrace()
    {
        QFETCH(bool, socketLaissé);
        const QByteArray adresse = chemin("refus").toUtf8();
        QFile::remove(chemin("refus"));
        const ServeurMuet refus(adresse, ServeurMuet::refuse);
        if (socketLaissé)
            QVERIFY(refus.écoute());
        else
            QFile::remove(chemin("refus"));
        qputenv("PULSE_SERVER", "unix:" + adresse);
        const Traces traces;
        LecteurPulse lecteur;
        jouer(lecteur, m_ton);
        qputenv("PULSE_SERVER", "unix:/nonexistent-cadrelia/native");
        QTRY_COMPARE_WITH_TIMEOUT(traces.nombre("cadrelia.son", "sound server unreachable"), 1, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 500);
    }

    void commandsInAnyOrder_data()
    {
        QTest::addColumn<QString>("commandes");
        QTest::newRow("nothing") << "";
        QTest::newRow("play with nothing open") << "play";
        QTest::newRow("stop and close before anything") << "stop close stop close";
        QTest::newRow("close while playing") << "open play close";
        QTest::newRow("stop while playing") << "open play stop";
        QTest::newRow("play after stop") << "open play stop play stop";
        QTest::newRow("play twice") << "open play play close";
        QTest::newRow("open over an open file") << "open open play stop";
        QTest::newRow("close then play") << "open close play";
    }

    void commandsInAnyOrder()
    {
        QFETCH(QString, commandes);
        LecteurPulse lecteur;
        for (const QString &commande : commandes.split(' ', Qt::SkipEmptyParts)) {
            if (commande == "open")
                lecteur.open(m_ton);
            else if (commande == "play")
                lecteur.play();
            else if (commande == "stop")
                lecteur.stop();
            else
                lecteur.close();
        }
        // Whatever came before, nothing plays now.
        QVERIFY(lecteur.finFichier());
    }

    void noServerIsSilenceAtOnce()
    {
        QElapsedTimer chrono;
        chrono.start();
        LecteurPulse lecteur;
        jouer(lecteur, m_ton);
        QVERIFY2(chrono.elapsed() < 200, "start-up and the first cue must not wait for a server");
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 500);
    }

    void serverThatNeverAnswers()
    {
        const ServeurMuet muet(chemin("muet").toUtf8());
        QVERIFY(muet.écoute());
        qputenv("PULSE_SERVER", "unix:" + chemin("muet").toUtf8());
        QElapsedTimer chrono;
        chrono.start();
        LecteurPulse lecteur;
        jouer(lecteur, m_ton);
        qputenv("PULSE_SERVER", "unix:/nonexistent-cadrelia/native");
        QVERIFY(chrono.elapsed() < 200);
        QVERIFY(!lecteur.finFichier()); // the cue waits for the connection...
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 800); // ...but no longer than its length and the margin
        QVERIFY(chrono.elapsed() >= kDuréeTon + 450);
    }

    void hundredsOfCuesWithoutServer()
    {
        const Traces traces;
        LecteurPulse lecteur;
        QElapsedTimer chrono;
        chrono.start();
        for (int i = 0; i < 1000; ++i)
            jouer(lecteur, i % 3 ? m_ton : m_tonCourt);
        QVERIFY2(chrono.elapsed() < 1000, "a cue must cost well under a millisecond");
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 500);
        // The connection attempts of the cues leave no flood: the loss is told once.
        QCOMPARE(traces.nombre("cadrelia.son", "sound server unreachable"), 1);
    }

    void playsToTheEndOnANullSink_data() { ajouterServeurs(); }

    void playsToTheEndOnANullSink()
    {
        QFETCH(Genre, genre);
        ServeurPrivé *serveur = this->serveur(genre);
        if (!serveur)
            QSKIP("this sound server could not be started here");
        qputenv("PULSE_SERVER", serveur->adresse());
        LecteurPulse lecteur;
        qputenv("PULSE_SERVER", "unix:/nonexistent-cadrelia/native");

        // The first cue may wait for the connection; it must still end with its sound, not with the margin.
        for (int essai = 0; essai < 3; ++essai) {
            QElapsedTimer chrono;
            chrono.start();
            jouer(lecteur, m_ton);
            QVERIFY(chrono.elapsed() < 50);
            QVERIFY(!lecteur.finFichier());
            QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 1000);
            QVERIFY2(chrono.elapsed() >= kDuréeTon - 30, qPrintable(QString::number(chrono.elapsed())));
            QVERIFY2(chrono.elapsed() < kDuréeTon + 150, qPrintable(QString::number(chrono.elapsed())));
        }

        // Stop leaves nothing playing, here or on the server.
        jouer(lecteur, m_ton);
        QTest::qWait(50);
        QCOMPARE(serveur->enLecture(), 1);
        lecteur.stop();
        QVERIFY(lecteur.finFichier());
        QTRY_COMPARE_WITH_TIMEOUT(serveur->enLecture(), 0, 1000);

        // Cues cut each other: the server keeps a stream per format, not one per cue, and plays only the last.
        for (int i = 0; i < 300; ++i) {
            jouer(lecteur, i % 2 ? m_ton : m_tonCourt);
            QTest::qWait(1);
        }
        QTest::qWait(100);
        QVERIFY(serveur->compter("sink-inputs") <= 2);
        QCOMPARE(serveur->enLecture(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 1000);
    }

    // A drained stream left connected is fed zero bytes by pipewire-pulse: full-scale negative in unsigned 8-bit.
    void silenceAfterEveryFormat_data()
    {
        QTest::addColumn<Genre>("genre");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("canaux");
        QTest::addColumn<int>("fréquence");
        for (const auto &[nomServeur, genre] : {std::pair{"PulseAudio", Genre::PulseAudio}, {"PipeWire", Genre::PipeWire}}) {
            for (const auto &[bits, canaux, fréquence] : {std::tuple{8, 1, 11025}, {8, 2, 22050}, {16, 2, 44100}, {24, 1, 48000}})
                QTest::addRow("%s, %d-bit, %d channel(s), %d Hz", nomServeur, bits, canaux, fréquence)
                    << genre << bits << canaux << fréquence;
        }
    }

    void silenceAfterEveryFormat()
    {
        QFETCH(Genre, genre);
        QFETCH(int, bits);
        QFETCH(int, canaux);
        QFETCH(int, fréquence);
        ServeurPrivé *serveur = this->serveur(genre);
        if (!serveur)
            QSKIP("this sound server could not be started here");
        const QString fichier = chemin("format.wav");
        écrireFichier(fichier, tonWav(fréquence, 0.2, bits, canaux));
        qputenv("PULSE_SERVER", serveur->adresse());
        LecteurPulse lecteur;
        qputenv("PULSE_SERVER", "unix:/nonexistent-cadrelia/native");

        serveur->entendu();
        jouer(lecteur, fichier);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), 1500);
        QTest::qWait(50);
        const int crêteJouée = crête(serveur->entendu());
        // The tone peaks at 8192, 3 dB more through PipeWire's mix to mono: played, with no thump before it.
        QVERIFY2(crêteJouée > 4000 && crêteJouée < 16000, qPrintable(QString::number(crêteJouée)));
        QTest::qWait(200);
        const QByteArray après = serveur->entendu();
        QVERIFY(après.size() >= 48000 * 2 / 10);
        QVERIFY2(crête(après) <= 256, qPrintable(QString::number(crête(après))));
        // Nor does the drained stream go on playing on the server.
        QCOMPARE(serveur->enLecture(), 0);
    }

    // Each cue of a run, whatever format came before it, is heard from its first sample to its last:
    // a stream kept from an earlier cue must neither skip the beginning of the next one nor play it in
    // another cue's format.
    void everyCueHeardWhole_data()
    {
        QTest::addColumn<Genre>("genre");
        QTest::addColumn<QList<int>>("fréquences");
        for (const auto &[nomServeur, genre] : {std::pair{"PulseAudio", Genre::PulseAudio}, {"PipeWire", Genre::PipeWire}}) {
            QTest::addRow("%s, one format", nomServeur) << genre << QList<int>{22050, 22050, 22050, 22050};
            QTest::addRow("%s, formats in turn", nomServeur) << genre << QList<int>{22050, 48000, 11025, 22050, 48000, 11025};
        }
    }

    void everyCueHeardWhole()
    {
        QFETCH(Genre, genre);
        QFETCH(QList<int>, fréquences);
        ServeurPrivé *serveur = this->serveur(genre);
        if (!serveur)
            QSKIP("this sound server could not be started here");
        // Under the address sanitizer, with every suite running at once, PipeWire has put 5 ms holes and
        // extra quanta into whole cues, whatever the player; the lengths are measured in the plain build.
        if (genre == Genre::PipeWire && qEnvironmentVariableIsSet("ASAN_OPTIONS"))
            QSKIP("lengths heard on PipeWire are not measured under the address sanitizer");
        constexpr double kDurée = 200;
        for (const int fréquence : std::set<int>(fréquences.begin(), fréquences.end()))
            écrireFichier(chemin(qPrintable(QString("ton%1.wav").arg(fréquence))), tonWav(fréquence, kDurée / 1000, fréquence == 11025 ? 8 : 16));
        qputenv("PULSE_SERVER", serveur->adresse());
        LecteurPulse lecteur;
        qputenv("PULSE_SERVER", "unix:/nonexistent-cadrelia/native");

        QTest::qWait(200);
        serveur->entendu();
        for (const int fréquence : fréquences) {
            jouer(lecteur, chemin(qPrintable(QString("ton%1.wav").arg(fréquence))));
            QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), 1500);
            QTest::qWait(50);
        }
        QTest::qWait(100);
        const std::vector<double> longueurs = longueursEntendues(serveur->entendu());
        QCOMPARE(longueurs.size(), std::size_t(fréquences.size()));
        // PipeWire's resampler keeps back up to 3 ms of a cue's end. A PulseAudio sink rewinds what it had
        // rendered ahead when a stream starts, and its monitor drops the new version of that block: the
        // recording misses up to the recorder's 10 ms of each beginning, though the sink plays it.
        const double tolérance = genre == Genre::PipeWire ? 3.0 : 10.0;
        // What must not happen is a cue heard short, or played in another cue's format, which would stretch it
        // to twice its length at least. On a loaded machine PipeWire has given a cue one to three quanta more
        // (5 to 16 ms); that is no lost sound.
        const double enPlus = genre == Genre::PipeWire ? kDurée / 4 : tolérance;
        for (std::size_t i = 0; i < longueurs.size(); ++i)
            QVERIFY2(longueurs[i] >= kDurée - tolérance && longueurs[i] <= kDurée + enPlus,
                     qPrintable(QString("cue %1 heard for %2 ms").arg(i).arg(longueurs[i])));
        // The streams kept for later are corked, at most one per format.
        QCOMPARE(serveur->enLecture(), 0);
        QVERIFY(serveur->compter("sink-inputs") <= int(std::set<int>(fréquences.begin(), fréquences.end()).size()));
    }

    void reconnectsAfterTheServerComesBack_data() { ajouterServeurs(); }

    void reconnectsAfterTheServerComesBack()
    {
        QFETCH(Genre, genre);
        ServeurPrivé serveur(genre);
        if (!serveur.démarrer())
            QSKIP("this sound server could not be started here");
        qputenv("PULSE_SERVER", serveur.adresse());
        LecteurPulse lecteur;
        jouer(lecteur, m_tonCourt);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), 1000);

        // A server lost after it was reached is told again.
        const Traces traces;
        serveur.arrêter();
        jouer(lecteur, m_ton);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 800);
        QTRY_COMPARE_WITH_TIMEOUT(traces.nombre("cadrelia.son", "sound server unreachable"), 1, 1000);

        // A cue soon after the server is back is heard (failed attempts are 100 ms apart), and asking never waits.
        QVERIFY(serveur.démarrer());
        QTest::qWait(100);
        QElapsedTimer chrono;
        chrono.start();
        jouer(lecteur, m_ton);
        QVERIFY(chrono.elapsed() < 50);
        QTRY_VERIFY_WITH_TIMEOUT(lecteur.finFichier(), int(kDuréeTon) + 1000);
        qputenv("PULSE_SERVER", "unix:/nonexistent-cadrelia/native");
        QVERIFY2(chrono.elapsed() >= kDuréeTon - 30, "the new connection plays the cue to its end");
        QVERIFY(chrono.elapsed() < kDuréeTon + 300);

        // Reached again, the server is told again when it goes.
        serveur.arrêter();
        jouer(lecteur, m_ton);
        QTRY_COMPARE_WITH_TIMEOUT(traces.nombre("cadrelia.son", "sound server unreachable"), 2, 1000);
    }
};

QTEST_MAIN(TestLecteurPulse)
#include "test_lecteurpulse.moc"
