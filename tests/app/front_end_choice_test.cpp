// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the program says why it could not play: headless for want of a terminal, with no keys
// to play (tolvio2 </dev/null, tolvio2 | cat, ssh without -t); a data folder that is not one.
#include <gtest/gtest.h>

#include <string>

#include "support/run_game.h"

namespace {

using test_support::GameRun;
using test_support::RunGame;
using test_support::RunOptions;

TEST(FrontEndChoice, HeadlessWithoutKeysSaysWhyTheRunEndedOnlyWhenAutoChoseIt) {
  struct Case {
    const char* name;
    std::string frontend;
    std::vector<std::string> args;
    int status;
    bool says_why;
  };
  const Case cases[] = {
      {"auto, no terminal, no keys", "auto", {}, 3, true},
      {"auto with keys plays them", "auto", {"--keys", "4"}, 0, false},
      {"headless asked for", "headless", {}, 3, false},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.frontend = c.frontend;
    options.args = c.args;
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    GameRun run = RunGame(options);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.stderr_text;
    if (c.says_why) {
      for (const char* what : {"no terminal", "--frontend plain", "ssh -t", "--keys"}) {
        EXPECT_NE(run.stderr_text.find(what), std::string::npos) << c.name << ": " << what << " in " << run.stderr_text;
      }
    } else {
      EXPECT_EQ(run.stderr_text, "") << c.name;
    }
  }
}

TEST(FrontEndChoice, ADataFolderWithoutTheDataIsNamed) {
  RunOptions options;
  options.args = {"--data", "/nonexistent", "--keys", "4"};
  GameRun run = RunGame(options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderr_text, "tolvio2: cannot find the game's data (not4u.n4u) in /nonexistent\n");
}

}  // namespace
