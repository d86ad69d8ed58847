// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end as a person meets it: the real program in a tmux pane, keys
// typed with send-keys, the screen read back with capture-pane, and the terminal's
// modes compared before and after the run.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/tmux_game.h"

namespace {

using namespace tmux_test;

const std::vector<std::string> kPlainEnv = {"TOLVIO2_PICTURES=symbols", "COLORTERM=truecolor"};

// The state of a process as /proc tells it ('T': stopped); 0 when there is none.
char ProcessState(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  size_t name_end = stat.rfind(')');
  return name_end != std::string::npos && name_end + 2 < stat.size() ? stat[name_end + 2] : 0;
}

TEST(TerminalInTmux, SubMenuDroppedKeyAndCreditsThenTheTerminalIsAsBefore) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps installs it)";
  TmuxGame game(80, 25, kPlainEnv);
  // The main menu picture comes after the start-up; 1 opens the new-game sub-menu.
  ASSERT_TRUE(game.WaitFor([&] {
    for (const std::string& row : game.Screen()) {
      if (row.find_first_not_of(' ') != std::string::npos) return true;
    }
    return false;
  })) << "nothing on the screen";
  game.Keys("1");
  ASSERT_TRUE(game.ShowsText("Mitä tehdään näin aluksi?")) << game.Stderr();

  std::vector<std::string> menu = game.Screen();
  ASSERT_GE(menu.size(), 11u);
  EXPECT_EQ(menu[0], "");
  EXPECT_EQ(menu[1], "█" + Repeat("▀", 78) + "█");
  EXPECT_EQ(menu[2], "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█");
  EXPECT_EQ(menu[3], "█" + Repeat("▄", 78) + "█");
  EXPECT_EQ(menu[5], "Mitä tehdään näin aluksi?");
  EXPECT_EQ(menu[7], "1 = Seikkaillaan unimaassa");
  EXPECT_EQ(menu[8], "2 = Herätään");
  EXPECT_EQ(menu[9], "3 = Lopetetaan peli");
  // The box in yellow, the text in green, as the DAC holds them.
  std::vector<std::string> coloured;
  std::istringstream in(game.Tmux("capture-pane -p -e -t game"));
  for (std::string line; std::getline(in, line);) coloured.push_back(line);
  ASSERT_GE(coloured.size(), 6u);
  EXPECT_NE(coloured[2].find("38;2;255;255;85mTolvio"), std::string::npos) << coloured[2];
  EXPECT_NE(coloured[5].find("38;2;0;170;0m"), std::string::npos) << coloured[5];

  // A key the menu does not know is dropped: the 3 after it still finds the screen as it
  // was (the transcript has it as the 3 cleared it, and the menu only once).
  game.Keys("9");
  game.Keys("3");
  EXPECT_TRUE(game.WaitFor([&] { return game.Row(9) == std::string(32, ' ') + "Zivodeduziver"; }))
      << "no credits; the screen was:\n" << game.Tmux("capture-pane -p -t game");
  std::vector<std::string> credits = game.Screen();
  ASSERT_TRUE(game.Ended());
  EXPECT_EQ(game.Status(), 0) << game.Stderr();
  EXPECT_EQ(game.SttyAfter(), game.SttyBefore());
  std::vector<std::vector<std::string>> menus;
  for (const test_support::TranscriptEntry& e : test_support::ReadTranscript(game.Transcript())) {
    if (e.IsScreen() && e.Shows("Mitä tehdään näin aluksi?")) menus.push_back(e.rows);
  }
  ASSERT_EQ(menus.size(), 1u) << game.Transcript();
  EXPECT_EQ(menus[0], menu);

  // The last screen stays above the prompt: its rows from the first to the last with text
  // (the credits and the closing wisdom), yellow on the red it had.
  auto has_text = [](const std::string& row) { return row.find_first_not_of(' ') != std::string::npos; };
  auto first = std::find_if(credits.begin(), credits.end(), has_text);
  auto last = std::find_if(credits.rbegin(), credits.rend(), has_text).base();
  std::vector<std::string> expected(first, last);
  expected.push_back(std::string(kPrompt.substr(0, kPrompt.size() - 1)));
  std::vector<std::string> after = game.Screen();
  after.resize(expected.size());
  EXPECT_EQ(after, expected);
  // (tmux says a colour once, where it starts.)
  std::string kept = game.Tmux("capture-pane -p -e -t game");
  EXPECT_NE(kept.find("48;2;170;0;0"), std::string::npos) << kept;
  EXPECT_NE(kept.find("38;2;255;255;85mZivodeduziver"), std::string::npos) << kept;
}

TEST(TerminalInTmux, SmallTerminalShowsANoticeUntilEnlargedAndCtrlCEndsTheOrderlyWay) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps installs it)";
  TmuxGame game(60, 20, kPlainEnv);
  ASSERT_TRUE(game.ShowsText("Tolvio 2 tarvitsee vähintään 80×25 merkin päätteen")) << game.Stderr();
  // Keys typed at the notice would act on a screen nobody sees: they are dropped. Ctrl-Z
  // after the key, which the notice does take, tells when the game has read it: it stops.
  pid_t pid = game.GamePid();
  ASSERT_GT(pid, 0);
  game.Keys("1 C-z");
  ASSERT_TRUE(game.WaitFor([&] { return ProcessState(pid) == 'T'; })) << "Ctrl-Z did not suspend the game";
  game.Tmux("resize-window -t game -x 80 -y 25");
  game.Continue();
  EXPECT_TRUE(game.WaitFor([&] { return game.Tmux("capture-pane -p -t game").find("tarvitsee") == std::string::npos; }))
      << "the notice stayed";
  // Past the intro, 2 opens the main menu's info picture; had the 1 reached the game, the 2
  // would have been the new-game menu's.
  game.Keys("Escape 2");
  EXPECT_TRUE(game.HasEvent("picture info.kuv")) << "a key typed at the notice reached the game";
  for (const test_support::TranscriptEntry& e : test_support::ReadTranscript(game.Transcript())) {
    EXPECT_FALSE(e.Shows("Mitä tehdään")) << "a key typed at the notice reached the game";
  }

  game.Keys("C-c");
  ASSERT_TRUE(game.Ended(10s));
  EXPECT_EQ(game.Status(), 130);
  EXPECT_EQ(game.ModesAfter(), game.ModesBefore());
}

// A SIGTERM while the menu's jingle is being handed to the card: the orderly end, and the
// terminal as it was, its modes and the pane's own (the normal screen, the cursor shown).
TEST(TerminalInTmux, SigtermDuringTheJingleGivesTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps installs it)";
  TmuxGame game(80, 25, kPlainEnv);
  std::string modes_before = game.PaneModesBefore();
  // The menu picture: something on the screen that is no longer the start-up's text.
  ASSERT_TRUE(game.WaitFor([&] {
    std::string screen = game.Tmux("capture-pane -p -t game");
    return screen.find_first_not_of(" \n") != std::string::npos && screen.find("Lataa") == std::string::npos &&
           screen.find("PLAY") == std::string::npos;
  })) << "no picture";
  // The jingle takes about 6 s to hand over from its opening.
  ASSERT_TRUE(game.HasEvent("open McClane.wav")) << "no jingle";
  pid_t pid = game.GamePid();
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  ASSERT_TRUE(game.Ended(10s));
  EXPECT_EQ(game.Status(), 128 + SIGTERM) << game.Stderr();
  EXPECT_EQ(game.Stderr(), "");
  EXPECT_EQ(game.ModesAfter(), game.ModesBefore());
  EXPECT_EQ(game.PaneModes(), modes_before);
  // After a signal nothing of the game stays: the prompt comes where the shell left off.
  std::vector<std::string> screen = game.Screen();
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen[0] + " ", kPrompt);
  for (size_t row = 1; row < screen.size(); ++row) EXPECT_EQ(screen[row], "") << "the game's screen stayed";
}

}  // namespace
