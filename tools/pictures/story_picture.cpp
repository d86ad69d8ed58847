// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The story picture: the town episode above (a summer evening in Pielavesi, the troll's
// forest behind the lake), the dream episode below (horses on the third moon of Venus).
#include "pictures/pictures.h"
#include "pictures/scenery.h"
#include "pictures/words.h"

namespace pictures {
namespace {

constexpr int kWhite = 1;
constexpr int kYellow = 2;
constexpr int kOutline = 3;
constexpr int kBody = 4;
constexpr int kPanel = 5;
constexpr int kForest = 6;
constexpr int kWall = 7;
constexpr int kRoof = 8;
constexpr int kWindow = 9;
constexpr int kField = 10;
constexpr int kHorse = 11;
constexpr int kCrater = 12;
constexpr int kStar = 13;
constexpr Ramp kEveningSky{16, 32};
constexpr Ramp kLake{48, 16};
constexpr Ramp kSun{64, 8};
constexpr Ramp kDreamSky{96, 32};
constexpr Ramp kVenus{128, 32};
constexpr Ramp kMoonGround{160, 16};
// The seam between the episodes and the headings stay lit through the fade.
constexpr int kSeam = 190;
constexpr Ramp kTitle{240, 16};

void SetPalette(Canvas& c) {
  c.SetColour(kWhite, {63, 63, 63});
  c.SetColour(kYellow, {63, 56, 16});
  c.SetColour(kOutline, {2, 1, 4});
  c.SetColour(kBody, {58, 58, 60});
  c.SetColour(kPanel, {3, 1, 8});
  c.SetColour(kForest, {3, 10, 5});
  c.SetColour(kWall, {40, 8, 6});  // the red of a Finnish farmhouse
  c.SetColour(kRoof, {12, 10, 12});
  c.SetColour(kWindow, {63, 54, 24});
  c.SetColour(kField, {10, 24, 8});
  c.SetColour(kHorse, {6, 2, 10});
  c.SetColour(kCrater, {18, 10, 24});
  c.SetColour(kStar, {60, 56, 63});
  c.SetRamp({kEveningSky.first, 16}, {8, 16, 40}, {28, 28, 50});
  c.SetRamp({kEveningSky.first + 16, 16}, {30, 28, 48}, {63, 40, 20});
  c.SetRamp(kLake, {40, 34, 40}, {6, 10, 24});
  c.SetRamp(kSun, {63, 44, 10}, {63, 63, 40});
  c.SetRamp({kDreamSky.first, 20}, {2, 0, 8}, {22, 4, 30});
  c.SetRamp({kDreamSky.first + 20, 12}, {24, 5, 31}, {50, 16, 36});
  c.SetRamp(kVenus, {14, 8, 2}, {63, 58, 40});
  c.SetRamp(kMoonGround, {32, 22, 38}, {10, 6, 16});
  c.SetColour(kSeam, {63, 40, 63});
  c.SetRamp(kTitle, {63, 63, 44}, {63, 30, 0});
}

void Town(Canvas& c) {
  c.VerticalGradient(0, 0, Canvas::kWidth, 86, kEveningSky);
  c.ShadedDisc(48, 82, 9, kSun);
  // The troll's forest on the far shore of the lake.
  for (int x = 0; x < Canvas::kWidth; x += 6) {
    Spruce(c, x + (x * 5) % 4, 87, 6 + (x * 7) % 8, kForest);
  }
  c.VerticalGradient(0, 86, Canvas::kWidth, 6, kLake);
  c.FillRect(0, 92, Canvas::kWidth, 7, kField);
  House(c, 200, 98, 16, 7, kWall, kRoof, kWindow);
  House(c, 236, 98, 20, 9, kWall, kRoof, kWindow);
  House(c, 276, 98, 14, 7, kWall, kRoof, kWindow);
}

void Dream(Canvas& c) {
  c.VerticalGradient(0, 100, Canvas::kWidth, 76, kDreamSky);
  Stars(c, 0, 100, Canvas::kWidth, 70, kDreamSky, 120, kStar, 1998);
  c.ShadedDisc(44, 174, 16, kVenus);  // Venus rising over the moon's rim
  c.VerticalGradient(0, 176, Canvas::kWidth, 24, kMoonGround);
  for (int n = 0; n < 6; ++n) {
    int x = 20 + n * 53, y = 184 + (n % 3) * 4;
    c.Ellipse(x, y, 9 - n % 3 * 2, 2, kCrater);
  }
  Horse(c, 150, 170, kHorse);
  Horse(c, 196, 174, kHorse);
}

void Episode(Canvas& c, int y, const std::string& name, const std::string (&lines)[4]) {
  c.FillRect(8, y - 4, Canvas::kWidth - 16, 53, kPanel);
  c.FrameRect(8, y - 4, Canvas::kWidth - 16, 53, kSeam);
  c.RampText(16, y, name, kTitle, kOutline, 1);
  for (int i = 0; i < 4; ++i) c.ShadowText(16, y + 11 + i * 9, lines[i], kBody, kOutline);
}

}  // namespace

Canvas StoryPicture() {
  Canvas c;
  SetPalette(c);
  Town(c);
  Dream(c);
  c.FillRect(0, 99, Canvas::kWidth, 2, kSeam);

  // TRANSLATORS: the story picture's title, drawn large: at most 18 characters.
  const std::string title = Words("story picture", "Tarina");
  c.RampText(c.CentreX(title, 2), 3, title, kTitle, kOutline, 2);
  // TRANSLATORS: the story picture's lines, four under each episode's name: at most 36
  // characters each.
  const std::string town[4] = {Words("story picture", "Tolvio herää kotonaan Pielavedellä."),
                               Words("story picture", "Metsän peikko Rölli-Peikko tahtoo"),
                               Words("story picture", "pullon olutta ja pop-singlen, ja ne"),
                               Words("story picture", "on saatava perille postitse.")};
  Episode(c, 26, Words("story picture", "Rymistely"), town);
  const std::string dream[4] = {Words("story picture", "Tolvio näkee unta: hän on Venuksen"),
                                Words("story picture", "kolmannella kuulla. Sairaat hevoset"),
                                Words("story picture", "levittävät siellä ruttoa, ja vain"),
                                Words("story picture", "Tolvio voi pysäyttää sen.")};
  Episode(c, 110, Words("story picture", "Unihorros"), dream);
  const std::string enter_hint = Words("story picture", "Paina Enter");
  c.ShadowText(Canvas::kWidth - 8 - Canvas::TextWidth(enter_hint), 190, enter_hint, kYellow,
               kOutline);
  return c;
}

}  // namespace pictures
