// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/narrator.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/cp437.h"
#include "common/language.h"
#include "common/text.h"

namespace frontend {
namespace {

constexpr int kTextColumns = 80;
constexpr std::string_view kOpenEvent = "open ";
constexpr std::string_view kFirstFrame = "-first";
constexpr std::string_view kLastFrame = "-last";

// The sounds that say something to the player, in words.
struct SoundWords {
  std::string_view file;
  std::string_view words;
};
// TRANSLATORS: the sounds in words, for screen readers: in brackets.
constexpr SoundWords kSoundWords[] = {
    {"McClane.wav", N_("[tunnusmusiikki soi]")},
    {"makeday.wav", N_("[herätyskello soi]")},
    {"autoajaa.wav", N_("[auto lähtee liikkeelle]")},
    {"autoseis.wav", N_("[jarrut kirskuvat, auto pysähtyy]")},
    {"uppoo.wav", N_("[molskis, auto uppoaa kuplien saattelemana]")},
    {"Hey.wav", N_("[huuto: \"Hey!\"]")},
    {"kauhu.wav", N_("[kolkko kauhun ääni]")},
    {"illbebck.wav", N_("[matala ääni: \"I'll be back\"]")},
};
// A picture or an animation whose words the data does not have: its name, in brackets.
// TRANSLATORS: %s is the picture's or the animation's file name.
constexpr std::string_view kUnknownPicture = N_("[Kuva: %s]");
constexpr std::string_view kUnknownFilm = N_("[Animaatio: %s]");

// Shades, box lines and blocks (0xB0..0xDF): the title boxes and the bars. Not read out.
bool IsDrawing(uint8_t byte) { return byte >= 0xB0 && byte <= 0xDF; }
bool IsBlank(uint8_t byte) { return byte == ' ' || byte == 0x00 || byte == 0xFF; }

// A printed line's words in UTF-8, blanks between them as one. Nothing (nullopt) when the
// line held only drawing; "" for a line of blanks.
std::optional<std::string> Words(std::string_view cp437_line) {
  std::string words;
  bool drawing = false, gap = false;
  for (char c : cp437_line) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (IsDrawing(byte) || IsBlank(byte)) {
      drawing = drawing || IsDrawing(byte);
      gap = true;
      continue;
    }
    if (gap && !words.empty()) words += ' ';
    gap = false;
    cp437::AppendUtf8(words, cp437::Glyph(byte));
  }
  if (words.empty() && drawing) return std::nullopt;
  return words;
}

}  // namespace

void PlainNarrator::ProgramWaits(bool for_key) {
  if (for_key) TellLineSoFar();
  ReleaseHeld();
}

void PlainNarrator::Finish() {
  TellLineSoFar();
  ReleaseHeld();
}

void PlainNarrator::SetQuiet(bool quiet) {
  if (quiet_ == quiet) return;
  quiet_ = quiet;
  if (quiet) return;
  std::vector<std::string> lines = std::move(unheard_);
  unheard_.clear();
  for (const std::string& line : lines) Tell(line);
}

void PlainNarrator::Event(std::string_view text) {
  if (!text.starts_with(kOpenEvent)) return;
  std::string_view file = text.substr(kOpenEvent.size());
  for (const SoundWords& sound : kSoundWords) {
    if (!text::SameNameInAnyCase(file, sound.file)) continue;
    TellNow({texts::Tr(sound.words)});
    return;
  }
}

void PlainNarrator::ScreenAboutToChange() {
  // What was printed since the player last had a moment to look is gone unseen.
  line_.clear();
  row_ = -1;
  row_told_ = false;
  held_.clear();
  unheard_.clear();
  Tell("");
}

void PlainNarrator::PortAccess(bool, uint16_t, uint8_t) {
  // The program is busy at the ports (a fade, the sound card): time passes, the screen is seen.
  if (!held_.empty()) ReleaseHeld();
}

void PlainNarrator::Screenshot(std::string_view label) {
  if (label.ends_with(kLastFrame)) return;
  bool film = label.ends_with(kFirstFrame);
  std::string_view name = film ? label.substr(0, label.size() - kFirstFrame.size()) : label;
  // A picture is a screen of its own, even where it follows another without a clear.
  std::vector<std::string> lines = {""};
  auto found = descriptions_.find(name);
  if (found != descriptions_.end()) {
    lines.insert(lines.end(), found->second.begin(), found->second.end());
  } else {
    std::string words = texts::Tr(film ? kUnknownFilm : kUnknownPicture);
    if (size_t at = words.find("%s"); at != std::string::npos) words.replace(at, 2, name);
    lines.push_back(words);
  }
  TellNow(lines);
}

bool PlainNarrator::ScreenshotIfShowing(std::string_view label) {
  Screenshot(label);
  return true;
}

void PlainNarrator::Printed(int row, int col, uint8_t character, uint8_t) {
  // The line editor echoes what the player types; the player's own terminal shows it.
  if (machine_ && machine_->vga.cursor_visible) return;
  if (!ContinuesLine(row, col)) EndLine(false);
  line_ += static_cast<char>(character);
  row_ = row;
  next_col_ = col + 1;
}

void PlainNarrator::LineBreak() {
  EndLine(true);
  row_ = -1;
}

void PlainNarrator::CursorPut(int row, int col) {
  if (row == row_ && col == next_col_) return;
  EndLine(false);
  row_ = -1;
}

void PlainNarrator::KeyTaken() {
  // A key typed ahead answers the screen as surely as one waited for.
  ProgramWaits(true);
}

bool PlainNarrator::ContinuesLine(int row, int col) const {
  if (row_ < 0 || (row == row_ && col == next_col_)) return true;
  // A text longer than the row goes on at the start of the next one (or of the same
  // one, when the screen scrolled).
  int columns = machine_ ? machine_->vga.Columns() : kTextColumns;
  return col == 0 && next_col_ >= columns && (row == row_ + 1 || row == row_);
}

void PlainNarrator::EndLine(bool broken) {
  if (!line_.empty()) {
    std::optional<std::string> words = Words(line_);
    // Blanks after a told prompt make no blank line.
    if (words && !(words->empty() && row_told_)) held_.push_back(std::move(*words));
  } else if (broken && !row_told_) {
    held_.push_back("");  // an empty line of the game's own
  }
  line_.clear();
  row_told_ = false;
}

void PlainNarrator::TellLineSoFar() {
  if (line_.empty()) return;
  EndLine(false);
  row_told_ = true;  // the rest of the row, if any, is a line of its own
}

void PlainNarrator::ReleaseHeld() {
  for (const std::string& line : held_) Tell(line);
  held_.clear();
}

void PlainNarrator::TellNow(const std::vector<std::string>& lines) {
  TellLineSoFar();
  ReleaseHeld();
  for (const std::string& line : lines) Tell(line);
}

void PlainNarrator::Tell(const std::string& line) {
  if (quiet_) {
    unheard_.push_back(line);
    return;
  }
  if (line.empty() && (!told_any_ || last_blank_)) return;
  out_(line);
  told_any_ = true;
  last_blank_ = line.empty();
}

}  // namespace frontend
