// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a picture: read from their file, and placed in the cells that show the picture.
#include "frontend/terminal/picture_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace frontend {
namespace {

TEST(ParseLettering, AGoodLineAndTheBadOnes) {
  std::optional<Lettering> l = ParseLettering("116 180 88 8 centre 2 2,3,240-255 Paina Enter");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->x, 116);
  EXPECT_EQ(l->y, 180);
  EXPECT_EQ(l->width, 88);
  EXPECT_EQ(l->height, 8);
  EXPECT_EQ(l->align, Lettering::Align::kCentre);
  EXPECT_EQ(l->colour, 2);
  EXPECT_TRUE(l->ink.test(2) && l->ink.test(3) && l->ink.test(240) && l->ink.test(255));
  EXPECT_EQ(l->ink.count(), 18u);
  EXPECT_EQ(l->text, "Paina Enter");

  for (const char* bad : {
           "",
           "116 180 88 8 centre 2 2",               // no text
           "300 180 88 8 left 2 2 off the right",   // past the picture's edge
           "116 196 88 8 left 2 2 off the bottom",
           "116 180 0 8 left 2 2 no width",
           "116 180 88 8 middle 2 2 bad alignment",
           "116 180 88 8 left 256 2 bad colour",
           "116 180 88 8 left 2 3-2 bad ink",
           "-1 180 88 8 left 2 2 negative",
           "116 180 88 8 left 2 2 a \x1b[2J control",
           "116 180 88 8 left 2 2 a C1 \xc2\x9b control",
           "116 180 88 8 left 2 2 broken \xc3 UTF-8",
       }) {
    EXPECT_FALSE(ParseLettering(bad)) << bad;
  }
}

TEST(PlaceWords, EachOnTheRowOfItsMiddleAlignedInItsCells) {
  // 64x25 cells: five picture pixels a cell across, eight a row.
  Lettering left{16, 36, 288, 8, Lettering::Align::kLeft, 4, {}, "Tolvio 2 on"};
  Lettering centre{116, 180, 88, 8, Lettering::Align::kCentre, 2, {}, "Paina Enter"};
  Lettering right{224, 190, 88, 8, Lettering::Align::kRight, 2, {}, "Paina Enter"};
  Lettering tall{48, 12, 224, 13, Lettering::Align::kCentre, 248, {}, "Tietoa pelistä"};
  std::vector<PlacedWords> placed = PlaceWords({left, centre, right, tall}, 64, 25);
  ASSERT_EQ(placed.size(), 4u);

  // y 36..43 spans rows 4 and 5 by half each: its middle, 40, is row 5.
  EXPECT_EQ(placed[0].text_row, 5);
  EXPECT_EQ(placed[0].text_col, 3);
  EXPECT_EQ(placed[0].first_col, 3);
  EXPECT_EQ(placed[0].end_col, 61);
  EXPECT_EQ(placed[0].blank_rows, (std::vector<int>{4, 5}));
  EXPECT_EQ(placed[0].text, "Tolvio 2 on");

  // x 116..203 is cells 23..40: 18 cells, the 11 letters in their middle.
  EXPECT_EQ(placed[1].first_col, 23);
  EXPECT_EQ(placed[1].end_col, 41);
  EXPECT_EQ(placed[1].text_col, 23 + (18 - 11) / 2);
  EXPECT_EQ(placed[1].text_row, 23);

  EXPECT_EQ(placed[2].end_col, 63);
  EXPECT_EQ(placed[2].text_col, 63 - 11);

  // 13 pixel rows from 12: rows 1 to 3, its middle (18.5) in row 2; row 3 is covered by
  // 1 pixel of 8 and stays.
  EXPECT_EQ(placed[3].text_row, 2);
  EXPECT_EQ(placed[3].blank_rows, (std::vector<int>{1, 2}));

  // Fewer cells than letters: the text is cut to them, whole characters.
  Lettering wide{0, 0, 320, 8, Lettering::Align::kLeft, 1, {}, "ääääääääää"};
  std::vector<PlacedWords> cut = PlaceWords({wide}, 4, 25);
  EXPECT_EQ(cut[0].text, "ääää");
}

}  // namespace
}  // namespace frontend
