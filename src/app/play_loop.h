// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's runs of the game, the same in the native program and in the browser: a run
// from the start on a fresh machine, with its records, its journal and the journal's
// copies, a journal played back first where there is one; and after each restore or undo
// the next run on the journal it asked for, in the same window, terminal or page.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "common/output_file.h"
#include "dos/drive.h"
#include "frontend/common/front_end.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/storage.h"
#include "machine/clock.h"
#include "machine/machine.h"

namespace app {

// What stays the same from one run of the game to the next.
struct Program {
  const Options& options;
  frontend::FrontEnd& front_end;  // open already; each run attaches its machine
  Session& session;
  dos::Drive& drive;
  std::filesystem::path shipped_from;  // where the shipped files are looked for, for the report of missing ones
  frontend::ThisProgram program;
  bool virtual_clock = false;
  frontend::Storage* current_game = nullptr;  // where the current game is kept, if it is
  OutputFile* record = nullptr;               // the --journal file
  // The real clock the play goes on with; none: the host's.
  machine::HandOverClock::RealClockMaker real_clock{};
};

// Plays the game until it ends, from its start again after every restore or undo:
// `playback` first, when there is one (--replay, --resume). The exit status.
int PlayGame(const Program& program, std::optional<frontend::Playback> playback);

}  // namespace app
