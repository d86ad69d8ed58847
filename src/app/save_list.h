// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --saves: the saves of the state folder, a line each: its number, when it was made and the
// screen it was made at, found by playing each back headless on the virtual clock.
#include <filesystem>

#include "app/options.h"
#include "dos/drive.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/storage.h"

namespace app {

// Prints the list; the program's exit status.
int ListSaves(const Options& options, frontend::FolderStorage* state, dos::Drive& drive,
              const std::filesystem::path& shipped_from, const frontend::ThisProgram& program);

}  // namespace app
