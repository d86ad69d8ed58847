// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two code page 437 fonts: the glyphs the game's screens lean on are what they should be.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/font8x16.h"
#include "common/font8x8.h"

namespace {

template <int Rows>
std::vector<uint8_t> Glyph(const uint8_t (&font)[256][Rows], int code) {
  return std::vector<uint8_t>(font[code], font[code] + Rows);
}

template <int Rows>
void ExpectBlocksAndBlanks(const uint8_t (&font)[256][Rows]) {
  for (int r = 0; r < Rows; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(font[0xDB][r], 0xFF);                          // full block
    EXPECT_EQ(font[0xDF][r], r < Rows / 2 ? 0xFF : 0x00);   // upper half
    EXPECT_EQ(font[0xDC][r], r < Rows / 2 ? 0x00 : 0xFF);   // lower half
    EXPECT_EQ(font[0xDD][r], 0xF0);                          // left half
    EXPECT_EQ(font[0xDE][r], 0x0F);                          // right half
    EXPECT_EQ(font[0x00][r], 0);
    EXPECT_EQ(font[0x20][r], 0);
    EXPECT_EQ(font[0xFF][r], 0);
  }
}

template <int Rows>
void ExpectDistinctVisibleGlyphs(const uint8_t (&font)[256][Rows]) {
  // Every glyph but the three blanks shows something, and no two printable ASCII look alike.
  std::set<std::vector<uint8_t>> seen;
  for (int code = 1; code < 255; ++code) {
    if (code == 0x20) continue;
    std::vector<uint8_t> glyph = Glyph(font, code);
    bool lit = false;
    for (uint8_t row : glyph) lit |= row != 0;
    EXPECT_TRUE(lit) << "glyph " << code;
    if (code > 0x20 && code < 0x7F) {
      EXPECT_TRUE(seen.insert(glyph).second) << "glyph " << code;
    }
  }
  // The Finnish letters differ from their plain forms and from each other's cases.
  EXPECT_NE(Glyph(font, 0x84), Glyph(font, 'a'));  // ä
  EXPECT_NE(Glyph(font, 0x94), Glyph(font, 'o'));  // ö
  EXPECT_NE(Glyph(font, 0x8E), Glyph(font, 'A'));  // Ä
  EXPECT_NE(Glyph(font, 0x99), Glyph(font, 'O'));  // Ö
  EXPECT_NE(Glyph(font, 0x99), Glyph(font, 0x94));
  EXPECT_NE(Glyph(font, 0x8E), Glyph(font, 0x84));
}

TEST(Font8x8, BlocksAndBlanks) { ExpectBlocksAndBlanks(font::k8x8); }
TEST(Font8x16, BlocksAndBlanks) { ExpectBlocksAndBlanks(font::k8x16); }
TEST(Font8x8, GlyphsAreVisibleAndDistinct) { ExpectDistinctVisibleGlyphs(font::k8x8); }
TEST(Font8x16, GlyphsAreVisibleAndDistinct) { ExpectDistinctVisibleGlyphs(font::k8x16); }

TEST(Font8x8, BoxLinesMeetTheCellEdges) {
  // A single vertical line and a double horizontal run through the whole cell, so frames
  // drawn from them join up without gaps.
  for (int r = 0; r < 8; ++r) EXPECT_NE(font::k8x8[0xB3][r], 0) << r;
  int lit_rows = 0;
  for (int r = 0; r < 8; ++r) {
    if (font::k8x8[0xCD][r] == 0xFF) ++lit_rows;
  }
  EXPECT_EQ(lit_rows, 2);
  EXPECT_EQ(font::k8x8[0xBA][0] & 0x80, 0);  // inside the cell, not on its edge
}

}  // namespace
