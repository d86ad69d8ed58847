// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the window draws: the text mode with the 8x16 font through the DAC, mode 13h from
// the frame buffer, and where the picture goes in a window of any size.
#include "frontend/common/frame.h"

#include <gtest/gtest.h>

#include "common/events.h"
#include "common/font8x16.h"
#include "machine/memory.h"
#include "machine/vga.h"

namespace frontend {

void PrintTo(const Viewport& v, std::ostream* os) { *os << v.width << "x" << v.height << "+" << v.x << "+" << v.y; }

namespace {

constexpr uint32_t kBlack = 0xFF000000, kGreen = 0xFF00AA00, kYellow = 0xFFFFFF55, kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlue = 0xFF0000AA, kBrown = 0xFFAA5500, kLightGrey = 0xFFAAAAAA;

class WindowFrameTest : public ::testing::Test {
 protected:
  WindowFrameTest() : vga(memory, NoEvents()) {}

  // The glyph's pixels in the cell at (row, col): true where the foreground shows.
  void ExpectGlyph(const Frame& frame, int row, int col, uint8_t character, uint32_t fg, uint32_t bg) {
    for (int line = 0; line < 16; ++line) {
      for (int x = 0; x < 8; ++x) {
        bool on = font::k8x16[character][line] & (0x80 >> x);
        ASSERT_EQ(frame.At(col * 8 + x, row * 16 + line), on ? fg : bg)
            << "character " << int(character) << " line " << line << " pixel " << x;
      }
    }
  }

  machine::Memory memory;
  machine::Vga vga;
  Frame frame;
};

TEST_F(WindowFrameTest, TextCellsAreGlyphsInTheirColours) {
  vga.PutCell(0, 0, {0xDB, 0x0E});  // the title box's full block, yellow on black
  vga.PutCell(5, 1, {0x84, 0x02});  // ä in green
  vga.PutCell(24, 79, {'W', 0xF0});  // black on a bright white background: blink is off
  vga.PutCell(12, 40, {0x06, 0x61});  // a glyph below 0x20, blue on brown
  DrawFrame(vga, {}, frame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 400);
  ExpectGlyph(frame, 0, 0, 0xDB, kYellow, kBlack);
  ExpectGlyph(frame, 5, 1, 0x84, kGreen, kBlack);
  ExpectGlyph(frame, 24, 79, 'W', kBlack, kWhite);
  ExpectGlyph(frame, 12, 40, 0x06, kBlue, kBrown);
  ExpectGlyph(frame, 3, 3, ' ', kLightGrey, kBlack);
}

TEST_F(WindowFrameTest, EveryGlyphOfTheCodePageIsDrawn) {
  for (int c = 0; c < 256; ++c) vga.PutCell(c / 80, c % 80, {static_cast<uint8_t>(c), 0x0F});
  DrawFrame(vga, {}, frame);
  for (int c = 0; c < 256; ++c) ExpectGlyph(frame, c / 80, c % 80, static_cast<uint8_t>(c), kWhite, kBlack);
}

TEST_F(WindowFrameTest, TextColoursComeThroughTheDacSoAFadeDarkensThem) {
  vga.PutCell(0, 0, {0xDB, 0x0E});
  // Yellow is attribute register 14, DAC entry 0x3E: halve it as a fade would.
  vga.SetDac(0x3E, {31, 31, 10});
  // Green is entry 2; the background takes its colour the same way.
  vga.SetDac(0, {0, 0, 21});
  DrawFrame(vga, {}, frame);
  uint32_t faded = 0xFF000000 | (125u << 16) | (125u << 8) | 40u;
  EXPECT_EQ(frame.At(0, 0), faded);
  EXPECT_EQ(frame.At(100, 100), 0xFF000055u);
  // A changed attribute register points the colour at another entry.
  vga.BiosSetPaletteRegister(14, 0x3F);
  DrawFrame(vga, {}, frame);
  EXPECT_EQ(frame.At(0, 0), kWhite);
}

TEST_F(WindowFrameTest, CursorIsTheBiosUnderlineInTheCellsForeground) {
  vga.PutCell(10, 20, {'_', 0x0E});
  DrawFrame(vga, {true, 10, 20}, frame);
  for (int line = 0; line < 16; ++line) {
    bool cursor = line >= kCursorFirstLine && line <= kCursorLastLine;
    for (int x = 0; x < 8; ++x) {
      bool on = cursor || (font::k8x16['_'][line] & (0x80 >> x));
      ASSERT_EQ(frame.At(160 + x, 160 + line), on ? kYellow : kBlack) << line << "," << x;
    }
  }
  DrawFrame(vga, {}, frame);
  ExpectGlyph(frame, 10, 20, '_', kYellow, kBlack);
}

TEST_F(WindowFrameTest, Mode13hIsTheFrameBufferThroughTheDac) {
  vga.SetMode(machine::VideoMode::kVga256);
  vga.SetDac(7, {63, 0, 32});
  vga.SetDac(200, {1, 2, 62});
  auto fb = vga.FrameBuffer();
  fb[0] = 7;
  fb[319] = 200;
  fb[199 * 320 + 5] = 7;
  DrawFrame(vga, {}, frame);
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 200);
  EXPECT_EQ(frame.At(0, 0), 0xFFFF0082u);
  EXPECT_EQ(frame.At(319, 0), 0xFF0408FBu);
  EXPECT_EQ(frame.At(5, 199), 0xFFFF0082u);
  EXPECT_EQ(frame.At(1, 0), kBlack);
}

TEST_F(WindowFrameTest, Mode12hIsOnlyPassedThroughAndStaysBlack) {
  vga.SetMode(machine::VideoMode::kVga16);
  vga.PutCell(0, 0, {0xDB, 0x0F});
  DrawFrame(vga, {}, frame);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  for (uint32_t p : frame.pixels) ASSERT_EQ(p, kBlack);
}

TEST(FitScreen, TheLargest4To3AreaCentred) {
  struct Case {
    int width, height;
    Viewport expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}},  // full screen on a wide monitor: black bars left and right
      {1280, 1024, {0, 32, 1280, 960}},    // on a 5:4 one: above and below
      {1279, 959, {0, 0, 1278, 958}},      // a pixel short of two whole multiples: no jump back to one
      {1000, 2000, {0, 625, 1000, 750}},
      {400, 400, {0, 50, 400, 300}},
      {1, 1, {0, 0, 0, 0}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitScreen(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace frontend
