// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the unpacker brings into the drive's folder. Each file is written under a temporary
// name and put in place only when whole; before it is begun, its name goes into a record in
// the folder, and once it is in place, its size and CRC-32 follow ("menu.kuv 6407 1a2b3c4d").
// A run that ends the orderly way deletes its files, each only while it is still as
// unpacked (one the player changed meanwhile stays, and is named), and then the record; a
// run killed outright leaves the record, and the next unpacking there removes what it names
// (only files still as the archive has them) and the half-written files.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class Drive;

// Host names of our bookkeeping. The leading dot keeps them out of DOS's sight
// (Drive::ValidName): no DOS command and no archive entry can make, change or delete them.
inline constexpr std::string_view kUnpackRecordName = ".tolvio2-unpacked";
inline constexpr std::string_view kPartFilePrefix = ".tolvio2-part-";

// Finish()'s answer when something of that name appeared while the file was being written.
inline constexpr std::string_view kNameTaken = "a file of that name is already here";

class UnpackedFiles {
  // What a file was when it was put in place.
  struct Unpacked {
    uint64_t size = 0;
    uint32_t crc = 0;
  };

 public:
  explicit UnpackedFiles(Drive& drive);
  ~UnpackedFiles();
  UnpackedFiles(const UnpackedFiles&) = delete;
  UnpackedFiles& operator=(const UnpackedFiles&) = delete;

  // --- What a run killed before its clean-up left ---
  // Reads a record this run did not write and returns its names; empty when there is none.
  std::vector<std::string> KilledRunRecord();
  // Deletes a file that record names (a plain file, spelled as the record spells it).
  bool RemoveLeftover(std::string_view name);
  // The killed run's record and its half-written files go.
  void ForgetKilledRun();

  // --- This run ---
  // One listing of the folder, which NameInUse answers from: names of any kind, any case.
  void ListFolder();
  bool NameInUse(std::string_view name) const;

  class NewFile {
   public:
    NewFile(UnpackedFiles& owner, std::string name, std::string part, int fd);
    ~NewFile();  // unfinished: the temporary file goes
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    // "" when written; else the host's reason.
    std::string Write(std::span<const uint8_t> bytes);
    // "" when in place under its name; kNameTaken, or the host's reason, when not.
    std::string Finish();

   private:
    void Abandon();
    UnpackedFiles& owner_;
    std::string name_, part_;
    int fd_;
    Unpacked written_;
  };
  // Notes `name` in the record (written through before anything else happens), then opens
  // a temporary file for it. nullptr, with the reason in `why`, when either fails.
  std::unique_ptr<NewFile> Create(std::string_view name, std::string& why);

  // The names this run put in place, in order.
  const std::vector<std::string>& Names() const { return names_; }
  // Whether `name` (as the host spells it) is one this run put in place and has not deleted.
  bool Holds(std::string_view name) const;
  // Deletes a file this run put in place, but only while it is still as it was unpacked. What
  // it leaves, and why (the player changed it, it could not be deleted), the drive's
  // Trouble() tells.
  enum class Removal { kRemoved, kChanged, kMissing, kFailed };
  Removal RemoveIfUnchanged(std::string_view name);
  // After the clean-up: the record goes, and the names with it. Where a file could not be
  // deleted, the record stays, for the next start to finish the work.
  void Forget();

 private:
  bool WriteRecordLine(std::string_view line, std::string& why);

  Drive& drive_;
  int record_fd_ = -1;  // open while this run's record exists
  unsigned part_count_ = 0;
  std::set<std::string> killed_run_;  // names of the killed run's record, as read
  std::set<std::string> in_use_;      // folded names
  std::vector<std::string> names_;
  std::map<std::string, Unpacked, std::less<>> unpacked_;  // what of names_ is still to delete
  bool left_behind_ = false;  // a file that could not be deleted
};

}  // namespace dos
