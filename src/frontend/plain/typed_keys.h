// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a player types on standard input. The player's terminal stays as it is (no raw
// mode), so it sends a line at a time and its screen reader reads what is typed. Each
// byte is a key, UTF-8 letters become the code page's (ä, ö), Esc is Esc and a line end
// (LF, CR, or CR LF) is Enter, with one exception: the line end that closes a line of
// typed keys only sends them, unless the game took them as a typed line. So "2⏎" chooses
// 2 and leaves no Enter behind to skip the next picture or cut its pauses short, "⏎" on
// its own is Enter, and "kissa⏎" is a whole line for the search.
//
// The escape sequences a terminal sends for its other keys are those keys, as the terminal
// front end decodes them (an arrow typed out of habit is an arrow, never Esc and letters),
// and a line of such keys only sends them, even to a typed line: F5⏎ saves, F2⏎ says the
// screen again. A line of its own "!s" is F2 and "!t" is F3 (for a terminal that keeps its
// function keys), everywhere: such a line is never typed into the game.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/common/key_decoder.h"
#include "machine/keyboard.h"

namespace frontend {

class TypedKeys {
 public:
  // Bytes as they came from standard input.
  void Feed(std::string_view bytes);
  // Standard input has ended: nothing more comes.
  void Close();
  bool Closed() const { return closed_; }

  // The next key for the keyboard buffer, if one is waiting. `reading_line`: the game's
  // line editor is waiting for it (and for the line end after it).
  std::optional<machine::Key> Next(bool reading_line);
  // How many keys are waiting for the game.
  size_t Waiting() const { return keys_.size(); }

 private:
  struct Typed {
    machine::Key key;
    bool closes_line = false;  // a line end after typed keys
  };
  // Takes what `pending_` holds; an escape sequence cut off at its end waits for the rest
  // unless `expired`.
  void Decode(bool expired);
  void Printable(std::string_view bytes);
  void Control(char byte);
  void LineEnd();
  // A line that began as a command ("!") and is not one is typed as it stands.
  void TypeHeldCommand();
  void TakeLetters();
  void Push(machine::Key key);

  KeyDecoder letters_;  // the terminal front end's, for the UTF-8 letters
  std::deque<Typed> keys_;
  std::string pending_;  // bytes not decoded yet: an escape sequence's start
  std::string command_;  // the line so far, while it may be a command ("!", "!s")
  bool line_has_keys_ = false;
  bool line_all_extended_ = true;  // every key of the line has no character (arrows, F-keys)
  bool after_cr_ = false;
  bool closed_ = false;
};

}  // namespace frontend
