// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Title boxes, the health line and menu keys.
#include "shell/screen.h"

#include "support/game_fixture.h"

namespace {

using test_support::GameFixture;

// Draws with the shell's screen functions and reads the text screen back by row and cell, both
// counted from 1, then checks how the key readers and the die behave. The drawing tests depend on
// state shared between calls: shell::Health and the colours in force.
class ScreenTest : public GameFixture {};

// Takes a string, not a char, because the block characters are several bytes long in UTF-8; n
// counts characters on the screen.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(ScreenTest, TitleBoxesAreThreeFullRowsWithTheTitleIndented) {
  struct Case {
    void (*draw)();
    std::string title;
    int blanks;
  };
  const Case cases[] = {
      {shell::DrawMainHeader, "Tolvio 2", 33},
      {shell::DrawDreamHeader, "Tolvio 2: Unihorros", 28},
      {shell::DrawTownHeader, "Tolvio 2: Rymistely", 23},
  };
  // The town header ends the program when health is as low as -10, so it needs a living player
  // here.
  shell::Health = 100;
  for (const Case& c : cases) {
    c.draw();
    EXPECT_EQ(TrimmedRow(1), "");
    EXPECT_EQ(Row(2), "█" + Repeat("▀", 78) + "█");
    std::string title = "█" + std::string(c.blanks, ' ') + c.title;
    // The right padding fills the row to 80: for "Tolvio 2" it is 80 - 1 - 33 - 8 - 1 = 37.
    EXPECT_EQ(Row(3), title + std::string(80 - 1 - c.blanks - c.title.size() - 1, ' ') + "█");
    EXPECT_EQ(Row(4), "█" + Repeat("▄", 78) + "█");
    EXPECT_EQ(TrimmedRow(5), "");
    EXPECT_EQ(CellAt(3, 1).attribute, 0x0E);
    EXPECT_EQ(platform::CursorRow(), 6);
    // A printed character reveals the colours the header left in force for the scene.
    platform::Print("x");
    EXPECT_EQ(CellAt(6, 1).attribute, 0x02);  // scene text: green on black
  }
}

TEST_F(ScreenTest, MainHeaderClearsInTheColoursInForceButTownHeaderAlwaysBlack) {
  shell::Health = 100;
  platform::Color(0, 15);
  shell::DrawMainHeader();
  EXPECT_EQ(CellAt(1, 1).attribute >> 4, 15);
  EXPECT_EQ(CellAt(5, 40).attribute >> 4, 15);
  EXPECT_EQ(CellAt(3, 1).attribute, 0x0E);
  EXPECT_EQ(CellAt(25, 80).attribute >> 4, 15);

  // Set again because the main header leaves green on black behind; without this the black
  // background below would prove nothing about the town header.
  platform::Color(0, 15);
  shell::DrawTownHeader();
  EXPECT_EQ(CellAt(1, 1).attribute >> 4, 0);
  EXPECT_EQ(CellAt(25, 80).attribute >> 4, 0);
}

TEST_F(ScreenTest, HealthLineShowsBarAndSignedValue) {
  struct Case {
    int16_t health;
    std::string text;
  };
  // A number that is not negative has a blank where the minus sign would stand, hence two spaces
  // before 100 and 0 but one before -20.
  const Case cases[] = {{100, "Terveytesi on  100 %"}, {-20, "Terveytesi on -20 %"}, {0, "Terveytesi on  0 %"}};
  for (const Case& c : cases) {
    platform::Cls();
    shell::Health = c.health;
    shell::ShowHealth();
    EXPECT_EQ(TrimmedRow(20), "");
    EXPECT_EQ(Row(21), Repeat("▀", 78) + "  ");  // columns 79 and 80 stay blank
    EXPECT_EQ(CellAt(21, 1).attribute & 15, 4);
    EXPECT_EQ(TrimmedRow(22), c.text);
    EXPECT_EQ(CellAt(22, 1).attribute & 15, 14);
    EXPECT_EQ(platform::CursorRow(), 23);
  }
}

TEST_F(ScreenTest, ReadChoiceDropsKeysOutsideTheList) {
  SetKeys("x{enter}{esc}{up}{f1}9" "2");
  EXPECT_EQ(shell::ReadChoice({"1", "2", "3"}), "2");
  // The empty buffer shows that the rejected keys were consumed, not left for the next read.
  EXPECT_TRUE(pc.keyboard.Empty());
}

TEST_F(ScreenTest, WaitForEnterDropsEverythingElse) {
  SetKeys("12{esc}{enter}3");
  shell::WaitForEnter();
  // The 3 typed after Enter must survive: the wait stops reading at the first Enter.
  EXPECT_EQ(platform::WaitKey(), "3");
}

TEST_F(ScreenTest, RollDieStaysInRangeAndTwoRollsInOneTickDiffer) {
  clock.time_of_day_at_start = 12 * 3600 * machine::kMicrosPerSecond;
  // Indexed by the roll itself, 1 to 20; slot 0 stays unused.
  std::vector<int> counts(21, 0);
  int same_in_a_row = 0, previous = 0;
  for (int i = 0; i < 20000; ++i) {
    int n = shell::RollDie(20);  // the clock does not move between these rolls
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 20);
    ++counts[n];
    same_in_a_row += n == previous;
    previous = n;
  }
  for (int n = 1; n <= 20; ++n) EXPECT_GT(counts[n], 800) << n;
  // Independent rolls repeat the previous one about once in 20, some 1000 times here. A die that
  // depended on the clock alone would repeat nearly 20000 times.
  EXPECT_LT(same_in_a_row, 2000);
}

}  // namespace
