// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the pictures, shipped beside the archive for the terminal: each where the
// picture has its letters, in the picture's own colours, and the menu's and the help's keys
// among them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/terminal/picture_words.h"
#include "tools/shipped_files.h"

namespace {

constexpr int kWidth = 320, kImageHeader = 7;

TEST(ShippedWords, EachLetteringIsWhereThePictureHasItsLetters) {
  frontend::PictureWords words = frontend::LoadPictureWords(shipped::kDataDir);
  for (const char* name : {"menu", "info", "story"}) {
    ASSERT_TRUE(words.count(name)) << name;
    const std::string& image = shipped::File(std::string(name) + ".kuv");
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
  for (const char* text : {"1", "2", "3", "4", "Uusi peli", "Tietoa pelistä", "Tarina", "Lopeta"}) {
    EXPECT_TRUE(menu.count(text)) << text;
  }
  for (const char* text : {"0", "9", "Enter", "Esc", "Tietoa pelistä", "Paina Enter"}) EXPECT_TRUE(info.count(text)) << text;
  // The archive stays as it was: the words are not in it.
  for (const auto& [entry, bytes] : shipped::Archive()) EXPECT_EQ(entry.find("words"), std::string::npos) << entry;
}

}  // namespace
