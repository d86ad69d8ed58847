// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole runs into the town episode through the program itself, read back from the
// transcript with the time of every screen and event.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace town_flow {

// The main menu's "1", then "2 = Herätään".
inline const std::string kNewGame = "12";

// Ways through the town, each from the town square.
inline const std::string kToCarMenu = "13{enter}";
inline const std::string kMeetTerttu = kToCarMenu + "11";  // drive there, wait for her
inline const std::string kToQuiz = kMeetTerttu + "1{enter}";
inline const std::string kToTerttuAnswer = kToQuiz + "112" + "1";
inline const std::string kToForest = kToTerttuAnswer + "1";
inline const std::string kRequest = kToForest + "3{enter}";

inline std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

struct Shot {
  double t = 0;
  size_t event = 0;  // its place among the events
  std::vector<std::string> rows;
  bool Has(const std::string& text) const {
    for (const std::string& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

struct Event {
  double t = 0;
  std::string text;  // "screen" for a shot
};

struct TownRun {
  test_support::GameRun run;
  std::vector<Shot> shots;
  std::vector<Event> events;

  // First shot at or after `from` that shows `text`; -1 when none.
  int Find(const std::string& text, int from = 0) const {
    for (int i = std::max(from, 0); i < static_cast<int>(shots.size()); ++i) {
      if (shots[i].Has(text)) return i;
    }
    return -1;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const Shot& shot : shots) n += shot.Has(text);
    return n;
  }
  // Each text in a later shot than the one before; the index of the last, -1 on failure.
  int ExpectInOrder(const std::vector<std::string>& texts, int from = 0) const {
    int at = from - 1;
    for (const std::string& text : texts) {
      int found = Find(text, at + 1);
      EXPECT_GE(found, 0) << "not shown after shot " << at << ": " << text;
      if (found < 0) return -1;
      at = found;
    }
    return at;
  }
  // Time of the first event `text` after shot `after` (-1: from the start); -1 when none.
  double TimeOf(const std::string& text, int after = -1) const {
    size_t first = after < 0 ? 0 : shots[after].event + 1;
    for (size_t i = first; i < events.size(); ++i) {
      if (events[i].text == text) return events[i].t;
    }
    return -1;
  }
  int CountEvents(const std::string& text) const {
    int n = 0;
    for (const Event& e : events) n += e.text == text;
    return n;
  }
};

// A whole run with these keys from the start, read back.
inline TownRun PlayKeys(const std::string& keys, std::vector<std::string> options = {}) {
  TownRun town;
  options.insert(options.begin(), {"--keys", keys});
  town.run = test_support::RunGame(options);
  std::istringstream in(town.run.transcript);
  std::string line;
  Shot* shot = nullptr;
  while (std::getline(in, line)) {
    if (line.starts_with("=== ") && line.ends_with(" ===")) {
      std::string body = line.substr(4, line.size() - 8);
      size_t blank = body.find(' ');
      Event event{std::stod(body.substr(0, blank)), body.substr(blank + 1)};
      town.events.push_back(event);
      shot = nullptr;
      if (event.text == "screen") {
        town.shots.push_back({event.t, town.events.size() - 1, {}});
        shot = &town.shots.back();
      }
      continue;
    }
    if (shot) shot->rows.push_back(line);
  }
  return town;
}

inline TownRun PlayTown(const std::string& keys, std::vector<std::string> options = {}) {
  return PlayKeys(kNewGame + keys, std::move(options));
}

}  // namespace town_flow
