// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the build ships, for the data tests: the archive's entries in order, and a way to
// ask Debian's media tools (ffprobe, sox) about a file.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace shipped {

inline const std::string kDataDir = TOLVIO2_DATA_DIR;

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Every entry of a ZIP archive, in its order, with its bytes.
inline Entries ReadArchive(const std::string& path) {
  Entries entries;
  struct archive* zip = archive_read_new();
  archive_read_support_format_zip(zip);
  if (archive_read_open_filename(zip, path.c_str(), 16384) != ARCHIVE_OK) {
    ADD_FAILURE() << path << ": " << archive_error_string(zip);
    archive_read_free(zip);
    return entries;
  }
  struct archive_entry* entry;
  while (archive_read_next_header(zip, &entry) == ARCHIVE_OK) {
    std::string data(static_cast<size_t>(archive_entry_size(entry)), '\0');
    la_ssize_t got = archive_read_data(zip, data.data(), data.size());
    EXPECT_EQ(got, static_cast<la_ssize_t>(data.size())) << archive_entry_pathname(entry);
    EXPECT_EQ(archive_entry_perm(entry), 0644) << archive_entry_pathname(entry);
    entries.emplace_back(archive_entry_pathname(entry), std::move(data));
  }
  archive_read_free(zip);
  return entries;
}

// not4u.n4u as the build made it, read once.
inline const Entries& Archive() {
  static const Entries entries = ReadArchive(kDataDir + "/not4u.n4u");
  return entries;
}

inline const std::string& File(const std::string& name) {
  static const std::map<std::string, std::string> files(Archive().begin(), Archive().end());
  static const std::string none;
  auto it = files.find(name);
  EXPECT_NE(it, files.end()) << name << " is not in the archive";
  return it == files.end() ? none : it->second;
}

// A shell command's standard output; `status` gets its exit status.
inline std::string Run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

// Whether a program is on the PATH (scripts/deps installs ffmpeg and sox).
inline bool HaveTool(const std::string& name) {
  int status = 0;
  Run("command -v " + name + " >/dev/null 2>&1", status);
  return status == 0;
}

// An archive entry written out to a temporary folder, for the tools that read files.
class Unpacked {
 public:
  explicit Unpacked(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("tolvio2-" + std::to_string(::getpid()) + "-" + name)) {
    std::ofstream(path_, std::ios::binary) << File(name);
  }
  ~Unpacked() { std::filesystem::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace shipped
