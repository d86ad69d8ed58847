// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Packs files into a ZIP archive the same way every time: mkarchive OUT.zip FILE...
// Entries keep the order given, carry only their base names, one fixed time and mode 0644,
// so the same files always give the same bytes.
#include <archive.h>
#include <archive_entry.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr mode_t kFileMode = 0644;
// 1 June 1998, 12:00 UTC: a fixed date for every entry, early enough for DOS to show.
constexpr time_t kFixedTime = 896702400;

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Check(struct archive* zip, int status, const std::string& what) {
  if (status < ARCHIVE_OK) {
    throw std::runtime_error(what + ": " + (archive_error_string(zip) ? archive_error_string(zip)
                                                                       : "failed"));
  }
}

void Pack(const std::string& out, const std::vector<std::string>& inputs) {
  struct archive* zip = archive_write_new();
  try {
    Check(zip, archive_write_set_format_zip(zip), "zip format");
    Check(zip, archive_write_set_options(zip, "zip:compression=deflate"), "zip options");
    Check(zip, archive_write_open_filename(zip, out.c_str()), out);
    for (const std::string& path : inputs) {
      std::string data = ReadAll(path);
      struct archive_entry* entry = archive_entry_new();
      archive_entry_set_pathname(entry, std::filesystem::path(path).filename().string().c_str());
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_perm(entry, kFileMode);
      archive_entry_set_size(entry, static_cast<la_int64_t>(data.size()));
      archive_entry_set_mtime(entry, kFixedTime, 0);
      archive_entry_set_atime(entry, kFixedTime, 0);
      archive_entry_set_ctime(entry, kFixedTime, 0);
      archive_entry_set_uid(entry, 0);
      archive_entry_set_gid(entry, 0);
      int status = archive_write_header(zip, entry);
      archive_entry_free(entry);
      Check(zip, status, path);
      if (archive_write_data(zip, data.data(), data.size()) != static_cast<la_ssize_t>(data.size())) {
        Check(zip, ARCHIVE_FATAL, path);
      }
    }
    Check(zip, archive_write_close(zip), out);
  } catch (...) {
    archive_write_free(zip);
    throw;
  }
  archive_write_free(zip);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: mkarchive OUT.zip FILE...\n";
    return 2;
  }
  // ZIP stores local DOS times: convert in UTC so the bytes do not depend on the time zone.
  setenv("TZ", "UTC", 1);
  tzset();
  try {
    Pack(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "mkarchive: " << e.what() << "\n";
    std::filesystem::remove(argv[1]);
    return 1;
  }
  return 0;
}
