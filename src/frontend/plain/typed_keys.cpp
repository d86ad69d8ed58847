// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/plain/typed_keys.h"

#include <cctype>
#include <utility>

namespace frontend {
namespace {

constexpr char kCr = '\r', kLf = '\n', kEsc = 0x1B, kTab = '\t', kBackspace = '\b', kDel = 0x7F;
// No key's sequence is longer; a longer unfinished one is Esc and what was typed after it.
constexpr size_t kLongestSequence = 16;

// The lines that stand for a front-end key, and the keys they stand for.
struct CommandLine {
  char letter;  // after the '!', in either case
  int function_key;
};
constexpr char kCommandMark = '!';
constexpr CommandLine kCommandLines[] = {{'s', 2}, {'t', 3}};

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == kDel; }

std::optional<int> CommandKey(std::string_view line) {
  if (line.size() != 2 || line[0] != kCommandMark) return std::nullopt;
  for (const CommandLine& c : kCommandLines) {
    if (std::tolower(static_cast<unsigned char>(line[1])) == c.letter) return c.function_key;
  }
  return std::nullopt;
}

bool MayBeCommand(std::string_view line) { return line == std::string_view(&kCommandMark, 1) || CommandKey(line); }

}  // namespace

void TypedKeys::Feed(std::string_view bytes) {
  pending_ += bytes;
  Decode(false);
}

void TypedKeys::Close() {
  Decode(true);
  if (std::optional<int> key = CommandKey(command_)) {
    command_.clear();
    Push(machine::FunctionKey(*key));  // the input's end ends its last line
  }
  TypeHeldCommand();
  letters_.Expire();
  TakeLetters();
  closed_ = true;
}

void TypedKeys::Decode(bool expired) {
  std::string_view s = pending_;
  size_t i = 0;
  while (i < s.size()) {
    size_t end = i;
    while (end < s.size() && !IsControl(s[end])) ++end;
    if (end > i) {
      Printable(s.substr(i, end - i));
      after_cr_ = false;
      i = end;
      continue;
    }
    if (s[i] == kEsc) {
      EscapeSequence sequence = DecodeEscapeSequence(s.substr(i));
      if (sequence.length == 0 && !expired && s.size() - i < kLongestSequence) break;  // the rest is on its way
      if (sequence.length > 1) {
        TypeHeldCommand();
        if (sequence.key) Push(*sequence.key);
        after_cr_ = false;
        i += sequence.length;
        continue;
      }
    }
    Control(s[i]);
    i += 1;
  }
  pending_.erase(0, i);
}

void TypedKeys::Printable(std::string_view bytes) {
  // At a line's start "!s" may be coming: held until the line shows what it is.
  if (!line_has_keys_ || !command_.empty()) {
    while (!bytes.empty() && MayBeCommand(command_ + bytes[0])) {
      command_ += bytes[0];
      bytes.remove_prefix(1);
    }
    if (bytes.empty()) return;
    TypeHeldCommand();
  }
  letters_.Feed(bytes);
  TakeLetters();
}

void TypedKeys::TypeHeldCommand() {
  if (command_.empty()) return;
  letters_.Feed(std::exchange(command_, {}));
  TakeLetters();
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
  bool cr = byte == kCr;
  if (cr || (byte == kLf && !after_cr_)) {
    LineEnd();
  } else if (byte != kLf) {
    TypeHeldCommand();
    // A letter cut off by a control byte is broken: dropped.
    letters_.Expire();
    TakeLetters();
    if (byte == kEsc) {
      Push(machine::CharKey(machine::kCharEsc));
    } else if (byte == kBackspace || byte == kDel) {
      Push(machine::CharKey(machine::kCharBackspace));
    } else if (byte == kTab) {
      Push(machine::CharKey(machine::kCharTab));
    }
    // Other control bytes (a Ctrl-C or Ctrl-D sent down a pipe) are no keys of the game's.
  }
  after_cr_ = cr;
}

void TypedKeys::LineEnd() {
  letters_.Expire();
  TakeLetters();
  if (std::optional<int> key = CommandKey(command_)) {
    command_.clear();
    Push(machine::FunctionKey(*key));
  }
  TypeHeldCommand();
  // A line of keys without characters (F5, an arrow) only sends them, wherever they go.
  if (!(line_has_keys_ && line_all_extended_)) {
    keys_.push_back({machine::CharKey(machine::kCharEnter), line_has_keys_});
  }
  line_has_keys_ = false;
  line_all_extended_ = true;
}

void TypedKeys::TakeLetters() {
  for (const TerminalInput& input : letters_.Take()) {
    if (input.kind == TerminalInput::Kind::kKey) Push(input.key);
  }
}

void TypedKeys::Push(machine::Key key) {
  keys_.push_back({key, false});
  line_has_keys_ = true;
  line_all_extended_ = line_all_extended_ && key.character == 0;
}

}  // namespace frontend
