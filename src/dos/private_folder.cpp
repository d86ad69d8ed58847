// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/private_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/file.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "common/whole_file.h"
#include "common/write_all.h"
#include "dos/drive.h"

namespace dos {
namespace {

// Makes the run's private folder and clears away those of dead runs, with the folder's lock file
// as the meeting point. The constructor takes the lock before it copies anything in, and Remove
// lets go only after deleting the tree. The sweep in RemoveStalePrivateFolders picks candidates by
// name alone, then RemoveIfStale deletes one only after winning its flock, so a folder whose run
// still holds the lock is passed over.
constexpr std::string_view kPrefix = "tolvio2-";
constexpr size_t kRandomPart = 6;  // mkdtemp's XXXXXX

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Everything inside the folder open as `folder`, through descriptors only, so that nothing
// renamed or linked in meanwhile leads the removal anywhere else.
void RemoveContents(int folder) {
  std::vector<std::string> names;
  // The names are gathered before anything is deleted, because removing entries while a directory
  // is being read leaves it open which ones the listing still returns.
  ForEachName(folder, [&](const std::string& name, bool) { names.push_back(name); });
  for (const std::string& name : names) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // The lstat-like look above makes a link to a directory count as a plain entry, so the link
    // itself goes and its target stays untouched.
    if (!S_ISDIR(info.st_mode)) {
      ::unlinkat(folder, name.c_str(), 0);
      continue;
    }
    int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) continue;
    RemoveContents(inner);
    ::close(inner);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }
}

// Removes temp_dir/name when it is a stale private folder of ours.
void RemoveIfStale(int temp_dir, const std::string& name) {
  struct stat named {};
  if (::fstatat(temp_dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISDIR(named.st_mode) || named.st_uid != ::geteuid()) return;
  int folder = ::openat(temp_dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  struct stat opened {};
  // Without O_CREAT, a folder that has no lock file yet gives -1 here and is kept.
  int lock = ::openat(folder, std::string(kLockFileName).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  // SameFile ties the owner checked by name to the directory really opened, in case another took
  // the name in between.
  if (lock >= 0 && ::fstat(folder, &opened) == 0 && SameFile(named, opened) &&
      ::flock(lock, LOCK_EX | LOCK_NB) == 0 && IsFoldersLockFile(folder, lock)) {
    // Ours now: its run is gone, and a new run never shows an unlocked lock file.
    RemoveContents(folder);
    ::unlinkat(temp_dir, name.c_str(), AT_REMOVEDIR);
  }
  if (lock >= 0) ::close(lock);
  ::close(folder);
}

// `from` as a new file `to`, in one read and one write.
void CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::optional<std::string> bytes = ReadWholeFile(from);
  if (!bytes) throw std::system_error(errno, std::generic_category(), "cannot read " + from.string());
  // O_EXCL means an existing file is never overwritten, so a name listed twice in `shipped` fails
  // with EEXIST and the constructor throws.
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool written = fd >= 0 && WriteAll(fd, *bytes);
  int error = errno;
  // A failed close counts as a failed copy, but its error is kept only if the write had succeeded;
  // otherwise the earlier one stands.
  if (fd >= 0 && ::close(fd) != 0 && written) written = false, error = errno;
  if (!written) throw std::system_error(error, std::generic_category(), "cannot copy to " + to.string());
}

}  // namespace

bool IsPrivateFolderName(std::string_view name) {
  // The length must be exactly 8 + 6 = 14: "tolvio2-aB3x9Z" passes, "tolvio2-aB3x9" does not.
  if (!name.starts_with(kPrefix) || name.size() != kPrefix.size() + kRandomPart) return false;
  for (char c : name.substr(kPrefix.size())) {
    bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit) return false;
  }
  return true;
}

void RemoveStalePrivateFolders() {
  std::error_code ec;
  std::filesystem::path temp_dir = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  int dir = ::open(temp_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  std::vector<std::string> candidates;
  ForEachName(dir, [&](const std::string& name, bool) {
    if (IsPrivateFolderName(name)) candidates.push_back(name);
  });
  for (const std::string& name : candidates) RemoveIfStale(dir, name);
  ::close(dir);
}

PrivateFolder::PrivateFolder(const std::filesystem::path& data_dir, const std::vector<std::string>& shipped,
                             const std::filesystem::path& fallback_dir) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(kPrefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make a private folder");
  }
  // mkdtemp has replaced the X's inside `pattern`, so it now holds the real path.
  path_ = pattern;
  try {
    int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string why;
    bool locked = fd >= 0 && lock_.TakeFresh(fd, why) == FolderLock::Outcome::kTaken;
    int error = errno;
    if (fd >= 0) ::close(fd);
    if (!locked) throw std::system_error(error, std::generic_category(), "cannot lock the private folder");
    for (const std::string& name : shipped) {
      for (const std::filesystem::path& dir : {data_dir, fallback_dir}) {
        // An empty fallback would turn `source` into a path relative to the current directory.
        if (dir.empty()) continue;
        std::filesystem::path source = dir / name;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(source, ec)) continue;
        CopyWhole(source, path_ / name);
        break;
      }
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the folder has to be
    // removed here.
    Remove();
    throw;
  }
}

PrivateFolder::~PrivateFolder() { Remove(); }

void PrivateFolder::Remove() {
  // An empty path marks the folder as already removed, which lets the destructor follow an
  // explicit Remove.
  if (path_.empty()) return;
  // Removed while still locked, so a sweep by another start never meets it half gone.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  path_.clear();
  lock_.Release();
}

}  // namespace dos
