// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thrown to play the game again from its start on another journal: a restore, an undo,
// or a replay that went wrong, cut back to its last good event. main() catches it between
// runs, cleans up after the game and starts the next run in the same window or terminal.
#include "frontend/journal/playback.h"

namespace frontend {

struct RestartRun {
  Playback playback;
};

}  // namespace frontend
