// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The wave player on a file of any content: the first four bytes are the rate of the
// request, the rest is the file. The card then plays what it was given to its end.
#include <cstring>

#include "fuzz_pc.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t rate = 11025;
  if (size >= sizeof rate) {
    std::memcpy(&rate, data, sizeof rate);
    data += sizeof rate;
    size -= sizeof rate;
  }
  fuzz::Pc pc;
  pc.Put("fuzz.wav", data, size);
  pc.Run([&] {
    sound::PlayWave("fuzz.wav", rate);
    pc.machine.Sleep(10 * machine::kMicrosPerSecond);
  });
  return 0;
}
