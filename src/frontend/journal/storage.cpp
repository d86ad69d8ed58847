// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/write_all.h"
#include "frontend/journal/journal_file.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

std::string Why(const std::string& what, int error_number) { return what + ": " + std::strerror(error_number); }

constexpr std::string_view kPartSuffix = ".part";
// A write takes milliseconds: a temporary file this old is a dead run's, whatever its number.
constexpr time_t kStaleAfterSeconds = 60 * 60;
// Tries at a fresh temporary name before giving up.
constexpr int kTemporaryNameTries = 100;

// Refuses what is not wholly a positive number: "412x" leaves text over, and a value too large
// sets `ec`. Zero and below must not get through, because kill() takes those as process groups.
std::optional<pid_t> Number(std::string_view digits) {
  pid_t n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n <= 0) return std::nullopt;
  return n;
}

// The process a temporary file belongs to, if its name says: ".NAME.PID.N.part", or
// ".NAME.PID.part" as earlier versions named them.
std::optional<pid_t> WriterOf(std::string_view name) {
  // ".save-0003.journal.412.7.part" loses its suffix; then 7 is the last piece and 412, the one
  // before it, is returned. In ".save-0003.journal.412.part" the piece before the last is
  // "journal", no number, so the last one, 412, is taken.
  if (!name.starts_with('.') || !name.ends_with(kPartSuffix)) return std::nullopt;
  name.remove_suffix(kPartSuffix.size());
  size_t last = name.rfind('.');
  if (last == std::string_view::npos || last == 0 || !Number(name.substr(last + 1))) return std::nullopt;
  size_t before = name.rfind('.', last - 1);
  if (before != std::string_view::npos && before > 0) {
    if (std::optional<pid_t> pid = Number(name.substr(before + 1, last - before - 1))) return pid;
  }
  return Number(name.substr(last + 1));
}

// Makes `folder` and its missing parents, each with mode 0700.
bool MakePrivateFolder(const fs::path& folder, std::string& error) {
  fs::path path;
  // Goes from the top down, since mkdir makes one level at a time. What is already there keeps its
  // mode; just the folders made here are set to 0700.
  for (const fs::path& part : folder) {
    path /= part;
    if (::mkdir(path.c_str(), 0700) == 0) {
      ::chmod(path.c_str(), 0700);  // whatever the umask took away
    } else if (errno != EEXIST) {
      error = Why("cannot make " + path.string(), errno);
      return false;
    }
  }
  return true;
}

}  // namespace

FolderStorage::FolderStorage(fs::path folder, bool private_folder)
    : folder_(std::move(folder)), private_(private_folder), file_mode_(private_folder ? 0600 : 0666) {}

FolderStorage::~FolderStorage() {
  for (auto& [name, fd] : appending_) ::close(fd);
  // Closing the descriptor also gives up its lock.
  for (int fd : locks_) ::close(fd);
}

bool FolderStorage::Ready(std::string& error) {
  std::error_code ec;
  if (fs::is_directory(folder_, ec)) return true;
  if (private_) return MakePrivateFolder(folder_, error);
  error = "no folder " + folder_.string();
  return false;
}

fs::path FolderStorage::PathOf(std::string_view name) const { return folder_ / std::string(name); }

std::vector<std::string> FolderStorage::List() {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, as `ec` takes the error. Temporary files
  // are listed too, so callers have to pick by name.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  return names;
}

std::optional<std::string> FolderStorage::Read(std::string_view name, std::string& why) {
  bool missing = false;
  std::string refused;
  std::optional<std::string> text = ReadJournalFile(PathOf(name), /*regular_only=*/true, refused, &missing);
  if (!text && !missing) why = std::string(name) + ": " + refused;
  return text;
}

std::string FolderStorage::WriteTemporary(std::string_view name, std::string_view contents, std::string& error) {
  if (!Ready(error)) return {};
  // Always a new file: one already there (a link someone put in its way) is left alone.
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    // The count goes up with each try and is not reset, so two writes through this object do not
    // share a name. The file lies in the same folder as the final one, because rename and link do
    // not work across file systems.
    const fs::path part = PathOf("." + std::string(name) + "." + std::to_string(::getpid()) + "." +
                                 std::to_string(++temporary_count_) + std::string(kPartSuffix));
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, file_mode_);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      error = Why("cannot write " + PathOf(name).string(), errno);
      return {};
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Kept before close can change errno. A failed close counts as a failed write, but does not
    // replace an earlier reason.
    int write_errno = errno;
    if (::close(fd) != 0 && ok) ok = false, write_errno = errno;
    if (!ok) {
      // An errno of 0 is reported as a full disk, so that the message does not name a success.
      error = Why("cannot write " + PathOf(name).string(), write_errno == 0 ? ENOSPC : write_errno);
      ::unlink(part.c_str());
      return {};
    }
    return part.string();
  }
  error = Why("cannot write " + PathOf(name).string(), EEXIST);
  return {};
}

void FolderStorage::SyncFolder() {
  // A rename or a link is on the disk once the folder is.
  if (int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool FolderStorage::Replace(std::string_view name, std::string_view contents, std::string& error) {
  const std::string part = WriteTemporary(name, contents, error);
  if (part.empty()) return false;
  const fs::path final_path = PathOf(name);
  // rename swaps the name over in one step, so a reader finds either the old contents whole or the
  // new. If it fails, the old file and any descriptor open for appending to it stay in use.
  if (::rename(part.c_str(), final_path.c_str()) != 0) {
    error = Why("cannot write " + final_path.string(), errno);
    ::unlink(part.c_str());
    return false;
  }
  SyncFolder();
  StopAppending(name);  // that descriptor is the old file's
  return true;
}

bool FolderStorage::Create(std::string_view name, std::string_view contents, std::string& error, bool& taken) {
  taken = false;
  const std::string part = WriteTemporary(name, contents, error);
  if (part.empty()) return false;
  const fs::path final_path = PathOf(name);
  // A hard link fails where the name is taken, so nothing is ever written over.
  int linked = ::link(part.c_str(), final_path.c_str());
  // Saved because the unlink may change errno. The temporary name goes in both cases: after a good
  // link the contents stay under the final name.
  int link_errno = errno;
  ::unlink(part.c_str());
  if (linked != 0) {
    // This is the one failure a caller can answer with another name, as SaveSlots::Save does with
    // the next number.
    taken = link_errno == EEXIST;
    error = Why("cannot write " + final_path.string(), link_errno);
    return false;
  }
  SyncFolder();
  return true;
}

void FolderStorage::SweepTemporaryFiles() {
  const time_t now = std::time(nullptr);
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    std::optional<pid_t> writer = WriterOf(name);
    struct stat info {};
    if (!writer || ::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Signal 0 just tests whether the process is there. ESRCH alone means gone; EPERM would mean
    // it lives under another user. Age is a second ground, as the number may have passed to
    // another process: a file 3601 seconds old goes even if its number is in use.
    bool gone = *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH;
    if (gone || now - info.st_mtime > kStaleAfterSeconds) ::unlink(entry.path().c_str());
  }
}

bool FolderStorage::Append(std::string_view name, std::string_view text, std::string& error) {
  // The descriptor stays open between calls, one for each name. Replace and Remove must close it,
  // or later text would go to a file no longer found under that name.
  auto open = appending_.find(name);
  if (open == appending_.end()) {
    if (!Ready(error)) return false;
    int fd = ::open(PathOf(name).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, file_mode_);
    if (fd < 0) {
      error = Why("cannot write " + PathOf(name).string(), errno);
      return false;
    }
    open = appending_.emplace(std::string(name), fd).first;
  }
  if (!WriteAll(open->second, text)) {
    error = Why("cannot write " + PathOf(name).string(), errno);
    return false;
  }
  return true;
}

bool FolderStorage::Remove(std::string_view name) {
  StopAppending(name);
  // A name that was not there counts as removed.
  return ::unlink(PathOf(name).c_str()) == 0 || errno == ENOENT;
}

bool FolderStorage::Lock(std::string_view name) {
  std::string error;
  if (!Ready(error)) return false;
  int fd = ::open(PathOf(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, file_mode_);
  if (fd < 0) return false;
  // LOCK_NB makes this fail at once instead of waiting. The lock belongs to this opening of the
  // file, so a second Lock of the same name in this process fails too. The kernel drops it when
  // the process ends, even by a kill, so a file left behind locks nothing.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  locks_.push_back(fd);
  return true;
}

void FolderStorage::StopAppending(std::string_view name) {
  auto open = appending_.find(name);
  if (open == appending_.end()) return;
  ::close(open->second);
  appending_.erase(open);
}

std::optional<fs::path> StateFolder() {
  // XDG base directories: a relative XDG_STATE_HOME is ignored.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    return fs::path(state) / "tolvio2";
  }
  const char* home = std::getenv("HOME");
  // HOME may be unset or relative; then the user database is asked, which may not know the user
  // and so leave `home` null.
  if (!home || home[0] != '/') {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return std::nullopt;
  return fs::path(home) / ".local" / "state" / "tolvio2";
}

}  // namespace frontend
