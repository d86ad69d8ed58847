// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run of the game itself, the same in the native program and in the browser: every way
// out caught and cleaned up after, then the records closed, the front end given back and
// the card's last sound let play on.
#include <optional>
#include <string>

#include "frontend/common/front_end.h"
#include "frontend/journal/playback.h"
#include "frontend/records/recorder.h"
#include "machine/machine.h"

namespace app {

// The most the card plays on after the program (the farewell after game over is shorter).
inline constexpr machine::Micros kLongestFarewell = 6 * machine::kMicrosPerSecond;

struct GameEnd {
  int status = 0;
  // The game itself ended the program (not a signal, the keys used up or an error).
  bool by_the_game = false;
  // A run-time error's message (the game's screen has it already) or a fault of our own;
  // empty when there was neither.
  std::string error;
  // A restore or an undo: the run is to be played again on this journal.
  std::optional<frontend::Playback> restart;
};

// Runs the game on the attached platform until it ends, however it ends; what the
// unpacker brought is removed on every way out, not only the game's own.
GameEnd RunGame();

// After RunGame: the records finished, the front end stopped, the error and what is known
// of why on standard error, and the card's sound played out.
void FinishRun(const GameEnd& end, frontend::Recorder& recorder, frontend::FrontEnd& front_end,
               machine::Machine& machine);

}  // namespace app
