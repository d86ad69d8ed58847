// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unpacker's side of the files of the current directory: each file written under a
// temporary name and put in place only when whole, and the folder's record of what a run
// unpacked, so that the clean-up deletes that and nothing else. Only PACKLESS and the
// platform that carries it out see this; the game never does.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file being unpacked: written under a temporary name and put in place under its own
// name only when whole, so that no half-written file ever stands in the folder.
class UnpackedFile {
 public:
  virtual ~UnpackedFile() = default;  // unfinished: the temporary file goes
  // "" when written; else the host's reason ("no space left on the disk").
  virtual std::string Write(std::span<const uint8_t> bytes) = 0;
  // "" when in place; kNameTaken when a file of that name appeared meanwhile; else the reason.
  virtual std::string Finish() = 0;
};
inline constexpr std::string_view kNameTaken = "a file of that name is already here";
// The record of a run that was killed before its clean-up: the names it unpacked; empty
// when there is none.
std::vector<std::string> KilledRunRecord();
// Deletes a file that record names.
bool RemoveLeftover(std::string_view file);
// Drops that record and the half-written files of the killed run.
void ForgetKilledRun();
// Lists the folder once; NameInUse answers from that listing (any name, any kind, any case).
void BeginUnpacking();
bool NameInUse(std::string_view file);
// Notes `file` in the folder's record, then begins it. nullptr, with `why`, when it cannot.
std::unique_ptr<UnpackedFile> CreateUnpackedFile(std::string_view file, std::string& why);

}  // namespace platform
