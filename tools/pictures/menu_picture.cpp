// The main menu: a winter night over Pielavesi under the northern lights, Venus and its
// third moon in the sky, the title and the four choices of the menu.
#include "pictures/pictures.h"
#include "pictures/scenery.h"

namespace pictures {
namespace {

// Palette layout. The aurora and the title sit above entry 189, where the fade between
// pictures does not reach, so they glow on while the rest of the picture goes dark.
constexpr int kBlack = 0;
constexpr int kWhite = 1;
constexpr int kYellow = 2;
constexpr int kOutline = 3;
constexpr int kStar = 4;
constexpr int kPanel = 5;
constexpr int kPanelEdge = 6;
constexpr int kSnow = 7;
constexpr int kWindow = 8;
constexpr int kWall = 9;
constexpr int kRoof = 10;
constexpr int kForest = 11;
constexpr int kHill = 12;
constexpr int kSubtitle = 13;
constexpr Ramp kSky{16, 48};
constexpr Ramp kPlanet{64, 32};
constexpr Ramp kMoon{96, 12};
constexpr Ramp kAurora{190, 40};
constexpr Ramp kTitle{240, 16};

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
  c.SetRamp({kSky.first, 28}, {1, 1, 7}, {10, 4, 22});
  c.SetRamp({kSky.first + 28, 20}, {11, 4, 23}, {38, 14, 30});
  c.SetRamp(kPlanet, {12, 6, 2}, {63, 56, 34});
  c.SetRamp(kMoon, {10, 10, 14}, {48, 48, 56});
  c.SetRamp({kAurora.first, 24}, {2, 12, 14}, {8, 50, 30});
  c.SetRamp({kAurora.first + 24, 16}, {10, 52, 31}, {36, 63, 44});
  c.SetRamp(kTitle, {63, 63, 42}, {63, 28, 0});
}

void Landscape(Canvas& c) {
  c.VerticalGradient(0, 0, Canvas::kWidth, 172, kSky);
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

void Menu(Canvas& c) {
  // The longest choice decides the left edge: the lines stand centred as a block.
  constexpr int kScale = 2, kTop = 84, kLine = 20;
  const int left = c.CentreX("2 = Tietoa pelistä", kScale);
  c.ScreenRect(8, 76, 304, 90, kPanel);
  c.FrameRect(8, 76, 304, 90, kPanelEdge);
  c.FrameRect(10, 78, 300, 86, kPanelEdge);
  const char* choices[][2] = {
      {"1", " = Uusi peli"}, {"2", " = Tietoa pelistä"}, {"3", " = Tarina"}, {"4", " = Lopeta"}};
  for (int i = 0; i < 4; ++i) {
    int y = kTop + i * kLine;
    c.ShadowText(left, y, choices[i][0], kYellow, kOutline, kScale);
    c.ShadowText(left + 8 * kScale, y, choices[i][1], kWhite, kOutline, kScale);
  }
}

}  // namespace

Canvas MenuPicture() {
  Canvas c;
  SetPalette(c);
  Landscape(c);
  const char* title = "Tolvio 2";
  c.RampText(c.CentreX(title, 3), 16, title, kTitle, kOutline, 3);
  const char* line = "Rymistely ja Unihorros";
  c.ShadowText(c.CentreX(line), 50, line, kSubtitle, kOutline);
  Menu(c);
  return c;
}

}  // namespace pictures
