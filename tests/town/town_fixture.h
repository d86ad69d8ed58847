// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One town scene at a time on a whole machine: set the state, give the keys, run it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "shell/screen.h"
#include "support/game_fixture.h"
#include "town/scenes.h"
#include "town/state.h"

namespace test_support {

class TownFixture : public GameFixture {
 protected:
  void SetUp() override {
    town::Town() = {};
    shell::Health = 100;
  }
  void TearDown() override { town::Town() = {}; }

  // Runs one scene with `keys` and returns the scene it hands over to.
  town::Scene Run(town::SceneProcedure scene, std::string_view keys) {
    SetKeys(keys);
    return scene();
  }

  // Runs scenes from `first` until the program ends; returns the exit status.
  int RunUntilTheEnd(town::SceneProcedure first, std::string_view keys) {
    SetKeys(keys);
    try {
      town::RunScenes({first});
    } catch (const ProgramEnd& end) {
      return end.status;
    }
  }

  // The rows of the screen on show now, from `first` to `last`, trailing blanks trimmed.
  std::vector<std::string> Rows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(TrimmedRow(row));
    return rows;
  }

  // Clears the screen and the records, so that the next scene's screens come first.
  void ForgetScreens() {
    platform::Cls();
    sink.screens.clear();
    sink.screen_cells.clear();
  }

  // The screens recorded before each clear, and the one on show now; the health line
  // that the goal check draws just before the title box wipes it is left out.
  std::vector<std::vector<std::string>> AllScreens() {
    std::vector<std::vector<std::string>> screens;
    auto keep = [&](const std::vector<std::string>& rows) {
      bool only_health = std::all_of(rows.begin(), rows.begin() + 19, [](auto& r) { return r.empty(); });
      if (!only_health) screens.push_back(rows);
    };
    for (const auto& rows : sink.screens) keep(rows);
    keep(Rows(1, 25));
    return screens;
  }

  double Seconds() const { return clock.Now() / 1e6; }
};

}  // namespace test_support
