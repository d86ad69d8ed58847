// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless front end: keys from a script, time from the clock, records only. For
// tests and for runs that no person watches.
#include <vector>

#include "frontend/common/front_end.h"
#include "frontend/common/scripted_host.h"

namespace frontend {

class HeadlessFrontEnd : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(std::vector<ScriptKey> keys) : host_(std::move(keys)) {}
  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) override;
  void Poll(machine::Machine& machine) override;
  void Busy(machine::Machine& machine) override;

 private:
  ScriptedHost host_;
};

}  // namespace frontend
