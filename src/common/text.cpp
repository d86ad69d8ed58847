// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text.h"

#include <algorithm>

namespace text {
namespace {

// Shifts only the letters a to z, so every other byte, also those of 0x80 and up, must match
// exactly.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int Utf8Length(std::string_view utf8) {
  // For "ä", the bytes C3 A4, the mask gives C0 and 80, so only C3 counts and the length is 1.
  return static_cast<int>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool SameNameInAnyCase(std::string_view a, std::string_view b) {
  // With both ends given, std::equal is false for texts of different length.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Upper(x) == Upper(y); });
}

}  // namespace text
