// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front-end keys as a front end sees them: keys the game never reads (F5 save, F9
// restore, F4 undo, F2 and F3 for the ear), handled by the program's session, and the line
// that confirms each, which the front end draws over the game for a moment.
#include <chrono>
#include <cstdint>
#include <string>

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

class FrontEndKeys {
 public:
  virtual ~FrontEndKeys() = default;
  // True for a key of its own, which the game then never sees.
  virtual bool ClaimKey(machine::Machine& machine, machine::Key key) = 0;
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
