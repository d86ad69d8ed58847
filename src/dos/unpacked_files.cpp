// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/unpacked_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "dos/drive.h"

namespace dos {
namespace {

constexpr int kNewFileMode = 0644;
// Far more than any record of ours holds (the unpacker stops at a few thousand names).
constexpr size_t kLongestRecord = 1 << 20;
// Tries at a free temporary name before giving up.
constexpr int kPartNameTries = 100;

std::string Text(std::string_view name) { return std::string(name); }

bool IsRegularAt(int folder, const std::string& name) {
  struct stat info {};
  return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

std::string ReadSmallFile(int folder, std::string_view name) {
  int fd = ::openat(folder, Text(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  std::string bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    char buffer[4096];
    while (bytes.size() < kLongestRecord) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      bytes.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

UnpackedFiles::UnpackedFiles(Drive& drive) : drive_(drive) {}

UnpackedFiles::~UnpackedFiles() {
  if (record_fd_ >= 0) ::close(record_fd_);
}

std::vector<std::string> UnpackedFiles::KilledRunRecord() {
  std::vector<std::string> names;
  killed_run_.clear();
  if (record_fd_ >= 0) return names;  // the record is this run's own
  std::string record = ReadSmallFile(drive_.FolderFd(), kUnpackRecordName);
  size_t start = 0;
  while (start < record.size()) {
    size_t end = record.find('\n', start);
    if (end == std::string::npos) end = record.size();  // a line cut short by the kill
    // A name, or a name with the size and CRC-32 of the file once it was whole.
    std::string line = record.substr(start, end - start);
    std::string name = line.substr(0, line.find(' '));
    if (Drive::ValidName(name) && killed_run_.insert(name).second) names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

bool UnpackedFiles::RemoveLeftover(std::string_view name) {
  std::string host(name);
  return killed_run_.contains(host) && IsRegularAt(drive_.FolderFd(), host) && ::unlinkat(drive_.FolderFd(), host.c_str(), 0) == 0;
}

void UnpackedFiles::ForgetKilledRun() {
  int folder = drive_.FolderFd();
  for (const std::string& name : drive_.AllNames()) {
    if (name.starts_with(kPartFilePrefix) && IsRegularAt(folder, name)) ::unlinkat(folder, name.c_str(), 0);
  }
  if (record_fd_ < 0) ::unlinkat(folder, Text(kUnpackRecordName).c_str(), 0);
  killed_run_.clear();
}

void UnpackedFiles::ListFolder() {
  in_use_.clear();
  for (const std::string& name : drive_.AllNames()) in_use_.insert(FoldedName(name));
}

bool UnpackedFiles::NameInUse(std::string_view name) const { return in_use_.contains(FoldedName(name)); }

bool UnpackedFiles::WriteRecordLine(std::string_view text, std::string& why) {
  if (record_fd_ < 0) {
    record_fd_ = ::openat(drive_.FolderFd(), Text(kUnpackRecordName).c_str(),
                          O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (record_fd_ < 0) {
      why = HostErrorText(errno);
      return false;
    }
  }
  // One write(2) a line: a name is with the host before its file is begun, so a kill at
  // any later moment finds it there.
  std::string line = Text(text) + "\n";
  ssize_t written;
  do {
    written = ::write(record_fd_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(line.size())) return true;
  why = written < 0 ? HostErrorText(errno) : HostErrorText(ENOSPC);
  return false;
}

std::unique_ptr<UnpackedFiles::NewFile> UnpackedFiles::Create(std::string_view name, std::string& why) {
  if (!Drive::ValidName(name)) {
    why = "not a file name of the folder";
    return nullptr;
  }
  if (!WriteRecordLine(name, why)) return nullptr;
  for (int attempt = 0; attempt < kPartNameTries; ++attempt) {
    std::string part = Text(kPartFilePrefix) + std::to_string(::getpid()) + "-" + std::to_string(++part_count_);
    int fd = ::openat(drive_.FolderFd(), part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      kNewFileMode);
    if (fd >= 0) return std::make_unique<NewFile>(*this, Text(name), std::move(part), fd);
    if (errno != EEXIST) {
      why = HostErrorText(errno);
      return nullptr;
    }
  }
  why = HostErrorText(EEXIST);
  return nullptr;
}

bool UnpackedFiles::Holds(std::string_view name) const { return unpacked_.contains(name); }

UnpackedFiles::Removal UnpackedFiles::RemoveIfUnchanged(std::string_view name) {
  auto entry = unpacked_.find(name);
  if (entry == unpacked_.end()) return Removal::kMissing;
  const Unpacked expected = entry->second;
  const std::string host(name);
  const int folder = drive_.FolderFd();
  int error = 0;  // why it could not be looked at or deleted
  auto outcome = [&](Removal removal) {
    if (removal == Removal::kChanged) drive_.NoteTrouble(host + " was changed during the run, so it stays");
    if (removal == Removal::kFailed) {
      drive_.NoteTrouble(host + " could not be deleted (" + HostErrorText(error) + "); the next start here deletes it");
      left_behind_ = true;
    }
    if (removal != Removal::kFailed) unpacked_.erase(host);
    return removal;
  };
  int fd = ::openat(folder, host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    if (error == ENOENT) return outcome(Removal::kMissing);
    return outcome(error == ELOOP ? Removal::kChanged : Removal::kFailed);
  }
  struct stat opened {};
  bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
              static_cast<uint64_t>(opened.st_size) == expected.size;
  uLong crc = crc32(0, nullptr, 0);
  bool read_whole = true;
  char block[1 << 16];
  for (uint64_t left = expected.size; same && left > 0;) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error = errno;
      read_whole = got == 0;  // shorter than it says: changed; a failed read: unknown
      same = false;
      break;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(block), static_cast<uInt>(got));
    left -= std::min<uint64_t>(left, static_cast<uint64_t>(got));
  }
  ::close(fd);
  if (!read_whole) return outcome(Removal::kFailed);  // never delete what could not be looked at
  if (!same || crc != expected.crc) return outcome(Removal::kChanged);
  // Still the very file looked at: nothing renamed into its place meanwhile.
  struct stat named {};
  if (::fstatat(folder, host.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != opened.st_dev ||
      named.st_ino != opened.st_ino) {
    return outcome(Removal::kChanged);
  }
  if (::unlinkat(folder, host.c_str(), 0) == 0) return outcome(Removal::kRemoved);
  error = errno;
  return outcome(Removal::kFailed);
}

void UnpackedFiles::Forget() {
  names_.clear();
  unpacked_.clear();
  if (record_fd_ < 0) return;
  ::close(record_fd_);
  record_fd_ = -1;
  if (!left_behind_) ::unlinkat(drive_.FolderFd(), Text(kUnpackRecordName).c_str(), 0);
  left_behind_ = false;
}

UnpackedFiles::NewFile::NewFile(UnpackedFiles& owner, std::string name, std::string part, int fd)
    : owner_(owner), name_(std::move(name)), part_(std::move(part)), fd_(fd) {}

UnpackedFiles::NewFile::~NewFile() { Abandon(); }

void UnpackedFiles::NewFile::Abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlinkat(owner_.drive_.FolderFd(), part_.c_str(), 0);
}

std::string UnpackedFiles::NewFile::Write(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};  // zlib starts its CRC afresh on a block without bytes
  written_.size += bytes.size();
  written_.crc = static_cast<uint32_t>(crc32(written_.crc, bytes.data(), static_cast<uInt>(bytes.size())));
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return HostErrorText(errno);
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return {};
}

std::string UnpackedFiles::NewFile::Finish() {
  int folder = owner_.drive_.FolderFd();
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    std::string why = HostErrorText(errno);
    ::unlinkat(folder, part_.c_str(), 0);
    return why;
  }
  // Put in place without ever replacing anything: NOREPLACE, else a hard link (which
  // fails on an existing name too), else a last look and a plain rename.
  int result = RenameNoReplace(folder, part_.c_str(), name_.c_str());
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    result = ::linkat(folder, part_.c_str(), folder, name_.c_str(), 0);
    if (result == 0) {
      ::unlinkat(folder, part_.c_str(), 0);
    } else if (errno != EEXIST) {
      struct stat info {};
      bool taken = ::fstatat(folder, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
      result = taken ? -1 : ::renameat(folder, part_.c_str(), folder, name_.c_str());
      if (taken) errno = EEXIST;
    }
  }
  if (result != 0) {
    int error = errno;
    ::unlinkat(folder, part_.c_str(), 0);
    return error == EEXIST ? std::string(kNameTaken) : HostErrorText(error);
  }
  owner_.in_use_.insert(FoldedName(name_));
  owner_.names_.push_back(name_);
  owner_.unpacked_[name_] = written_;
  // What the clean-up checks before it deletes; a record without it still names the file.
  char check[40];
  std::snprintf(check, sizeof check, " %llu %08x", static_cast<unsigned long long>(written_.size), written_.crc);
  std::string ignored;
  owner_.WriteRecordLine(name_ + check, ignored);
  return {};
}

}  // namespace dos
