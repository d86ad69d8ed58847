// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The memory-image loader: a picture file of any content, and nothing outside the
// frame buffer may change.
#include <cstring>
#include <vector>

#include "fuzz_pc.h"
#include "machine/memory.h"

namespace {

constexpr uint8_t kUntouched = 0x5A;

// Compared with memcmp: a loop of byte compares would feed the fuzzer two million
// comparisons an input.
bool Untouched(std::span<const uint8_t> bytes) {
  static const std::vector<uint8_t> pattern(machine::kMemorySize, kUntouched);
  return std::memcmp(bytes.data(), pattern.data(), bytes.size()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Pc pc;
  pc.Put("fuzz.kuv", data, size);
  std::span<uint8_t> all = pc.machine.memory.View(0, machine::kMemorySize);
  std::memset(all.data(), kUntouched, all.size());
  pc.Run([] { platform::LoadMemoryImage("fuzz.kuv"); });
  constexpr uint32_t kAfterFrameBuffer = machine::kFrameBufferAddress + machine::kFrameBufferSize;
  if (!Untouched(all.first(machine::kFrameBufferAddress)) || !Untouched(all.subspan(kAfterFrameBuffer))) {
    fuzz::Broken("the image wrote outside the frame buffer");
  }
  return 0;
}
