// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the game to a folder: an exclusive flock(2) on a lock file in it, held for the
// whole run. The kernel lets go when the process ends however it ends, so a lock file left
// by a killed run holds nobody out.
#include <string>
#include <string_view>

namespace dos {

// A host name DOS never sees (see Drive::ValidName).
inline constexpr std::string_view kLockFileName = ".tolvio2-lock";

class FolderLock {
 public:
  enum class Outcome { kTaken, kInUse, kFailed };

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of the folder open as `folder_fd`. kFailed comes with the reason.
  Outcome Take(int folder_fd, std::string& why);
  // The same for a folder this run has just made: the lock file appears under its name
  // already locked, so a sweep of stale folders can never take a new folder for a dead one.
  Outcome TakeFresh(int folder_fd, std::string& why);
  // Removes the lock file and lets go.
  void Release();

 private:
  int folder_fd_ = -1;
  int lock_fd_ = -1;
};

// Whether the lock file `lock_fd` (open, and locked by us) is still the one under
// kLockFileName in the folder: a run that let go may have removed it meanwhile.
bool IsFoldersLockFile(int folder_fd, int lock_fd);

}  // namespace dos
