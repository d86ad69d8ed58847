// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/write_all.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

std::string Why(const std::string& what, int error_number) { return what + ": " + std::strerror(error_number); }

// Makes `folder` and its missing parents, each with mode 0700.
bool MakePrivateFolder(const fs::path& folder, std::string& error) {
  fs::path path;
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
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  return names;
}

std::optional<std::string> FolderStorage::Read(std::string_view name) {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FolderStorage::Replace(std::string_view name, std::string_view contents, std::string& error) {
  if (!Ready(error)) return false;
  const fs::path final_path = PathOf(name);
  const fs::path part = PathOf("." + std::string(name) + "." + std::to_string(::getpid()) + ".part");
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, file_mode_);
  if (fd < 0) {
    error = Why("cannot write " + part.string(), errno);
    return false;
  }
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  int write_errno = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(part.c_str(), final_path.c_str()) != 0) {
    error = Why("cannot write " + final_path.string(), ok ? errno : write_errno);
    ::unlink(part.c_str());
    return false;
  }
  // The rename itself is on the disk once the folder is.
  if (int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  StopAppending(name);  // that descriptor is the old file's
  return true;
}

bool FolderStorage::Append(std::string_view name, std::string_view text, std::string& error) {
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
  return ::unlink(PathOf(name).c_str()) == 0 || errno == ENOENT;
}

bool FolderStorage::Lock(std::string_view name) {
  std::string error;
  if (!Ready(error)) return false;
  int fd = ::open(PathOf(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, file_mode_);
  if (fd < 0) return false;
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
  if (!home || home[0] != '/') {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return std::nullopt;
  return fs::path(home) / ".local" / "state" / "tolvio2";
}

}  // namespace frontend
