// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/scripted_keys.h"

#include <cmath>

namespace frontend {
namespace {

machine::Micros ToMicros(double seconds) { return std::llround(seconds * 1e6); }

}  // namespace

std::optional<machine::Micros> ScriptedKeys::Due(machine::Micros now, bool offered) {
  if (!Left()) return std::nullopt;
  const ScriptKey& next = keys_[next_];
  if (next.at_seconds) return ToMicros(*next.at_seconds);
  if (!offered) return std::nullopt;
  if (!first_wait_) first_wait_ = now;
  return *first_wait_ + ToMicros(next.hold_seconds);
}

bool ScriptedKeys::PressDue(machine::Machine& machine, bool offered) {
  bool moved = false;
  for (;;) {
    machine::Micros now = machine.clock.Now();
    std::optional<machine::Micros> due = Due(now, offered);
    if (!due || *due > now) return moved;
    const ScriptKey& next = keys_[next_++];
    first_wait_.reset();
    // One untimed key a wait: the next waits for the program to ask again.
    if (!next.at_seconds) offered = false;
    if (next.key) machine.PressKey(*next.key);
    moved = true;
  }
}

}  // namespace frontend
