// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's samples to a host rate through libsamplerate's fastest sinc converter. The
// live sound and the recording both go through it, so a recording is what was heard. It
// keeps its place from one batch to the next, so a sound handed over in pieces of any
// size comes out unbroken at its true pitch, and it holds back only about twenty card
// samples (SDL's own converter holds back a thousand and drifts on small pieces).
#include <samplerate.h>

#include <cstdint>
#include <span>
#include <vector>

namespace frontend {

class CardResampler {
 public:
  CardResampler() = default;
  ~CardResampler();
  CardResampler(const CardResampler&) = delete;
  CardResampler& operator=(const CardResampler&) = delete;

  // Starts a sound at `from` Hz, to come out at `to` Hz; what the last one held is dropped.
  void Start(int from, int to);
  // The card's rate of the sound under way; 0 when none is.
  int From() const { return from_; }
  // Converts `samples` onto the end of `out`, each frame `copies` times (one a channel).
  // `end` gives what the converter still holds and ends the sound.
  void Convert(std::span<const int16_t> samples, bool end, std::vector<int16_t>& out, int copies = 1);

 private:
  SRC_STATE* state_ = nullptr;
  int from_ = 0;
  int to_ = 0;
  std::vector<float> in_, out_;
};

}  // namespace frontend
