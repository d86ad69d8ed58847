// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/scripted_host.h"

#include "common/program_end.h"

namespace frontend {
namespace {

bool Offered(machine::KeyWait keys) {
  return keys == machine::KeyWait::kOffered || keys == machine::KeyWait::kRequired;
}

}  // namespace

void ScriptedHost::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  machine::Clock& clock = machine.clock;
  bool offered = Offered(keys);
  std::optional<machine::Micros> due = keys_.Due(clock.Now(), offered);
  if (due && *due <= deadline) {
    // The wait ends there to bring the key. On the real clock a signal may wake the
    // sleep early; the machine then acts on it.
    clock.AdvanceTo(*due);
    keys_.PressDue(machine, offered);
    return;
  }
  // A wait without end that no key will come to: the keys are used up.
  if (deadline == machine::kForever) throw ProgramEnd{exit_status::kKeysUsedUp};
  clock.AdvanceTo(deadline);
}

void ScriptedHost::Poll(machine::Machine& machine) {
  if (!keys_.Left()) throw ProgramEnd{exit_status::kKeysUsedUp};
  keys_.PressDue(machine, true);
}

void ScriptedHost::Busy(machine::Machine& machine) { keys_.PressDue(machine, false); }

}  // namespace frontend
