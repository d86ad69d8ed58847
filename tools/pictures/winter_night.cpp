// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/winter_night.h"

#include "pictures/scenery.h"

namespace pictures::winter_night {

// Sets the palette and paints the night scene that other drawings go on top of. SetPalette gives
// colours to the entries and Draw stores only their indices, so both must use the same layout.
// Draw works from back to front, each piece covering the ones before it.
void SetPalette(Canvas& c) {
  c.SetColour(kBlack, {0, 0, 0});
  c.SetColour(kWhite, {63, 63, 63});
  c.SetColour(kYellow, {63, 56, 16});
  c.SetColour(kOutline, {3, 1, 8});
  c.SetColour(kStar, {58, 58, 63});
  c.SetColour(kPanel, {2, 1, 10});
  c.SetColour(kPanelEdge, {34, 26, 52});
  c.SetColour(kSnow, {40, 42, 54});
  c.SetColour(kWindow, {63, 50, 18});
  c.SetColour(kWall, {9, 5, 13});
  c.SetColour(kRoof, {14, 6, 12});
  c.SetColour(kForest, {1, 4, 4});
  c.SetColour(kHill, {16, 16, 30});
  c.SetColour(kSubtitle, {44, 52, 63});
  // The two parts have to add up to kSky.count, 28 + 20 = 48, and the second starts a shade past
  // the first's end, so the gradient shows no seam.
  c.SetRamp({kSky.first, 28}, {1, 1, 7}, {10, 4, 22});
  c.SetRamp({kSky.first + 28, 20}, {11, 4, 23}, {38, 14, 30});
  c.SetRamp(kPlanet, {12, 6, 2}, {63, 56, 34});
  c.SetRamp(kMoon, {10, 10, 14}, {48, 48, 56});
  c.SetRamp({kAurora.first, 24}, {2, 12, 14}, {8, 50, 30});
  c.SetRamp({kAurora.first + 24, 16}, {10, 52, 31}, {36, 63, 44});
  c.SetRamp(kTitle, {63, 63, 42}, {63, 28, 0});
}

void Draw(Canvas& c) {
  c.VerticalGradient(0, 0, Canvas::kWidth, 172, kSky);
  // Before the stars, which then keep off the pixels the aurora has taken.
  Aurora(c, 70, 60, kAurora, kSky);
  Stars(c, 0, 0, Canvas::kWidth, 150, kSky, 260, kStar, 1997);
  c.ShadedDisc(286, 30, 16, kPlanet);
  c.ShadedDisc(303, 8, 4, kMoon);  // the third moon, where the dream takes place
  Hills(c, 160, 14, 1.5, kHill);
  // Snow on the near slope, a forest behind the village.
  c.ScreenRect(0, 176, Canvas::kWidth, 24, kSnow);
  for (int x = 4; x < Canvas::kWidth; x += 11) {
    Spruce(c, x + (x * 7) % 5, 186 + (x % 3), 18 + (x * 13) % 14, kForest);
  }
  House(c, 36, 194, 22, 12, kWall, kRoof, kWindow);
  House(c, 118, 196, 26, 14, kWall, kRoof, kWindow);
  House(c, 238, 195, 20, 11, kWall, kRoof, kWindow);
  c.FillRect(0, 196, Canvas::kWidth, 4, kSnow);
}

}  // namespace pictures::winter_night
