// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 320x200 picture goes on a terminal, and what drawing it writes.
#include "frontend/terminal/picture_drawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/events.h"
#include "machine/memory.h"
#include "machine/vga.h"

namespace frontend {
namespace {

TEST(FitPicture, LargestFourByThreeBoxCentred) {
  struct Case {
    TerminalSize size;
    PictureProtocol protocol;
    PictureBox expected;
    PixelLimit limit = {};
  };
  const Case cases[] = {
      // 80x25 cells of an unknown font (taken as 8x16): the height decides.
      {{80, 25, 0, 0}, PictureProtocol::kSymbols, {0, 6, 67, 25}},
      // A wide terminal with 10x20 cells: 4:3 of 40 rows of 20 pixels is 1067 pixels, 107 cells.
      {{200, 40, 10, 20}, PictureProtocol::kSymbols, {0, 46, 107, 40}},
      // A tall one: the width decides, centred from top to bottom.
      {{80, 60, 8, 16}, PictureProtocol::kSymbols, {15, 0, 80, 30}},
      // Pictures sent as pixels keep the last row free, so the terminal never scrolls.
      {{80, 25, 8, 16}, PictureProtocol::kSixels, {0, 8, 64, 24}},
      // 120x40 in tmux, which tells no pixels: the picture fills the height.
      {{120, 40, 0, 0}, PictureProtocol::kSymbols, {0, 6, 107, 40}},
      // A huge terminal: at most 400x150 cells, in its middle.
      {{10000, 10000, 0, 0}, PictureProtocol::kSymbols, {4925, 4800, 400, 150}},
      // ...and its cell sizes past belief are taken for a common font's.
      {{10000, 10000, 6553, 6553}, PictureProtocol::kSixels, {4924, 4800, 400, 150}},
      // As pixels at most 3200x2400, here 320x120 cells of 10x20.
      {{400, 150, 10, 20}, PictureProtocol::kSixels, {14, 40, 320, 120}},
      // xterm at 160x50 (cells of 8x17) drops a sixel image over 1000 pixels: 125x44 cells
      // are 1000x748, where the terminal alone would take 139x49.
      {{160, 50, 8, 17}, PictureProtocol::kSixels, {2, 17, 125, 44}, {1000, 1000}},
      // A limit less wide than 4:3 of it: the width decides.
      {{160, 50, 8, 17}, PictureProtocol::kSixels, {10, 40, 80, 28}, {640, 480}},
      // kitty and iTerm2 scale their images themselves: no such limit.
      {{160, 50, 8, 17}, PictureProtocol::kKitty, {0, 10, 139, 49}, {640, 480}},
  };
  for (const Case& c : cases) {
    PictureBox box = FitPicture(c.size, c.protocol, c.limit);
    EXPECT_EQ(box, c.expected) << c.size.columns << "x" << c.size.rows << ": got " << box.top << "," << box.left
                               << " " << box.columns << "x" << box.rows;
  }
}

class PictureDrawerTest : public ::testing::Test {
 protected:
  PictureDrawerTest() : vga(memory, NoEvents()) {
    vga.SetMode(machine::VideoMode::kVga256);
    auto pixels = vga.FrameBuffer();
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 320 < 160 ? 4 : 15);
  }
  machine::Memory memory;
  machine::Vga vga;
};

TEST_F(PictureDrawerTest, SymbolsGoRowByRowIntoTheBoxInTheDacColours) {
  PictureDrawer drawer(PictureProtocol::kSymbols, ColourDepth::kTrue);
  drawer.Layout({100, 30, 8, 16});
  const PictureBox& box = drawer.Box();
  std::string out;
  drawer.Draw(vga, out);
  std::regex move(R"(\x1b\[(\d+);(\d+)H)");
  int rows = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), move); it != std::sregex_iterator(); ++it, ++rows) {
    EXPECT_EQ(std::stoi((*it)[1]), box.top + rows + 1);
    EXPECT_EQ(std::stoi((*it)[2]), box.left + 1);
  }
  EXPECT_EQ(rows, box.rows);
  // Red on the left half, white on the right, as the DAC holds them; then the pen is reset.
  EXPECT_NE(out.find(";2;170;0;0"), std::string::npos);
  EXPECT_NE(out.find(";2;255;255;255"), std::string::npos);
  EXPECT_TRUE(out.ends_with("\x1b[0m"));

  // A fade darkens the picture: the next frame has the new colours.
  vga.SetDac(4, {10, 0, 0});
  out.clear();
  drawer.Draw(vga, out);
  EXPECT_EQ(out.find(";2;170;0;0"), std::string::npos);
  EXPECT_NE(out.find(";2;40;0;0"), std::string::npos);
}

TEST_F(PictureDrawerTest, KittyFramesAreNumberedQuietlyAndTheLastOneGoes) {
  PictureDrawer drawer(PictureProtocol::kKitty, ColourDepth::kTrue);
  drawer.Layout({80, 25, 8, 16});
  std::string first, second, forget;
  drawer.Draw(vga, first);
  drawer.Draw(vga, second);
  drawer.Forget(forget);
  EXPECT_NE(first.find("\x1b_Ga=T,q=2,i=1,"), std::string::npos);
  EXPECT_EQ(first.find("a=d"), std::string::npos);
  EXPECT_NE(second.find("\x1b_Ga=T,q=2,i=2,"), std::string::npos);
  EXPECT_NE(second.find("\x1b_Ga=d,d=I,q=2,i=1\x1b\\"), std::string::npos);
  EXPECT_EQ(forget, "\x1b_Ga=d,d=A,q=2\x1b\\");
}

TEST_F(PictureDrawerTest, SixelsKeepTheirOwnPaletteInASixteenColourTerminal) {
  auto pixels = vga.FrameBuffer();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 320 / 8);  // 40 stripes
  for (int c = 0; c < 40; ++c) vga.SetDac(c, {static_cast<uint8_t>(c), static_cast<uint8_t>(63 - c), 20});
  PictureDrawer drawer(PictureProtocol::kSixels, ColourDepth::k16);
  drawer.Layout({80, 25, 8, 16});
  std::string out;
  drawer.Draw(vga, out);
  // Colour registers are "#n;2;r;g;b".
  std::regex define(R"(#(\d+);2;)");
  std::set<int> registers;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), define); it != std::sregex_iterator(); ++it) {
    registers.insert(std::stoi((*it)[1]));
  }
  EXPECT_GT(registers.size(), 16u);
}

// What each set of symbols may draw with: the Linux console's fonts lack eighths, quadrants
// and dashed lines; a character set without blocks leaves only the blank.
TEST_F(PictureDrawerTest, SymbolsOnlyFromTheirSet) {
  auto pixels = vga.FrameBuffer();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i % 320 * 7 + i / 320 * 3) % 16);
  struct Case {
    SymbolSet set;
    std::u32string allowed;
  };
  for (const Case& c : {Case{SymbolSet::kCodePageBlocks, U" █▀▄▌▐░▒▓"}, Case{SymbolSet::kBlanks, U" "}}) {
    PictureDrawer drawer(PictureProtocol::kSymbols, ColourDepth::k16, c.set);
    drawer.Layout({80, 25, 8, 16});
    std::string out;
    drawer.Draw(vga, out);
    std::string drawn = std::regex_replace(out, std::regex(R"(\x1b\[[0-9;]*[A-Za-z])"), "");
    std::u32string seen;
    for (size_t i = 0; i < drawn.size();) {
      unsigned char lead = static_cast<unsigned char>(drawn[i]);
      int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
      for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(drawn[i + k]) & 0x3F);
      if (seen.find(ch) == std::u32string::npos) seen += ch;
      i += static_cast<size_t>(length);
    }
    for (char32_t ch : seen) {
      EXPECT_NE(c.allowed.find(ch), std::u32string::npos) << "U+" << std::hex << static_cast<int>(ch);
    }
    EXPECT_GT(seen.size(), c.set == SymbolSet::kBlanks ? 0u : 3u);
  }
}

// The words of a picture in symbols: its cells blanked in the colour behind the letters,
// the text in the letters' colour on them, after the symbols.
TEST_F(PictureDrawerTest, WordsOverSymbolsInThePicturesColours) {
  auto pixels = vga.FrameBuffer();
  std::fill(pixels.begin(), pixels.end(), uint8_t{1});  // blue all over...
  for (int y = 80; y < 88; ++y) {
    for (int x = 100; x < 140; x += 2) pixels[y * 320 + x] = 14;  // ...and some yellow letters
  }
  std::vector<Lettering> words = {{100, 80, 40, 8, Lettering::Align::kLeft, 14, std::bitset<256>().set(14), "Hei!"}};
  PictureDrawer drawer(PictureProtocol::kSymbols, ColourDepth::kTrue);
  drawer.Layout({64, 25, 0, 0});  // the picture in 64x24 cells
  const PictureBox& box = drawer.Box();
  drawer.SetWords(&words);
  std::string out;
  drawer.Draw(vga, out);
  std::vector<PlacedWords> placed = PlaceWords(words, box.columns, box.rows);
  std::string at = "\x1b[" + std::to_string(box.top + placed[0].text_row + 1) + ";" +
                   std::to_string(box.left + placed[0].text_col + 1) + "H";
  size_t text = out.rfind(at);
  ASSERT_NE(text, std::string::npos) << "the words are not at their cell";
  // Yellow on the blue behind it, not on the blur of the two.
  EXPECT_EQ(out.substr(text + at.size()), "\x1b[38;2;255;255;85;48;2;0;0;170mHei!\x1b[0m");

  // Without words, no text.
  drawer.SetWords(nullptr);
  out.clear();
  drawer.Draw(vga, out);
  EXPECT_EQ(out.find("Hei!"), std::string::npos);
}

TEST_F(PictureDrawerTest, NoneDrawsNothing) {
  PictureDrawer drawer(PictureProtocol::kNone, ColourDepth::kTrue);
  std::string out;
  drawer.Draw(vga, out);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace frontend
