// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where journals are kept by name: a folder on this machine; the browser's storage in the
// web build. The player's saves live here, so a write is whole or not at all.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::vector<std::string> List() = 0;
  // None when there is nothing of that name (`why` stays empty) or what is there cannot be
  // read or is refused (`why` says why).
  virtual std::optional<std::string> Read(std::string_view name, std::string& why) = 0;
  std::optional<std::string> Read(std::string_view name) {
    std::string why;
    return Read(name, why);
  }
  // The new contents take the old one's place only once they are safely kept; a failed
  // write leaves the old contents as they were. False, with a message, on failure.
  virtual bool Replace(std::string_view name, std::string_view contents, std::string& error) = 0;
  // As Replace, but only where nothing of that name is kept yet: false, and `taken`, when
  // something is (an old file is never written over).
  virtual bool Create(std::string_view name, std::string_view contents, std::string& error, bool& taken) = 0;
  // Adds to the end at once, so a crash or a kill loses nothing written.
  virtual bool Append(std::string_view name, std::string_view text, std::string& error) = 0;
  virtual bool Remove(std::string_view name) = 0;
  // Keeps other runs of the game off `name` while this one lives; false when one has it.
  virtual bool Lock(std::string_view name) = 0;
};

// A folder. Replace writes a temporary file (made anew, never one already there, mode 0600
// in a private folder), flushes it to the disk and renames it over the old one; Create
// links it in under its name instead. A temporary file is ".NAME.PID.N.part"; those of runs
// that are gone are swept away by SweepTemporaryFiles.
class FolderStorage : public Storage {
 public:
  // A `private_folder` is made with mode 0700 when it is missing, and so are its missing
  // parents; its files get mode 0600.
  FolderStorage(std::filesystem::path folder, bool private_folder);
  ~FolderStorage() override;
  FolderStorage(const FolderStorage&) = delete;
  FolderStorage& operator=(const FolderStorage&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

  using Storage::Read;
  std::vector<std::string> List() override;
  // Only a regular file of the folder (never through a link), read within bounds
  // (journal_file.h).
  std::optional<std::string> Read(std::string_view name, std::string& why) override;
  bool Replace(std::string_view name, std::string_view contents, std::string& error) override;
  bool Create(std::string_view name, std::string_view contents, std::string& error, bool& taken) override;
  bool Append(std::string_view name, std::string_view text, std::string& error) override;
  bool Remove(std::string_view name) override;
  bool Lock(std::string_view name) override;

  // Removes the temporary files that runs killed in the middle of a write left: those of
  // processes that are gone, and any older than an hour.
  void SweepTemporaryFiles();

 private:
  bool Ready(std::string& error);
  // Writes `contents` whole into a new temporary file, flushed to the disk: its name, or ""
  // and the reason.
  std::string WriteTemporary(std::string_view name, std::string_view contents, std::string& error);
  void SyncFolder();
  std::filesystem::path PathOf(std::string_view name) const;
  void StopAppending(std::string_view name);

  std::filesystem::path folder_;
  bool private_;
  int file_mode_;
  std::map<std::string, int, std::less<>> appending_;  // open for appending, by name
  std::vector<int> locks_;
  unsigned temporary_count_ = 0;
};

// The game's state folder: $XDG_STATE_HOME/tolvio2, else ~/.local/state/tolvio2. None when
// there is no home to put it in.
std::optional<std::filesystem::path> StateFolder();

}  // namespace frontend
