// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BLASTER of any content: parsed, then a two-chunk sound played on whatever card and
// channel it names.
#include <string>
#include <vector>

#include "fuzz_pc.h"
#include "sound/sound.h"

namespace {

constexpr size_t kWaveHeader = 44;
constexpr size_t kTwoChunks = kWaveHeader + 40'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An environment value ends at its first NUL.
  std::string blaster(reinterpret_cast<const char*>(data), size);
  blaster.resize(blaster.find('\0') == std::string::npos ? blaster.size() : blaster.find('\0'));

  fuzz::Pc pc;
  pc.environment.Set("BLASTER", blaster);
  static const std::vector<uint8_t> wave(kTwoChunks, 0x80);
  pc.Put("fuzz.wav", wave.data(), wave.size());
  pc.Run([&] {
    int16_t dma = 0, port = 0, irq = 0;
    sound::ParseBlaster(dma, port, irq);
    sound::PlayWave("fuzz.wav", 11025);
    pc.machine.Sleep(5 * machine::kMicrosPerSecond);
  });
  return 0;
}
