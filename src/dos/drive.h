// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The current directory of the emulated DOS: one host folder, opened once. Names match
// without regard to case; a name with a path separator, a drive letter or ".." is refused,
// so nothing is ever read or written outside the folder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class UnpackedFiles;

class Drive {
 public:
  // Opens the folder; every later access goes through that descriptor, so a relative name
  // or a rename of the folder during the run changes nothing. Throws std::system_error.
  explicit Drive(const std::filesystem::path& folder);
  ~Drive();
  Drive(const Drive&) = delete;
  Drive& operator=(const Drive&) = delete;

  // The folder as it was named, for messages and tests.
  const std::filesystem::path& Folder() const { return folder_; }
  int FolderFd() const { return fd_; }

  // A plain file name of this folder: not empty, at most 255 bytes, no separators (/ \),
  // no drive letter (:), no control characters, and no leading dot: the host's hidden
  // files and the game's own bookkeeping are never DOS files.
  static bool ValidName(std::string_view name);

  // The host spelling of an existing regular file named `name` (any case), if there is one.
  // Symbolic links are never found, so nothing leads out of the folder.
  std::optional<std::string> Find(std::string_view name) const;
  bool Exists(std::string_view name) const { return Find(name).has_value(); }
  // Names of the regular files in the folder, as the host spells them, sorted.
  std::vector<std::string> List() const;
  // Every name in the folder, of any kind (folders, links, hidden files too).
  std::vector<std::string> AllNames() const;

  // A descriptor for reading the file, or -1 when there is none; `error`, when given, is
  // then 0 for a file that is not there and the host's reason for one that would not open.
  int OpenForReading(std::string_view name, int* error = nullptr) const;
  std::optional<std::string> ReadAll(std::string_view name) const;
  // At most the first `limit` bytes (a program's first line, a header).
  std::optional<std::string> ReadStart(std::string_view name, size_t limit) const;
  // Creates a new file; false when the name is bad or anything of that name exists (any case).
  bool CreateNew(std::string_view name, std::string_view bytes);
  // Replaces or appends to the file, creating it when missing (output redirection).
  bool Write(std::string_view name, std::string_view bytes, bool append);
  bool Remove(std::string_view name);
  // False when `from` is missing or `to` exists (DOS's "Duplicate file name or file not found").
  // A file this drive renamed goes back to its old name as it was spelled, as long as that
  // very spelling is free: another spelling of it beside (the player's) neither stops it
  // nor is touched.
  bool Rename(std::string_view from, std::string_view to);

  // What the unpacker brought into this folder, and its record there.
  UnpackedFiles& Unpacked();

  // What the drive could not do for the host's reasons and DOS had no word for (a file the
  // clean-up could not delete or rename back), for the end of the run.
  void NoteTrouble(std::string text) { trouble_.push_back(std::move(text)); }
  const std::vector<std::string>& Trouble() const { return trouble_; }

 private:
  // Anything of that name in any case: a file, a folder, a link.
  bool NameTaken(std::string_view name) const;

  std::filesystem::path folder_;
  int fd_ = -1;
  std::unique_ptr<UnpackedFiles> unpacked_;
  // The old host name of each file renamed here, by its new host name.
  std::map<std::string, std::string, std::less<>> renamed_from_;
  std::vector<std::string> trouble_;
};

// Calls `visit` with every name in the folder open as `folder_fd` (not "." and ".."), and
// whether it is a plain regular file; one pass through the directory.
void ForEachName(int folder_fd, const std::function<void(const std::string& name, bool regular)>& visit);

// renameat2(RENAME_NOREPLACE) within the folder open as `folder_fd`: 0, or -1 with errno,
// EEXIST when `to` is taken. Where the host has no such call (the browser's in-memory
// drive) it fails with ENOSYS, and the caller falls back as on a file system without it.
int RenameNoReplace(int folder_fd, const char* from, const char* to);

// Case-folded (ASCII) form of a name: DOS folds case, the host does not.
std::string FoldedName(std::string_view name);

// The host's reason for a failed file operation, in the words a player understands
// ("no space left on the disk").
std::string HostErrorText(int error_number);

}  // namespace dos
