// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <system_error>

#include "common/text.h"
#include "dos/unpacked_files.h"

namespace dos {
namespace {

// Counted in bytes, not in characters.
constexpr size_t kLongestName = 255;
// The process's umask still takes its bits away from this.
constexpr int kNewFileMode = 0644;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Looks at a symbolic link itself and not at what it points to, so a link to a regular file is not
// regular here.
bool IsRegularAt(int folder, const char* name) {
  struct stat info {};
  return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void ForEachName(int folder, const std::function<void(const std::string&, bool regular)>& visit) {
  // Opening "." anew gives this pass its own read position, which a duplicate of `folder` would
  // share with it. closedir closes the new descriptor and leaves the caller's open.
  int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Some file systems do not tell the type in the directory entry. Only then is the extra look
    // at the file needed.
    bool regular = entry->d_type == DT_REG || (entry->d_type == DT_UNKNOWN && IsRegularAt(folder, entry->d_name));
    visit(name, regular);
  }
  ::closedir(dir);
}

namespace {

// Writes all of `bytes` to `fd`, riding out short writes.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write the next turn goes on with what is left: 10 bytes of which 4 were taken
    // leave 6.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Takes over `fd` and closes it on every return. A negative one gives no result, so the return
// value of OpenForReading can be passed in unchecked.
std::optional<std::string> ReadFrom(int fd, size_t limit) {
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  while (bytes.size() < limit) {
    // Never asks for more than the limit still allows: with a limit of 256 the first read asks for
    // 256 bytes, not for 65536.
    size_t want = std::min(sizeof buffer, limit - bytes.size());
    ssize_t got = ::read(fd, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    // The end of the file before the limit is no failure; the result is just shorter, and empty
    // for an empty file.
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), Upper);
  return folded;
}

std::string HostErrorText(int error_number) {
  switch (error_number) {
    case ENOSPC: return "no space left on the disk";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file is too large for the disk";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "not allowed to write there";
    case EIO: return "the disk failed to read or write";
    default: return std::strerror(error_number);
  }
}

Drive::Drive(const std::filesystem::path& folder) : folder_(folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open folder " + folder.string());
}

Drive::~Drive() {
  // The record was built with a reference to this drive. Left to the member's own destructor it
  // would go only after the descriptor below is closed.
  unpacked_.reset();
  ::close(fd_);
}

UnpackedFiles& Drive::Unpacked() {
  // Made at the first call. Until then Remove treats every file as an ordinary one.
  if (!unpacked_) unpacked_ = std::make_unique<UnpackedFiles>(*this);
  return *unpacked_;
}

bool Drive::ValidName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  // This also refuses "." and "..".
  if (name[0] == '.') return false;
  for (char c : name) {
    // A plain char may be signed. Bytes from 0x80 up would then be negative and count as control
    // characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<std::string> Drive::Find(std::string_view name) const {
  if (!ValidName(name)) return std::nullopt;
  // On a case-sensitive host two spellings may both exist: the exact one wins, and needs
  // no look through the folder.
  std::string exact(name);
  if (IsRegularAt(fd_, exact.c_str())) return exact;
  std::optional<std::string> found;
  ForEachName(fd_, [&](const std::string& host, bool regular) {
    // The directory comes in no fixed order, so the smallest spelling in byte order is taken to
    // give the same answer each time. With README and Readme there, "readme" finds README.
    if (regular && text::SameNameInAnyCase(host, name) && (!found || host < *found)) found = host;
  });
  return found;
}

std::vector<std::string> Drive::List() const {
  std::vector<std::string> names;
  ForEachName(fd_, [&](const std::string& host, bool regular) {
    if (regular && ValidName(host)) names.push_back(host);
  });
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Drive::AllNames() const {
  std::vector<std::string> names;
  ForEachName(fd_, [&](const std::string& host, bool) { names.push_back(host); });
  std::sort(names.begin(), names.end());
  return names;
}

int Drive::OpenForReading(std::string_view name, int* error) const {
  if (error) *error = 0;
  std::optional<std::string> host = Find(name);
  if (!host) return -1;
  // O_NOFOLLOW makes the open fail if a link has taken the file's place since Find looked.
  int fd = ::openat(fd_, host->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && error) *error = errno;
  return fd;
}

std::optional<std::string> Drive::ReadAll(std::string_view name) const { return ReadStart(name, SIZE_MAX); }

std::optional<std::string> Drive::ReadStart(std::string_view name, size_t limit) const {
  return ReadFrom(OpenForReading(name), limit);
}

bool Drive::NameTaken(std::string_view name) const {
  bool taken = false;
  // Unlike Find, this counts folders, links and hidden files too, as a new file of that name would
  // stand beside or collide with them.
  ForEachName(fd_, [&](const std::string& host, bool) { taken = taken || text::SameNameInAnyCase(host, name); });
  return taken;
}

bool Drive::CreateNew(std::string_view name, std::string_view bytes) {
  if (!ValidName(name) || NameTaken(name)) return false;
  std::string host(name);
  // O_EXCL makes the host refuse a file that appeared under this spelling after the check above,
  // so its contents are not overwritten.
  int fd = ::openat(fd_, host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes);
  // Some file systems report a failed write only at the close, so its result counts as well.
  if (::close(fd) != 0) written = false;
  // A half-written new file is taken away again, so that a failure leaves no file of that name.
  if (!written) ::unlinkat(fd_, host.c_str(), 0);
  return written;
}

bool Drive::Write(std::string_view name, std::string_view bytes, bool append) {
  if (!ValidName(name)) return false;
  std::optional<std::string> host = Find(name);
  // Find sees regular files only. If a folder or a link has the name, CreateNew refuses it.
  if (!host) return CreateNew(name, bytes);
  // An existing file is opened under the host's spelling and keeps it, whatever case the caller
  // used.
  int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int fd = ::openat(fd_, host->c_str(), flags);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes);
  if (::close(fd) != 0) written = false;
  return written;
}

bool Drive::Remove(std::string_view name) {
  // What this run unpacked goes only as it was unpacked, spelled as it was; a file the
  // player changed meanwhile stays, quietly (the run names it at its end).
  if (unpacked_ && unpacked_->Holds(name)) {
    // Every result but kMissing counts as done, so a file that was kept gives no "File not found"
    // on the console.
    return unpacked_->RemoveIfUnchanged(name) != UnpackedFiles::Removal::kMissing;
  }
  std::optional<std::string> host = Find(name);
  return host && ::unlinkat(fd_, host->c_str(), 0) == 0;
}

bool Drive::Rename(std::string_view from, std::string_view to) {
  std::optional<std::string> source = Find(from);
  if (!source || !ValidName(to)) return false;
  std::string target(to);
  // Looked up by the host's spelling of the source, the form in which the entries are stored
  // below.
  auto back = renamed_from_.find(*source);
  const bool going_back = back != renamed_from_.end() && text::SameNameInAnyCase(back->second, to);
  if (NameTaken(to)) {
    // Another spelling stands there: only the old name itself, if it is free, will do.
    if (!going_back) return false;
    target = back->second;
  }
  // NOREPLACE closes the gap between the check above and the rename.
  int result = RenameNoReplace(fd_, source->c_str(), target.c_str());
  // These two errors mean that the kernel or the file system cannot do it, not that the name is
  // taken. Any other error stands as the result.
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    struct stat info {};
    // A plain renameat silently replaces its target. When going back, NameTaken may have been true
    // for another spelling, so the exact name is looked at first. In the other case NameTaken has
    // already found the name free in every case.
    result = going_back && ::fstatat(fd_, target.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
                 ? -1
                 : ::renameat(fd_, source->c_str(), fd_, target.c_str());
  }
  if (result != 0) {
    // Only a failed way back is noted for the end of the run; any other failed rename is told by
    // the return value alone.
    if (going_back) {
      NoteTrouble(*source + " could not be named " + target + " again (" + HostErrorText(errno) +
                  "); the next start here does it");
    }
    return false;
  }
  if (going_back) {
    renamed_from_.erase(back);
  } else {
    // Only the last step is remembered: after A.TXT to B.TXT to C.TXT the entry for B.TXT is gone
    // and C.TXT leads back to B.TXT.
    renamed_from_.erase(*source);
    renamed_from_[target] = *source;
  }
  return true;
}

int RenameNoReplace(int folder_fd, const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  return ::renameat2(folder_fd, from, folder_fd, to, RENAME_NOREPLACE);
#else
  // The browser's in-memory drive: one run alone on it, no second process to race with.
  errno = ENOSYS;
  // With ENOSYS set, Rename goes on to its fallback instead of giving up.
  return -1;
#endif
}

}  // namespace dos
