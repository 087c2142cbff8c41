// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a fixed programme of cues through the real player and logs, on the monotonic clock,
// when each was asked for; audio_bench.sh records the sink meanwhile and matches the two.
// Usage: audio_driver SOUND_FOLDER LOG

#include "sound/lecteurpulse.h"

#include <QDir>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

double secondes(Horloge::time_point instant)
{
    return std::chrono::duration<double>(instant.time_since_epoch()).count();
}

// Short tones, each shorter than the spacing of the cues, so that every one can be heard whole,
// in every sample format a school's own recording may have.
const char *const kBrefs[] = {"f400.wav", "f560.wav", "f780.wav", "f1100.wav", "f1540.wav", "f2000.wav", "f2600.wav"};
constexpr int kNombreBrefs = int(std::size(kBrefs));
// The three files of a spoken chain: the recordings' own format throughout, like the spoken time,
// or a last file in another format, like a school's own recording.
const char *const kChaîne[] = {"f300.wav", "f650.wav", "f900.wav"};
const char *const kChaîneMêlée[] = {"f300.wav", "f650.wav", "f1300.wav"};

class Programme {
public:
    Programme(const QDir &dossier, std::FILE *journal) : m_dossier(dossier), m_journal(journal) {}

    void jouer(const char *genre, int numéro, const char *fichier)
    {
        const auto avant = Horloge::now();
        m_lecteur->stop();
        m_lecteur->close();
        m_lecteur->open(m_dossier.filePath(fichier));
        m_lecteur->play();
        const auto après = Horloge::now();
        std::fprintf(m_journal, "%s %d %s %.9f %.9f\n", genre, numéro, fichier, secondes(avant), secondes(après));
    }

    // Polls the end of the file every 10 ms, as the spoken time does.
    void attendreFin(const char *genre, int numéro, const char *fichier)
    {
        while (!m_lecteur->finFichier())
            std::this_thread::sleep_for(10ms);
        std::fprintf(m_journal, "end-%s %d %s %.9f %.9f\n", genre, numéro, fichier, secondes(Horloge::now()), 0.0);
    }

    void démarrer()
    {
        const auto avant = Horloge::now();
        m_lecteur = créerLecteurSon();
        std::fprintf(m_journal, "create 0 - %.9f %.9f\n", secondes(avant), secondes(Horloge::now()));
        jouer("startup", 0, kBrefs[0]);
        std::this_thread::sleep_for(600ms);
    }

    void espacés(int nombre)
    {
        const auto début = Horloge::now();
        for (int i = 0; i < nombre; ++i) {
            std::this_thread::sleep_until(début + i * 250ms);
            jouer("spaced", i, kBrefs[i % kNombreBrefs]);
        }
        std::this_thread::sleep_for(400ms);
    }

    void rafales(int nombre)
    {
        for (int i = 0; i < nombre; ++i) {
            const auto début = Horloge::now();
            jouer("burst-first", i, kBrefs[i % kNombreBrefs]);
            std::this_thread::sleep_until(début + 5ms);
            jouer("burst-second", i, kBrefs[(i + 2) % kNombreBrefs]);
            std::this_thread::sleep_for(600ms);
        }
    }

    void chaînes(const char *genre, const char *const (&fichiers)[3], int nombre)
    {
        for (int i = 0; i < nombre; ++i) {
            for (int j = 0; j < 3; ++j) {
                jouer(genre, i * 3 + j, fichiers[j]);
                attendreFin(genre, i * 3 + j, fichiers[j]);
            }
            std::this_thread::sleep_for(400ms);
        }
    }

private:
    QDir m_dossier;
    std::FILE *m_journal;
    std::unique_ptr<LecteurSon> m_lecteur;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: audio_driver SOUND_FOLDER LOG\n");
        return 2;
    }
    std::FILE *journal = std::fopen(argv[2], "w");
    if (!journal) {
        std::perror(argv[2]);
        return 1;
    }
    Programme programme(QDir(QString::fromLocal8Bit(argv[1])), journal);
    programme.démarrer();
    programme.espacés(400);
    programme.rafales(7);
    programme.chaînes("chain-same", kChaîne, 10);
    programme.chaînes("chain", kChaîneMêlée, 10);
    std::fclose(journal);
    return 0;
}
