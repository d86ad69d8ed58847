// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/web/web_keys.h"

#include <array>
#include <string>

#include "common/cp437.h"

namespace frontend {
namespace {

using machine::CharKey;
using machine::ExtendedKey;
namespace scan = machine::scan;

struct NamedKey {
  std::string_view name;
  machine::Key key;
};

// Names match whole and in this exact case. They are looked up before the character path, where
// "Enter" would be five bytes and be refused.
const std::array kNamedKeys = {
    NamedKey{"Enter", CharKey(machine::kCharEnter)},
    NamedKey{"Escape", CharKey(machine::kCharEsc)},
    NamedKey{"Backspace", CharKey(machine::kCharBackspace)},
    NamedKey{"Tab", CharKey(machine::kCharTab)},
    NamedKey{"ArrowUp", ExtendedKey(scan::kUp)},
    NamedKey{"ArrowDown", ExtendedKey(scan::kDown)},
    NamedKey{"ArrowLeft", ExtendedKey(scan::kLeft)},
    NamedKey{"ArrowRight", ExtendedKey(scan::kRight)},
    NamedKey{"Home", ExtendedKey(scan::kHome)},
    NamedKey{"End", ExtendedKey(scan::kEnd)},
    NamedKey{"PageUp", ExtendedKey(scan::kPageUp)},
    NamedKey{"PageDown", ExtendedKey(scan::kPageDown)},
    NamedKey{"Insert", ExtendedKey(scan::kInsert)},
    NamedKey{"Delete", ExtendedKey(scan::kDelete)},
};

// The number after the F, 1 to 12: "F12" builds 1, then 1 * 10 + 2 = 12, while "F0" and "F13" give
// none. A lone "F" is too short, so it goes on to be typed as a letter.
std::optional<int> FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 12) return std::nullopt;
  return n;
}

}  // namespace

std::optional<machine::Key> KeyFromDom(std::string_view key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == key) return named.key;
  }
  if (std::optional<int> n = FunctionKeyNumber(key)) return machine::FunctionKey(*n);
  // A character: one code point, in code page 437 (what the code page lacks comes as '?').
  std::string byte = cp437::FromUtf8(key);
  // "Shift" is still five bytes here and drops out. A lone '?' counts only if it was typed, not if
  // it stands in for a character the code page lacks.
  if (byte.size() != 1 || (byte == "?" && key != "?")) return std::nullopt;
  // Unsigned, because where char is signed "ä" (0x84) would be negative and fail the test for
  // control characters.
  auto c = static_cast<uint8_t>(byte[0]);
  if (c < 0x20 || c == 0x7F) return std::nullopt;  // control characters come as named keys
  return CharKey(c);
}

}  // namespace frontend
