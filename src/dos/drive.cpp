#include "dos/drive.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

namespace dos {
namespace {

constexpr size_t kLongestName = 255;
constexpr int kNewFileMode = 0644;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// DOS folds case; the host does not, so we fold (ASCII) ourselves.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// Every entry of the folder whose name matches `name` in any case, regular or not.
std::vector<std::filesystem::directory_entry> Matches(const std::filesystem::path& folder,
                                                      std::string_view name) {
  std::vector<std::filesystem::directory_entry> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (SameName(entry.path().filename().string(), name)) found.push_back(entry);
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool IsPlainRegular(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  return entry.symlink_status(error).type() == std::filesystem::file_type::regular;
}

// Writes all of `bytes` to `fd`, riding out short writes.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::optional<std::string> ReadFromPath(const std::filesystem::path& path, size_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  while (bytes.size() < limit) {
    size_t want = std::min(sizeof buffer, limit - bytes.size());
    ssize_t got = ::read(fd, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

Drive::Drive(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool Drive::ValidName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return false;
  if (name == "." || name == "..") return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<std::filesystem::path> Drive::Find(std::string_view name) const {
  if (!ValidName(name)) return std::nullopt;
  std::optional<std::filesystem::path> found;
  for (const auto& entry : Matches(folder_, name)) {
    if (!IsPlainRegular(entry)) continue;
    // On a case-sensitive host two spellings may both exist: the exact one wins.
    if (entry.path().filename() == name) return entry.path();
    if (!found) found = entry.path();
  }
  return found;
}

std::vector<std::string> Drive::List() const {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    std::string name = entry.path().filename().string();
    if (IsPlainRegular(entry) && ValidName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> Drive::ReadAll(std::string_view name) const {
  return ReadStart(name, SIZE_MAX);
}

std::optional<std::string> Drive::ReadStart(std::string_view name, size_t limit) const {
  std::optional<std::filesystem::path> path = Find(name);
  if (!path) return std::nullopt;
  return ReadFromPath(*path, limit);
}

bool Drive::NameTaken(std::string_view name) const { return !Matches(folder_, name).empty(); }

bool Drive::CreateNew(std::string_view name, std::string_view bytes) {
  if (!ValidName(name) || NameTaken(name)) return false;
  std::filesystem::path path = folder_ / std::string(name);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes);
  if (::close(fd) != 0) written = false;
  if (!written) ::unlink(path.c_str());
  return written;
}

bool Drive::Write(std::string_view name, std::string_view bytes, bool append) {
  if (!ValidName(name)) return false;
  std::optional<std::filesystem::path> path = Find(name);
  if (!path) return CreateNew(name, bytes);
  int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int fd = ::open(path->c_str(), flags);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes);
  if (::close(fd) != 0) written = false;
  return written;
}

bool Drive::Remove(std::string_view name) {
  std::optional<std::filesystem::path> path = Find(name);
  return path && ::unlink(path->c_str()) == 0;
}

bool Drive::Rename(std::string_view from, std::string_view to) {
  std::optional<std::filesystem::path> source = Find(from);
  if (!source || !ValidName(to) || NameTaken(to)) return false;
  std::filesystem::path target = folder_ / std::string(to);
#ifdef RENAME_NOREPLACE
  // NOREPLACE closes the gap between the check above and the rename.
  if (::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif  // the browser's in-memory drive has no second process to race with
  return ::rename(source->c_str(), target.c_str()) == 0;
}

PrivateFolder::PrivateFolder(const std::filesystem::path& data_dir,
                             const std::vector<std::string>& shipped) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvio2-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make a private folder");
  }
  path_ = pattern;
  try {
    for (const std::string& name : shipped) {
      std::filesystem::path source = data_dir / name;
      std::error_code error;
      if (!std::filesystem::is_regular_file(source, error)) continue;
      std::filesystem::copy_file(source, path_ / name);
    }
  } catch (...) {
    Remove();
    throw;
  }
}

PrivateFolder::~PrivateFolder() { Remove(); }

void PrivateFolder::Remove() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  path_.clear();
}

}  // namespace dos
