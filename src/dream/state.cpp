// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dream/state.h"

#include "dream/scenes.h"

namespace dream {

State& Dream() {
  static State state;
  return state;
}

void ResetDream() {
  Dream() = State{};
  ForgetBuildingChoices();
}

}  // namespace dream
