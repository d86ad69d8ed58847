// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compiled gettext catalog (.mo) made in the test, so a case shows exactly the bytes it
// reads: the header, the table of originals and the table of translations, the strings.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct MoEntry {
  std::string original;  // "context\x04text" for a text in a context
  std::string translation;
};

inline std::string MoFile(std::vector<MoEntry> entries, bool big_endian = false) {
  std::string out;
  auto word = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      int shift = big_endian ? 24 - 8 * i : 8 * i;
      out += static_cast<char>((value >> shift) & 0xFF);
    }
  };
  const uint32_t count = static_cast<uint32_t>(entries.size());
  const uint32_t originals = 28, translations = originals + 8 * count;
  uint32_t strings = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(originals);
  word(translations);
  word(0);  // no hash table
  word(0);
  std::string text;
  std::vector<std::pair<uint32_t, uint32_t>> placed;
  auto place = [&](const std::string& s) {
    placed.emplace_back(static_cast<uint32_t>(s.size()), strings + static_cast<uint32_t>(text.size()));
    text += s + '\0';
  };
  for (const MoEntry& e : entries) place(e.original);
  for (const MoEntry& e : entries) place(e.translation);
  for (const auto& [length, offset] : placed) {
    word(length);
    word(offset);
  }
  return out + text;
}

}  // namespace test_support
