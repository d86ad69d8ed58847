// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound card's output to the page's Web Audio. Samples gather here as the card plays
// them and go to the page in pieces, which the page resamples and schedules one after the
// other. Until the player's first key or tap the browser allows no sound; the page drops
// what comes before it.
#include <cstdint>
#include <span>
#include <vector>

#include "machine/audio.h"
#include "machine/clock.h"

namespace frontend {

class WebAudio : public machine::AudioSink {
 public:
  // How often the front end should pump the card while it plays: the page keeps a lead
  // of a few of these.
  static constexpr machine::Micros kPumpInterval = 20'000;

  void Samples(machine::Micros start, int rate, std::span<const int16_t> samples) override;
  // Hands what has gathered to the page.
  void Pump();
  // Forgets what has gathered (a restore: the game starts again).
  void Drop() { pending_.clear(); }

 private:
  std::vector<int16_t> pending_;
  int rate_ = 0;
  machine::Micros start_ = 0;  // machine time of pending_'s first sample
};

}  // namespace frontend
