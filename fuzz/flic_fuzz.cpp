// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The FLIC decoder on a file of any content, every frame it will give.
#include <array>
#include <string>
#include <vector>

#include "programs/flic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);  // a copy of its own, so reads past it are seen
  programs::FlicDecoder decoder;
  std::string error;
  if (!decoder.Open(file, error)) return 0;
  std::vector<uint8_t> pixels(programs::FlicDecoder::kWidth * programs::FlicDecoder::kHeight);
  std::array<programs::FlicColour, 256> palette{};
  while (!decoder.Done()) {
    bool palette_changed = false;
    if (!decoder.NextFrame(pixels, palette, palette_changed, error)) break;
  }
  return 0;
}
