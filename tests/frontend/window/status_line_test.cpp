// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The front-end keys' confirmation as the window draws it: one line of the font, centred on
// the picture's last text line, and nothing else of the picture touched.
#include <gtest/gtest.h>

#include "common/cp437.h"
#include "common/font8x16.h"
#include "common/font8x8.h"
#include "frontend/common/frame.h"

namespace frontend {
namespace {

constexpr uint32_t kGreen = 0xFF00AA00, kInk = 0xFF000000, kPaper = 0xFFAAAAAA;

Frame Filled(int width, int height) {
  Frame frame;
  frame.width = width, frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, kGreen);
  return frame;
}

TEST(StatusLine, IsTheFontCentredOnTheLastLineOverAPictureOfEitherSize) {
  struct Case {
    int width, height, glyph_height;
  };
  for (Case c : {Case{640, 400, 16}, Case{320, 200, 8}}) {
    SCOPED_TRACE(c.width);
    Frame frame = Filled(c.width, c.height);
    const std::string text = "Palautettu (1)";
    DrawStatusLine(text, frame);
    const std::string line = " " + cp437::FromUtf8(text) + " ";
    const int width = static_cast<int>(line.size()) * 8, left = (c.width - width) / 2;
    const int top = c.height - c.glyph_height;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        bool inside = y >= top && x >= left && x < left + width;
        uint32_t want = kGreen;
        if (inside) {
          auto character = static_cast<uint8_t>(line[(x - left) / 8]);
          uint8_t bits = c.glyph_height == 16 ? font::k8x16[character][y - top] : font::k8x8[character][y - top];
          want = (bits & (0x80 >> ((x - left) % 8))) ? kInk : kPaper;
        }
        ASSERT_EQ(frame.At(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(StatusLine, ALineWiderThanThePictureIsCutAtItsEdges) {
  Frame frame = Filled(320, 200);
  DrawStatusLine(std::string(60, 'x'), frame);
  EXPECT_EQ(frame.At(0, 199), kPaper);  // the leading blank's last line
  EXPECT_EQ(frame.At(0, 191), kGreen);
}

}  // namespace
}  // namespace frontend
