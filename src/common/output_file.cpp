// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Enough to make a write(2) worth its while; a record of port accesses writes many short lines.
constexpr size_t kHeldMost = 64 * 1024;

}  // namespace

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Open(const std::string& path) {
  Close();
  path_ = path;
  error_.clear();
  held_.clear();
  // No O_TRUNC: a FIFO or a device is written as it stands; only a regular file is emptied.
  do {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    Fail(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    Fail(errno);
  } else if (S_ISDIR(info.st_mode)) {
    Fail(EISDIR);
  } else {
    regular_ = S_ISREG(info.st_mode);
    if (regular_ && ::ftruncate(fd_, 0) != 0) Fail(errno);
  }
  if (Failed()) {
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

void OutputFile::Fail(int error_number) {
  if (error_.empty()) error_ = "cannot write " + path_ + ": " + std::strerror(error_number);
}

void OutputFile::Send(std::string_view bytes) {
  while (!bytes.empty() && !Failed()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : ENOSPC);
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0 || Failed()) return;
  if (held_.size() + bytes.size() > kHeldMost) Flush();
  if (bytes.size() >= kHeldMost) {
    Send(bytes);
  } else {
    held_.append(bytes);
  }
}

void OutputFile::Flush() {
  if (fd_ < 0 || held_.empty()) return;
  Send(held_);
  held_.clear();
}

void OutputFile::Rewrite(std::string_view bytes) {
  if (fd_ < 0 || Failed()) return;
  held_.clear();
  if (regular_ && (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)) {
    Fail(errno);
    return;
  }
  Send(bytes);
}

void OutputFile::WriteAt(uint64_t offset, std::string_view bytes) {
  if (fd_ < 0 || Failed() || !regular_) return;
  Flush();
  while (!bytes.empty() && !Failed()) {
    ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(n < 0 ? errno : ENOSPC);
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += static_cast<uint64_t>(n);
  }
}

bool OutputFile::Close() {
  if (fd_ < 0) return !Failed();
  Flush();
  // A file system that writes late says so here at the latest.
  if (::close(fd_) != 0 && errno != EINTR) Fail(errno);
  fd_ = -1;
  regular_ = false;
  return !Failed();
}
