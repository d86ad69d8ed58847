// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console's rules: line breaks, the 80-column row, print zones, colours, the number format.
#include "support/game_fixture.h"

namespace {

using test_support::GameFixture;

class ConsoleTest : public GameFixture {};

TEST_F(ConsoleTest, LineOfExactlyEightyCharactersLeavesNoEmptyRow) {
  platform::Print(std::string(80, 'x'));
  platform::Print("next");
  EXPECT_EQ(Row(1), std::string(80, 'x'));
  EXPECT_EQ(TrimmedRow(2), "next");
  EXPECT_EQ(platform::CursorRow(), 3);
}

TEST_F(ConsoleTest, LongerLineWrapsAndBottomRowScrolls) {
  platform::Locate(25, 1);
  platform::Print("first");
  EXPECT_EQ(TrimmedRow(24), "first");
  EXPECT_EQ(platform::CursorRow(), 25);
  platform::Print(std::string(85, 'y'));
  EXPECT_EQ(TrimmedRow(22), "first");
  EXPECT_EQ(Row(23), std::string(80, 'y'));
  EXPECT_EQ(TrimmedRow(24), "yyyyy");
  EXPECT_EQ(TrimmedRow(25), "");
}

TEST_F(ConsoleTest, PrintZonesAreFourteenColumnsWide) {
  struct Case {
    std::string text;
    int start_col;
    int row_after, col_after;
  };
  const Case cases[] = {
      {"Nick", 1, 1, 15},          // a short nickname: the line goes on in column 15
      {"", 1, 1, 15},              // nothing printed still moves on one zone
      {"12345678901234", 1, 1, 29},  // a full zone moves on to the next one
      {"abc", 43, 1, 57},          // the last zone begins at column 57
      {"abc", 55, 2, 1},           // past column 57 a new row begins
  };
  for (const Case& c : cases) {
    platform::Cls();
    platform::Locate(1, c.start_col);
    platform::PrintZone(c.text);
    EXPECT_EQ(platform::CursorRow(), c.row_after) << "'" << c.text << "' from " << c.start_col;
    EXPECT_EQ(platform::CursorCol(), c.col_after) << "'" << c.text << "' from " << c.start_col;
  }
}

TEST_F(ConsoleTest, NumbersPrintWithSignPositionAndTrailingBlank) {
  EXPECT_EQ(platform::FormatNumber(100), " 100 ");
  EXPECT_EQ(platform::FormatNumber(0), " 0 ");
  EXPECT_EQ(platform::FormatNumber(-20), "-20 ");
  EXPECT_EQ(platform::FormatNumber(1234), " 1234 ");
}

TEST_F(ConsoleTest, ClearFillsWithBackgroundAndForegroundAloneKeepsIt) {
  platform::Color(2, 15);
  platform::Cls();
  EXPECT_EQ(CellAt(25, 80).attribute, 0xF2);
  platform::Color(14);
  platform::Print("a");
  EXPECT_EQ(CellAt(1, 1).attribute, 0xFE);
  EXPECT_EQ(platform::CursorRow(), 2);
}

TEST_F(ConsoleTest, FinnishLettersReachTheScreenAsCodePage437) {
  platform::Print("Mitä tehdään näin aluksi? Ö");
  EXPECT_EQ(CellAt(1, 4).character, 0x84);
  EXPECT_EQ(CellAt(1, 27).character, 0x99);
  EXPECT_EQ(TrimmedRow(1), "Mitä tehdään näin aluksi? Ö");
}

}  // namespace
