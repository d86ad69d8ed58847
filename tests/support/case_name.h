// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table case's name for ctest and --gtest_filter, made from the words that describe it:
// "pause 0: a key typed before it" is Pause0AKeyTypedBeforeIt.
#include <string>
#include <string_view>

namespace test_support {

inline std::string CaseName(std::string_view words) {
  std::string name;
  bool word_starts = true;
  for (char c : words) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c == '\'') continue;  // "xterm's" is one word
    if (!letter) {
      word_starts = true;
      continue;
    }
    name += word_starts && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    word_starts = false;
  }
  return name;
}

}  // namespace test_support
