// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every flow of the flow tests played in Finnish and in English, in-process on PCs of their
// own: the same game (the same events, the same random draws, the same end) on the same
// screens (the same rows in use, the same columns where each field starts, the same
// colours), and in English nothing of the Finnish catalog left on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "dream/dream_flows.h"
#include "shell/shell_flows.h"
#include "support/case_name.h"
#include "support/game_fixture.h"
#include "support/finnish_texts.h"
#include "town/town_flow_support.h"

namespace {

using test_support::Flow;
using texts::Language;
using test_support::Finnish;
using test_support::FinnishLeft;
using test_support::HasFinnishLetters;
using test_support::Trimmed;

std::vector<Flow> EveryFlow() {
  std::vector<Flow> flows = shell_flows::ShellFlows();
  for (std::vector<Flow> more : {town_flow::TownFlows(), dream_flows::DreamFlows()}) {
    flows.insert(flows.end(), more.begin(), more.end());
  }
  return flows;
}

struct Played {
  int status = 0;
  std::vector<std::string> events;
  std::vector<std::vector<std::string>> screens;
  std::vector<std::vector<machine::Cell>> cells;
};

Played Play(const Flow& flow, Language language) {
  test_support::GamePc game;
  int h = 0, m = 0, s = 0;
  std::sscanf(flow.time_of_day.c_str(), "%d:%d:%d", &h, &m, &s);
  game.clock.time_of_day_at_start = ((h * 60LL + m) * 60 + s) * machine::kMicrosPerSecond;
  Played played;
  played.status = game.PlayWholeGame(flow.keys, language);
  played.events = game.sink.events;
  played.screens = game.sink.screens;
  for (const auto& screen : game.sink.screen_cells) played.cells.push_back(screen.cells);
  return played;
}

// A row's characters, one a column.
std::vector<std::string> Columns(const std::string& row) {
  std::vector<std::string> columns;
  for (size_t i = 0; i < row.size(); ++i) {
    if ((static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) columns.back() += row[i];
    else columns.emplace_back(1, row[i]);
  }
  return columns;
}

// The columns (1-based) where the row's fields start: runs of text that three or more
// blanks set apart, as the title boxes, the web's title lines and the chat's lines are.
std::vector<int> FieldStarts(const std::string& row) {
  std::vector<std::string> columns = Columns(row);
  std::vector<int> starts;
  int blanks = 3;
  for (size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == " ") {
      ++blanks;
      continue;
    }
    if (blanks >= 3) starts.push_back(static_cast<int>(c) + 1);
    blanks = 0;
  }
  return starts;
}

// The colours a row's text is written in: the first one, then every one.
std::pair<int, std::set<int>> RowColours(const std::vector<machine::Cell>& cells, int row) {
  std::pair<int, std::set<int>> colours{-1, {}};
  for (int c = 0; c < 80; ++c) {
    const machine::Cell& cell = cells[row * 80 + c];
    if (cell.character == ' ' || cell.character == 0) continue;
    if (colours.first < 0) colours.first = cell.attribute;
    colours.second.insert(cell.attribute);
  }
  return colours;
}

class BothLanguages : public ::testing::TestWithParam<Flow> {};

TEST_P(BothLanguages, TheSameGameOnTheSameScreensAndNoFinnishLeftInEnglish) {
  const Played fi = Play(GetParam(), Language::kFinnish);
  const Played en = Play(GetParam(), Language::kEnglish);
  EXPECT_EQ(en.status, fi.status);
  // The same files, pictures, sounds and commands, in the same order: the same game.
  EXPECT_EQ(en.events, fi.events);
  ASSERT_EQ(en.screens.size(), fi.screens.size());
  ASSERT_FALSE(fi.screens.empty());
  for (size_t s = 0; s < fi.screens.size(); ++s) {
    const std::vector<std::string>& fi_rows = fi.screens[s];
    const std::vector<std::string>& en_rows = en.screens[s];
    SCOPED_TRACE("screen " + std::to_string(s) + ":\n" + [&] {
      std::string both;
      for (size_t r = 0; r < fi_rows.size(); ++r) both += fi_rows[r] + "\n" + en_rows[r] + "\n";
      return both;
    }());
    ASSERT_EQ(en_rows.size(), fi_rows.size());
    for (size_t r = 0; r < fi_rows.size(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r + 1));
      EXPECT_EQ(en_rows[r].empty(), fi_rows[r].empty());
      EXPECT_LE(Columns(en_rows[r]).size(), 80u);
      EXPECT_EQ(FieldStarts(en_rows[r]), FieldStarts(fi_rows[r]));
      EXPECT_EQ(RowColours(en.cells[s], static_cast<int>(r)), RowColours(fi.cells[s], static_cast<int>(r)));
      // A row that is one text of the catalog is its translation, the same one the random
      // draw picked in Finnish; its indent stays.
      auto translated = Finnish().translated.find(Trimmed(fi_rows[r]));
      if (translated != Finnish().translated.end()) {
        size_t indent = fi_rows[r].find_first_not_of(' ');
        EXPECT_EQ(en_rows[r], std::string(indent, ' ') + translated->second);
      }
      EXPECT_FALSE(HasFinnishLetters(en_rows[r])) << en_rows[r];
    }
    EXPECT_EQ(FinnishLeft(en_rows), std::vector<std::string>{});
  }
}

// The credits' closing wisdom (row 18) of a game quit at once, at `seconds` past midnight.
std::string ClosingWisdomAt(int seconds, Language language) {
  test_support::GamePc game;
  game.clock.time_of_day_at_start = seconds * machine::kMicrosPerSecond;
  EXPECT_EQ(game.PlayWholeGame(shell_flows::kQuit, language), 0);
  for (const std::vector<std::string>& screen : game.sink.screens) {
    if (screen.size() > 17 && screen[8].find("Zivodeduziver") != std::string::npos) return screen[17];
  }
  ADD_FAILURE() << "no credits at " << seconds << " s";
  return {};
}

// Every wisdom comes up in English as its translation; now and then the Finnish game at the
// same second shows that the draw was the same one.
TEST(BothLanguagesWisdoms, EveryWisdomIsTranslatedAndDrawnAsInFinnish) {
  std::map<std::string, std::string> finnish_of;
  for (const auto& [fi, en] : Finnish().translated) finnish_of[en] = fi;
  std::set<std::string> english;
  // Seconds after midnight one after the other, until every wisdom has come up.
  for (int s = 0; s < 300 && english.size() < 20; ++s) {
    std::string en = ClosingWisdomAt(s, Language::kEnglish);
    ASSERT_TRUE(finnish_of.contains(en)) << s << " s: " << en;
    if (s % 20 == 0) {
      EXPECT_EQ(ClosingWisdomAt(s, Language::kFinnish), finnish_of[en]) << s << " s";
    }
    english.insert(en);
  }
  EXPECT_EQ(english.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(EveryFlow, BothLanguages, ::testing::ValuesIn(EveryFlow()),
                         [](const auto& info) { return test_support::CaseName(info.param.name); });

}  // namespace
