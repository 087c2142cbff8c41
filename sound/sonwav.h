// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding of the cue files: uncompressed PCM WAV, 8, 16 or 24 bits, mono or stereo.

#include <QByteArray>
#include <QByteArrayView>
#include <chrono>
#include <optional>

struct SonPCM {
    int fréquence = 0;      // frames per second
    int canaux = 0;         // 1 or 2
    int bitsParÉchantillon = 0; // 8 (unsigned), 16 or 24 (signed little-endian)
    QByteArray échantillons; // whole frames only

    int octetsParTrame() const { return canaux * bitsParÉchantillon / 8; }
    qint64 trames() const { return échantillons.size() / octetsParTrame(); }
    std::chrono::microseconds durée() const;
};

// Empty when the bytes are not a playable WAV file; never reads outside `octets`.
// A data chunk that claims more bytes than the file holds is cut to what is there.
std::optional<SonPCM> décoderWav(QByteArrayView octets);
