// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front-end keys: function keys the game never reads (it reads digits, letters, Enter,
// Esc and Backspace; an F-key only ends a pause, as any key does), the same in every front
// end where they make sense. One table, which --help, the manual page and the README are
// made from or checked against.
//
// Each is confirmed by a line that the front end shows over the game for a moment (the
// plain front end: a line of its own); it never enters the machine, so the game's screen
// and the records stay as they are. The journal's keys (save, restore, undo) are the
// program's session's; the rest are the front end's own (the host's volume, full screen,
// a screenshot).
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "machine/machine.h"

namespace frontend {

// How long a confirmation stays on the screen.
inline constexpr std::chrono::milliseconds kNoticeTime{2500};

// What a front end that tells the game in words does for F2 and F3.
class Narration {
 public:
  virtual ~Narration() = default;
  // F2: says the current screen again from its top.
  virtual void RepeatScreen() = 0;
  // F3: says where the player is and how they are, and what the game waits for.
  virtual void TellWhereAndHow() = 0;
};

enum class KeyAction {
  kSayScreen,   // say the current screen again
  kSayWhere,    // say where the player is
  kUndo,
  kSave,
  kVolumeDown,
  kVolumeUp,
  kMute,
  kRestore,
  kFullScreen,
  kScreenshot,
};

struct FrontEndKey {
  int function_key;  // F1..F12
  KeyAction action;
  std::string_view name;   // as the help writes it: "F6"
  std::string_view where;  // the front ends it works in, for the help; empty: all of them
  std::string_view what;   // what it does, for the help
};

inline constexpr FrontEndKey kFrontEndKeys[] = {
    {2, KeyAction::kSayScreen, "F2", "plain front end, browser",
     "Says the current screen again from its top, the pictures in full."},
    {3, KeyAction::kSayWhere, "F3", "plain front end, browser",
     "Says where the player is: the title, the health line, what the game waits for."},
    {4, KeyAction::kUndo, "F4", "",
     "Undoes the last choice (the last key the game took at a menu, a picture or a typed line, passing "
     "over keys that changed nothing); again to go further back."},
    {5, KeyAction::kSave, "F5", "", "Saves the game into the next save slot; the ten newest are kept."},
    {6, KeyAction::kVolumeDown, "F6", "", "Turns the sound down by a tenth."},
    {7, KeyAction::kVolumeUp, "F7", "", "Turns the sound up by a tenth."},
    {8, KeyAction::kMute, "F8", "", "Mutes the sound, and brings it back."},
    {9, KeyAction::kRestore, "F9", "",
     "Restores the newest save: the game is played back to it in a few tens of milliseconds. Pressed again "
     "while its confirmation shows (in the plain front end: as the next of these keys), the next older save."},
    {11, KeyAction::kFullScreen, "F11", "window, browser", "Switches to full screen and back, as Alt+Enter does."},
    {12, KeyAction::kScreenshot, "F12", "window, terminal, browser",
     "Takes a screenshot: a PNG of the screen as the window shows it, into the pictures folder "
     "(xdg-user-dir PICTURES), else the state folder."},
};

// The table's row for `key`, if it is a front-end key.
inline const FrontEndKey* FindFrontEndKey(machine::Key key) {
  if (key.character != 0) return nullptr;
  for (const FrontEndKey& k : kFrontEndKeys) {
    if (key.scan == machine::FunctionKey(k.function_key).scan) return &k;
  }
  return nullptr;
}

class FrontEndKeys {
 public:
  virtual ~FrontEndKeys() = default;
  // True for a key of the journal's (save, restore, undo) or of the narration's (F2, F3),
  // which the game then never sees.
  virtual bool ClaimKey(machine::Machine& machine, machine::Key key) = 0;
  // Shows a confirmation line for a moment; `message`, when given, is for standard error
  // once the program has ended (what went wrong).
  virtual void Confirm(std::string text, std::string message = {}) = 0;
  // The confirmation to show now ("" when none), and in how many milliseconds it goes
  // (-1: nothing to wait for).
  virtual std::string Notice() const = 0;
  virtual int NoticeMillisecondsLeft() const = 0;
  // How many confirmations have been given: a new one is one more.
  virtual uint64_t NoticeNumber() const = 0;
  // Where F2 and F3 go; none: they do nothing (the front end shows, it does not tell).
  virtual void SetNarration(Narration* narration) = 0;
  // Whether the game being played is kept for --resume as it goes.
  virtual bool KeepsGame() const = 0;
};

}  // namespace frontend
