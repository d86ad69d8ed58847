// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Back to the start of a run: every global the game keeps.
#include "dream/state.h"
#include "shell/data_files.h"
#include "shell/screen.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "town/state.h"

namespace shell {

void ResetGame() {
  Health = 0;
  ForgetUnpacked();
  town::ResetTown();
  dream::ResetDream();
  sound::ResetDriver();
}

}  // namespace shell
