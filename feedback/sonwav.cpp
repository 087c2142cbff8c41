#include "feedback/sonwav.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint16 kFormatPCM = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;
constexpr qsizetype kTailleFmtPCM = 16;
constexpr qsizetype kTailleFmtExtensible = 40;
constexpr qsizetype kPositionSousFormat = 24;
constexpr int kFréquenceMax = 384000; // the sound server refuses anything above

quint16 lire16(QByteArrayView octets, qsizetype position)
{
    return qFromLittleEndian<quint16>(octets.data() + position);
}

quint32 lire32(QByteArrayView octets, qsizetype position)
{
    return qFromLittleEndian<quint32>(octets.data() + position);
}

// Fills the format fields of `son` from a "fmt " chunk; false when it is not plain PCM we can play.
bool lireFormat(QByteArrayView fmt, SonPCM &son)
{
    if (fmt.size() < kTailleFmtPCM)
        return false;
    quint16 format = lire16(fmt, 0);
    if (format == kFormatExtensible) {
        if (fmt.size() < kTailleFmtExtensible)
            return false;
        format = lire16(fmt, kPositionSousFormat); // first bytes of the sub-format GUID
    }
    son.canaux = lire16(fmt, 2);
    const quint32 fréquence = lire32(fmt, 4);
    son.bitsParÉchantillon = lire16(fmt, 14);
    son.fréquence = int(std::min<quint32>(fréquence, kFréquenceMax + 1));
    return format == kFormatPCM && (son.canaux == 1 || son.canaux == 2)
        && (son.bitsParÉchantillon == 8 || son.bitsParÉchantillon == 16)
        && son.fréquence >= 1 && son.fréquence <= kFréquenceMax;
}

} // namespace

std::chrono::microseconds SonPCM::durée() const
{
    return std::chrono::microseconds(trames() * 1'000'000 / fréquence);
}

std::optional<SonPCM> décoderWav(QByteArrayView octets)
{
    constexpr qsizetype kEnTêteRiff = 12;
    constexpr qsizetype kEnTêteChunk = 8;
    if (octets.size() < kEnTêteRiff || octets.first(4) != "RIFF" || octets.sliced(8, 4) != "WAVE")
        return std::nullopt;

    // The RIFF size is not trusted: the chunks are walked within the bytes actually there.
    std::optional<QByteArrayView> fmt;
    std::optional<QByteArrayView> data;
    qsizetype position = kEnTêteRiff;
    while (!data && position + kEnTêteChunk <= octets.size()) {
        const QByteArrayView identifiant = octets.sliced(position, 4);
        const qsizetype taille = lire32(octets, position + 4);
        const qsizetype début = position + kEnTêteChunk;
        const qsizetype disponible = octets.size() - début;
        if (identifiant == "data")
            data = octets.sliced(début, std::min(taille, disponible));
        else if (taille > disponible)
            break;
        else if (identifiant == "fmt ")
            fmt = octets.sliced(début, taille);
        position = début + taille + (taille & 1); // chunks are padded to an even size
    }
    SonPCM son;
    if (!fmt || !data || !lireFormat(*fmt, son))
        return std::nullopt;
    const qsizetype octetsUtiles = data->size() - data->size() % son.octetsParTrame();
    if (octetsUtiles == 0)
        return std::nullopt;
    son.échantillons = data->first(octetsUtiles).toByteArray();
    return son;
}
