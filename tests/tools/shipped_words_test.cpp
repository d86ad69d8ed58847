// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the pictures, shipped beside the archive for the terminal: each where the
// picture has its letters, in the picture's own colours, and the menu's and the help's keys
// among them; the English game's likewise, over its own pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "frontend/terminal/picture_words.h"
#include "tools/shipped_files.h"

namespace {

constexpr int kWidth = 320, kImageHeader = 7;

struct Language {
  const char* folder;  // under the data folder
  std::vector<std::string> menu, info;
};

class ShippedWords : public ::testing::TestWithParam<Language> {};

TEST_P(ShippedWords, EachLetteringIsWhereThePictureHasItsLetters) {
  const std::string folder = shipped::kDataDir + GetParam().folder;
  frontend::PictureWords words = frontend::LoadPictureWords(folder);
  std::map<std::string, std::string> archive;
  for (const auto& [entry, bytes] : shipped::ReadArchive(folder + "/not4u.n4u")) archive[entry] = bytes;
  for (const char* name : {"menu", "info", "story"}) {
    ASSERT_TRUE(words.count(name)) << name;
    const std::string& image = archive[std::string(name) + ".kuv"];
    ASSERT_EQ(image.size(), static_cast<size_t>(kImageHeader + kWidth * 200)) << name;
    for (const frontend::Lettering& l : words[name]) {
      int face = 0, other = 0;
      for (int y = l.y; y < l.y + l.height; ++y) {
        for (int x = l.x; x < l.x + l.width; ++x) {
          uint8_t pixel = static_cast<uint8_t>(image[kImageHeader + y * kWidth + x]);
          face += pixel == l.colour;
          other += !l.ink.test(pixel);
        }
      }
      // Its face colour is there, and what is not its ink is what lies behind it.
      EXPECT_GT(face, 0) << name << ": " << l.text;
      EXPECT_GT(other, 0) << name << ": " << l.text;
    }
  }
  auto texts = [&](const char* name) {
    std::set<std::string> all;
    for (const frontend::Lettering& l : words[name]) all.insert(l.text);
    return all;
  };
  std::set<std::string> menu = texts("menu"), info = texts("info");
  for (const std::string& text : GetParam().menu) EXPECT_TRUE(menu.count(text)) << text;
  for (const std::string& text : GetParam().info) EXPECT_TRUE(info.count(text)) << text;
  // The archive stays as it was: the words are not in it.
  for (const auto& [entry, bytes] : archive) EXPECT_EQ(entry.find("words"), std::string::npos) << entry;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShippedWords,
    ::testing::Values(Language{"", {"1", "2", "3", "4", "Uusi peli", "Tietoa pelistä", "Tarina", "Lopeta"},
                               {"0", "9", "Enter", "Esc", "Tietoa pelistä", "Paina Enter"}},
                      Language{"/en", {"1", "2", "3", "4", "New game", "About the game", "Story", "Quit"},
                               {"0", "9", "Enter", "Esc", "About the game", "Press Enter"}}),
    [](const ::testing::TestParamInfo<Language>& info) { return info.index == 0 ? "Finnish" : "English"; });

}  // namespace
