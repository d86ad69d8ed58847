// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/records/recorder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "common/cp437.h"
#include "frontend/common/png_file.h"

namespace frontend {
namespace {

// Records a run of the game in up to four outputs: a transcript of events and text screens, the
// same screens as JSON lines with colours and cursor, a trace of port accesses, and numbered PNG
// screenshots. An output that was never opened stays null or empty, and the writing methods skip
// it. Text screens are captured just before they change and once more in Finish. Closing sets
// finished_, which stops further writing, while Errors can still report what failed.
constexpr char kHexDigits[] = "0123456789abcdef";

// One row of the text screen as UTF-8.
std::string RowText(const machine::Vga& vga, int row) {
  std::string text;
  for (int col = 0; col < vga.Columns(); ++col) {
    cp437::AppendUtf8(text, cp437::Glyph(vga.CellAt(row, col).character));
  }
  return text;
}

std::string TrimRight(std::string s) {
  // For an empty or all-space row the search gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool ScreenIsBlank(const machine::Vga& vga) {
  for (int row = 0; row < vga.Rows(); ++row) {
    for (int col = 0; col < vga.Columns(); ++col) {
      // Codes 0 and 0xFF show nothing, just as a space does; attributes are ignored, so a screen
      // of coloured spaces is blank too.
      uint8_t c = vga.CellAt(row, col).character;
      if (c != ' ' && c != 0 && c != 0xFF) return false;
    }
  }
  return true;
}

// Whether mode 13h shows more than black and a scattering of dots: at least 1 % of the screen
// lit to a quarter of full brightness or more.
bool ShowsSomething(const machine::Vga& vga) {
  constexpr int kQuarter = 16;  // of the DAC's 63
  std::array<bool, 256> lit{};
  for (int e = 0; e < 256; ++e) {
    const machine::Rgb6& c = vga.Dac(e);
    // The strongest component decides, so a pure blue of 16 counts as lit although red and green
    // are 0.
    lit[e] = std::max({c.r, c.g, c.b}) >= kQuarter;
  }
  std::span<const uint8_t> fb = vga.FrameBuffer();
  size_t count = 0;
  for (uint8_t pixel : fb) count += lit[pixel];
  // Whole-number arithmetic: of 64000 pixels, 640 lit ones are enough and 639 are not.
  return count * 100 >= fb.size();
}

}  // namespace

Recorder::~Recorder() = default;

// On failure the reason is copied out before the object goes, and `file` is left null, so the
// recorder treats that output as not asked for.
bool Recorder::OpenFile(File& file, const std::filesystem::path& path, std::string& why) {
  file = std::make_unique<OutputFile>();
  if (file->Open(path.string())) return true;
  why = file->Error();
  file.reset();
  return false;
}

bool Recorder::OpenTranscript(const std::filesystem::path& file, std::string& why) {
  return OpenFile(transcript_, file, why);
}

bool Recorder::OpenScreens(const std::filesystem::path& file, std::string& why) {
  return OpenFile(screens_, file, why);
}

bool Recorder::OpenTracePorts(const std::filesystem::path& file, std::string& why) {
  return OpenFile(ports_, file, why);
}

bool Recorder::SetScreenshotFolder(const std::filesystem::path& folder, std::string& why) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  screenshot_folder_ = folder;
  // The folder's existence decides, not the result of create_directories, so one that was already
  // there is fine.
  if (std::filesystem::is_directory(folder, ec)) return true;
  why = "cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : "");
  return false;
}

std::string Recorder::Time() const {
  char buf[32];
  // Microseconds become seconds with three decimals: 1234567 gives "1.235".
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(clock_.Now()) / 1e6);
  return buf;
}

void Recorder::Event(std::string_view text) {
  if (!transcript_ || finished_) return;
  transcript_->Write("=== " + Time() + " " + std::string(text) + " ===\n");
  // Line by line, so the transcript can be followed while the run goes on.
  transcript_->Flush();
}

void Recorder::ScreenAboutToChange() { SnapshotScreen(); }

void Recorder::SnapshotScreen() {
  if (!machine_ || finished_ || (!transcript_ && !screens_)) return;
  const machine::Vga& vga = machine_->vga;
  if (vga.Changes() == changes_at_snapshot_) return;
  // Noted before the blank test, so a blank screen is not scanned again until something changes.
  changes_at_snapshot_ = vga.Changes();
  if (ScreenIsBlank(vga)) return;
  if (transcript_) {
    std::string text = "=== " + Time() + " screen ===\n";
    for (int row = 0; row < vga.Rows(); ++row) text += TrimRight(RowText(vga, row)) + "\n";
    transcript_->Write(text);
  }
  if (screens_) {
    std::string rows, fg, bg;
    for (int row = 0; row < vga.Rows(); ++row) {
      std::string f, b;
      for (int col = 0; col < vga.Columns(); ++col) {
        uint8_t attr = vga.CellAt(row, col).attribute;
        // The low half of the attribute is the foreground, the high half the background: 0x1e adds
        // "e" to fg and "1" to bg.
        f += kHexDigits[attr & 15];
        b += kHexDigits[attr >> 4];
      }
      const char* sep = row ? "," : "";
      rows += sep + JsonString(RowText(vga, row));
      fg += sep + JsonString(f);
      bg += sep + JsonString(b);
    }
    // One JSON object per line; the cursor is counted from 1, so the top left corner is [1,1].
    screens_->Write("{\"t\":" + Time() + ",\"rows\":[" + rows + "],\"fg\":[" + fg + "],\"bg\":[" + bg +
                    "],\"cursor\":[" + std::to_string(vga.cursor_row + 1) + "," +
                    std::to_string(vga.cursor_col + 1) + "]}\n");
  }
}

void Recorder::PortAccess(bool is_out, uint16_t port, uint8_t value) {
  if (!ports_ || finished_) return;
  char line[64];
  // The returned length becomes the size of the text written, so a longer format must still fit in
  // `line`.
  int length = std::snprintf(line, sizeof line, "%.6f %s 0x%03x 0x%02x\n", static_cast<double>(clock_.Now()) / 1e6,
                             is_out ? "out" : "in", port, value);
  ports_->Write({line, static_cast<size_t>(length)});
}

void Recorder::Screenshot(std::string_view label) {
  if (screenshot_folder_.empty() || !machine_ || finished_) return;
  char name[64];
  // The number is used up even if the write fails; 7 gives "007-".
  std::snprintf(name, sizeof name, "%03d-", ++screenshot_count_);
  std::string why;
  if (!WriteFrameBufferPng(machine_->vga, screenshot_folder_ / (name + std::string(label) + ".png"), why) &&
      screenshot_error_.empty()) {
    screenshot_error_ = why;
  }
}

// True means a screenshot was attempted, not that its file was written; a screen passed over uses
// no number.
bool Recorder::ScreenshotIfShowing(std::string_view label) {
  if (screenshot_folder_.empty() || !machine_ || finished_ || !ShowsSomething(machine_->vga)) return false;
  Screenshot(label);
  return true;
}

void Recorder::Finish(int status) {
  if (finished_) return;
  // The last screen and the end line must come before Close, since both are refused once finished_
  // is set.
  SnapshotScreen();
  Event("end " + std::to_string(status));
  Close();
}

void Recorder::Close() {
  finished_ = true;
  // The files are closed but not released, because Errors asks them afterwards.
  for (File* file : {&transcript_, &screens_, &ports_}) {
    if (*file) (*file)->Close();
  }
}

std::vector<std::string> Recorder::Errors() const {
  std::vector<std::string> errors;
  for (const File* file : {&transcript_, &screens_, &ports_}) {
    if (*file && (*file)->Failed()) errors.push_back((*file)->Error());
  }
  if (!screenshot_error_.empty()) errors.push_back(screenshot_error_);
  return errors;
}

bool WriteFrameBufferPng(const machine::Vga& vga, const std::filesystem::path& file, std::string& why) {
  constexpr int kWidth = 320, kHeight = 200;
  std::span<const uint8_t> fb = vga.FrameBuffer();
  // Scales the DAC's 0 to 63 onto 0 to 255, rounding down: 63 gives 255 and 16 gives 64.
  auto eight_bit = [](uint8_t v) { return static_cast<uint32_t>(v * 255 / 63); };
  return WriteRgbPng(file, kWidth, kHeight, [&](int x, int y) {
    const machine::Rgb6& c = vga.Dac(fb[y * kWidth + x]);
    return eight_bit(c.r) << 16 | eight_bit(c.g) << 8 | eight_bit(c.b);
  }, why);
}

}  // namespace frontend
