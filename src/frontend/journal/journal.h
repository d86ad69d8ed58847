// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal: everything a run took from outside, one event a line, so the run can be
// played again exactly (a save, a restore, an undo, a resumed game). The format is in
// design.md ("The journal"). Every line ends in a running check of the journal so far,
// so an edited or cut journal is found at its first bad line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/input_tap.h"
#include "machine/machine.h"

namespace frontend {

inline constexpr std::string_view kJournalMagic = "tolvio2-journal 1";

struct JournalHeader {
  std::string version;  // the program's that wrote it
  std::string data;     // the shipped files' digests, "not4u.n4u=1a2b3c4d packless.pkl=..."
  machine::Micros time_of_day_at_start = 0;
  bool real_clock = false;  // the clock the run was played on
  // The language it was played in, "en"; empty in Finnish, which writes no line for it.
  std::string language;
  // The environment the program reads, name and value.
  std::vector<std::pair<std::string, std::string>> environment;
};

struct JournalEvent {
  // kDrops: keys pressed at one step, all of them dropped by the full buffer. kThrown: the
  // program waited for a key with an empty buffer, took the keys that came and dropped each
  // (or the full buffer dropped them), and stood waiting again as before, `steps` later.
  enum class Kind { kKey, kTake, kTime, kStop, kEnd, kDrops, kThrown };
  Kind kind = Kind::kKey;
  machine::Micros at = 0;  // machine time: key, time, stop, drops (its first key)
  uint64_t step = 0;       // the program's keyboard step: key, take, time, stop, drops, thrown
  machine::Key key;        // key, take, drops (its first key)
  bool entered = true;     // key: false when the full buffer dropped it
  machine::TakenBy how = machine::TakenBy::kRead;  // take
  uint32_t screen = 0;                             // take, thrown: the screen's digest then
  machine::Micros time_of_day = 0;                 // time: what the program read
  int status = 0;                                  // end
  int line = 0;                                    // 1-based line of the file
  uint64_t count = 0;                              // drops, thrown: how many keys
  uint64_t steps = 0;                              // thrown: how far the step went on meanwhile
};

struct Journal {
  JournalHeader header;
  std::vector<JournalEvent> events;
  std::vector<std::string> lines;  // the file's lines as read, checks included
  // The journal's text up to (not including) `line`, 1-based.
  std::string TextBefore(int line) const;
  // The journal up to (not including) `line`.
  Journal Before(int line) const;
};

// What reading a journal's text found.
struct JournalRead {
  std::optional<Journal> journal;  // none: nothing of it can be played
  std::string problem;             // why not, or where it is damaged
  int damaged_line = 0;            // 0: whole; else the first bad line (the events before it are kept)
};
JournalRead ReadJournal(std::string_view text);

// Why this program cannot play the journal ("" when it can): another version, another
// language (`language` as the header keeps it), other data.
std::string HeaderMismatch(const JournalHeader& header, std::string_view version, std::string_view data,
                           std::string_view language = "");
// The language a journal's text was played in, as its head says ("" Finnish), without
// reading the rest of it: a replay is played in its own language.
std::string LanguageOfJournal(std::string_view text);

// Writes lines with the running check.
class JournalLines {
 public:
  JournalLines();
  // The signed line, newline included.
  std::string Add(std::string_view body);
  const std::string& Text() const { return text_; }
  size_t Count() const { return ends_.size(); }
  // The text of the first `count` lines, then `body` signed as the next one.
  std::string TextWithLineAfter(size_t count, std::string_view body) const;

 private:
  std::string text_;
  std::vector<size_t> ends_;        // where each line ends in text_
  std::vector<uint32_t> checks_;    // the running check after each line
};

std::string HeaderBody(const JournalHeader& header, int index);  // the header's lines, in order
int HeaderLineCount(const JournalHeader& header);
std::string EventBody(const JournalEvent& event);

// What the screen shows and how: the video mode, the text cells or the frame buffer, the
// palettes and the cursor. Two runs that agree here show the same thing.
uint32_t ScreenDigest(const machine::Machine& machine);
// The shipped files' digests as a header keeps them.
std::string DataDigest(const std::filesystem::path& folder);

}  // namespace frontend
