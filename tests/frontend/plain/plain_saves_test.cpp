// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and restoring as a screen-reader user does it in the plain front end: F5 and F9,
// each then Enter; the confirmation as a line of its own, and after a restore the screen it
// reached told again, not the whole game played back to it.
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
  // The new-game menu before the save, and once more after the restore, and that is all of
  // the replay that is told: the main menu once.
  EXPECT_LT(at("Mitä tehdään näin aluksi?"), saved);
  EXPECT_LT(at("Mitä tehdään näin aluksi?", saved), restored);
  EXPECT_EQ(std::ranges::count(lines, "1 = Uusi peli"), 1);
  EXPECT_EQ(std::ranges::count(lines, "[tunnusmusiikki soi]"), 1);
  EXPECT_EQ(run.stdout_text.find('\x1b'), std::string::npos);
}

}  // namespace
