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
