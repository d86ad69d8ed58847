// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the bytes a terminal sends in raw mode into PC keys: UTF-8 characters to code
// page 437, escape sequences to the two-character extended keys, a lone Esc told apart
// from the start of a sequence by the caller's short timeout.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace frontend {

struct TerminalInput {
  enum class Kind {
    kKey,        // a key for the keyboard buffer
    kInterrupt,  // Ctrl-C: end the run the orderly way
    kSuspend,    // Ctrl-Z: give the terminal back and stop until resumed
  };
  Kind kind = Kind::kKey;
  machine::Key key{};
  bool operator==(const TerminalInput& other) const {
    return kind == other.kind && key.character == other.key.character && key.scan == other.key.scan;
  }
};

// An escape sequence at the start of `bytes` (which begin with Esc), as a terminal sends an
// arrow, Home or a function key: how many bytes it takes, and its PC key (none: a sequence
// that is no key). Esc and then anything that starts no sequence is Esc alone (length 1);
// length 0 while the sequence may still be coming.
struct EscapeSequence {
  size_t length = 0;
  std::optional<machine::Key> key;
};
EscapeSequence DecodeEscapeSequence(std::string_view bytes);

class KeyDecoder {
 public:
  // How long the rest of an escape sequence may take before a lone Esc counts as the key.
  static constexpr int kEscTimeoutMs = 50;

  // Bytes as they came from the terminal.
  void Feed(std::string_view bytes);
  // Everything decoded so far, in order.
  std::vector<TerminalInput> Take();
  // True while the start of an escape sequence or of a UTF-8 character waits for its rest.
  bool Holding() const { return !held_.empty(); }
  // The wait for the rest has run out: a held Esc is the Esc key and what followed it
  // stands as typed; a broken UTF-8 character is dropped.
  void Expire();

 private:
  void Decode(bool expired);

  std::string held_;
  std::vector<TerminalInput> ready_;
};

}  // namespace frontend
