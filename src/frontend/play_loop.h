#pragma once
// The program's runs of the game, the same in the native program and in the browser: a run
// from the start on a fresh machine, with its records, its journal and the journal's
// copies, a journal played back first where there is one; and after each restore or undo
// the next run on the journal it asked for, in the same window, terminal or page.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/events.h"
#include "dos/drive.h"
#include "frontend/frontend.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/storage.h"
#include "frontend/options.h"
#include "frontend/session.h"
#include "machine/clock.h"
#include "machine/machine.h"

namespace frontend {

// What stays the same from one run of the game to the next.
struct Program {
  const Options& options;
  std::unique_ptr<FrontEnd>& front_end;
  dos::Drive& drive;
  std::optional<std::filesystem::path> data;
  std::filesystem::path shipped_from;  // where the shipped files are looked for, for the report of missing ones
  Session& session;
  ThisProgram program;
  bool virtual_clock = false;
  Storage* current_game = nullptr;  // where the current game is kept, if it is
  Storage* record = nullptr;        // the --journal file's folder
  std::string record_name{};
  // Starts the front end on the first run's machine (main.cpp's falls back from a window
  // that cannot open to the terminal); none: the front end's own Start.
  std::function<bool(Program&, machine::Machine&, EventFanOut&, std::string&)> start_front_end{};
  // The real clock the play goes on with; none: the host's.
  machine::HandOverClock::RealClockMaker real_clock{};
  bool started = false;  // the front end has been started
};

// Plays the game until it ends, from its start again after every restore or undo:
// `playback` first, when there is one (--replay, --resume). The exit status.
int PlayGame(Program& program, std::optional<Playback> playback);

}  // namespace frontend
