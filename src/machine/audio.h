// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the sound card's output goes: a host audio device, a wave file, or nowhere.
#include <cstdint>
#include <span>

#include "machine/clock.h"

namespace machine {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Samples the card produced, signed 16-bit mono at `rate` Hz, the first one due at `start`.
  virtual void Samples(Micros start, int rate, std::span<const int16_t> samples) = 0;
};

}  // namespace machine
