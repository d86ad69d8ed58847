// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PACKLESS: unpacks a ZIP archive into the current directory, one plain file at a time.
// Archives come from anywhere: only entries with a DOS file name that is not one of the
// game's own are unpacked, each written whole under a temporary name before it takes its
// name, and never over anything already there. A run of the game killed before its
// clean-up is tidied up after here, before anything is unpacked.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/platform.h"
#include "platform/unpacking.h"
#include "programs/programs.h"

namespace programs {
namespace {

constexpr uint64_t kUnpackLimit = 64ull * 1024 * 1024;
// The game brings a score of files; an archive of thousands is not one of ours.
constexpr int kMostEntries = 4096;
constexpr size_t kReadBlock = 64 * 1024;

// Exit codes: like unzip, a skipped entry is a warning, a bad archive an error.
constexpr int kAllUnpacked = 0;
constexpr int kSomeSkipped = 1;
constexpr int kFailed = 2;

struct ArchiveReader {
  void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ArchiveReader>;

// Feeds libarchive from the platform's file, with seeking, so the ZIP reader can use the
// central directory.
struct Source {
  platform::BinaryInput& input;
  uint64_t position = 0;
  std::vector<uint8_t> block = std::vector<uint8_t>(kReadBlock);
};

la_ssize_t ReadSource(archive*, void* data, const void** buffer) {
  auto& source = *static_cast<Source*>(data);
  size_t got = source.input.Read(source.position, source.block);
  source.position += got;
  *buffer = source.block.data();
  return static_cast<la_ssize_t>(got);
}

la_int64_t SeekSource(archive*, void* data, la_int64_t offset, int whence) {
  auto& source = *static_cast<Source*>(data);
  la_int64_t base = whence == SEEK_SET   ? 0
                    : whence == SEEK_CUR ? static_cast<la_int64_t>(source.position)
                                         : static_cast<la_int64_t>(source.input.Length());
  la_int64_t target = base + offset;
  if (target < 0) return ARCHIVE_FATAL;
  source.position = static_cast<uint64_t>(target);
  return target;
}

std::string ErrorOf(archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? text : "unknown error";
}

// A reader on the archive from its start; nullptr, with the reason, when it is no ZIP.
Reader OpenArchive(Source& source, std::string& why) {
  source.position = 0;
  Reader reader(archive_read_new());
  archive_read_support_format_zip_seekable(reader.get());
  archive_read_set_read_callback(reader.get(), ReadSource);
  archive_read_set_seek_callback(reader.get(), SeekSource);
  archive_read_set_callback_data(reader.get(), &source);
  if (archive_read_open1(reader.get()) != ARCHIVE_OK) {
    const char* error = archive_error_string(reader.get());
    why = error != nullptr ? error : "not a ZIP archive";
    return nullptr;
  }
  return reader;
}

std::string EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname(entry);
  return name != nullptr ? name : "";
}

// A name as it may be shown: control characters would upset the screen.
std::string Shown(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown.empty() ? "(no name)" : shown;
}

bool NamesParentFolder(std::string_view name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// DOS's punctuation in file names, beside letters and digits. The code page's own letters
// (0x80 and up) are left out: which host spelling they would have is anybody's guess.
constexpr std::string_view kDosPunctuation = "!#$%&'()-@^_`{}~";
// Device names, which DOS takes for the device whatever the extension.
constexpr std::array<std::string_view, 12> kDevices = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                                        "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};

bool IsDosCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kDosPunctuation.find(c) != std::string_view::npos;
}

// A DOS 8.3 file name: one to eight characters, then a dot and one to three more, or not.
// Nothing else is ever unpacked, so every name the clean-up deletes is one whole word of
// DOS characters, the very file unpacked.
bool IsDosFileName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string_view::npos && extension.empty()) return false;
  if (!std::all_of(base.begin(), base.end(), IsDosCharacter)) return false;
  if (!std::all_of(extension.begin(), extension.end(), IsDosCharacter)) return false;
  return std::none_of(kDevices.begin(), kDevices.end(), [&](std::string_view d) { return text::SameNameInAnyCase(base, d); });
}

bool IsShippedName(std::string_view name) {
  return std::any_of(kShippedFiles.begin(), kShippedFiles.end(), [&](std::string_view s) { return text::SameNameInAnyCase(name, s); }) ||
         text::SameNameInAnyCase(name, kUnpackerRunningName);
}

// Why an entry is not unpacked, if it is not.
std::optional<std::string> Refusal(archive_entry* entry, std::string_view name) {
  if (archive_entry_hardlink(entry) != nullptr || archive_entry_filetype(entry) == AE_IFLNK) {
    return "a link";
  }
  if (archive_entry_filetype(entry) == AE_IFDIR) return "a folder";
  if (archive_entry_filetype(entry) != AE_IFREG) return "a device or other special file";
  if (name.empty()) return "no name";
  if (name[0] == '/' || name[0] == '\\' || (name.size() >= 2 && name[1] == ':')) {
    return "an absolute name";
  }
  if (NamesParentFolder(name)) return "names the parent folder";
  if (name.find_first_of("/\\") != std::string_view::npos) return "has a folder in its name";
  if (!IsDosFileName(name)) return "not a DOS file name";
  if (IsShippedName(name)) return "the name of one of the game's own files";
  if (archive_entry_is_encrypted(entry)) return "encrypted";
  return std::nullopt;
}

std::string LimitMessage() {
  return "Stopped: more than " + std::to_string(kUnpackLimit / (1024 * 1024)) + " MiB to unpack";
}

struct Block {
  std::span<const uint8_t> bytes;
  uint64_t offset = 0;
};

// The next piece of the data of the entry being read: ARCHIVE_OK with the block,
// ARCHIVE_EOF at its end; a warning is a bad checksum or a wrong length, the data is not
// what was packed. A pending signal ends the program first.
int NextBlock(archive* reader, Block& block) {
  platform::CheckBreak();
  const void* bytes = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  int result = archive_read_data_block(reader, &bytes, &size, &offset);
  block = {{static_cast<const uint8_t*>(bytes), size}, static_cast<uint64_t>(offset)};
  return result;
}

// Whether the drive's file `name` holds exactly the entry's bytes; reads the entry's data.
bool SameAsEntry(archive* reader, archive_entry* entry, const std::string& name) {
  std::unique_ptr<platform::BinaryInput> file = platform::OpenBinaryInput(name);
  if (!file || !archive_entry_size_is_set(entry) ||
      file->Length() != static_cast<uint64_t>(archive_entry_size(entry))) {
    return false;
  }
  std::vector<uint8_t> mine;
  uint64_t at = 0;
  for (Block block;;) {
    int result = NextBlock(reader, block);
    if (result == ARCHIVE_EOF) return at == file->Length();
    if (result != ARCHIVE_OK || block.offset != at || block.bytes.size() > file->Length() - at) return false;
    mine.resize(block.bytes.size());
    if (file->Read(at, mine) != mine.size() || !std::equal(mine.begin(), mine.end(), block.bytes.begin())) return false;
    at += mine.size();
  }
}

// A run killed before its clean-up left its record: its files still as the archive has
// them go, the rest (changed since, or never ours) stays. Then the record goes, and the
// killed run's half-written files with it.
void RemoveKilledRunLeftovers(Source& source, dos::Output& out) {
  std::vector<std::string> record = platform::KilledRunRecord();
  std::set<std::string> named(record.begin(), record.end());
  std::string why;
  Reader reader = named.empty() ? nullptr : OpenArchive(source, why);
  for (archive_entry* entry = nullptr; reader && archive_read_next_header(reader.get(), &entry) >= ARCHIVE_WARN;) {
    platform::CheckBreak();
    std::string name = EntryName(entry);
    if (!named.contains(name) || archive_entry_filetype(entry) != AE_IFREG) continue;
    if (SameAsEntry(reader.get(), entry, name) && platform::RemoveLeftover(name)) {
      out.Line("Removed " + name + ", left by a run that was cut short");
    }
  }
  platform::ForgetKilledRun();
}

class Unpacker {
 public:
  Unpacker(archive* reader, dos::Output& out, std::string archive_name)
      : reader_(reader), out_(out), archive_name_(std::move(archive_name)) {}

  int Run() {
    platform::BeginUnpacking();
    int status = kAllUnpacked;
    for (int entries = 1;; ++entries) {
      platform::CheckBreak();
      archive_entry* entry = nullptr;
      int result = archive_read_next_header(reader_, &entry);
      if (result == ARCHIVE_EOF) return status;
      if (result < ARCHIVE_WARN) return Damaged(ErrorOf(reader_));
      if (entries > kMostEntries) {
        return Stop("Stopped: more than " + std::to_string(kMostEntries) + " files in " + archive_name_,
                    archive_name_ + ": more than " + std::to_string(kMostEntries) + " files in the archive");
      }
      std::string name = EntryName(entry);

      if (std::optional<std::string> why = Refusal(entry, name)) {
        out_.Line("Skipped " + Shown(name) + ": " + *why);
        if (archive_entry_is_encrypted(entry) && !told_encrypted_) {
          platform::ReportProblem(archive_name_ + ": encrypted archive");
          told_encrypted_ = true;
        }
        status = kSomeSkipped;
        continue;
      }
      if (platform::NameInUse(name)) {
        out_.Line("Kept " + name + ": " + std::string(platform::kNameTaken));
        status = kSomeSkipped;
        continue;
      }
      if (archive_entry_size_is_set(entry) &&
          static_cast<uint64_t>(archive_entry_size(entry)) > kUnpackLimit - unpacked_) {
        return Stop(LimitMessage() + "; " + name + " not unpacked", archive_name_ + ": more than 64 MiB to unpack");
      }
      int outcome = UnpackOne(entry, name);
      if (outcome == kFailed) return kFailed;
      if (outcome == kSomeSkipped) status = kSomeSkipped;
    }
  }

 private:
  int UnpackOne(archive_entry* entry, const std::string& name) {
    std::string why;
    std::unique_ptr<platform::UnpackedFile> file = platform::CreateUnpackedFile(name, why);
    if (!file) return CannotWrite(name, why);
    uint64_t written = 0;
    for (Block block;;) {
      int result = NextBlock(reader_, block);
      if (result == ARCHIVE_EOF) break;
      if (result != ARCHIVE_OK) return Damaged(ErrorOf(reader_));
      if (block.offset != written) return Damaged(name + " has a gap in its data");
      size_t size = block.bytes.size();
      written += size;
      if (archive_entry_size_is_set(entry) && written > static_cast<uint64_t>(archive_entry_size(entry))) {
        return Damaged(name + " holds more than its header says");
      }
      if (size > kUnpackLimit - unpacked_) {
        return Stop(LimitMessage() + "; removed the unfinished " + name, archive_name_ + ": more than 64 MiB to unpack");
      }
      unpacked_ += size;
      why = file->Write(block.bytes);
      if (!why.empty()) return CannotWrite(name, why);
    }
    why = file->Finish();
    if (why == platform::kNameTaken) {
      out_.Line("Kept " + name + ": " + why);
      return kSomeSkipped;
    }
    if (!why.empty()) return CannotWrite(name, why);
    out_.Line("Unpacked " + name);
    return kAllUnpacked;
  }

  // Each way of failing says so on the program's output and, for the player, on the host.
  int Damaged(const std::string& why) {
    return Stop("Damaged archive " + archive_name_ + ": " + why, archive_name_ + ": damaged archive (" + why + ")");
  }
  int CannotWrite(const std::string& name, const std::string& why) {
    out_.Line("Cannot write " + name + ": " + why);
    platform::ReportFailure(why + "; " + name + " not unpacked");
    return kFailed;
  }
  int Stop(const std::string& line, std::string problem) {
    out_.Line(line);
    platform::ReportProblem(std::move(problem));
    return kFailed;
  }

  archive* reader_;
  dos::Output& out_;
  std::string archive_name_;
  uint64_t unpacked_ = 0;
  bool told_encrypted_ = false;
};

}  // namespace

int Packless(const std::vector<std::string>& args, dos::Output& out) {
  if (args.size() != 1) {
    out.Line("Usage: PACKLESS archive");
    return kFailed;
  }
  const std::string& archive_name = args[0];
  std::unique_ptr<platform::BinaryInput> input;
  if (platform::IsPlainFileName(archive_name) && platform::FileExists(archive_name)) {
    input = platform::OpenBinaryInput(archive_name);
  }
  if (input == nullptr) {
    out.Line("Cannot find archive " + Shown(archive_name));
    return kFailed;
  }

  Source source{*input};
  RemoveKilledRunLeftovers(source, out);
  std::string why;
  Reader reader = OpenArchive(source, why);
  if (!reader) {
    out.Line("Damaged archive " + archive_name + ": " + why);
    platform::ReportProblem(archive_name + ": damaged archive (" + why + ")");
    return kFailed;
  }
  return Unpacker(reader.get(), out, archive_name).Run();
}

}  // namespace programs
