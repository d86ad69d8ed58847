// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run's own folder under the host's temporary directory ("tolvio2-XXXXXX"), holding
// copies of the shipped files, locked for the run and removed with everything in it at its
// end. A run killed outright cannot remove its folder; the next start does, once no process
// holds its lock.
#include <filesystem>
#include <string>
#include <vector>

#include "dos/folder_lock.h"

namespace dos {

class PrivateFolder {
 public:
  // Each shipped file from `data_dir`, or from `fallback_dir` when it is not there (a
  // language's own data, then the game's); a file in neither is left out. Throws when the
  // folder cannot be made.
  PrivateFolder(const std::filesystem::path& data_dir, const std::vector<std::string>& shipped,
                const std::filesystem::path& fallback_dir = {});
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  void Remove();

 private:
  std::filesystem::path path_;
  FolderLock lock_;
};

// Whether `name` is one that PrivateFolder makes: "tolvio2-" and six letters or digits.
bool IsPrivateFolderName(std::string_view name);

// Removes the private folders of runs that are gone from the temporary directory: only
// folders of our name, owned by this user, whose lock file nobody holds. A folder without
// a lock file is left alone (one being made this very moment, or not ours).
void RemoveStalePrivateFolders();

}  // namespace dos
