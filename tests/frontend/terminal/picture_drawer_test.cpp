// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 320x200 picture goes on a terminal, and what drawing it writes.
#include "frontend/terminal/picture_drawer.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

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
  };
  for (const Case& c : cases) {
    PictureBox box = FitPicture(c.size, c.protocol);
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

TEST_F(PictureDrawerTest, NoneDrawsNothing) {
  PictureDrawer drawer(PictureProtocol::kNone, ColourDepth::kTrue);
  std::string out;
  drawer.Draw(vga, out);
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace frontend
