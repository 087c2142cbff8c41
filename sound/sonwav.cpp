// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sonwav.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr quint16 formatPCM = 1;
constexpr quint16 formatExtensible = 0xFFFE;
constexpr qsizetype tailleFmtPCM = 16;
constexpr qsizetype tailleFmtExtensible = 40;
constexpr qsizetype positionSousFormat = 24;
constexpr int fréquenceMax = 384000; // the sound server refuses anything above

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
    if (fmt.size() < tailleFmtPCM)
        return false;
    quint16 format = lire16(fmt, 0);
    if (format == formatExtensible) {
        if (fmt.size() < tailleFmtExtensible)
            return false;
        format = lire16(fmt, positionSousFormat); // first bytes of the sub-format GUID
    }
    son.canaux = lire16(fmt, 2);
    const quint32 fréquence = lire32(fmt, 4);
    son.bitsParÉchantillon = lire16(fmt, 14);
    son.fréquence = int(std::min<quint32>(fréquence, fréquenceMax + 1));
    return format == formatPCM && (son.canaux == 1 || son.canaux == 2)
        && (son.bitsParÉchantillon == 8 || son.bitsParÉchantillon == 16 || son.bitsParÉchantillon == 24)
        && son.fréquence >= 1 && son.fréquence <= fréquenceMax;
}

} // namespace

std::chrono::microseconds SonPCM::durée() const
{
    return std::chrono::microseconds(trames() * 1'000'000 / fréquence);
}

std::optional<SonPCM> décoderWav(QByteArrayView octets)
{
    constexpr qsizetype enTêteRiff = 12;
    constexpr qsizetype enTêteChunk = 8;
    if (octets.size() < enTêteRiff || octets.first(4) != "RIFF" || octets.sliced(8, 4) != "WAVE")
        return std::nullopt;

    // The RIFF size is not trusted: the chunks are walked within the bytes actually there.
    std::optional<QByteArrayView> fmt;
    std::optional<QByteArrayView> data;
    qsizetype position = enTêteRiff;
    while (!data && position + enTêteChunk <= octets.size()) {
        const QByteArrayView identifiant = octets.sliced(position, 4);
        const qsizetype taille = lire32(octets, position + 4);
        const qsizetype début = position + enTêteChunk;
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
