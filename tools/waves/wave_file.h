// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 8-bit unsigned mono PCM in a RIFF WAVE file with the canonical 44-byte header.
#include <string>

#include "waves/synth.h"

namespace waves {

inline constexpr int kWaveHeaderSize = 44;

// The file's bytes: the header, then one byte per sample (128 is silence). An odd sample
// count gets one more silent sample, so the data chunk needs no pad byte.
std::string EncodeWave(const Sound& sound);
// Throws std::runtime_error when the file cannot be written.
void WriteWave(const std::string& path, const Sound& sound);

}  // namespace waves
