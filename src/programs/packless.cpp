// PACKLESS: unpacks a ZIP archive into the current directory, one plain file at a time.
// Archives come from anywhere, so every name is checked twice: by us, and by libarchive's
// own secure-extraction flags.
#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "programs/programs.h"

namespace programs {
namespace {

constexpr uint64_t kUnpackLimit = 64ull * 1024 * 1024;
constexpr size_t kReadBlock = 64 * 1024;
constexpr int kUnpackedFileMode = 0644;
constexpr int kExtractFlags = ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS |
                              ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_NO_OVERWRITE;

// Exit codes: like unzip, a skipped entry is a warning, a bad archive an error.
constexpr int kAllUnpacked = 0;
constexpr int kSomeSkipped = 1;
constexpr int kFailed = 2;

struct ArchiveReader {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct ArchiveWriter {
  void operator()(archive* a) const { archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ArchiveReader>;
using Writer = std::unique_ptr<archive, ArchiveWriter>;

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
  if (!platform::IsPlainFileName(name)) return "not a plain file name";
  return std::nullopt;
}

// Anything at all under exactly this name: libarchive would replace a link or an empty
// folder standing there, and those are the user's too. Called inside the drive folder.
bool NameInUse(const std::string& name) {
  std::error_code error;
  return std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
}

std::string LimitMessage() {
  return "Stopped: more than " + std::to_string(kUnpackLimit / (1024 * 1024)) + " MiB to unpack";
}

class Unpacker {
 public:
  Unpacker(archive* reader, archive* writer, dos::Output& out, std::string archive_name)
      : reader_(reader), writer_(writer), out_(out), archive_name_(std::move(archive_name)) {}

  // Runs inside the drive folder: the names libarchive writes are relative to it.
  int Run() {
    int status = kAllUnpacked;
    for (;;) {
      archive_entry* entry = nullptr;
      int result = archive_read_next_header(reader_, &entry);
      if (result == ARCHIVE_EOF) return status;
      if (result < ARCHIVE_WARN) return Damaged(reader_);
      const char* raw_name = archive_entry_pathname(entry);
      std::string name = raw_name != nullptr ? raw_name : "";

      if (std::optional<std::string> why = Refusal(entry, name)) {
        out_.Line("Skipped " + Shown(name) + ": " + *why);
        status = kSomeSkipped;
        continue;
      }
      if (platform::FileExists(name) || NameInUse(name)) {
        out_.Line("Kept " + name + ": a file of that name is already here");
        status = kSomeSkipped;
        continue;
      }
      if (archive_entry_size_is_set(entry) &&
          static_cast<uint64_t>(archive_entry_size(entry)) > kUnpackLimit - unpacked_) {
        out_.Line(LimitMessage() + "; " + name + " not unpacked");
        return kFailed;
      }
      int outcome = UnpackOne(entry, name);
      if (outcome == kFailed) return kFailed;
      if (outcome == kSomeSkipped) status = kSomeSkipped;
    }
  }

 private:
  int UnpackOne(archive_entry* entry, const std::string& name) {
    // The archive's own permission bits are not trusted.
    archive_entry_set_perm(entry, kUnpackedFileMode);
    if (archive_write_header(writer_, entry) < ARCHIVE_OK) {
      out_.Line("Skipped " + name + ": " + ErrorOf(writer_));
      return kSomeSkipped;
    }
    uint64_t written = 0;
    for (;;) {
      const void* block = nullptr;
      size_t size = 0;
      la_int64_t offset = 0;
      int result = archive_read_data_block(reader_, &block, &size, &offset);
      if (result == ARCHIVE_EOF) break;
      // A warning here is a bad checksum or a wrong length: the file is not what was packed.
      if (result != ARCHIVE_OK) {
        Abandon(name);
        return Damaged(reader_);
      }
      written += size;
      if (archive_entry_size_is_set(entry) && written > static_cast<uint64_t>(archive_entry_size(entry))) {
        Abandon(name);
        out_.Line("Damaged archive " + archive_name_ + ": " + name + " holds more than its header says");
        return kFailed;
      }
      if (size > kUnpackLimit - unpacked_) {
        Abandon(name);
        out_.Line(LimitMessage() + "; removed the unfinished " + name);
        return kFailed;
      }
      unpacked_ += size;
      if (archive_write_data_block(writer_, block, size, offset) < ARCHIVE_OK) {
        std::string error = ErrorOf(writer_);
        Abandon(name);
        out_.Line("Cannot write " + name + ": " + error);
        return kFailed;
      }
    }
    if (archive_write_finish_entry(writer_) < ARCHIVE_OK) {
      std::string error = ErrorOf(writer_);
      Abandon(name);
      out_.Line("Cannot write " + name + ": " + error);
      return kFailed;
    }
    out_.Line("Unpacked " + name);
    return kAllUnpacked;
  }

  // Closes and removes a file we had begun; it was ours (nothing is ever overwritten).
  void Abandon(const std::string& name) {
    archive_write_finish_entry(writer_);
    std::error_code error;
    std::filesystem::remove(name, error);
  }

  int Damaged(archive* a) {
    out_.Line("Damaged archive " + archive_name_ + ": " + ErrorOf(a));
    return kFailed;
  }

  static std::string ErrorOf(archive* a) {
    const char* text = archive_error_string(a);
    return text != nullptr ? text : "unknown error";
  }

  archive* reader_;
  archive* writer_;
  dos::Output& out_;
  std::string archive_name_;
  uint64_t unpacked_ = 0;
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
  Reader reader(archive_read_new());
  archive_read_support_format_zip_seekable(reader.get());
  archive_read_set_read_callback(reader.get(), ReadSource);
  archive_read_set_seek_callback(reader.get(), SeekSource);
  archive_read_set_callback_data(reader.get(), &source);
  if (archive_read_open1(reader.get()) != ARCHIVE_OK) {
    const char* error = archive_error_string(reader.get());
    out.Line("Damaged archive " + archive_name + ": " + (error != nullptr ? error : "not a ZIP archive"));
    return kFailed;
  }

  Writer writer(archive_write_disk_new());
  archive_write_disk_set_options(writer.get(), kExtractFlags);
  Unpacker unpacker(reader.get(), writer.get(), out, archive_name);
  int status = kFailed;
  platform::RunInDriveFolder([&] { status = unpacker.Run(); });
  return status;
}

}  // namespace programs
