// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/plain/typed_keys.h"

namespace frontend {
namespace {

constexpr char kCr = '\r', kLf = '\n', kEsc = 0x1B, kTab = '\t', kBackspace = '\b', kDel = 0x7F;

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == kDel; }

// A function key's whole escape sequence (ESC O P..S, ESC [ n ~), as the terminal sends F5
// or F9 into the line: its length, else 0. A lone Esc, or Esc and other keys, stays Esc.
size_t FunctionKeyLength(std::string_view s) {
  if (s.size() >= 3 && s[0] == kEsc && s[1] == 'O' && s[2] >= 'P' && s[2] <= 'S') return 3;
  if (s.size() < 4 || s[0] != kEsc || s[1] != '[') return 0;
  size_t i = 2;
  while (i < s.size() && i < 4 && s[i] >= '0' && s[i] <= '9') ++i;
  return i > 2 && i < s.size() && s[i] == '~' ? i + 1 : 0;
}

}  // namespace

void TypedKeys::Feed(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    size_t end = i;
    while (end < bytes.size() && !IsControl(bytes[end])) ++end;
    if (end > i) {
      letters_.Feed(bytes.substr(i, end - i));
      TakeLetters();
      after_cr_ = false;
    }
    if (end == bytes.size()) break;
    if (size_t length = FunctionKeyLength(bytes.substr(end))) {
      // The front end's keys (F5 save, F9 restore, F4 undo) reach it this way too.
      KeyDecoder function_key;
      function_key.Feed(bytes.substr(end, length));
      for (const TerminalInput& input : function_key.Take()) {
        if (input.kind == TerminalInput::Kind::kKey) Push(input.key);
      }
      i = end + length;
      continue;
    }
    Control(bytes[end]);
    i = end + 1;
  }
}

void TypedKeys::Close() {
  letters_.Expire();
  TakeLetters();
  closed_ = true;
}

std::optional<machine::Key> TypedKeys::Next(bool reading_line) {
  if (keys_.empty()) return std::nullopt;
  machine::Key key = keys_.front().key;
  keys_.pop_front();
  // The line's last key went to a screen that takes single keys: its line end only sent it.
  if (!reading_line && !keys_.empty() && keys_.front().closes_line) keys_.pop_front();
  return key;
}

void TypedKeys::Control(char byte) {
  // A letter cut off by a control byte is broken: dropped.
  letters_.Expire();
  TakeLetters();
  bool cr = byte == kCr;
  if (cr || (byte == kLf && !after_cr_)) {
    keys_.push_back({machine::CharKey(machine::kCharEnter), line_has_keys_});
    line_has_keys_ = false;
  } else if (byte == kEsc) {
    Push(machine::CharKey(machine::kCharEsc));
  } else if (byte == kBackspace || byte == kDel) {
    Push(machine::CharKey(machine::kCharBackspace));
  } else if (byte == kTab) {
    Push(machine::CharKey(machine::kCharTab));
  }
  // Other control bytes (a Ctrl-C or Ctrl-D sent down a pipe) are no keys of the game's.
  after_cr_ = cr;
}

void TypedKeys::TakeLetters() {
  for (const TerminalInput& input : letters_.Take()) {
    if (input.kind == TerminalInput::Kind::kKey) Push(input.key);
  }
}

void TypedKeys::Push(machine::Key key) {
  keys_.push_back({key, false});
  line_has_keys_ = true;
}

}  // namespace frontend
