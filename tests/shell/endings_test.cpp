// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ends of a run, in-process: completion, farewell, death, and the town's goal check.
#include "shell/endings.h"

#include "shell/screen.h"
#include "support/game_fixture.h"
#include "town/state.h"

namespace {

using test_support::GameFixture;

// Runs the shell's endings inside the test process and checks the exit status, the recorded text
// screens, the cell colours and the event log. An ending does not return: it throws ProgramEnd,
// which StatusOf turns into a status. The keys for its waits must be scripted with SetKeys before
// the call, and AllScreens is read after it.
class EndingsTest : public GameFixture {
 protected:
  // town::Town() hands out one state shared by the whole process, so it is reset on both sides of
  // a test; a parcel flag left at "sendattu" could otherwise complete the town in a later test.
  void SetUp() override { town::Town() = {}; }
  void TearDown() override { town::Town() = {}; }

  // Runs `ending` and returns the exit status it ended the program with.
  int StatusOf(void (*ending)()) {
    // An ending that returns falls through to the failure below, and -1 then also fails the
    // caller's comparison with 0.
    try {
      ending();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    ADD_FAILURE() << "the ending returned";
    return -1;
  }
  // Text screens recorded so far plus the one on show now.
  std::vector<std::vector<std::string>> AllScreens() {
    // The sink stores a text screen when it is about to change, so the one still on show has to be
    // pushed by hand; without this the farewell would be missing from the end of the list.
    sink.ScreenAboutToChange();
    return sink.screens;
  }
};

TEST_F(EndingsTest, CheckTownGoalReturnsUntilBothParcelsAreSent) {
  shell::Health = 100;
  // Neither parcel, one in another state than "sendattu", and each one sent alone: the goal needs
  // the exact word in both flags.
  const std::pair<const char*, const char*> not_yet[] = {
      {"", ""}, {"mukana", "sendattu"}, {"sendattu", ""}, {"", "sendattu"}};
  for (auto [beer, single] : not_yet) {
    town::Town().BeerParcelFlag = beer;
    town::Town().SingleSentFlag = single;
    // Called without StatusOf on purpose: a ProgramEnd thrown here would escape and fail the test.
    shell::CheckTownGoal();
    EXPECT_EQ(TrimmedRow(22), "Terveytesi on  100 %");
  }
}

TEST_F(EndingsTest, CompletedTownShowsRedCongratulationsThenTheFarewell) {
  town::Town().BeerParcelFlag = "sendattu";
  town::Town().SingleSentFlag = "sendattu";
  SetKeys("x{enter}{esc}{enter}");
  EXPECT_EQ(StatusOf(shell::CheckTownGoal), 0);
  auto screens = AllScreens();
  // Only the first and the last screen are looked at, so the number of screens between them is
  // left open.
  ASSERT_GE(screens.size(), 2u);
  const auto& congratulations = screens[0];
  EXPECT_EQ(congratulations[0], "");
  EXPECT_EQ(congratulations[1], "         ONNEKSI OLKOON!!!");
  EXPECT_EQ(congratulations[2], "         PÄÄSIT TÄMÄN OSUUDEN LÄPI!");
  EXPECT_EQ(congratulations[6], "Seuraavaksi tulee upea läpipääsy-animaatio, joka kannattaa katsoa.");
  EXPECT_EQ(sink.screen_cells[0].cells[0].attribute, 0x42);  // green on red, the whole screen
  // Index 80 * 25 - 1 = 1999 is the bottom right cell; with cell 0 it stands for the whole screen.
  EXPECT_EQ(sink.screen_cells[0].cells[80 * 25 - 1].attribute, 0x42);
  const auto& farewell = screens.back();
  EXPECT_EQ(farewell[1], "         Pääsit juuri läpi Tolvio 2:n 'Rymistely' -osuuden.");
  EXPECT_EQ(farewell[2], "         Ellet ole jo pelannut 'Uni Horros' -osuutta läpi, tee se seuraavaksi.");
  EXPECT_EQ(farewell[3], "");
  EXPECT_EQ(farewell[4], "");
  EXPECT_EQ(farewell[5], "         Ja lähetä meille palautetta Tolvio 2:sta:");
  EXPECT_NE(std::find(sink.events.begin(), sink.events.end(), "command play gmethru.anm"), sink.events.end());
}

TEST_F(EndingsTest, CompletedDreamIsYellowOnMagentaWithItsOwnFarewell) {
  SetKeys("{enter}{enter}");
  EXPECT_EQ(StatusOf(shell::CompleteDream), 0);
  auto screens = AllScreens();
  ASSERT_GE(screens.size(), 2u);
  // High digit 5 is the magenta background, low digit E the yellow text.
  EXPECT_EQ(sink.screen_cells[0].cells[0].attribute, 0x5E);
  const auto& farewell = screens.back();
  EXPECT_EQ(farewell[1], "         Pääsit juuri Tolvio 2:n 'Uni Horros' -osuuden läpi.");
  EXPECT_EQ(farewell[2], "         Jos et ole pelannut 'Rymistely' -osuutta läpi, tee se nyt.");
  EXPECT_EQ(farewell[3], "         Onneksi olkoon, ja lähetä palautetta e-mailitse.");
}

TEST_F(EndingsTest, DeathShowsTheGamesTitleAndTheKillingHealthThenGameOver) {
  shell::Health = -10;
  SetKeys("1{enter}");
  // Death is reached through an ordinary header draw: with health at -10, DrawTownHeader ends the
  // program instead of returning.
  EXPECT_EQ(StatusOf(shell::DrawTownHeader), 0);
  auto screens = AllScreens();
  ASSERT_GE(screens.size(), 2u);
  const auto& death = screens[0];
  EXPECT_NE(death[2].find("Tolvio 2"), std::string::npos);
  EXPECT_EQ(death[2].find("Rymistely"), std::string::npos);
  EXPECT_EQ(death[5], "Sait turpaasi niin pahasti, että kuolit.");
  EXPECT_EQ(death[21], "Terveytesi on -10 %");
  const auto& credits = screens.back();
  EXPECT_EQ(credits[8], std::string(32, ' ') + "Zivodeduziver");
}

TEST_F(EndingsTest, GameOverWaitsTenNinthsOfASecondAfterTheFarewellSound) {
  // No keys are scripted, so GameOver has to reach status 0 without being given one.
  EXPECT_EQ(StatusOf(shell::GameOver), 0);
  auto played = std::find(sink.events.begin(), sink.events.end(), "mode text");
  EXPECT_NE(played, sink.events.end());
  // The last stretch is the speaker's five rests: 10/9 s after the credits were drawn.
  EXPECT_GE(clock.Now(), 1'111'111);
}

}  // namespace
