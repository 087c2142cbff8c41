// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loudness of a mono recording as EBU R128 measures it (ITU-R BS.1770: K-weighting,
// 400 ms blocks, absolute and relative gates) and its true peak, so that the data
// test can hold the recordings to one loudness without ffmpeg.

#include <span>

// Integrated loudness in LUFS; -inf for silence. A recording shorter than one
// 400 ms block is measured as a single block over its whole length.
double sonieIntégrée(std::span<const float> échantillons, int fréquence);

// Highest level in dBTP (dB of full scale) between the samples, read four times oversampled.
double crêteVraie(std::span<const float> échantillons);
