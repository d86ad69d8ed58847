// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The palette reader: INPUT # of numbers from a text file of any content, read to its end.
#include "fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Pc pc;
  pc.Put("fuzz.pal", data, size);
  pc.Run([] {
    std::unique_ptr<platform::TextInput> input = platform::OpenTextInput("fuzz.pal");
    // Every number takes at least one byte, so the end comes: "Input past end of file".
    for (;;) input->ReadNumber();
  });
  return 0;
}
