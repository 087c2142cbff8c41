// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/lecteurpulse.h"

#include "core/journal.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <utility>
#include <pulse/pulseaudio.h>

namespace {

// A cue counts as finished this long after its own length even if the server never said so.
constexpr auto kMargeFin = std::chrono::milliseconds(500);
// When a cue asks, a connection attempt that hangs is given up after this...
constexpr auto kDélaiReconnexion = std::chrono::seconds(2);
// ...and one that failed is tried again after this: a server that has come back is reached by almost the
// first cue after it, and a burst of cues with no server costs next to nothing.
constexpr auto kDélaiNouvelEssai = std::chrono::milliseconds(100);
// What a cue asks of the server, as PULSE_LATENCY_MSEC would: the default of about 200 ms makes PipeWire
// run its whole graph on a 43 ms beat, which puts a tenth of a second between the words of the spoken time.
constexpr pa_usec_t kLatence = 20 * PA_USEC_PER_MSEC;
// The format of the program's own recordings: a stream in it is made ready at each connection.
constexpr pa_sample_spec kFormatDesEnregistrements{PA_SAMPLE_S16LE, 22050, 1};
// Formats beyond this, the least recently played gives up its corked stream.
constexpr std::size_t kFluxAuReposMax = 8;
constexpr qint64 kTailleFichierMax = 32 * 1024 * 1024;
constexpr qsizetype kTailleCacheMax = 64 * 1024 * 1024;

class Verrou {
public:
    explicit Verrou(pa_threaded_mainloop *boucle) : m_boucle(boucle) { pa_threaded_mainloop_lock(m_boucle); }
    ~Verrou() { pa_threaded_mainloop_unlock(m_boucle); }
    Verrou(const Verrou &) = delete;
    Verrou &operator=(const Verrou &) = delete;

private:
    pa_threaded_mainloop *m_boucle;
};

// pipewire-pulse fills any moment a stream has nothing queued, before its first bytes or after its last,
// with zero bytes: silence in a signed format, full-scale negative in unsigned 8-bit, heard as a thump.
// So 8-bit files reach the server as 16-bit.
void signer(SonPCM &son)
{
    if (son.bitsParÉchantillon != 8)
        return;
    QByteArray signés(son.échantillons.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < son.échantillons.size(); ++i)
        qToLittleEndian(qint16((quint8(son.échantillons[i]) - 128) << 8), signés.data() + 2 * i);
    son.échantillons = std::move(signés);
    son.bitsParÉchantillon = 16;
}

void lâcher(pa_operation *opération)
{
    if (opération)
        pa_operation_unref(opération);
}

pa_sample_spec formatPulse(const SonPCM &son)
{
    pa_sample_spec format;
    format.format = son.bitsParÉchantillon == 24 ? PA_SAMPLE_S24LE : PA_SAMPLE_S16LE;
    format.rate = uint32_t(son.fréquence);
    format.channels = uint8_t(son.canaux);
    return format;
}

} // namespace

LecteurPulse::LecteurPulse()
{
    m_boucle = pa_threaded_mainloop_new();
    if (m_boucle && pa_threaded_mainloop_start(m_boucle) < 0) {
        pa_threaded_mainloop_free(m_boucle);
        m_boucle = nullptr;
    }
    if (!m_boucle) {
        qCWarning(journalSon) << "no audio thread: every cue is silence";
        return;
    }
    Verrou verrou(m_boucle);
    connecter();
}

LecteurPulse::~LecteurPulse()
{
    if (!m_boucle)
        return;
    {
        Verrou verrou(m_boucle);
        libérerContexte();
    }
    pa_threaded_mainloop_stop(m_boucle);
    pa_threaded_mainloop_free(m_boucle);
}

void LecteurPulse::stop()
{
    arrêterLecture();
}

void LecteurPulse::close()
{
    arrêterLecture();
    m_ouvert.reset();
}

void LecteurPulse::open(const QString &chemin)
{
    close();
    m_ouvert = charger(chemin);
}

void LecteurPulse::play()
{
    arrêterLecture();
    if (!m_ouvert || !m_boucle)
        return;
    m_numéroCourant = ++m_dernierNuméro;
    m_échéanceCourante = Horloge::now() + m_ouvert->durée() + kMargeFin;

    Verrou verrou(m_boucle);
    veillerConnexion();
    m_lecture = Lecture{m_numéroCourant, m_ouvert, m_échéanceCourante};
    if (m_contexte && PA_CONTEXT_IS_GOOD(pa_context_get_state(m_contexte)))
        lancer();
    else
        terminer();
}

bool LecteurPulse::finFichier() const
{
    return m_numéroCourant == 0 || m_dernierTerminé.load(std::memory_order_acquire) == m_numéroCourant
        || Horloge::now() >= m_échéanceCourante;
}

std::shared_ptr<const SonPCM> LecteurPulse::charger(const QString &chemin)
{
    if (const auto trouvé = m_cache.constFind(chemin); trouvé != m_cache.cend())
        return *trouvé;
    // Only plain files: a pipe or a device in a recording's place must not make the window wait.
    if (!QFileInfo(chemin).isFile()) {
        qCWarning(journalSon) << "recording missing or not a file, silence instead:" << chemin;
        return nullptr;
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > kTailleFichierMax) {
        qCWarning(journalSon) << "recording unreadable or too large, silence instead:" << chemin
                              << fichier.errorString();
        return nullptr;
    }
    std::optional<SonPCM> son = décoderWav(fichier.readAll());
    if (!son) {
        qCWarning(journalSon) << "recording not a WAV file the player knows, silence instead:" << chemin;
        return nullptr;
    }
    signer(*son);
    auto partagé = std::make_shared<const SonPCM>(std::move(*son));
    const qsizetype taille = partagé->échantillons.size();
    if (m_octetsEnCache + taille <= kTailleCacheMax) {
        m_cache.insert(chemin, partagé);
        m_octetsEnCache += taille;
    }
    return partagé;
}

void LecteurPulse::arrêterLecture()
{
    if (m_numéroCourant == 0)
        return;
    m_numéroCourant = 0;
    Verrou verrou(m_boucle);
    abandonnerLecture();
}

void LecteurPulse::connecter()
{
    libérerContexte();
    m_dernièreConnexion = Horloge::now();
    m_contexte = pa_context_new(pa_threaded_mainloop_get_api(m_boucle), "Cadrelia");
    if (!m_contexte) {
        signalerServeurPerdu("no connection could be made");
        return;
    }
    pa_context_set_state_callback(m_contexte, &LecteurPulse::surÉtatContexte, this);
    // Never start a server of our own. A later failure shows up as the FAILED state.
    if (pa_context_connect(m_contexte, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        signalerServeurPerdu(pa_strerror(pa_context_errno(m_contexte)));
}

void LecteurPulse::signalerServeurPerdu(const char *raison)
{
    // Once until the server is reached again: cues try to reconnect every tenth of a second.
    if (std::exchange(m_perteSignalée, true))
        return;
    qCWarning(journalSon) << "sound server unreachable, cues are silence until it answers:" << raison;
}

void LecteurPulse::veillerConnexion()
{
    const pa_context_state_t état = m_contexte ? pa_context_get_state(m_contexte) : PA_CONTEXT_FAILED;
    if (état == PA_CONTEXT_READY)
        return;
    const auto délai = PA_CONTEXT_IS_GOOD(état) ? std::chrono::milliseconds(kDélaiReconnexion) : kDélaiNouvelEssai;
    if (Horloge::now() - m_dernièreConnexion >= délai)
        connecter();
}

void LecteurPulse::libérerContexte()
{
    abandonnerLecture();
    for (pa_stream *repos : std::exchange(m_fluxAuRepos, {}))
        abandonnerFlux(repos);
    if (!m_contexte)
        return;
    pa_context_set_state_callback(m_contexte, nullptr, nullptr);
    pa_context_disconnect(m_contexte);
    pa_context_unref(m_contexte);
    m_contexte = nullptr;
}

void LecteurPulse::lancer()
{
    // The cue waits for the connection, and for the server to confirm the stream of a cue it cut:
    // pipewire-pulse sets up streams one after the other, so a burst of cues each with its own stream
    // would queue them all, and the last cue, the one to hear, would come seconds late.
    if (!m_lecture || m_lecture->flux || !m_fluxEnCréation.empty() || !m_contexte
        || pa_context_get_state(m_contexte) != PA_CONTEXT_READY)
        return;
    if (Horloge::now() < m_lecture->échéance)
        créerFlux();
    else
        terminer();
}

void LecteurPulse::créerFlux()
{
    const pa_sample_spec format = formatPulse(*m_lecture->son);
    pa_stream *flux = reprendreAuRepos(format);
    if (!flux)
        flux = nouveauFlux(format, false);
    if (!flux) {
        terminer();
        return;
    }
    m_lecture->flux = flux;
    pa_stream_set_write_callback(flux, &LecteurPulse::surDemandeÉcriture, this);
    // A stream still being set up is written to once ready.
    if (pa_stream_get_state(flux) == PA_STREAM_READY)
        écrire(pa_stream_writable_size(flux));
}

pa_stream *LecteurPulse::nouveauFlux(const pa_sample_spec &format, bool bouché)
{
    pa_stream *flux = pa_stream_new(m_contexte, "Son", &format, nullptr);
    if (!flux)
        return nullptr;
    pa_stream_set_state_callback(flux, &LecteurPulse::surÉtatFlux, this);
    pa_buffer_attr tampon;
    tampon.maxlength = uint32_t(-1);
    tampon.tlength = uint32_t(pa_usec_to_bytes(kLatence, &format));
    tampon.prebuf = uint32_t(-1);
    tampon.minreq = uint32_t(-1);
    tampon.fragsize = uint32_t(-1);
    const auto drapeaux = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | (bouché ? PA_STREAM_START_CORKED : 0));
    // The server converts the file's own rate and channels to the sink's.
    if (pa_stream_connect_playback(flux, nullptr, &tampon, drapeaux, nullptr, nullptr) < 0) {
        qCWarning(journalSon) << "the sound server refused a stream:" << pa_strerror(pa_context_errno(m_contexte));
        pa_stream_set_state_callback(flux, nullptr, nullptr);
        pa_stream_unref(flux);
        return nullptr;
    }
    return flux;
}

pa_stream *LecteurPulse::reprendreAuRepos(const pa_sample_spec &format)
{
    const auto trouvé = std::find_if(m_fluxAuRepos.begin(), m_fluxAuRepos.end(), [&format](pa_stream *flux) {
        return pa_sample_spec_equal(pa_stream_get_sample_spec(flux), &format);
    });
    if (trouvé == m_fluxAuRepos.end())
        return nullptr;
    pa_stream *flux = *trouvé;
    m_fluxAuRepos.erase(trouvé);
    return flux;
}

void LecteurPulse::préparerFlux()
{
    // A cue already waiting in that format makes its own stream, which will stay for the next ones.
    if (m_lecture) {
        const pa_sample_spec attendu = formatPulse(*m_lecture->son);
        if (pa_sample_spec_equal(&attendu, &kFormatDesEnregistrements))
            return;
    }
    if (pa_stream *flux = nouveauFlux(kFormatDesEnregistrements, true))
        m_fluxAuRepos.push_back(flux);
}

void LecteurPulse::abandonnerLecture()
{
    if (!m_lecture)
        return;
    // The drain's callback must never run on a freed stream.
    if (m_lecture->vidage) {
        pa_operation_cancel(m_lecture->vidage);
        pa_operation_unref(m_lecture->vidage);
        m_lecture->vidage = nullptr;
    }
    // A cut cue's stream goes silent corked and waits for the next cue in its format: pipewire-pulse
    // makes and removes streams slowly, and a burst of cues would otherwise do both for each one.
    if (m_lecture->flux && pa_stream_get_state(m_lecture->flux) == PA_STREAM_READY) {
        mettreAuRepos();
        return;
    }
    if (m_lecture->flux)
        abandonnerFlux(m_lecture->flux);
    m_lecture.reset();
}

void LecteurPulse::abandonnerFlux(pa_stream *flux)
{
    pa_stream_set_write_callback(flux, nullptr, nullptr);
    // A stream the server has not yet confirmed cannot be disconnected: that waits for the confirmation.
    if (pa_stream_get_state(flux) == PA_STREAM_CREATING)
        m_fluxEnCréation.push_back(flux);
    pa_stream_set_state_callback(flux, &LecteurPulse::surÉtatFluxAbandonné, this);
    surÉtatFluxAbandonné(flux, this);
}

void LecteurPulse::mettreAuRepos()
{
    // Corked, a stream neither keeps the sink awake nor hears anything the server might fill it with.
    pa_stream *flux = std::exchange(m_lecture->flux, nullptr);
    m_lecture.reset();
    pa_stream_set_write_callback(flux, nullptr, nullptr);
    lâcher(pa_stream_cork(flux, 1, nullptr, nullptr));
    // The flush drops what a cut cue still had queued. After a drain it matters too: pipewire-pulse reads a
    // whole cycle past the end of a drained stream, and the next cue written after it would lose as much of
    // its beginning; the flush brings the writing back to where reading stands.
    lâcher(pa_stream_flush(flux, nullptr, nullptr));
    if (pa_stream *ancien = reprendreAuRepos(*pa_stream_get_sample_spec(flux)))
        abandonnerFlux(ancien);
    m_fluxAuRepos.push_back(flux);
    if (m_fluxAuRepos.size() > kFluxAuReposMax) {
        abandonnerFlux(m_fluxAuRepos.front());
        m_fluxAuRepos.erase(m_fluxAuRepos.begin());
    }
}

void LecteurPulse::surÉtatFluxAbandonné(pa_stream *flux, void *lecteur)
{
    const pa_stream_state_t état = pa_stream_get_state(flux);
    if (état == PA_STREAM_UNCONNECTED || état == PA_STREAM_CREATING)
        return;
    auto *soi = static_cast<LecteurPulse *>(lecteur);
    if (const auto enCréation = std::find(soi->m_fluxEnCréation.begin(), soi->m_fluxEnCréation.end(), flux);
        enCréation != soi->m_fluxEnCréation.end()) {
        soi->m_fluxEnCréation.erase(enCréation);
        soi->lancer();
    }
    if (état == PA_STREAM_READY) {
        pa_stream_disconnect(flux); // drops the audio still queued on the server; TERMINATED follows
        return;
    }
    pa_stream_set_state_callback(flux, nullptr, nullptr);
    pa_stream_unref(flux);
}

void LecteurPulse::écrire(std::size_t octetsDemandés)
{
    Lecture &lecture = *m_lecture;
    const QByteArray &échantillons = lecture.son->échantillons;
    const qsizetype reste = échantillons.size() - lecture.octetsÉcrits;
    // The whole cue goes at once, up to what the server can queue: a tail written after the
    // sink has run dry waits for the sink's next wake-up, which delays both the sound and the drain.
    const pa_buffer_attr *tampon = pa_stream_get_buffer_attr(lecture.flux);
    const std::size_t permis = lecture.octetsÉcrits == 0 && tampon ? std::max<std::size_t>(tampon->maxlength, octetsDemandés)
                                                                    : octetsDemandés;
    const qsizetype trame = lecture.son->octetsParTrame();
    const qsizetype morceau = std::min<qsizetype>(reste, qsizetype(permis) / trame * trame);
    if (morceau == 0)
        return;
    pa_stream_write(lecture.flux, échantillons.constData() + lecture.octetsÉcrits, std::size_t(morceau), nullptr, 0,
                    PA_SEEK_RELATIVE);
    // A stream from the corked ones starts with the cue already queued, whole.
    if (lecture.octetsÉcrits == 0 && pa_stream_is_corked(lecture.flux) == 1)
        lâcher(pa_stream_cork(lecture.flux, 0, nullptr, nullptr));
    lecture.octetsÉcrits += morceau;
    if (lecture.octetsÉcrits == échantillons.size())
        lecture.vidage = pa_stream_drain(lecture.flux, &LecteurPulse::surVidage, this);
}

void LecteurPulse::terminer()
{
    m_dernierTerminé.store(m_lecture->numéro, std::memory_order_release);
}

void LecteurPulse::surÉtatContexte(pa_context *contexte, void *lecteur)
{
    auto *soi = static_cast<LecteurPulse *>(lecteur);
    if (contexte != soi->m_contexte)
        return;
    const pa_context_state_t état = pa_context_get_state(contexte);
    if (état == PA_CONTEXT_FAILED)
        soi->signalerServeurPerdu(pa_strerror(pa_context_errno(contexte)));
    if (soi->m_lecture) {
        if (PA_CONTEXT_IS_GOOD(état))
            soi->lancer();
        else
            soi->terminer();
    }
    if (état == PA_CONTEXT_READY) {
        soi->m_perteSignalée = false;
        soi->préparerFlux();
    }
}

void LecteurPulse::surÉtatFlux(pa_stream *flux, void *lecteur)
{
    auto *soi = static_cast<LecteurPulse *>(lecteur);
    const pa_stream_state_t état = pa_stream_get_state(flux);
    const bool enLecture = soi->m_lecture && flux == soi->m_lecture->flux;
    if (enLecture && état == PA_STREAM_READY && soi->m_lecture->octetsÉcrits == 0)
        soi->écrire(pa_stream_writable_size(flux));
    if (PA_STREAM_IS_GOOD(état))
        return;
    if (état == PA_STREAM_FAILED)
        qCWarning(journalSon) << "a stream of the sound server failed:"
                              << pa_strerror(pa_context_errno(pa_stream_get_context(flux)));
    if (enLecture) {
        soi->terminer();
    } else if (const auto repos = std::find(soi->m_fluxAuRepos.begin(), soi->m_fluxAuRepos.end(), flux);
               repos != soi->m_fluxAuRepos.end()) {
        soi->m_fluxAuRepos.erase(repos);
        soi->abandonnerFlux(flux);
    }
}

void LecteurPulse::surDemandeÉcriture(pa_stream *flux, std::size_t octets, void *lecteur)
{
    auto *soi = static_cast<LecteurPulse *>(lecteur);
    if (soi->m_lecture && flux == soi->m_lecture->flux)
        soi->écrire(octets);
}

void LecteurPulse::surVidage(pa_stream *flux, int, void *lecteur)
{
    // Drained, or the stream broke: either way nothing more will be heard from it.
    auto *soi = static_cast<LecteurPulse *>(lecteur);
    if (!soi->m_lecture || flux != soi->m_lecture->flux)
        return;
    pa_operation_unref(soi->m_lecture->vidage);
    soi->m_lecture->vidage = nullptr;
    soi->terminer();
    // Only a stream still working is kept for the next cue in its format; a broken one would silence them all.
    soi->abandonnerLecture();
}

std::unique_ptr<LecteurSon> créerLecteurSon()
{
    return std::make_unique<LecteurPulse>();
}
