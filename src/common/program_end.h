// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two ways a run stops early or on purpose. main() catches both.
#include <stdexcept>
#include <string>

// Thrown by EndProgram and by anything that ends the run in an orderly way
// (a signal, the scripted keys running out). Carries the exit status.
struct ProgramEnd {
  int status;
  // The game itself ended (its farewell): a journal of it has nothing left to resume.
  bool by_the_game = false;
};

// A failing file operation, as the console run time reports it
// ("File not found", "Input past end of file"). Ends the run with status 1.
struct RuntimeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

namespace exit_status {
inline constexpr int kNormal = 0;
inline constexpr int kRuntimeError = 1;
inline constexpr int kBadOptions = 2;
inline constexpr int kKeysUsedUp = 3;
inline constexpr int kSignalBase = 128;
}  // namespace exit_status
