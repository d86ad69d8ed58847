// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's folder for one run: opened once, every access through its descriptor, and,
// when it is the player's own, locked, so that a second run there stops before it touches
// anything. (A private folder holds its own lock.)
#include <filesystem>
#include <memory>
#include <string>

#include "dos/drive.h"
#include "dos/folder_lock.h"

namespace dos {

struct HeldFolder {
  explicit HeldFolder(const std::filesystem::path& folder) : drive(folder) {}
  Drive drive;
  FolderLock lock;
};

// nullptr, with the reason in `refusal`, when the folder cannot be opened or (with
// `lock`) another run holds it.
std::unique_ptr<HeldFolder> HoldFolder(const std::filesystem::path& folder, bool lock, std::string& refusal);

}  // namespace dos
