// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_run.h"

#include <cstdio>
#include <exception>

#include "common/program_end.h"
#include "frontend/journal/restart.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace app {

GameEnd RunGame() {
  GameEnd end;
  try {
    shell::Main();
  } catch (const ProgramEnd& program_end) {
    end.status = program_end.status;
    end.by_the_game = program_end.by_the_game;
  } catch (frontend::RestartRun& restart) {
    end.restart = std::move(restart.playback);
  } catch (const RuntimeError& e) {
    end.status = exit_status::kRuntimeError;
    machine::HoldSignals(true);
    end.error = e.what();
    platform::Print(end.error);
  } catch (const std::exception& e) {
    // A fault of our own: still clean up and give the terminal back.
    end.status = exit_status::kRuntimeError;
    machine::HoldSignals(true);
    end.error = std::string("internal error: ") + e.what();
  }
  machine::HoldSignals(true);
  try {
    platform::RunEmergencyCleanup();
  } catch (...) {
  }
  return end;
}

void FinishRun(const GameEnd& end, frontend::Recorder& recorder, frontend::FrontEnd& front_end,
               machine::Machine& machine) {
  recorder.Finish(end.status);
  front_end.Stop();
  if (!end.error.empty()) {
    std::fprintf(stderr, "tolvio2: %s\n", end.error.c_str());
    for (const std::string& problem : platform::ReportedProblems()) std::fprintf(stderr, "tolvio2: %s\n", problem.c_str());
  } else {
    // The game went on without what could not be read or written: said all the same.
    for (const std::string& failure : platform::ReportedFailures()) std::fprintf(stderr, "tolvio2: %s\n", failure.c_str());
  }
  // The card goes on after the program, as it did after a DOS program had exited.
  front_end.PlayOut(machine, kLongestFarewell);
}

}  // namespace app
