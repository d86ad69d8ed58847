// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words the plain front end says for each picture and cut-scene, shipped beside the
// archive: one for every one of them, in full and in a line for the times after, and the
// menu's and the help's keys in them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/common/descriptions.h"
#include "tools/shipped_files.h"

namespace {

TEST(ShippedDescriptions, EveryPictureAndCutSceneIsToldWithItsKeysInEachLanguage) {
  struct Language {
    std::string folder;
    std::vector<const char*> choices;
  };
  const Language languages[] = {
      {shipped::kDataDir, {"1 Uusi peli", "2 Tietoa pelistä", "3 Tarina", "4 Lopeta"}},
      {shipped::kDataDir + "/en", {"1 New game", "2 About the game", "3 Story", "4 Quit"}},
  };
  for (const Language& language : languages) {
    SCOPED_TRACE(language.folder);
    frontend::Descriptions descriptions = frontend::LoadDescriptions(language.folder);
    auto text = [&](const std::string& name) {
      std::string all;
      for (const std::string& line : descriptions[name].full) all += line + "\n";
      return all;
    };
    for (const char* name : {"menu", "info", "story", "intro", "wakeup", "gmethru", "gameover"}) {
      EXPECT_FALSE(text(name).empty()) << name;
      EXPECT_FALSE(descriptions[name].brief.empty()) << name;
    }
    // The menu's choices are drawn in its picture: both forms say them all.
    for (const char* choice : language.choices) {
      EXPECT_NE(text("menu").find(choice), std::string::npos) << choice;
      EXPECT_NE(descriptions["menu"].brief.find(choice), std::string::npos) << choice;
    }
    for (const char* help : {"0–9", "Enter", "Esc"}) EXPECT_NE(text("info").find(help), std::string::npos) << help;
  }
}

}  // namespace
