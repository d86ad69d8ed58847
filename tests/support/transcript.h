// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transcript as the tests read it: `=== <t> <event> ===` lines, each screen's 25 rows
// after its line. One reader for every test, so they all read the same format the same way.
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct TranscriptEntry {
  double t = 0;                   // machine seconds
  std::string event;              // "screen" for a screen
  std::vector<std::string> rows;  // a screen's rows, trailing blanks trimmed
  bool IsScreen() const { return event == "screen"; }
  bool Shows(std::string_view text) const {
    return std::ranges::any_of(rows, [&](const std::string& row) { return row.find(text) != std::string::npos; });
  }
};

// The entries in their order. A file still being written may end in half a line, which is
// no event yet.
inline std::vector<TranscriptEntry> ReadTranscript(std::string_view text) {
  std::vector<TranscriptEntry> entries;
  std::istringstream in{std::string(text)};
  bool in_screen = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("=== ") && line.ends_with(" ===") && line.size() > 8) {
      std::string body = line.substr(4, line.size() - 8);
      size_t blank = body.find(' ');
      TranscriptEntry entry;
      entry.t = std::stod(body.substr(0, blank));
      entry.event = blank == std::string::npos ? std::string() : body.substr(blank + 1);
      entries.push_back(std::move(entry));
      in_screen = entries.back().IsScreen();
      continue;
    }
    if (in_screen) entries.back().rows.push_back(line);
  }
  return entries;
}

// Whether the transcript so far holds `event`.
inline bool HasEvent(std::string_view text, std::string_view event) {
  return std::ranges::any_of(ReadTranscript(text), [&](const TranscriptEntry& e) { return e.event == event; });
}

}  // namespace test_support
