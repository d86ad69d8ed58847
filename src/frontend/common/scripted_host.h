// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run played on scripted keys alone: time from the clock, keys from the --keys script.
// The headless front end is this and nothing else; the browser's plays its test runs so,
// so that their records are a headless run's.
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/common/scripted_keys.h"
#include "machine/machine.h"

namespace frontend {

class ScriptedHost {
 public:
  explicit ScriptedHost(std::vector<ScriptKey> keys) : keys_(std::move(keys)) {}
  // As machine::Host's. A wait for a key that no key will come to ends the run with
  // status 3 (the keys are used up).
  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys);
  void Poll(machine::Machine& machine);
  // Timed keys come while the program is busy too.
  void Busy(machine::Machine& machine);

 private:
  ScriptedKeys keys_;
};

}  // namespace frontend
