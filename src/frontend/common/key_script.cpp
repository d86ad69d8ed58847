// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/key_script.h"

#include <charconv>
#include <cmath>
#include <map>

#include "common/cp437.h"

namespace frontend {
namespace {

using machine::CharKey;
using machine::ExtendedKey;

// Turns the text of a --keys script into a list of timed key presses in one pass from left to
// right. ParseKeyScript takes each character outside braces as a key and hands what stands between
// braces to Seconds or, without a timing prefix, to NamedKey, which tries this table before the
// function keys. The first bad brace ends the parse with a message and no list.
const std::map<std::string, machine::Key, std::less<>>& NamedKeys() {
  static const std::map<std::string, machine::Key, std::less<>> keys = {
      {"enter", CharKey(machine::kCharEnter)}, {"esc", CharKey(machine::kCharEsc)},
      {"bs", CharKey(machine::kCharBackspace)}, {"tab", CharKey(machine::kCharTab)},
      {"up", ExtendedKey(machine::scan::kUp)},   {"down", ExtendedKey(machine::scan::kDown)},
      {"left", ExtendedKey(machine::scan::kLeft)}, {"right", ExtendedKey(machine::scan::kRight)},
      {"home", ExtendedKey(machine::scan::kHome)}, {"end", ExtendedKey(machine::scan::kEnd)},
      {"pgup", ExtendedKey(machine::scan::kPageUp)}, {"pgdn", ExtendedKey(machine::scan::kPageDown)},
      {"ins", ExtendedKey(machine::scan::kInsert)}, {"del", ExtendedKey(machine::scan::kDelete)},
      {"lbrace", CharKey('{')}, {"rbrace", CharKey('}')},
  };
  return keys;
}

std::optional<machine::Key> NamedKey(std::string_view name) {
  auto it = NamedKeys().find(name);
  if (it != NamedKeys().end()) return it->second;
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // The whole name must be used up, so "f1x" is no key; the range refuses "f0" and "f13".
    if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12) {
      return machine::FunctionKey(n);
    }
  }
  return std::nullopt;
}

// The number of a {sleep N} or {at S}: seconds of machine time, at most a day.
std::optional<double> Seconds(std::string_view text) {
  // strtod needs a terminated string, and the view ends in the middle of the script.
  std::string number(text);
  char* end = nullptr;
  double seconds = std::strtod(number.c_str(), &end);
  // NaN would pass both range comparisons, hence the finite test.
  if (number.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 86400) {
    return std::nullopt;
  }
  return seconds;
}

}  // namespace

std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view script, std::string& error) {
  std::vector<ScriptKey> keys;
  double hold = 0;
  // After {at S} every key is timed; a {sleep N} among them moves the time on.
  std::optional<double> at;
  bool pending = false;  // a hold or a time with no key after it yet
  auto add = [&](std::optional<machine::Key> key) {
    // A set time outranks a hold: "{sleep 2}{at 5}a" presses a at 5 with no hold. The time stays
    // for later keys, the hold serves one.
    keys.push_back({at ? 0 : hold, at, key});
    hold = 0;
    pending = false;
  };
  // Converted first, so the loop can take a byte as a key; the position in the error counts
  // converted bytes.
  const std::string bytes = cp437::FromUtf8(script);
  for (size_t i = 0; i < bytes.size();) {
    if (bytes[i] != '{') {
      add(CharKey(static_cast<uint8_t>(bytes[i++])));
      continue;
    }
    size_t close = bytes.find('}', i);
    if (close == std::string::npos) {
      error = "unclosed '{' in --keys at character " + std::to_string(i + 1);
      return std::nullopt;
    }
    std::string_view name(bytes.data() + i + 1, close - i - 1);
    i = close + 1;
    if (name.starts_with("sleep ") || name.starts_with("at ")) {
      bool sleep = name.starts_with("sleep ");
      std::optional<double> seconds = Seconds(name.substr(sleep ? 6 : 3));
      if (!seconds) {
        error = std::string("bad {") + (sleep ? "sleep N" : "at S") + "} in --keys: '" + std::string(name) + "'";
        return std::nullopt;
      }
      if (!sleep) {
        at = *seconds;
      } else if (at) {
        // "{at 5}a{sleep 2}b" gives a at 5 and b at 7.
        at = *at + *seconds;
      } else {
        // Holds in a row add up: "{sleep 1}{sleep 2}a" holds a for 3 seconds.
        hold += *seconds;
      }
      // {sleep 0} leaves nothing pending by itself, but {at 0} does.
      if (!sleep || *seconds > 0) pending = true;
      continue;
    }
    std::optional<machine::Key> key = NamedKey(name);
    if (!key) {
      error = "unknown key {" + std::string(name) + "} in --keys";
      return std::nullopt;
    }
    add(*key);
  }
  // "a{sleep 3}" ends in an entry with a hold of 3 and no key, so the final wait is kept.
  if (pending) add(std::nullopt);
  return keys;
}

}  // namespace frontend
