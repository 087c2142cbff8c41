// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/sonie.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Measures one channel of samples in two independent ways: loudness after BS.1770, and the peak
// between samples. For loudness, sonieIntégrée passes the samples through two Biquad filters in
// series, averages their squares over overlapping blocks and gates the blocks twice. Each Biquad
// carries z1 and z2 from one sample to the next, so samples must come in order and a new recording
// needs new filters. crêteVraie works on the unfiltered samples.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double filtrer(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting, derived from their analog prototypes for any rate
// (BS.1770 gives them at 48 kHz only): a high shelf of +4 dB over 1.5 kHz, then a high pass at 38 Hz.
Biquad plateauAigu(int fréquence)
{
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // falls in the right place at any rate.
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / fréquence);
    const double q = 0.7071752369554196;
    // Decibels to amplitude: about 1.585. The gain is 1 at zero frequency and vh at half the
    // sampling rate.
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad passeHaut(int fréquence)
{
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / fréquence);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    // 1, -2, 1 sum to zero, so a constant offset is removed. They are not divided by a0, as in the
    // BS.1770 table.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double sonie(double moyenneCarrés)
{
    // A mean of zero gives minus infinity, so a silent block passes no gate.
    return -0.691 + 10.0 * std::log10(moyenneCarrés);
}

// Averages the energies, not the decibels; 0 means that no block exceeded the threshold.
double moyenneAuDessus(const std::vector<double> &blocs, double seuil)
{
    double somme = 0;
    int retenus = 0;
    for (const double z : blocs)
        if (sonie(z) > seuil) {
            somme += z;
            ++retenus;
        }
    return retenus ? somme / retenus : 0.0;
}

} // namespace

double sonieIntégrée(std::span<const float> échantillons, int fréquence)
{
    Biquad plateau = plateauAigu(fréquence), haut = passeHaut(fréquence);
    std::vector<double> carrés(échantillons.size());
    std::transform(échantillons.begin(), échantillons.end(), carrés.begin(), [&](float x) {
        const double y = haut.filtrer(plateau.filtrer(x));
        return y * y;
    });

    // Blocks of 400 ms every 100 ms; a shorter recording is one block.
    const std::size_t bloc = std::min<std::size_t>(fréquence * 4 / 10, carrés.size());
    const std::size_t pas = fréquence / 10;
    std::vector<double> blocs;
    // At 48 kHz a block is 19200 samples and the step 4800, so one second gives 7 blocks. An
    // incomplete last block is dropped. The test on bloc keeps an empty recording from dividing by
    // zero.
    for (std::size_t début = 0; bloc > 0 && début + bloc <= carrés.size(); début += pas) {
        double somme = 0;
        for (std::size_t i = début; i < début + bloc; ++i)
            somme += carrés[i];
        blocs.push_back(somme / bloc);
    }

    constexpr double kPorteAbsolue = -70.0;
    constexpr double kPorteRelative = -10.0;
    const double relative = moyenneAuDessus(blocs, kPorteAbsolue);
    if (relative <= 0)
        return -std::numeric_limits<double>::infinity();
    // With as many blocks at -20 as at -50, the first mean is about -23, the gate falls at -33 and
    // only the -20 blocks count. The loudest block always passes, so the logarithm gets a positive
    // value.
    const double intégrée = moyenneAuDessus(blocs, std::max(kPorteAbsolue, sonie(relative) + kPorteRelative));
    return sonie(intégrée);
}

double crêteVraie(std::span<const float> échantillons)
{
    // Windowed-sinc interpolation at the three points between each pair of samples.
    constexpr int kSuréchantillonnage = 4;
    constexpr int kDemiLargeur = 12;
    std::vector<double> noyau[kSuréchantillonnage];
    for (int phase = 1; phase < kSuréchantillonnage; ++phase)
        for (int k = -kDemiLargeur + 1; k <= kDemiLargeur; ++k) {
            // Phases 1 to 3 never make t a whole number, so the division by t below is safe from
            // zero. Phase 0 is the sample itself and needs no kernel.
            const double t = k - static_cast<double>(phase) / kSuréchantillonnage;
            const double fenêtre = 0.5 + 0.5 * std::cos(std::numbers::pi * t / kDemiLargeur);
            noyau[phase].push_back(fenêtre * std::sin(std::numbers::pi * t) / (std::numbers::pi * t));
        }

    const auto taille = static_cast<std::ptrdiff_t>(échantillons.size());
    double crête = 0;
    for (std::ptrdiff_t n = 0; n < taille; ++n) {
        crête = std::max(crête, std::abs(static_cast<double>(échantillons[n])));
        for (int phase = 1; phase < kSuréchantillonnage; ++phase) {
            double y = 0;
            // Neighbours beyond either end count as zero; k from -11 to 12 maps to kernel entries
            // 0 to 23.
            for (int k = -kDemiLargeur + 1; k <= kDemiLargeur; ++k)
                if (n + k >= 0 && n + k < taille)
                    y += échantillons[n + k] * noyau[phase][k + kDemiLargeur - 1];
            crête = std::max(crête, std::abs(y));
        }
    }
    // An amplitude of 1.0 gives 0 dB, 0.5 about -6; silence or no samples give minus infinity.
    return 20.0 * std::log10(crête);
}
