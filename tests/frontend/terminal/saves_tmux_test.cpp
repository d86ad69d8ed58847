// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving, restoring and undoing as a player does it in a terminal: F5, F9 and F4 typed
// into a tmux pane, each confirmed by a line over the game that never enters its screen;
// and a game cut off by a lost connection goes on with --resume.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "support/run_game.h"
#include "support/tmux_game.h"

namespace {

using namespace tmux_test;

const std::string kNewGameMenu = "Mitä tehdään näin aluksi?";
// The last line of falling asleep into the dream, three paced seconds in.
const std::string kFastAsleep = "Nukut nyt niin sikeästi";

class SavesInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps installs it)";
  }
  std::vector<std::string> Env() const {
    return {"TOLVIO2_PICTURES=symbols", "COLORTERM=truecolor", "XDG_STATE_HOME=" + (work_ / "state").string()};
  }
  fs::path Saves() const { return work_ / "state" / "tolvio2"; }

  // Past the intro to the main menu's picture, then into the new-game menu.
  static void ToNewGameMenu(TmuxGame& game) {
    ASSERT_TRUE(game.WaitFor([&] { return fs::exists(game.Folder() / "transcript.txt"); }));
    game.Keys("Escape");
    ASSERT_TRUE(game.HasEvent("open McClane.wav")) << "no main menu";
    game.Keys("1");
    ASSERT_TRUE(game.ShowsText(kNewGameMenu));
  }

  // The confirmation on the last row, and the game's screen above it as it was.
  static void ExpectConfirmation(TmuxGame& game, const std::string& text, const std::string& game_text) {
    EXPECT_TRUE(game.WaitFor([&] { return game.Row(25).find(text) != std::string::npos; }))
        << "no \"" << text << "\" on the last row: " << game.Row(25);
    EXPECT_TRUE(game.ShowsText(game_text));
  }

  test_support::TempFolder folder_{"tolvio2-saves-tmux"};
  const fs::path& work_ = folder_.Path();
};

TEST_F(SavesInTmux, F5SavesF9RestoresAndF4UndoesWithALineOverTheGame) {
  TmuxGame game(80, 25, Env());
  ToNewGameMenu(game);
  game.Keys("F5");
  ExpectConfirmation(game, "Tallennettu (1)", kNewGameMenu);
  EXPECT_TRUE(fs::exists(Saves() / "save-0001.journal"));
  // A moment later it has gone and the row is the game's again.
  EXPECT_TRUE(game.WaitFor([&] { return game.Row(25).find_first_not_of(' ') == std::string::npos; }, 10s))
      << game.Row(25);

  game.Keys("1");  // into the dream
  ASSERT_TRUE(game.ShowsText(kFastAsleep));
  game.Keys("F9");
  ExpectConfirmation(game, "Palautettu (1)", kNewGameMenu);
  EXPECT_FALSE(game.ShowsText(kFastAsleep, 0s));

  game.Keys("1");
  ASSERT_TRUE(game.ShowsText(kFastAsleep));
  game.Keys("F4");
  ExpectConfirmation(game, "Peruttu", kNewGameMenu);
  game.Keys("F4");  // and the choice before: back at the main menu's picture
  EXPECT_TRUE(game.WaitFor([&] { return !game.ShowsText(kNewGameMenu, 0s); })) << "the second undo did nothing";
  EXPECT_NE(game.Row(25).find("Peruttu"), std::string::npos) << game.Row(25);
  game.Keys("1");
  ASSERT_TRUE(game.ShowsText(kNewGameMenu));

  game.Keys("3");  // quit, past the animation: the game ends by itself
  game.Keys("Escape");
  ASSERT_TRUE(game.Ended(60s)) << game.Stderr();
  EXPECT_EQ(game.Status(), 0) << game.Stderr();
  // The lines were the terminal's only: the game's screens never held them.
  const std::string transcript = game.Transcript();
  for (const char* line : {"Tallennettu", "Palautettu", "Peruttu"}) {
    EXPECT_EQ(transcript.find(line), std::string::npos) << line;
  }
  EXPECT_FALSE(std::filesystem::exists(Saves() / "current.journal")) << "a game that ended by itself is left to resume";
}

TEST_F(SavesInTmux, ResumeGoesOnWhereALostConnectionLeftTheGame) {
  {
    TmuxGame game(80, 25, Env());
    ToNewGameMenu(game);
    game.Keys("1");
    ASSERT_TRUE(game.ShowsText("Vajoat..."));  // a second into falling asleep
    pid_t pid = game.GamePid();
    ASSERT_GT(pid, 0);
    kill(pid, SIGHUP);
    ASSERT_TRUE(game.Ended());
    EXPECT_EQ(game.Status(), 128 + SIGHUP);
  }
  {
    TmuxGame game(80, 25, Env(), {"--resume"});
    ExpectConfirmation(game, "Jatketaan edellistä peliä", "Vajoat...");
    // The scene goes on where it was: its last line comes a second or two later.
    ASSERT_TRUE(game.ShowsText(kFastAsleep));
    // The replay's start-up and intro are in its records, as a fresh run's are.
    EXPECT_TRUE(test_support::HasEvent(game.Transcript(), "command play intro.anm"));
    game.Keys("2");  // the key that wakes the sleeper is the moon's answer: quit
    game.Keys("Escape");
    ASSERT_TRUE(game.Ended(60s));
    EXPECT_EQ(game.Status(), 0) << game.Stderr();
  }
  test_support::RunOptions again;
  again.args = {"--resume"};
  again.env = {"XDG_STATE_HOME=" + (work_ / "state").string()};
  test_support::GameRun ended = test_support::RunGame(again);
  EXPECT_EQ(ended.status, 1);
  EXPECT_NE(ended.stderr_text.find("there is no game to resume"), std::string::npos) << ended.stderr_text;
}

}  // namespace
