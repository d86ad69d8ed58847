// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The art is drawn for the 4:3 screen, where a pixel is 1.2 times as tall as it is wide:
// round things come out round there, enlarged letters keep their shape and even strokes,
// and Tolvio stands on his feet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "films/figure.h"
#include "pictures/canvas.h"
#include "pictures/winter_night.h"
#include "tools/shipped_files.h"

namespace {

using pictures::Canvas;

// 320x200 fills a 4:3 screen, so a row is this many pixel widths tall.
constexpr double kRowHeight = (320.0 / 200.0) * (3.0 / 4.0);
double Units(double rows) { return rows * kRowHeight; }

struct Box {
  int left = Canvas::kWidth, top = Canvas::kHeight, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// Where the pixels that `is_part` picks lie.
Box Bounds(const std::function<bool(int x, int y)>& is_part) {
  Box box;
  for (int y = 0; y < Canvas::kHeight; ++y) {
    for (int x = 0; x < Canvas::kWidth; ++x) {
      if (!is_part(x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

Box Drawn(const Canvas& c) {
  return Bounds([&c](int x, int y) { return c.At(x, y) != 0; });
}

// As wide as tall on the screen, to a pixel's rounding at either edge.
void ExpectRoundOnScreen(const Box& box) {
  ASSERT_GT(box.Width(), 0);
  EXPECT_NEAR(Units(box.Height()), box.Width(), 2 * kRowHeight)
      << box.Width() << " pixels across, " << box.Height() << " rows down";
}

TEST(DisplayGeometry, RoundShapesAreRoundOnTheScreen) {
  const std::vector<std::pair<std::string, std::function<void(Canvas&)>>> shapes = {
      {"small disc", [](Canvas& c) { c.Disc(160, 100, 4, 1); }},
      {"disc", [](Canvas& c) { c.Disc(160, 100, 16, 1); }},
      {"big disc", [](Canvas& c) { c.Disc(160, 100, 60, 1); }},
      {"shaded ball", [](Canvas& c) { c.ShadedDisc(160, 100, 34, {1, 8}); }},
      {"ellipse with equal axes", [](Canvas& c) { c.Ellipse(160, 100, 25, 25, 1); }},
      {"thick dot", [](Canvas& c) { c.ThickLine(160, 100, 160, 100, 12, 1); }},
  };
  for (const auto& [name, draw] : shapes) {
    SCOPED_TRACE(name);
    Canvas c;
    draw(c);
    ExpectRoundOnScreen(Drawn(c));
  }
}

TEST(DisplayGeometry, ThickLinesAreAsThickAcrossAsUpAndDown) {
  Canvas across, down;
  across.ThickLine(40, 100, 280, 100, 9, 1);
  down.ThickLine(160, 10, 160, 190, 9, 1);
  EXPECT_NEAR(Units(Drawn(across).Height()), Drawn(down).Width(), 2 * kRowHeight);
}

// The lengths of the runs of lit rows in one column of what is drawn.
std::vector<int> RunsDown(const Canvas& c, int x) {
  std::vector<int> runs;
  bool in_run = false;
  for (int y = 0; y < Canvas::kHeight; ++y) {
    bool lit = c.At(x, y) != 0;
    if (lit && !in_run) runs.push_back(0);
    if (lit) ++runs.back();
    in_run = lit;
  }
  return runs;
}

TEST(DisplayGeometry, EnlargedLettersKeepTheirShapeAndEvenStrokes) {
  struct Case {
    int scale, height;
  };
  // At its own size the font keeps its 8 rows; enlarged, a glyph is about 8 * scale / 1.2
  // rows (20 at scale 3, made 21 so that no stroke is thinner than another).
  for (Case k : {Case{1, 8}, Case{2, 13}, Case{3, 21}, Case{4, 27}, Case{6, 40}}) {
    SCOPED_TRACE(k.scale);
    EXPECT_EQ(Canvas::TextHeight(k.scale), k.height);
    Canvas block;
    block.Text(0, 0, "█", 1, k.scale);
    EXPECT_EQ(Drawn(block).Height(), k.height);
    EXPECT_EQ(Drawn(block).Width(), 8 * k.scale);

    // E's top, bar and foot, and o's top and bottom, are as thick as each other.
    Canvas e, o;
    e.Text(0, 0, "E", 1, k.scale);
    o.Text(0, 0, "o", 1, k.scale);
    std::vector<int> bars = RunsDown(e, 5 * k.scale);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0], bars[1]);
    EXPECT_EQ(bars[0], bars[2]);
    std::vector<int> rims = RunsDown(o, 3 * k.scale);
    ASSERT_EQ(rims.size(), 2u);
    EXPECT_EQ(rims[0], rims[1]);
  }
}

TEST(DisplayGeometry, TolvioStandsOnHisFeetAndIsRoundHeaded) {
  for (double scale : {0.5, 1.0, 1.35}) {
    SCOPED_TRACE(scale);
    films::Pose pose;
    pose.hip_x = 160;
    pose.hip_y = 120;
    pose.scale = scale;
    Canvas c;
    films::DrawFigure(c, pose, films::FigureColours{1, 2, 3, 4, 5});
    // The soles are where HipHeight puts them, give or take the shoes.
    EXPECT_NEAR(Drawn(c).bottom, pose.hip_y + films::HipHeight(scale), 2.5 * scale + 1);
    // About 60 display units tall standing.
    EXPECT_NEAR(Units(Drawn(c).Height()), 60 * scale, 6 * scale);
    // Seen from behind, his head is all hair: a ball drawn over the rest.
    pose.from_behind = true;
    Canvas back;
    films::DrawFigure(back, pose, films::FigureColours{1, 2, 3, 4, 5});
    ExpectRoundOnScreen(Bounds([&back](int x, int y) { return back.At(x, y) == 2; }));
  }
}

TEST(ShippedArt, MenuPlanetIsRoundOnTheScreen) {
  const std::string& kuv = shipped::File("menu.kuv");
  ASSERT_EQ(kuv.size(), 7u + 64000u);
  const pictures::Ramp planet = pictures::winter_night::kPlanet;
  ExpectRoundOnScreen(Bounds([&](int x, int y) {
    int entry = static_cast<uint8_t>(kuv[7 + y * Canvas::kWidth + x]);
    return entry >= planet.first && entry < planet.first + planet.count;
  }));
}

}  // namespace
