// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/journal.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "common/whole_file.h"

namespace frontend {
namespace {

using Kind = JournalEvent::Kind;

// The order here is the order in DataDigest's text, which HeaderMismatch compares whole: another
// name or order makes earlier journals count as played with other data.
constexpr const char* kShippedForDigest[] = {"not4u.n4u", "packless.pkl"};
// Serves both ways, for EventBody and ParseEvent. A way of taking without a row here would be
// written as an empty word, which ParseEvent refuses.
constexpr std::array<std::pair<machine::TakenBy, std::string_view>, 3> kTakenNames = {{
    {machine::TakenBy::kRead, "read"}, {machine::TakenBy::kInKey, "inkey"}, {machine::TakenBy::kPick, "pick"},
}};

// Goes on from an earlier checksum, so that lines can be chained and a screen summed piece by
// piece; 0 starts a new one.
uint32_t Crc(uint32_t crc, std::string_view bytes) {
  return static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Pads with zeros to at least `digits` and does not cut a wider value; 32 bits need eight digits
// at most, well within the buffer.
std::string Hex(uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  return text;
}

// Machine time and the time of day as seconds with all six decimals: exact, and readable.
std::string Seconds(machine::Micros micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(micros / machine::kMicrosPerSecond),
                static_cast<long long>(micros % machine::kMicrosPerSecond));
  return text;
}

// The reverse of Seconds: exactly six places must follow the dot, so "12.000345" gives 12000345
// and "12.5" is refused. The bound on whole seconds keeps the product near 10^16, within 64 bits.
std::optional<machine::Micros> ParseSeconds(std::string_view text) {
  size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || text.size() - dot - 1 != 6) return std::nullopt;
  long long whole = 0, fraction = 0;
  auto a = std::from_chars(text.data(), text.data() + dot, whole);
  auto b = std::from_chars(text.data() + dot + 1, text.data() + text.size(), fraction);
  if (a.ec != std::errc() || a.ptr != text.data() + dot || b.ec != std::errc() || b.ptr != text.data() + text.size() ||
      whole < 0 || whole > 10'000'000'000LL) {
    return std::nullopt;
  }
  return whole * machine::kMicrosPerSecond + fraction;
}

// The number must fill the whole text: an empty text, "12x" or a value too large for T gives
// nullopt.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, int base = 10) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<uint8_t> ParseByte(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  return ParseNumber<uint8_t>(text, 16);
}

// Empty words are kept, so a doubled space changes the word count and the event parser refuses the
// line. An empty text gives one empty word, which is why callers may read w[0] unasked. The words
// are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i <= text.size()) {
    size_t space = text.find(' ', i);
    if (space == std::string_view::npos) space = text.size();
    words.push_back(text.substr(i, space - i));
    i = space + 1;
  }
  return words;
}

// An environment value stays on its line: '%', control characters and bytes outside
// ASCII as %XX.
std::string Escape(std::string_view value) {
  std::string out;
  for (unsigned char c : value) {
    // '%' is escaped too, or Unescape could not tell a literal one from a code. A space stays as
    // it is: "env " lines are not split into words.
    if (c == '%' || c < 0x20 || c >= 0x7F) out += "%" + Hex(c, 2);
    else out += static_cast<char>(c);
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie within the text: "%41" gives one byte, while "%4" at the end makes the
    // whole value invalid.
    std::optional<uint8_t> byte = i + 2 < text.size() ? ParseByte(text.substr(i + 1, 2)) : std::nullopt;
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    i += 2;
  }
  return out;
}

std::string KeyFields(machine::Key key) { return Hex(key.character, 2) + " " + Hex(key.scan, 2); }

// The reverse of EventBody: the first word and the number of words choose the kind, and anything
// unexpected gives nullopt. The event's line is not known here; ReadJournal fills it in.
std::optional<JournalEvent> ParseEvent(std::string_view body) {
  std::vector<std::string_view> w = Split(body);
  JournalEvent e;
  // Reads two words, character and then scan code, without a bounds check: each branch tests
  // w.size() before it calls this.
  auto key = [&](size_t i) -> bool {
    std::optional<uint8_t> c = ParseByte(w[i]), s = ParseByte(w[i + 1]);
    if (!c || !s) return false;
    e.key = {*c, *s};
    return true;
  };
  std::optional<machine::Micros> at;
  std::optional<uint64_t> step;
  // The optional sixth word is the only mark of a key that did not enter the buffer; without it
  // `entered` is true.
  if (w[0] == "key" && (w.size() == 5 || (w.size() == 6 && w[5] == "dropped"))) {
    e.kind = Kind::kKey;
    at = ParseSeconds(w[1]);
    step = ParseNumber<uint64_t>(w[2]);
    e.entered = w.size() == 5;
    if (!at || !step || !key(3)) return std::nullopt;
  } else if (w[0] == "take" && w.size() == 6) {
    e.kind = Kind::kTake;
    step = ParseNumber<uint64_t>(w[1]);
    // A screen digest has exactly eight digits, leading zeros included, as Hex(e.screen, 8) writes
    // it.
    std::optional<uint32_t> screen = w[5].size() == 8 ? ParseNumber<uint32_t>(w[5], 16) : std::nullopt;
    bool known = false;
    for (auto [how, name] : kTakenNames) {
      if (w[4] == name) e.how = how, known = true;
    }
    if (!step || !key(2) || !known || !screen) return std::nullopt;
    e.screen = *screen;
    // This kind records no time; the 0 is there because `at` is dereferenced at the end for every
    // kind.
    at = 0;
  } else if (w[0] == "time" && w.size() == 4) {
    e.kind = Kind::kTime;
    at = ParseSeconds(w[1]);
    step = ParseNumber<uint64_t>(w[2]);
    std::optional<machine::Micros> tod = ParseSeconds(w[3]);
    if (!at || !step || !tod) return std::nullopt;
    e.time_of_day = *tod;
  } else if (w[0] == "stop" && w.size() == 3) {
    e.kind = Kind::kStop;
    at = ParseSeconds(w[1]);
    step = ParseNumber<uint64_t>(w[2]);
    if (!at || !step) return std::nullopt;
  } else if (w[0] == "drops" && w.size() == 6) {
    e.kind = Kind::kDrops;
    std::optional<uint64_t> count = ParseNumber<uint64_t>(w[1]);
    at = ParseSeconds(w[2]);
    step = ParseNumber<uint64_t>(w[3]);
    // A count of zero is refused, since such a line would stand for no key at all.
    if (!count || *count == 0 || !at || !step || !key(4)) return std::nullopt;
    e.count = *count;
    e.entered = false;
  } else if (w[0] == "thrown" && w.size() == 5) {
    e.kind = Kind::kThrown;
    std::optional<uint64_t> count = ParseNumber<uint64_t>(w[1]);
    step = ParseNumber<uint64_t>(w[2]);
    std::optional<uint64_t> steps = ParseNumber<uint64_t>(w[3]);
    std::optional<uint32_t> screen = w[4].size() == 8 ? ParseNumber<uint32_t>(w[4], 16) : std::nullopt;
    if (!count || *count == 0 || !step || !steps || *steps == 0 || !screen) return std::nullopt;
    e.count = *count;
    e.steps = *steps;
    e.screen = *screen;
    at = 0;
  } else if (w[0] == "end" && w.size() == 2) {
    e.kind = Kind::kEnd;
    std::optional<int> status = ParseNumber<int>(w[1]);
    if (!status) return std::nullopt;
    e.status = *status;
    at = 0, step = 0;
  } else {
    return std::nullopt;
  }
  // Every branch that gets here has set both values, either checked after parsing or put to 0. A
  // new kind must do the same.
  e.at = *at;
  e.step = *step;
  return e;
}

// The space at the end belongs to it: HeaderBody appends the code directly, and ReadJournal
// matches the line by this prefix.
constexpr std::string_view kLanguageLine = "language ";

// The head's lines: version, data, start, the language (none in Finnish), the environment.
int LanguageLines(const JournalHeader& header) { return header.language.empty() ? 0 : 1; }

}  // namespace

std::string Journal::TextBefore(int line) const {
  std::string text;
  for (int i = 0; i + 1 < line && i < static_cast<int>(lines.size()); ++i) text += lines[i] + "\n";
  return text;
}

Journal Journal::Before(int line) const {
  Journal cut;
  cut.header = header;
  for (const JournalEvent& e : events) {
    if (e.line < line) cut.events.push_back(e);
  }
  cut.lines.assign(lines.begin(), lines.begin() + std::clamp(line - 1, 0, static_cast<int>(lines.size())));
  return cut;
}

// The magic line carries no check of its own but starts the chain. ends_ and checks_ get one entry
// per line from here on, so entry 0 belongs to this line.
JournalLines::JournalLines() {
  text_ = std::string(kJournalMagic) + "\n";
  ends_.push_back(text_.size());
  checks_.push_back(Crc(0, text_));
}

// The check covers the previous line's check, the body and a line end, but not the space and
// digits written after the body. The body must hold no line end, or ReadJournal would see two
// lines. Only the new line is returned, not the text so far.
std::string JournalLines::Add(std::string_view body) {
  uint32_t check = Crc(checks_.back(), std::string(body) + "\n");
  std::string line = std::string(body) + " " + Hex(check, 8) + "\n";
  text_ += line;
  ends_.push_back(text_.size());
  checks_.push_back(check);
  return line;
}

// Leaves the stored lines alone and builds a text of the first `count` of them and one more,
// chained to the last one kept. The magic line counts, so `count` runs from 1 to the number of
// lines.
std::string JournalLines::TextWithLineAfter(size_t count, std::string_view body) const {
  std::string text = text_.substr(0, ends_[count - 1]);
  uint32_t check = Crc(checks_[count - 1], std::string(body) + "\n");
  return text + std::string(body) + " " + Hex(check, 8) + "\n";
}

// Version, data and start are always there; the magic line is not counted. A language and two
// environment variables make 3 + 1 + 2 = 6.
int HeaderLineCount(const JournalHeader& header) {
  return 3 + LanguageLines(header) + static_cast<int>(header.environment.size());
}

// `index` runs from 0 to HeaderLineCount - 1, in the order ReadJournal demands: the language, if
// any, must directly follow the start line.
std::string HeaderBody(const JournalHeader& header, int index) {
  switch (index) {
    case 0: return "version " + header.version;
    case 1: return "data " + header.data;
    case 2: return "start " + Seconds(header.time_of_day_at_start) + (header.real_clock ? " real" : " virtual");
    default: {
      if (index == 3 && !header.language.empty()) return std::string(kLanguageLine) + header.language;
      // The language line moves the environment down by one: with a language, index 4 is the first
      // variable (4 - 3 - 1 = 0); without one, index 3 is.
      const auto& [name, value] = header.environment[index - 3 - LanguageLines(header)];
      return "env " + name + "=" + Escape(value);
    }
  }
}

// The words and their order are what ParseEvent expects, so the two must change together. The
// check is not part of the body; JournalLines::Add puts it on.
std::string EventBody(const JournalEvent& e) {
  switch (e.kind) {
    case Kind::kKey:
      return "key " + Seconds(e.at) + " " + std::to_string(e.step) + " " + KeyFields(e.key) + (e.entered ? "" : " dropped");
    case Kind::kTake: {
      std::string how;
      for (auto [h, name] : kTakenNames) {
        if (h == e.how) how = name;
      }
      return "take " + std::to_string(e.step) + " " + KeyFields(e.key) + " " + how + " " + Hex(e.screen, 8);
    }
    case Kind::kTime: return "time " + Seconds(e.at) + " " + std::to_string(e.step) + " " + Seconds(e.time_of_day);
    case Kind::kStop: return "stop " + Seconds(e.at) + " " + std::to_string(e.step);
    case Kind::kEnd: return "end " + std::to_string(e.status);
    case Kind::kDrops:
      return "drops " + std::to_string(e.count) + " " + Seconds(e.at) + " " + std::to_string(e.step) + " " +
             KeyFields(e.key);
    case Kind::kThrown:
      return "thrown " + std::to_string(e.count) + " " + std::to_string(e.step) + " " + std::to_string(e.steps) + " " +
             Hex(e.screen, 8);
  }
  return {};
}

// Reads up to the first bad line. Damage after the head still gives a journal of the good lines
// before it, with `problem` and `damaged_line` set beside it, so a caller must look at both. A
// wrong first line or an incomplete head gives no journal.
JournalRead ReadJournal(std::string_view text) {
  JournalRead read;
  Journal journal;
  size_t start = 0;
  uint32_t check = 0;
  int line_number = 0;
  auto damaged = [&](std::string why) {
    read.damaged_line = line_number;
    read.problem = "damaged at line " + std::to_string(line_number) + " (" + why + ")";
  };
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    bool whole = end != std::string_view::npos;
    std::string_view line = text.substr(start, whole ? end - start : std::string_view::npos);
    start = whole ? end + 1 : text.size();
    ++line_number;
    if (line_number == 1) {
      // Tested before the magic line is compared, which the extra '\r' would make fail with a less
      // helpful message.
      if (line.ends_with('\r') && line.starts_with("tolvio2-journal ")) {
        read.problem = "its lines end in CR LF (as an editor on Windows leaves them); a journal's lines end in LF alone";
        return read;
      }
      if (line != kJournalMagic) {
        if (line.starts_with("tolvio2-journal ")) {
          read.problem = "a journal of format \"" + std::string(line.substr(16)) + "\"; this tolvio2 reads format 1";
        } else {
          read.problem = "not a Tolvio 2 journal";
        }
        return read;
      }
      check = Crc(0, std::string(line) + "\n");
      journal.lines.emplace_back(line);
      continue;
    }
    size_t space = line.rfind(' ');
    // A last line without its line end is refused at once only when its last word cannot be a
    // check. With eight characters there it goes on, and is accepted if the check matches.
    if (!whole && (space == std::string_view::npos || line.size() - space - 1 != 8)) {
      damaged("cut short");
      break;
    }
    // The check is the last word, found from the end because bodies contain spaces themselves.
    std::optional<uint32_t> given = space != std::string_view::npos && line.size() - space - 1 == 8
                                        ? ParseNumber<uint32_t>(line.substr(space + 1), 16)
                                        : std::nullopt;
    std::string_view body = space == std::string_view::npos ? line : line.substr(0, space);
    // Each check builds on the one before, so a changed, missing or moved line shows here. The
    // line end is always added, as the writer does, even if the text stops before it.
    uint32_t expected = Crc(check, std::string(body) + "\n");
    if (!given || *given != expected) {
      damaged(whole ? "its check does not match: edited, or not written whole" : "cut short");
      break;
    }
    check = expected;
    int header_index = line_number - 2;
    // The first three lines can only be head. After them the head goes on while "env " or language
    // lines come and no event has been read; later such a line goes to ParseEvent, which refuses
    // it.
    bool in_header = header_index < 3 || (journal.events.empty() && (body.starts_with("env ") ||
                                                                     body.starts_with(kLanguageLine)));
    if (in_header) {
      std::vector<std::string_view> w = Split(body);
      bool ok = false;
      if (header_index == 0 && w.size() == 2 && w[0] == "version") {
        journal.header.version = w[1];
        ok = true;
      } else if (header_index == 1 && w[0] == "data" && w.size() >= 2) {
        // Taken from the body and not from w[1], because the data digest holds several items with
        // spaces between them.
        journal.header.data = body.substr(5);
        ok = true;
      } else if (header_index == 2 && w.size() == 3 && w[0] == "start" && (w[2] == "real" || w[2] == "virtual")) {
        std::optional<machine::Micros> tod = ParseSeconds(w[1]);
        journal.header.time_of_day_at_start = tod.value_or(0);
        journal.header.real_clock = w[2] == "real";
        ok = tod.has_value();
      } else if (header_index == 3 && w.size() == 2 && w[0] == "language" && !w[1].empty()) {
        journal.header.language = w[1];
        ok = true;
      } else if (header_index >= 3 && body.starts_with("env ")) {
        // Split at the first '=', so the value may contain more of them; an empty name is refused.
        std::string_view assignment = body.substr(4);
        size_t equals = assignment.find('=');
        std::optional<std::string> value =
            equals == std::string_view::npos ? std::nullopt : Unescape(assignment.substr(equals + 1));
        if (equals != std::string_view::npos && equals > 0 && value) {
          journal.header.environment.emplace_back(assignment.substr(0, equals), *value);
          ok = true;
        }
      }
      if (!ok) {
        damaged("not a line of the journal's head");
        break;
      }
    } else {
      std::optional<JournalEvent> event = ParseEvent(body);
      if (!event) {
        damaged("not an event of the journal");
        break;
      }
      // A stop or an end must be the last event. What follows is damage, but the events up to it
      // are kept.
      if (!journal.events.empty() &&
          (journal.events.back().kind == Kind::kStop || journal.events.back().kind == Kind::kEnd)) {
        damaged("an event after the end of the run");
        break;
      }
      // Ties the event to its place in the text, which Before compares with its cut.
      event->line = line_number;
      journal.events.push_back(*event);
    }
    journal.lines.emplace_back(line);
  }
  if (line_number == 0) {
    read.problem = "empty";
    return read;
  }
  // A journal whose head is not whole cannot be played at all.
  if (static_cast<int>(journal.lines.size()) < 4) {
    if (read.problem.empty()) read.problem = "cut short in its head";
    return read;
  }
  read.journal = std::move(journal);
  return read;
}

// Gives the first difference as a message, asking for version, then language, then data; an empty
// string means that all three agree.
std::string HeaderMismatch(const JournalHeader& header, std::string_view version, std::string_view data,
                           std::string_view language) {
  if (header.version != version) {
    return "written by tolvio2 " + header.version + "; this is tolvio2 " + std::string(version);
  }
  if (header.language != language) {
    auto name = [](std::string_view code) { return code.empty() ? std::string("fi") : std::string(code); };
    return "played with --language " + name(header.language) + "; this game is played with --language " +
           name(language);
  }
  if (header.data != data) {
    std::map<std::string, std::string, std::less<>> theirs;
    // Each item is "name=check", and the whole item is stored under its name.
    for (std::string_view item : Split(header.data)) theirs[std::string(item.substr(0, item.find('=')))] = item;
    std::string differ;
    for (std::string_view item : Split(data)) {
      std::string name(item.substr(0, item.find('=')));
      // A name the journal lacks is looked up as an empty string and so counts as different. Names
      // that only the journal has are not listed; if they are the sole difference, the message
      // names no file.
      if (theirs[name] != item) differ += (differ.empty() ? "" : ", ") + name;
    }
    if (differ.empty()) return "played with other game data";
    // The comma tells one name from several: "a=1 b=2" against "a=1 b=3" ends in "(b differs)",
    // and with both changed in "(a, b differ)".
    return "played with other game data (" + differ + (differ.find(',') == std::string::npos ? " differs)" : " differ)");
  }
  return {};
}

// Sums up the mode, the cursor, both palettes and then the contents, so a change in colour or
// cursor alone gives another digest. The order and widths are part of the result: altering them
// makes digests already in journals stop matching.
uint32_t ScreenDigest(const machine::Machine& machine) {
  const machine::Vga& vga = machine.vga;
  uint8_t state[] = {static_cast<uint8_t>(vga.Mode()), static_cast<uint8_t>(vga.cursor_row),
                     static_cast<uint8_t>(vga.cursor_col), static_cast<uint8_t>(vga.cursor_visible)};
  uint32_t crc = Crc(0, {reinterpret_cast<const char*>(state), sizeof state});
  for (int i = 0; i < 16; ++i) {
    uint8_t entry = vga.AttributePalette(i);
    crc = Crc(crc, {reinterpret_cast<const char*>(&entry), 1});
  }
  std::string dac;
  for (int i = 0; i < 256; ++i) {
    machine::Rgb6 c = vga.Dac(i);
    dac += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
  }
  crc = Crc(crc, dac);
  // Text modes are summed by character and attribute, row by row, and other modes by the frame
  // buffer's bytes; only one of the two enters the digest.
  if (vga.IsText()) {
    std::string cells;
    for (int row = 0; row < vga.Rows(); ++row) {
      for (int col = 0; col < vga.Columns(); ++col) {
        const machine::Cell& cell = vga.CellAt(row, col);
        cells += {static_cast<char>(cell.character), static_cast<char>(cell.attribute)};
      }
    }
    return Crc(crc, cells);
  }
  std::span<const uint8_t> pixels = vga.FrameBuffer();
  return Crc(crc, {reinterpret_cast<const char*>(pixels.data()), pixels.size()});
}

// Items are joined by single spaces, as HeaderMismatch splits them. A file that gives no bytes is
// no error but an item of its own, as in "packless.pkl=none".
std::string DataDigest(const std::filesystem::path& folder) {
  std::string digest;
  for (const char* name : kShippedForDigest) {
    std::optional<std::string> bytes = ReadWholeFile(folder / name);
    std::string value = bytes ? Hex(Crc(0, *bytes), 8) : std::string("none");
    digest += (digest.empty() ? "" : " ") + std::string(name) + "=" + value;
  }
  return digest;
}

// An empty result means either that no language line is there or that the head could not be read;
// the caller cannot tell which from this alone.
std::string LanguageOfJournal(std::string_view text) {
  // Its head is the magic line, version, data, start, then the language line, if any.
  size_t end = 0;
  for (int line = 0; line < 5 && end != std::string_view::npos; ++line) end = text.find('\n', end ? end + 1 : 0);
  // Only the first five lines are read, so a long journal costs little and damage further down
  // does not matter. With fewer line ends than that, the whole text is taken.
  JournalRead read = ReadJournal(text.substr(0, end == std::string_view::npos ? text.size() : end + 1));
  return read.journal ? read.journal->header.language : std::string();
}

}  // namespace frontend
