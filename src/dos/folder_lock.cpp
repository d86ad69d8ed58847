// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/folder_lock.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drive.h"

namespace dos {
namespace {

constexpr int kLockFileMode = 0644;
constexpr std::string_view kFreshLockName = ".tolvio2-lock-new";

std::string Text(std::string_view name) { return std::string(name); }

int LockExclusive(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

bool IsFoldersLockFile(int folder_fd, int lock_fd) {
  struct stat held {}, named {};
  return ::fstat(lock_fd, &held) == 0 &&
         ::fstatat(folder_fd, Text(kLockFileName).c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

FolderLock::Outcome FolderLock::Take(int folder_fd, std::string& why) {
  Release();
  // A run that lets go removes the file; whoever opened it just before then holds a lock
  // on a file no longer there, so look again until the lock is on the file of that name.
  for (;;) {
    int fd = ::openat(folder_fd, Text(kLockFileName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                      kLockFileMode);
    if (fd < 0) {
      why = HostErrorText(errno);
      return Outcome::kFailed;
    }
    if (LockExclusive(fd) != 0) {
      int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) return Outcome::kInUse;
      why = HostErrorText(error);
      return Outcome::kFailed;
    }
    if (IsFoldersLockFile(folder_fd, fd)) {
      lock_fd_ = fd;
      folder_fd_ = ::fcntl(folder_fd, F_DUPFD_CLOEXEC, 0);
      return Outcome::kTaken;
    }
    ::close(fd);
  }
}

FolderLock::Outcome FolderLock::TakeFresh(int folder_fd, std::string& why) {
  Release();
  std::string fresh = Text(kFreshLockName);
  int fd = ::openat(folder_fd, fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockFileMode);
  if (fd < 0) {
    why = HostErrorText(errno);
    return Outcome::kFailed;
  }
  if (LockExclusive(fd) != 0 || ::renameat(folder_fd, fresh.c_str(), folder_fd, Text(kLockFileName).c_str()) != 0) {
    why = HostErrorText(errno);
    ::close(fd);
    ::unlinkat(folder_fd, fresh.c_str(), 0);
    return Outcome::kFailed;
  }
  lock_fd_ = fd;
  folder_fd_ = ::fcntl(folder_fd, F_DUPFD_CLOEXEC, 0);
  return Outcome::kTaken;
}

void FolderLock::Release() {
  if (lock_fd_ < 0) return;
  // Removed while still held, so nobody can take a lock on it that counts.
  if (folder_fd_ >= 0 && IsFoldersLockFile(folder_fd_, lock_fd_)) {
    ::unlinkat(folder_fd_, Text(kLockFileName).c_str(), 0);
  }
  ::close(lock_fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
  lock_fd_ = folder_fd_ = -1;
}

}  // namespace dos
