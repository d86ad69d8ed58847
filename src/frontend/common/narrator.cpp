// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/narrator.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <utility>

#include "common/cp437.h"
#include "common/language.h"
#include "common/text.h"
#include "frontend/common/narrator_words.h"

namespace frontend {
namespace {

constexpr int kTextColumns = 80, kTextRows = 25;
constexpr std::string_view kOpenEvent = "open ";
constexpr std::string_view kFirstFrame = "-first";
constexpr std::string_view kLastFrame = "-last";
constexpr std::string_view kPlaceHolder = "%s";
// The title box stands on the screen's first rows; the health line further down.
constexpr int kTitleBoxRows = 5;
// A rule of the same mark, this long or longer, is drawing.
constexpr size_t kShortestRule = 4;
constexpr std::string_view kRuleMarks = ".-_*~=";

// Shades, box lines and blocks (0xB0..0xDF): the title boxes and the bars. Not read out.
bool IsDrawing(uint8_t byte) { return byte >= 0xB0 && byte <= 0xDF; }
bool IsBlank(uint8_t byte) { return byte == ' ' || byte == 0x00 || byte == 0xFF; }

// Punctuation that only draws: a rule ("----", "......"), or the "=" between a menu's key
// and its words ("1 = Uusi peli"). A listener hears it as words and loses time.
bool IsRule(std::string_view word) {
  return word.size() >= kShortestRule && kRuleMarks.find(word[0]) != std::string_view::npos &&
         std::all_of(word.begin(), word.end(), [&](char c) { return c == word[0]; });
}

std::string WithoutDecoration(const std::string& words) {
  std::istringstream in(words);
  std::vector<std::string> kept;
  for (std::string word; in >> word;) {
    bool after_key = kept.size() == 1 && text::Utf8Length(kept[0]) <= 2;
    if (IsRule(word) || (word == "=" && after_key)) continue;
    kept.push_back(std::move(word));
  }
  std::string out;
  for (const std::string& word : kept) out += (out.empty() ? "" : " ") + word;
  return out;
}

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
  if (words.empty()) return drawing ? std::nullopt : std::optional<std::string>("");
  std::string kept = WithoutDecoration(words);
  if (kept.empty()) return std::nullopt;  // a rule is drawing too
  return kept;
}

std::string Filled(std::string_view pattern, std::string_view with) {
  std::string out(pattern);
  if (size_t at = out.find(kPlaceHolder); at != std::string::npos) out.replace(at, kPlaceHolder.size(), with);
  return out;
}

std::string CueWords(words::Cue cue) {
  for (const words::CueWords& c : words::kCues) {
    if (c.cue == cue) return texts::Tr(c.words);
  }
  return {};
}

std::string KeyName(char key) {
  for (const words::KeyName& k : words::kKeyNames) {
    if (k.key == key) return std::string(k.name);
  }
  return cp437::ToUtf8(std::string(1, key));
}

// "1234" as "1–4", "0123456789" as "0–9", "13" as "1, 3", "\r" as "Enter".
std::string KeyList(std::string_view keys) {
  std::string out;
  for (size_t i = 0; i < keys.size();) {
    size_t last = i;
    while (last + 1 < keys.size() && keys[last + 1] == keys[last] + 1 && std::isdigit(static_cast<uint8_t>(keys[last]))) {
      ++last;
    }
    if (!out.empty()) out += words::kKeyApart;
    out += KeyName(keys[i]);
    if (last > i) out += std::string(words::kKeyRun) + KeyName(keys[last]);
    i = last + 1;
  }
  return out;
}

std::string CueFor(Awaited what, std::string_view keys) {
  switch (what) {
    case Awaited::kKeys:
      if (keys == "\r") return std::string(CueWords(words::Cue::kEnter));
      return Filled(CueWords(words::Cue::kChoice), KeyList(keys));
    case Awaited::kLine: return std::string(CueWords(words::Cue::kLine));
    case Awaited::kAnyKey: return std::string(CueWords(words::Cue::kAnyKey));
  }
  return {};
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
  // The screen as if it had just come; of the sounds only the one the player hears now.
  size_t last_sound = screen_.size();
  for (size_t i = 0; i < screen_.size(); ++i) {
    if (screen_[i].kind == Told::Kind::kSound) last_sound = i;
  }
  const bool still_playing = machine_ && machine_->blaster.Playing();
  Out("");
  for (size_t i = 0; i < screen_.size(); ++i) {
    const Told& told = screen_[i];
    switch (told.kind) {
      case Told::Kind::kLine: Out(told.text); break;
      case Told::Kind::kPicture: TellPicture(told, false); break;
      case Told::Kind::kSound:
        if (still_playing && i == last_sound) Out(told.text);
        break;
    }
  }
  // The wait the playback reached: not heard either.
  if (waiting_ && awaited_) Out(CueFor(*awaited_, awaited_keys_));
}

void PlainNarrator::Aside(std::string_view line) {
  if (!quiet_) ReleaseHeld();
  bool quiet = std::exchange(quiet_, false);
  Out(line);
  quiet_ = quiet;
}

void PlainNarrator::RepeatScreen() {
  ReleaseHeld();
  Out("");
  for (const Told& told : screen_) {
    if (told.kind == Told::Kind::kLine) Out(told.text);
    if (told.kind == Told::Kind::kPicture) {
      for (const std::string& line : PictureWords(told, true)) Out(line);
    }
  }
  if (waiting_ && awaited_) Out(CueFor(*awaited_, awaited_keys_));
}

void PlainNarrator::TellWhereAndHow() {
  ReleaseHeld();
  std::vector<std::string> said;
  if (machine_ && machine_->vga.IsText()) {
    const machine::Vga& vga = machine_->vga;
    auto row_words = [&](int row) {
      std::string cells;
      for (int col = 0; col < vga.Columns(); ++col) cells += static_cast<char>(vga.CellAt(row, col).character);
      return Words(cells);
    };
    // The screen's first words: the title box's title, a web page's title bar.
    for (int row = 0; row < vga.Rows(); ++row) {
      if (std::optional<std::string> words = row_words(row); words && !words->empty()) {
        said.push_back(*words);
        break;
      }
    }
    // The health line: the words under the bar (the title box's edges are no bar).
    for (int row = vga.Rows() - 2; row >= kTitleBoxRows; --row) {
      std::optional<std::string> bar = row_words(row), under = row_words(row + 1);
      if (!bar && under && !under->empty()) {
        said.push_back(*under);
        break;
      }
    }
  } else {
    auto picture = std::find_if(screen_.begin(), screen_.end(), [](const Told& t) { return t.kind == Told::Kind::kPicture; });
    if (picture != screen_.end()) said.push_back(PictureWords(*picture, false).front());
  }
  if (waiting_ && awaited_) said.push_back(CueFor(*awaited_, awaited_keys_));
  for (const std::string& line : said) Out(line);
}

void PlainNarrator::Event(std::string_view text) {
  if (!text.starts_with(kOpenEvent)) return;
  std::string_view file = text.substr(kOpenEvent.size());
  for (const words::SoundWords& sound : words::kSounds) {
    if (!text::SameNameInAnyCase(file, sound.file)) continue;
    // After everything printed before it.
    TellLineSoFar();
    ReleaseHeld();
    Tell({Told::Kind::kSound, texts::Tr(sound.words)});
    return;
  }
}

void PlainNarrator::ScreenAboutToChange() {
  // What was printed since the player last had a moment to look is gone unseen.
  line_.clear();
  row_ = -1;
  row_told_ = false;
  held_.clear();
  screen_.clear();
  waiting_ = false;
  Out("");
}

void PlainNarrator::PortAccess(bool, uint16_t, uint8_t) {
  // The program is busy at the ports (a fade, the sound card): time passes, the screen is seen.
  if (!held_.empty()) ReleaseHeld();
}

void PlainNarrator::Screenshot(std::string_view label) {
  if (label.ends_with(kLastFrame)) return;
  bool film = label.ends_with(kFirstFrame);
  std::string name(film ? label.substr(0, label.size() - kFirstFrame.size()) : label);
  TellLineSoFar();
  ReleaseHeld();
  // A picture is a screen of its own, even where it follows another without a clear.
  screen_.clear();
  screen_.push_back({Told::Kind::kPicture, name, film});
  TellPicture(screen_.back(), false);
}

bool PlainNarrator::ScreenshotIfShowing(std::string_view label) {
  Screenshot(label);
  return true;
}

void PlainNarrator::Printed(int row, int col, uint8_t character, uint8_t) {
  // The line editor echoes what the player types; the player's own terminal shows it.
  if (machine_ && machine_->vga.cursor_visible) return;
  waiting_ = false;
  if (!ContinuesLine(row, col)) EndLine(false);
  line_ += static_cast<char>(character);
  row_ = row;
  next_col_ = col + 1;
}

void PlainNarrator::LineBreak() {
  waiting_ = false;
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
  TellLineSoFar();
  ReleaseHeld();
  // A typed line's wait goes on to its Enter.
  if (awaited_ != Awaited::kLine) waiting_ = false;
}

void PlainNarrator::Awaits(Awaited what, std::string_view keys) {
  // The game asks again after a key it threw away: the same wait, told already.
  bool same = thrown_away_ && awaited_ == what && awaited_keys_ == keys;
  thrown_away_ = false;
  waiting_ = true;
  if (same) return;
  awaited_ = what;
  awaited_keys_ = std::string(keys);
  refused_told_ = false;
  // Said as the wait begins, after the screen (and a prompt under way), whether or not a
  // key typed ahead answers it at once: every front end says the same.
  TellLineSoFar();
  ReleaseHeld();
  Out(CueFor(what, keys));
}

void PlainNarrator::KeyThrownAway() {
  thrown_away_ = true;
  waiting_ = true;
  if (refused_told_ || quiet_ || awaited_ != Awaited::kKeys) return;
  refused_told_ = true;
  Out(Filled(CueWords(words::Cue::kThrownAway), KeyList(awaited_keys_)));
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
  std::vector<std::string> lines = std::move(held_);
  held_.clear();
  for (std::string& line : lines) Tell({Told::Kind::kLine, std::move(line)});
}

void PlainNarrator::Tell(Told told) {
  Out(told.text);
  screen_.push_back(std::move(told));
  // A screen that scrolls on (the chat) keeps only what it still shows, for F2.
  const int rows = machine_ ? machine_->vga.Rows() : kTextRows;
  auto is_line = [](const Told& t) { return t.kind == Told::Kind::kLine; };
  if (std::count_if(screen_.begin(), screen_.end(), is_line) > rows) screen_.erase(std::find_if(screen_.begin(), screen_.end(), is_line));
}

std::vector<std::string> PlainNarrator::PictureWords(const Told& picture, bool in_full) const {
  auto found = descriptions_.find(picture.text);
  if (found == descriptions_.end() || found->second.full.empty()) {
    return {Filled(texts::Tr(picture.film ? words::kAnimationByName : words::kPictureByName), picture.text)};
  }
  const Description& d = found->second;
  if (!in_full && !d.brief.empty()) return {d.brief};
  return d.full;
}

void PlainNarrator::TellPicture(const Told& picture, bool in_full) {
  if (quiet_) return;
  // In full the first time it is heard, then the brief line.
  bool first = heard_in_full_.insert(picture.text).second;
  Out("");
  for (const std::string& line : PictureWords(picture, in_full || first)) Out(line);
}

void PlainNarrator::Out(std::string_view line) {
  if (quiet_) return;
  if (line.empty() && (!told_any_ || last_blank_)) return;
  out_(line);
  told_any_ = true;
  last_blank_ = line.empty();
}

}  // namespace frontend
