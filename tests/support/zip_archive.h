// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZIP archives for tests, as lists of entries, read and written with libarchive.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Holds a ZIP in memory as an ordered list of entries, so a test can read one, alter it by name
// with Find, Drop and Put, and write it out again. ReadArchive carries over only names and data:
// whatever an entry was in the file, it comes back as a regular file with no link. A type or link
// therefore reaches AddEntries only when a test sets it.
struct Entry {
  std::string name;
  std::string data;
  unsigned type = AE_IFREG;
  std::string link = {};
};
using Archive = std::vector<Entry>;

inline Archive ReadArchive(const std::filesystem::path& file) {
  Archive entries;
  archive* reader = archive_read_new();
  archive_read_support_format_zip(reader);
  EXPECT_EQ(archive_read_open_filename(reader, file.c_str(), 1 << 16), ARCHIVE_OK) << file;
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    // The string is made as long as the header's size first, since archive_read_data fills a
    // buffer and does not grow it.
    Entry e{archive_entry_pathname(entry), std::string(static_cast<size_t>(archive_entry_size(entry)), '\0')};
    if (!e.data.empty()) archive_read_data(reader, e.data.data(), e.data.size());
    entries.push_back(std::move(e));
  }
  archive_read_free(reader);
  return entries;
}

// Writes the entries to an open writer.
inline void AddEntries(archive* writer, const Archive& entries) {
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, 0644);
    if (e.type == AE_IFLNK) archive_entry_set_symlink(entry, e.link.c_str());
    // The size goes into the header, so it must be set before archive_write_header; anything but a
    // regular file declares 0.
    archive_entry_set_size(entry, e.type == AE_IFREG ? static_cast<la_int64_t>(e.data.size()) : 0);
    EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
    if (!e.data.empty()) archive_write_data(writer, e.data.data(), e.data.size());
    archive_entry_free(entry);
  }
}

// Every entry deflated; all of them encrypted when asked.
inline void WriteArchive(const std::filesystem::path& file, const Archive& entries, bool encrypted = false) {
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  if (encrypted) {
    // The "zip:" prefix names the format module, so the format has to be set before this option.
    ASSERT_EQ(archive_write_set_options(writer, "zip:encryption=zipcrypt"), ARCHIVE_OK);
    ASSERT_EQ(archive_write_set_passphrase(writer, "salasana"), ARCHIVE_OK);
  }
  ASSERT_EQ(archive_write_open_filename(writer, file.c_str()), ARCHIVE_OK);
  AddEntries(writer, entries);
  archive_write_close(writer);
  archive_write_free(writer);
}

// Gives the first match or null. The pointer goes into the vector, so adding or dropping entries
// can invalidate it.
inline Entry* Find(Archive& a, const std::string& name) {
  for (Entry& e : a) {
    if (e.name == name) return &e;
  }
  return nullptr;
}
// Removes every entry of that name; with none, the list stays as it was.
inline void Drop(Archive& a, const std::string& name) {
  std::erase_if(a, [&](const Entry& e) { return e.name == name; });
}
// An existing entry keeps its place, type and link and only its data changes; a new name is
// appended as a regular file.
inline void Put(Archive& a, const std::string& name, std::string data) {
  if (Entry* e = Find(a, name)) e->data = std::move(data);
  else a.push_back({name, std::move(data)});
}

}  // namespace test_support
