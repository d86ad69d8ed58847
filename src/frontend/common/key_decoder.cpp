// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/key_decoder.h"

#include <optional>
#include <utility>

#include "common/cp437.h"

namespace frontend {
namespace {

using machine::CharKey;
using machine::ExtendedKey;
using machine::FunctionKey;
namespace scan = machine::scan;

constexpr char kEsc = 0x1B;
constexpr char kCtrlC = 0x03;
constexpr char kCtrlZ = 0x1A;
constexpr char kDel = 0x7F;
constexpr char kLineFeed = 0x0A;
constexpr std::string_view kStringTerminator = "\x1b\\";

// The final letters of CSI and SS3 sequences (xterm, VTE, kitty, tmux, rxvt).
std::optional<machine::Key> LetterKey(char final) {
  switch (final) {
    case 'A': return ExtendedKey(scan::kUp);
    case 'B': return ExtendedKey(scan::kDown);
    case 'C': return ExtendedKey(scan::kRight);
    case 'D': return ExtendedKey(scan::kLeft);
    case 'H': return ExtendedKey(scan::kHome);
    case 'F': return ExtendedKey(scan::kEnd);
    case 'P': return FunctionKey(1);
    case 'Q': return FunctionKey(2);
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    default: return std::nullopt;
  }
}

// CSI <n> ~ keys.
std::optional<machine::Key> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return ExtendedKey(scan::kHome);
    case 2: return ExtendedKey(scan::kInsert);
    case 3: return ExtendedKey(scan::kDelete);
    case 4: case 8: return ExtendedKey(scan::kEnd);
    case 5: return ExtendedKey(scan::kPageUp);
    case 6: return ExtendedKey(scan::kPageDown);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: case 24: return FunctionKey(n - 12);
    default: return std::nullopt;
  }
}

// The keypad in application mode: SS3 M is Enter, SS3 p..y the digits.
std::optional<machine::Key> KeypadKey(char final) {
  if (final == 'M') return CharKey(machine::kCharEnter);
  if (final >= 'p' && final <= 'y') return CharKey(static_cast<uint8_t>('0' + (final - 'p')));
  return LetterKey(final);
}

struct Parsed {
  bool complete = false;
  size_t length = 0;               // bytes taken
  std::optional<machine::Key> key;  // none: a sequence we do not use, dropped
};

bool IsParameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// `s` starts with ESC and holds at least two bytes, the second '['.
Parsed ParseCsi(std::string_view s) {
  // The Linux console's F1..F5: ESC [ [ A..E.
  if (s.size() >= 3 && s[2] == '[') {
    if (s.size() < 4) return {};
    std::optional<machine::Key> key;
    if (s[3] >= 'A' && s[3] <= 'E') key = FunctionKey(s[3] - 'A' + 1);
    return {true, 4, key};
  }
  size_t i = 2;
  int first_number = -1;
  bool private_marker = false;
  while (i < s.size() && IsParameter(static_cast<uint8_t>(s[i]))) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      if (first_number < 0) first_number = 0;
      if (first_number < 1000) first_number = first_number * 10 + (c - '0');
    } else if (c == ';' || c == ':') {
      if (first_number < 0) first_number = 1;  // an empty first parameter is 1
      // Later parameters are modifiers (Shift, Ctrl, Alt): the PC key is the same.
      ++i;
      while (i < s.size() && IsParameter(static_cast<uint8_t>(s[i]))) ++i;
      break;
    } else {
      private_marker = true;  // '<', '=', '>', '?': reports and mouse, never keys
    }
    ++i;
  }
  while (i < s.size() && IsIntermediate(static_cast<uint8_t>(s[i]))) ++i;
  if (i >= s.size()) return {};
  uint8_t final = static_cast<uint8_t>(s[i]);
  if (!IsFinal(final)) return {true, i, std::nullopt};  // broken: drop what came before
  Parsed done{true, i + 1, std::nullopt};
  if (private_marker) return done;
  if (final == '~') done.key = TildeKey(first_number);
  else if (first_number <= 1) done.key = LetterKey(static_cast<char>(final));
  return done;
}

// `s` starts with ESC and holds at least two bytes.
Parsed ParseEscape(std::string_view s) {
  if (s[1] == '[') return ParseCsi(s);
  if (s[1] == 'O') {
    if (s.size() < 3) return {};
    return {true, 3, KeypadKey(s[2])};
  }
  if (s[1] == '_') {
    // An application program command: the kitty graphics reply, late for its query.
    size_t end = s.find(kStringTerminator);
    if (end == std::string_view::npos) return {};
    return {true, end + kStringTerminator.size(), std::nullopt};
  }
  // ESC and anything else (Alt+key, a second Esc): the first Esc was a key of its own.
  return {true, 1, CharKey(machine::kCharEsc)};
}

std::optional<machine::Key> ControlKey(uint8_t b) {
  switch (b) {
    case '\r': case kLineFeed: return CharKey(machine::kCharEnter);
    case kDel: case '\b': return CharKey(machine::kCharBackspace);
    case 0: return std::nullopt;  // Ctrl-Space: a zero would read as an extended key
    default: return CharKey(b);
  }
}

int Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

EscapeSequence DecodeEscapeSequence(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != kEsc) return {};
  Parsed parsed = ParseEscape(bytes);
  if (!parsed.complete) return {};
  return {parsed.length, parsed.key};
}

void KeyDecoder::Feed(std::string_view bytes) {
  held_.append(bytes);
  Decode(false);
}

std::vector<TerminalInput> KeyDecoder::Take() { return std::exchange(ready_, {}); }

void KeyDecoder::Expire() { Decode(true); }

void KeyDecoder::Decode(bool expired) {
  auto push_key = [&](machine::Key key) { ready_.push_back({TerminalInput::Kind::kKey, key}); };
  size_t i = 0;
  while (i < held_.size()) {
    std::string_view rest(held_.data() + i, held_.size() - i);
    uint8_t b = static_cast<uint8_t>(rest[0]);
    if (b == kEsc) {
      if (rest.size() == 1) {
        if (!expired) break;
        push_key(CharKey(machine::kCharEsc));
        i += 1;
        continue;
      }
      Parsed parsed = ParseEscape(rest);
      if (!parsed.complete) {
        if (!expired) break;
        // The rest never came: the Esc was typed, and what followed it too.
        push_key(CharKey(machine::kCharEsc));
        i += 1;
        continue;
      }
      if (parsed.key) push_key(*parsed.key);
      i += parsed.length;
      continue;
    }
    if (b == kCtrlC) {
      ready_.push_back({TerminalInput::Kind::kInterrupt});
      i += 1;
      continue;
    }
    if (b == kCtrlZ) {
      ready_.push_back({TerminalInput::Kind::kSuspend});
      i += 1;
      continue;
    }
    if (b < 0x80) {
      if (b >= 0x20 && b < kDel) push_key(CharKey(b));
      else if (std::optional<machine::Key> key = ControlKey(b)) push_key(*key);
      i += 1;
      continue;
    }
    int length = Utf8Length(b);
    if (length == 0) {  // a stray continuation byte or a bad lead
      i += 1;
      continue;
    }
    size_t have = 1;
    while (have < rest.size() && have < static_cast<size_t>(length) &&
           (static_cast<uint8_t>(rest[have]) & 0xC0) == 0x80) {
      ++have;
    }
    if (have < static_cast<size_t>(length)) {
      if (have == rest.size() && !expired) break;  // the rest is on its way
      i += have;  // broken: dropped
      continue;
    }
    char32_t c = b & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<uint8_t>(rest[k]) & 0x3F);
    int byte = cp437::FromUnicode(c);
    if (byte > 0) push_key(CharKey(static_cast<uint8_t>(byte)));
    i += length;
  }
  held_.erase(0, i);
}

}  // namespace frontend
