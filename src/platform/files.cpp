// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Files of the current directory, as the console run time and DOS offered them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/events.h"
#include "common/program_end.h"
#include "dos/command_interpreter.h"
#include "dos/drive.h"
#include "dos/environment.h"
#include "dos/unpacked_files.h"
#include "machine/machine.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "platform/unpacking.h"

namespace platform {
namespace {

// Backs the platform's file, environment and shell calls with the attached DOS services. Text
// input is layered on binary input: OpenTextInput wraps what OpenBinaryInput returns, so both
// share one lookup on the drive and one "open" event. Calls that need a service fetch it from
// Attached() when they run, so the services must be attached first. LoadMemoryImage goes its own
// way: it reads the start of a file at once and copies it into the machine's memory.
constexpr std::string_view kFileNotFound = "File not found";
constexpr std::string_view kInputPastEnd = "Input past end of file";
constexpr std::string_view kOverflow = "Overflow";
constexpr std::string_view kIllegalFunctionCall = "Illegal function call";

// DOS marks the end of a text file with Ctrl-Z; nothing after it is read.
constexpr char kEndOfText = 0x1A;

// The memory image header: marker byte, then segment, offset and length as words.
constexpr size_t kImageHeaderSize = 7;
constexpr size_t kImageSegmentAt = 1;
constexpr size_t kImageOffsetAt = 3;
constexpr size_t kImageLengthAt = 5;
constexpr size_t kLargestImageData = 0xFFFF;

[[noreturn]] void Fail(std::string_view message) { throw ::RuntimeError(std::string(message)); }

// A service that was not attached is a mistake in the set-up, so it throws std::logic_error and
// not the RuntimeError that Fail uses for the run time's messages.
template <typename Service>
Service& Need(Service* service, const char* what) {
  if (service == nullptr) throw std::logic_error(std::string("platform has no ") + what);
  return *service;
}
dos::Drive& TheDrive() { return Need(Attached().drive, "drive"); }
machine::Machine& TheMachine() { return Need(Attached().machine, "machine"); }

void NoteOpen(std::string_view file) { TheMachine().Events().Event("open " + std::string(file)); }

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// INPUT # of numbers: blanks, commas and line ends in any mix separate them. The file is
// read a block at a time as the numbers are taken, so a huge file costs no more than the
// numbers read from it.
class TextFile : public TextInput {
 public:
  explicit TextFile(std::unique_ptr<BinaryInput> file) : file_(std::move(file)) {}

  // "12abc,7" gives 12 and then 7, "-x" gives 0, and "1,,2" gives 1 and 2, because a run of
  // separators counts as one.
  long ReadNumber() override {
    while (Peek() >= 0 && IsSeparator(static_cast<char>(Peek()))) Next();
    if (Peek() < 0) Fail(kInputPastEnd);
    // Like VAL: the leading number of the item, 0 when it has none; the rest is passed over.
    bool negative = false;
    if (Peek() == '+' || Peek() == '-') {
      negative = Peek() == '-';
      Next();
    }
    long value = 0;
    for (int c = Peek(); c >= '0' && c <= '9'; Next(), c = Peek()) {
      int digit = c - '0';
      // Tested before the multiplication, as a signed overflow would be undefined. The digits are
      // gathered as a positive number, so the most negative long, one beyond LONG_MAX in size, is
      // refused too.
      if (value > (LONG_MAX - digit) / 10) Fail(kOverflow);
      value = value * 10 + digit;
    }
    while (Peek() >= 0 && !IsSeparator(static_cast<char>(Peek()))) Next();
    return negative ? -value : value;
  }

 private:
  static constexpr size_t kBlock = 4096;

  // The next byte, or -1 at the end of the file or at Ctrl-Z.
  int Peek() {
    // Refills only when the block is used up. The first resize gives Read its room, the second
    // cuts the block to what came; an empty block is the end of the file.
    if (at_ == block_.size() && !ended_) {
      block_.resize(kBlock);
      block_.resize(file_->Read(position_, block_));
      position_ += block_.size();
      at_ = 0;
      ended_ = block_.empty();
    }
    if (ended_ || block_[at_] == kEndOfText) {
      // Remembered, so that nothing after a Ctrl-Z is ever read and an empty block is never
      // indexed.
      ended_ = true;
      return -1;
    }
    return block_[at_];
  }
  // Called only after Peek has returned a byte: at_ can then reach the block's size but not pass
  // it, which the equality test in Peek relies on.
  void Next() { ++at_; }

  std::unique_ptr<BinaryInput> file_;
  uint64_t position_ = 0;
  std::vector<uint8_t> block_;
  size_t at_ = 0;
  bool ended_ = false;
};

// Owns the descriptor and closes it; copying is deleted because two owners would close it twice.
class BinaryFile : public BinaryInput {
 public:
  BinaryFile(int fd, uint64_t length) : fd_(fd), length_(length) {}
  ~BinaryFile() override { ::close(fd_); }
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  // The size found at opening; it does not follow a file that changes later.
  uint64_t Length() const override { return length_; }

  // Goes on after short reads and interrupted calls, so fewer bytes than asked for means that the
  // file ended or a read failed. pread takes its own offset, so calls do not depend on each
  // other's order.
  size_t Read(uint64_t offset, std::span<uint8_t> out) override {
    size_t got = 0;
    while (got < out.size()) {
      ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    return got;
  }

 private:
  int fd_;
  uint64_t length_;
};

// Low byte first: 34h 12h gives 1234h. The casts come before the shift because a signed char of
// 80h or more would spread its sign over the high byte.
uint16_t Word(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

}  // namespace

std::unique_ptr<TextInput> OpenTextInput(std::string_view file) {
  std::unique_ptr<BinaryInput> input = OpenBinaryInput(file);
  // Also reached when the host refused the file or the name is not a regular file, since
  // OpenBinaryInput answers nullptr to each of these.
  if (!input) Fail(kFileNotFound);
  return std::make_unique<TextFile>(std::move(input));
}

std::unique_ptr<BinaryInput> OpenBinaryInput(std::string_view file) {
  int error = 0;
  int fd = TheDrive().OpenForReading(file, &error);
  if (fd < 0) {
    // The game goes on as without the file; the player learns why it was not there.
    if (error != 0) ReportFailure("cannot read " + std::string(file) + ": " + dos::HostErrorText(error));
    return nullptr;
  }
  struct stat info {};
  // Nothing owns the descriptor until BinaryFile is made, so this way out has to close it itself.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  NoteOpen(file);
  return std::make_unique<BinaryFile>(fd, static_cast<uint64_t>(info.st_size));
}

bool FileExists(std::string_view file) { return TheDrive().Exists(file); }

std::vector<std::string> ListFiles() { return TheDrive().List(); }

bool CreateNewFile(std::string_view file, std::string_view bytes) {
  return TheDrive().CreateNew(file, bytes);
}

bool IsPlainFileName(std::string_view file) { return dos::Drive::ValidName(file); }

namespace {

// Fits the DOS layer's file to the interface the unpacker sees. It owns that file, so dropping
// this object unfinished drops the other as well.
class UnpackedFileOnDrive : public UnpackedFile {
 public:
  explicit UnpackedFileOnDrive(std::unique_ptr<dos::UnpackedFiles::NewFile> file) : file_(std::move(file)) {}
  std::string Write(std::span<const uint8_t> bytes) override { return file_->Write(bytes); }
  std::string Finish() override { return file_->Finish(); }

 private:
  std::unique_ptr<dos::UnpackedFiles::NewFile> file_;
};

dos::UnpackedFiles& TheUnpacked() { return TheDrive().Unpacked(); }

}  // namespace

std::vector<std::string> KilledRunRecord() { return TheUnpacked().KilledRunRecord(); }

bool RemoveLeftover(std::string_view file) { return TheUnpacked().RemoveLeftover(file); }

void ForgetKilledRun() { TheUnpacked().ForgetKilledRun(); }

void BeginUnpacking() { TheUnpacked().ListFolder(); }

bool NameInUse(std::string_view file) { return TheUnpacked().NameInUse(file); }

std::unique_ptr<UnpackedFile> CreateUnpackedFile(std::string_view file, std::string& why) {
  std::unique_ptr<dos::UnpackedFiles::NewFile> created = TheUnpacked().Create(file, why);
  if (!created) return nullptr;
  return std::make_unique<UnpackedFileOnDrive>(std::move(created));
}

std::vector<std::string> UnpackedFiles() { return TheUnpacked().Names(); }

void ForgetUnpackedFiles() { TheUnpacked().Forget(); }

std::optional<std::string> GetEnv(std::string_view name) {
  return Need(Attached().environment, "environment").Get(name);
}

void Shell(std::string_view command_line) {
  Need(Attached().interpreter, "command interpreter").Run(command_line);
}

// Makes all its checks before the copy, so an image that is refused leaves video memory as it was.
void LoadMemoryImage(std::string_view file) {
  dos::Drive& drive = TheDrive();
  machine::Machine& machine = TheMachine();
  // Seven header bytes and the longest length a word can hold, 65542 in all, cover whatever the
  // header may claim; a longer file is not read further.
  std::optional<std::string> image = drive.ReadStart(file, kImageHeaderSize + kLargestImageData);
  if (!image) Fail(kFileNotFound);
  NoteOpen(file);
  if (image->size() < kImageHeaderSize) Fail(kInputPastEnd);

  machine::FarPointer destination{Word(*image, kImageSegmentAt), Word(*image, kImageOffsetAt)};
  uint32_t length = Word(*image, kImageLengthAt);
  uint32_t start = destination.Physical();
  // The sum is taken in 32 bits, which a segmented address and a 16-bit length come nowhere near
  // filling, so it cannot wrap round and pass as inside.
  bool inside = start >= machine::kFrameBufferAddress &&
                start + length <= machine::kFrameBufferAddress + machine::kFrameBufferSize;
  if (!inside) {
    Fail(std::string(kIllegalFunctionCall) + ": " + std::string(file) + " points outside the frame buffer");
  }
  if (image->size() < kImageHeaderSize + length) Fail(kInputPastEnd);

  std::span<uint8_t> target = machine.memory.View(start, length);
  std::copy_n(image->begin() + kImageHeaderSize, length, target.begin());
  machine.Events().Event("picture " + std::string(file));
  // The bytes went in through the memory view and not through the Vga object, so the change has to
  // be announced.
  machine.vga.Touch();
}

}  // namespace platform
