// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The --keys script as it is played. An untimed key is offered when the program waits
// for the keyboard, once its hold has run from the first such wait; a timed key ({at S})
// is pressed at machine time S whether or not the program waits. Keys go in the script's
// order. The headless host and the window press their scripted keys through this.
#include <optional>
#include <vector>

#include "frontend/common/key_script.h"
#include "machine/clock.h"
#include "machine/machine.h"

namespace frontend {

class ScriptedKeys {
 public:
  explicit ScriptedKeys(std::vector<ScriptKey> keys) : keys_(std::move(keys)) {}

  bool Left() const { return next_ < keys_.size(); }
  // When the next key is due, seen at `now`: a timed key at its time, an untimed one only
  // when the program waits for the keyboard (`offered`). None when nothing is due to
  // this wait, or no key is left.
  std::optional<machine::Micros> Due(machine::Micros now, bool offered);
  // Presses what has come due by the machine's time: every timed key whose time has
  // come and, when `offered`, at most one untimed key. True when the script moved on
  // (a final hold or time moves it without a key).
  bool PressDue(machine::Machine& machine, bool offered);

 private:
  std::vector<ScriptKey> keys_;
  size_t next_ = 0;
  std::optional<machine::Micros> first_wait_;
};

}  // namespace frontend
