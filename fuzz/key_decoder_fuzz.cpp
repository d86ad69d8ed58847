// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal key decoder on any byte stream, fed in pieces of any size, with the
// Esc timeout running out between some of them. Once it has run out nothing is held.
#include <string_view>

#include "frontend/common/key_decoder.h"
#include "fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says how the rest arrives: pieces of 1..16 bytes, and every how many
  // pieces the timeout runs out.
  size_t piece = (data[0] & 0x0F) + 1;
  size_t expire_every = (data[0] >> 4) + 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  frontend::KeyDecoder decoder;
  for (size_t n = 1; !bytes.empty(); ++n) {
    std::string_view part = bytes.substr(0, piece);
    bytes.remove_prefix(part.size());
    decoder.Feed(part);
    if (n % expire_every == 0) decoder.Expire();
    for (const frontend::TerminalInput& input : decoder.Take()) {
      if (input.kind == frontend::TerminalInput::Kind::kKey && input.key.character == 0 && input.key.scan == 0) {
        fuzz::Broken("a key with neither character nor scan code");
      }
    }
  }
  decoder.Expire();
  decoder.Take();
  if (decoder.Holding()) fuzz::Broken("bytes held after the timeout ran out");
  return 0;
}
