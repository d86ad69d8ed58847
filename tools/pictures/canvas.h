// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mode-13h picture being drawn: 320x200 palette indices and the 256-entry DAC palette.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

// One DAC entry, each component 0..63.
struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// The screen is shown at 4:3, as every VGA monitor showed mode 13h: a pixel is 1.2 times as
// tall as it is wide. Shapes are drawn for that screen, as DOS artists drew them. Positions are
// pixels; sizes are display units, one unit being a pixel across and 1/1.2 of a row up and down.
inline constexpr double kPixelAspect = 1.2;
// A size up and down, display units to rows, and back.
constexpr double Rows(double units) { return units / kPixelAspect; }
constexpr double Units(double rows) { return rows * kPixelAspect; }
// A height in display units as a whole number of rows.
inline int WholeRows(double units) { return static_cast<int>(std::lround(Rows(units))); }

// A run of palette entries used as one colour ramp.
struct Ramp {
  int first = 0;
  int count = 1;
};

// Words drawn on the canvas: where their letters are, in what colours, what they say. The
// terminal writes them as text over a picture it draws in symbols (words/NAME.txt).
struct Lettering {
  int x = 0, y = 0, width = 0, height = 0;  // the letters' box, shadows and outlines aside
  int colour = 0;                           // the letters' face (a ramp's middle entry)
  std::vector<Ramp> ink;                    // every entry they are drawn in
  std::string text;                         // UTF-8
};

class Canvas {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  std::array<uint8_t, kWidth * kHeight> pixels{};
  std::array<Rgb, 256> palette{};
  // Each text drawn that holds a letter or a digit, in the order drawn (a frame of box
  // lines is none).
  std::vector<Lettering> lettering;

  // Palette.
  void SetColour(int index, Rgb colour);
  void SetRamp(Ramp ramp, Rgb from, Rgb to);  // straight blend, both ends included

  // Pixels; everything clips to the screen.
  void Plot(int x, int y, int colour);
  int At(int x, int y) const;
  void FillRect(int x, int y, int w, int h, int colour);
  // Every other pixel, in a checkerboard: a see-through shade.
  void ScreenRect(int x, int y, int w, int h, int colour);
  void FrameRect(int x, int y, int w, int h, int colour);
  // Top to bottom through the ramp, ordered-dithered so the steps do not show.
  void VerticalGradient(int x, int y, int w, int h, Ramp ramp);
  // Round on the screen: `radius` and the ellipse's half axes are display units.
  void Disc(int cx, int cy, double radius, int colour);
  void Ellipse(int cx, int cy, double rx, double ry, int colour);
  // A ball lit from the upper left: the ramp runs from its shadow to its highlight.
  void ShadedDisc(int cx, int cy, double radius, Ramp ramp);
  void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, int colour);
  void Line(int x0, int y0, int x1, int y1, int colour);
  // A line `radius` display units thick on each side, with round ends: limbs, ropes, streaks.
  void ThickLine(double x0, double y0, double x1, double y1, double radius, int colour);

  // Text in the 8x8 font, UTF-8 in, code page 437 on screen; `scale` 1 is 8 pixels a character.
  // At its own size the font keeps its rows, as the BIOS font did; enlarged, a glyph is `scale`
  // pixels a column and about Rows(scale) a row, so its letters keep their shape on the screen.
  static int TextWidth(std::string_view utf8, int scale = 1);
  static int TextHeight(int scale = 1);
  void Text(int x, int y, std::string_view utf8, int colour, int scale = 1);
  // With a drop shadow one scaled pixel down and right.
  void ShadowText(int x, int y, std::string_view utf8, int colour, int shadow, int scale = 1);
  // Each glyph row coloured down the ramp, ringed with an outline colour.
  void RampText(int x, int y, std::string_view utf8, Ramp ramp, int outline, int scale);
  int CentreX(std::string_view utf8, int scale = 1) const;

 private:
  template <typename PixelColour>
  void DrawText(int x, int y, std::string_view utf8, int scale, PixelColour colour);
  void Note(int x, int y, std::string_view utf8, int scale, int colour, std::vector<Ramp> ink);
};

// Ordered dithering: whether a pixel takes the next ramp step for a fraction 0..1.
bool DitherUp(int x, int y, double fraction);

}  // namespace pictures
