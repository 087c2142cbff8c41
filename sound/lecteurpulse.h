// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cue player: plays WAV files through the PulseAudio server without ever blocking the window.

#include "core/seams.h"
#include "sound/sonwav.h"

#include <QHash>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

struct pa_context;
struct pa_operation;
struct pa_sample_spec;
struct pa_stream;
struct pa_threaded_mainloop;

// One audio thread and one server connection for the program; a playback stream per format, kept corked between cues.
// Without a server every cue is silence and finFichier() answers true.
class LecteurPulse : public LecteurSon {
public:
    LecteurPulse();
    ~LecteurPulse() override;
    LecteurPulse(const LecteurPulse &) = delete;
    LecteurPulse &operator=(const LecteurPulse &) = delete;

    void stop() override;
    void close() override;
    void open(const QString &chemin) override;
    // Always starts the open file from its beginning, cutting whatever plays.
    void play() override;
    bool finFichier() const override;

private:
    using Horloge = std::chrono::steady_clock;

    // A cue handed to the audio thread; touched only with the main loop locked.
    struct Lecture {
        quint64 numéro = 0;
        std::shared_ptr<const SonPCM> son;
        Horloge::time_point échéance;
        qsizetype octetsÉcrits = 0;
        pa_stream *flux = nullptr;
        pa_operation *vidage = nullptr;
    };

    std::shared_ptr<const SonPCM> charger(const QString &chemin);
    void arrêterLecture();

    // These run with the main loop locked.
    void connecter();
    void signalerServeurPerdu(const char *raison);
    void veillerConnexion();
    void lancer();
    void créerFlux();
    pa_stream *nouveauFlux(const pa_sample_spec &format, bool bouché);
    pa_stream *reprendreAuRepos(const pa_sample_spec &format);
    void préparerFlux();
    void libérerContexte();
    void abandonnerLecture();
    void abandonnerFlux(pa_stream *flux);
    void mettreAuRepos();
    void écrire(std::size_t octetsDemandés);
    void terminer();

    static void surÉtatContexte(pa_context *contexte, void *lecteur);
    static void surÉtatFlux(pa_stream *flux, void *lecteur);
    static void surÉtatFluxAbandonné(pa_stream *flux, void *lecteur);
    static void surDemandeÉcriture(pa_stream *flux, std::size_t octets, void *lecteur);
    static void surVidage(pa_stream *flux, int succès, void *lecteur);

    pa_threaded_mainloop *m_boucle = nullptr;
    pa_context *m_contexte = nullptr;
    Horloge::time_point m_dernièreConnexion;
    bool m_perteSignalée = false;
    std::optional<Lecture> m_lecture;
    std::vector<pa_stream *> m_fluxEnCréation; // streams of cut cues that the server has yet to confirm
    // Corked streams, one per format, the least recently played first: the streams of the cues that played
    // to their end, and one made ready at connection in the recordings' format. A cue in one of these formats
    // only writes and uncorks: a new stream costs pipewire-pulse 15 to 20 ms before its first sample.
    std::vector<pa_stream *> m_fluxAuRepos;

    // The window's side.
    QHash<QString, std::shared_ptr<const SonPCM>> m_cache;
    qsizetype m_octetsEnCache = 0;
    std::shared_ptr<const SonPCM> m_ouvert;
    quint64 m_dernierNuméro = 0;
    quint64 m_numéroCourant = 0; // 0: nothing playing
    Horloge::time_point m_échéanceCourante;
    std::atomic<quint64> m_dernierTerminé{0};
};

std::unique_ptr<LecteurSon> créerLecteurSon();
