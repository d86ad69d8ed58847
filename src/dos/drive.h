#pragma once
// The current directory of the emulated DOS: one host folder. Names match without regard
// to case; a name with a path separator, a drive letter or ".." is refused, so nothing is
// ever read or written outside the folder.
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

  // A plain file name of this folder: no separators, drive letters, "." or "..", no NUL.
  static bool ValidName(std::string_view name);

  // The host path of an existing regular file named `name` (any case), if there is one.
  std::optional<std::filesystem::path> Find(std::string_view name) const;
  bool Exists(std::string_view name) const { return Find(name).has_value(); }
  // Names of the regular files in the folder, as the host spells them, sorted.
  std::vector<std::string> List() const;

  std::optional<std::string> ReadAll(std::string_view name) const;
  // Creates a new file; false when the name is bad or a file of that name exists.
  bool CreateNew(std::string_view name, std::string_view bytes);
  bool Remove(std::string_view name);
  // False when `from` is missing or `to` exists (DOS's "Duplicate file name or file not found").
  bool Rename(std::string_view from, std::string_view to);

 private:
  std::filesystem::path folder_;
};

// A fresh private folder under the host's temporary directory, holding copies of the
// shipped files; removed with everything in it when the object goes.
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
