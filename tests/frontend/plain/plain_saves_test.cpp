// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and restoring as a screen-reader user does it in the plain front end: F5 and F9,
// each then Enter; the confirmation as a line of its own, and after a restore the screen it
// reached told again after it, not the whole game played back to it, nor a sound that the
// silent playback did not play. The same for the game resumed.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace {

TEST(PlainSaves, F5AndF9AreConfirmedAndARestoreTellsOnlyTheScreenItReached) {
  test_support::RunOptions options;
  options.frontend = "plain";  // on the real clock, as a player has it
  options.args = {"--audio", "none"};
  // Past the intro, into the new-game menu, saved there; into the town, restored at once;
  // then quit, past the last animation.
  options.input = "\x1b\n" "1\n" "\x1b[15~\n" "2\n" "\x1b[20~\n" "3\n" "\x1b\n";
  test_support::GameRun run = test_support::RunGame(options);
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  std::vector<std::string> lines;
  std::istringstream out(run.stdout_text);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  auto at = [&](const std::string& line, size_t from = 0) {
    return static_cast<size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), line) - lines.begin());
  };
  const size_t saved = at("[Tallennettu (1)]"), restored = at("[Palautettu (1)]");
  ASSERT_LT(saved, lines.size()) << run.stdout_text;
  ASSERT_LT(restored, lines.size()) << run.stdout_text;
  // The new-game menu before the save, and once more after the restore's confirmation, and
  // that is all of the replay that is told: the main menu once.
  EXPECT_LT(at("Mitä tehdään näin aluksi?"), saved);
  EXPECT_LT(restored, at("Mitä tehdään näin aluksi?", saved));
  EXPECT_EQ(std::ranges::count(lines, "1 Uusi peli"), 1);
  EXPECT_EQ(std::ranges::count(lines, "[tunnari]"), 1);
  EXPECT_EQ(run.stdout_text.find('\x1b'), std::string::npos);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream out(text);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

TEST(PlainSaves, ARestoreAndAResumeSayTheirLineFirstAndNoSoundThatIsOver) {
  test_support::RunOptions options;
  options.frontend = "plain";
  options.args = {"--clock", "virtual", "--audio", "none", "--time-of-day", "12:00:00"};
  test_support::TempFolder state("tolvio2-state");
  options.env = {"XDG_STATE_HOME=" + state.Path().string()};
  // Into the town; at the square, its wake-up sound over, saved and restored; then the input ends.
  options.input = "1\n2\n\x1b[15~\n\x1b[20~\n";
  test_support::GameRun run = test_support::RunGame(options);
  ASSERT_EQ(run.status, 3) << run.stderr_text;
  std::vector<std::string> lines = Lines(run.stdout_text);
  auto restored = std::ranges::find(lines, "[Palautettu (1)]");
  ASSERT_NE(restored, lines.end()) << run.stdout_text;
  const std::vector<std::string> kSquare = {"", "Tolvio 2: Rymistely", "", "Where do you want to go today?"};
  EXPECT_EQ(std::vector<std::string>(restored + 1, restored + 5), kSquare);
  EXPECT_EQ(std::ranges::count(lines, "[herätyskello soi]"), 1) << run.stdout_text;
  EXPECT_EQ(lines.back(), "[Syöte loppui. Peli jäi talteen: tolvio2 --resume jatkaa.]");

  // The game kept goes on: its line before the screen, not among the screen's lines.
  options.args.push_back("--resume");
  options.input = "4\n";
  run = test_support::RunGame(options);
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  lines = Lines(run.stdout_text);
  ASSERT_GE(lines.size(), 5u) << run.stdout_text;
  EXPECT_EQ(lines[0], "[Jatketaan edellistä peliä]");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5), kSquare);
  EXPECT_EQ(std::ranges::count(lines, "[herätyskello soi]"), 0) << run.stdout_text;
}

}  // namespace
