// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "town/state.h"

namespace town {

State& Town() {
  static State state;
  return state;
}

void ResetTown() { Town() = State{}; }

}  // namespace town
