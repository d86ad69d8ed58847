// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/headless/headless.h"

namespace frontend {

// Waits and polls go to the same host_, so both draw on one script and a key typed in either is
// used up.
void HeadlessFrontEnd::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  host_.Idle(machine, deadline, keys);
}

void HeadlessFrontEnd::Poll(machine::Machine& machine) { host_.Poll(machine); }

void HeadlessFrontEnd::Busy(machine::Machine& machine) { host_.Busy(machine); }

}  // namespace frontend
