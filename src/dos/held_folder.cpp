// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/held_folder.h"

#include <system_error>

namespace dos {

// Opens the folder first, since the lock is taken on the drive's own descriptor, and a
// std::system_error from that becomes the refusal text. Without `lock`, success means only that it
// opened. If the lock isn't taken, `held` is destroyed on return.
std::unique_ptr<HeldFolder> HoldFolder(const std::filesystem::path& folder, bool lock, std::string& refusal) {
  std::unique_ptr<HeldFolder> held;
  try {
    held = std::make_unique<HeldFolder>(folder);
  } catch (const std::system_error& e) {
    refusal = e.what();
    return nullptr;
  }
  if (!lock) return held;
  std::string why;
  switch (held->lock.Take(held->drive.FolderFd(), why)) {
    case FolderLock::Outcome::kTaken: return held;
    case FolderLock::Outcome::kInUse: refusal = "folder " + folder.string() + " is in use by another run of the game"; break;
    case FolderLock::Outcome::kFailed: refusal = "cannot lock folder " + folder.string() + ": " + why; break;
  }
  return nullptr;
}

}  // namespace dos
