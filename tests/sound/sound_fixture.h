// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The driver on a whole machine: the card at 0x220 on DMA channel 1, every port access
// recorded, and whatever the card plays collected.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "machine/audio.h"
#include "sound/card.h"
#include "sound/sound.h"
#include "support/game_fixture.h"

namespace sound_test {

constexpr uint16_t kBase = 0x220;

struct PlayedAudio : machine::AudioSink {
  struct Batch {
    machine::Micros start;
    int rate;
    size_t first;  // index of its first sample in `samples`
  };
  std::vector<Batch> batches;
  std::vector<int16_t> samples;
  void Samples(machine::Micros start, int rate, std::span<const int16_t> s) override {
    batches.push_back({start, rate, samples.size()});
    samples.insert(samples.end(), s.begin(), s.end());
  }
};

// What the card makes of a sample byte with the speaker on and the master volume at 13.
inline int16_t Heard(uint8_t byte) { return static_cast<int16_t>((byte - 128) * 256 * 26 / 30); }

class SoundTest : public test_support::GameFixture {
 protected:
  SoundTest() {
    sound::BasePort = kBase;
    sound::DmaChannel = 1;
    sound::ForgetDspSilence();
    pc.blaster.SetAudioSink(&audio);
  }

  using Access = test_support::RecordingSink::Access;
  std::vector<Access> Outs() const {
    std::vector<Access> outs;
    for (const Access& a : sink.ports) {
      if (a.is_out) outs.push_back(a);
    }
    return outs;
  }
  // The bytes written to one port, in order.
  std::vector<uint8_t> WrittenTo(uint16_t port) const {
    std::vector<uint8_t> bytes;
    for (const Access& a : sink.ports) {
      if (a.is_out && a.port == port) bytes.push_back(a.value);
    }
    return bytes;
  }
  std::vector<uint8_t> DspBytes() const { return WrittenTo(kBase + sound::kDspWrite); }
  bool TouchedDma() const {
    return std::any_of(sink.ports.begin(), sink.ports.end(), [](const Access& a) {
      return a.port <= 0x0F || (a.port >= 0x81 && a.port <= 0x87);
    });
  }
  // How many screen rows show `text`.
  int RowsShowing(const std::string& text) const {
    int n = 0;
    for (int row = 1; row <= pc.vga.Rows(); ++row) n += TrimmedRow(row) == text;
    return n;
  }
  void Blaster(std::string_view value) { environment.Set("BLASTER", value); }

  PlayedAudio audio;
};

}  // namespace sound_test
