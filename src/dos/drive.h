#pragma once
// The current directory of the emulated DOS: one host folder. Names match without regard
// to case; a name with a path separator, a drive letter or ".." is refused, so nothing is
// ever read or written outside the folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class Drive {
 public:
  explicit Drive(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }

  // A plain file name of this folder: not empty, at most 255 bytes, no separators (/ \),
  // no drive letter (:), not "." or "..", no control characters.
  static bool ValidName(std::string_view name);

  // The host path of an existing regular file named `name` (any case), if there is one.
  // Symbolic links are never found, so nothing leads out of the folder.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  bool Exists(std::string_view name) const { return Find(name).has_value(); }
  // Names of the regular files in the folder, as the host spells them, sorted.
  std::vector<std::string> List() const;

  std::optional<std::string> ReadAll(std::string_view name) const;
  // At most the first `limit` bytes (a program's first line, a header).
  std::optional<std::string> ReadStart(std::string_view name, size_t limit) const;
  // Creates a new file; false when the name is bad or anything of that name exists (any case).
  bool CreateNew(std::string_view name, std::string_view bytes);
  // Replaces or appends to the file, creating it when missing (output redirection).
  bool Write(std::string_view name, std::string_view bytes, bool append);
  bool Remove(std::string_view name);
  // False when `from` is missing or `to` exists (DOS's "Duplicate file name or file not found").
  bool Rename(std::string_view from, std::string_view to);

 private:
  // Anything of that name in any case: a file, a folder, a link.
  bool NameTaken(std::string_view name) const;

  std::filesystem::path folder_;
};

// A fresh private folder under the host's temporary directory ("tolvio2-XXXXXX"), holding
// copies of the shipped files (a missing one is left out); removed with everything in it
// when the object goes.
class PrivateFolder {
 public:
  PrivateFolder(const std::filesystem::path& data_dir, const std::vector<std::string>& shipped);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  void Remove();

 private:
  std::filesystem::path path_;
};

}  // namespace dos
