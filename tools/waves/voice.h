// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A simple formant voice: a glottal pulse train and breath noise through three resonators.
// A line of speech is a list of key frames; everything between two frames glides.
#include <vector>

#include "waves/synth.h"

namespace waves {

struct VoiceFrame {
  double time;      // seconds from the start
  double pitch;     // hertz of the voice
  double f1, f2, f3;  // formant frequencies, hertz
  double voicing;   // loudness of the voice, 0..1
  double breath;    // loudness of the noise (h, bursts of b and k), 0..1
};

// Frames are in time order; two frames at one time make a sudden change.
Sound Speak(const std::vector<VoiceFrame>& frames, int rate, uint32_t seed);

}  // namespace waves
