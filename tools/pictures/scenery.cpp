// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/scenery.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace pictures {
namespace {

// Paints pieces of landscape into the canvas as palette indices, each over what is already there,
// so the caller's order decides what covers what. Stars and Aurora look at the pixel first and
// draw only on entries of the sky ramp: the sky has to be painted before them, and a pixel given a
// colour outside that ramp is no longer sky for the next call. Spruce, House and Horse turn
// heights into rows with WholeRows, while widths are plain columns.
bool IsSky(const Canvas& canvas, int x, int y, Ramp sky) {
  int c = canvas.At(x, y);
  return c >= sky.first && c < sky.first + sky.count;
}

}  // namespace

void Stars(Canvas& canvas, int x, int y, int w, int h, Ramp sky, int count, int colour,
           uint32_t seed) {
  std::mt19937 random(seed);
  for (int n = 0; n < count; ++n) {
    int sx = x + static_cast<int>(random() % w), sy = y + static_cast<int>(random() % h);
    // A miss is not tried again, so `count` is the number of tries. It also skips the draw for the
    // cross below, so a change in what covers the sky moves the stars that follow.
    if (!IsSky(canvas, sx, sy, sky)) continue;
    canvas.Plot(sx, sy, colour);
    if (random() % 9 == 0) {  // a few bright ones get a cross
      for (int d : {-1, 1}) {
        if (IsSky(canvas, sx + d, sy, sky)) canvas.Plot(sx + d, sy, colour);
        if (IsSky(canvas, sx, sy + d, sky)) canvas.Plot(sx, sy + d, colour);
      }
    }
  }
}

void Aurora(Canvas& canvas, int hem_y, int height, Ramp ramp, Ramp sky) {
  for (int x = 0; x < Canvas::kWidth; ++x) {
    double hem = hem_y + 10 * std::sin(x * 0.021) + 5 * std::sin(x * 0.057 + 1.3);
    // The curtain is bright in folds, faint between them.
    double fold = 0.55 + 0.45 * std::sin(x * 0.11) * std::sin(x * 0.037 + 0.4);
    for (int y = static_cast<int>(hem) - height; y <= static_cast<int>(hem) + 2; ++y) {
      if (!IsSky(canvas, x, y, sky)) continue;
      double rise = (hem - y) / height;  // 0 at the hem, 1 at the top
      // Fades with the square of the rise: in a full fold, halfway up gives 0.25, and from about
      // 0.78 up the strength is under the 0.05 cut. The rows just below the hem have a negative
      // rise and take a fixed 0.9 instead.
      double strength = fold * (y > hem ? 0.9 : (1.0 - rise) * (1.0 - rise));
      if (strength <= 0.05) continue;
      double v = strength * (ramp.count - 1);
      int step = static_cast<int>(v);
      // The cap keeps the dithered step from running into the palette entry after the ramp.
      int s = std::min(step + (DitherUp(x, y, v - step) ? 1 : 0), ramp.count - 1);
      // The faint upper parts let the sky show through.
      if (strength < 0.25 && !DitherUp(x, y, strength * 4)) continue;
      canvas.Plot(x, y, ramp.first + s);
    }
  }
}

void Spruce(Canvas& canvas, int x, int base_y, int height, int colour) {
  const int rows = WholeRows(height);
  int trunk = std::max(2, rows / 8);
  canvas.FillRect(x - 1, base_y - trunk, 2, trunk, colour);
  int tiers = 3;
  int top = base_y - rows;
  for (int t = 0; t < tiers; ++t) {
    // The tiers overlap, so no gap shows between them. With 18 rows the trunk is 2, the tiers
    // start 18, 14 and 10 rows above the ground and end 8, 5 and 2 above it.
    int tier_top = top + t * (rows - trunk) / (tiers + 1);
    int tier_bottom = base_y - trunk - (tiers - 1 - t) * (rows - trunk) / (tiers + 2);
    // Measured from the tip of the tree, not of the tier, so each lower tier is wider.
    int half = static_cast<int>(std::lround(Units(tier_bottom - top) / 3)) + 1;
    canvas.FillTriangle(x, tier_top, x - half, tier_bottom, x + half, tier_bottom, colour);
  }
}

void House(Canvas& canvas, int x, int base_y, int w, int h, int wall, int roof, int window) {
  int wall_top = base_y - WholeRows(h);
  canvas.FillRect(x, wall_top, w, WholeRows(h), wall);
  canvas.FillTriangle(x - 2, wall_top, x + w / 2, wall_top - WholeRows(h * 2 / 3.0), x + w + 1, wall_top, roof);
  // At least three columns, so that the cross at ww / 2 has glass on both sides.
  int ww = std::max(3, w / 4), wh = std::max(2, WholeRows(h / 3.0));
  canvas.FillRect(x + w / 4, wall_top + WholeRows(h / 3.0), ww, wh, window);
  canvas.FillRect(x + w / 4 + ww / 2, wall_top + WholeRows(h / 3.0), 1, wh, wall);  // the window's cross
}

void Hills(Canvas& canvas, int top_y, int swing, double waves, int colour) {
  for (int x = 0; x < Canvas::kWidth; ++x) {
    double t = x * waves * 2 * M_PI / Canvas::kWidth;
    // The factor stays between 0 and 1, so the ground line lies from top_y to top_y + swing and
    // not above top_y.
    int y = top_y + static_cast<int>(swing * (0.5 + 0.3 * std::sin(t) + 0.2 * std::sin(t * 2.7 + 1)));
    canvas.FillRect(x, y, 1, Canvas::kHeight - y, colour);
  }
}

void Horse(Canvas& canvas, int x, int y, int colour) {
  // Drawn in display units from the top left of the back; `at` turns a height into a row.
  auto at = [y](double units) { return y + WholeRows(units); };
  canvas.Ellipse(x + 14, at(6), 11, 5, colour);                                 // body
  canvas.FillTriangle(x + 19, at(3), x + 25, at(-3), x + 25, at(6), colour);   // neck
  canvas.FillTriangle(x + 22, at(-1), x + 25, at(-5), x + 27, at(0), colour);
  canvas.Ellipse(x + 28, at(-3), 4, 2, colour);                                 // head
  // The height is the difference of two rounded rows, so the ear ends exactly at row at(-4); the
  // legs are done the same way.
  canvas.FillRect(x + 24, at(-7), 1, at(-4) - at(-7), colour);                  // ear
  for (int leg : {5, 9, 19, 23}) canvas.FillRect(x + leg, at(9), 2, at(18) - at(9), colour);
  canvas.Line(x + 3, at(3), x - 1, at(12), colour);                             // tail
  canvas.Line(x + 4, at(3), x, at(12), colour);
}

void DoubleFrame(Canvas& canvas, int col, int row, int cols, int rows, int colour) {
  auto cell = [&](int c, int r, const char* glyph) { canvas.Text(c * 8, r * 8, glyph, colour); };
  // The loops leave the corners out: col 1 with cols 10 draws cells 2 to 9 here and the corners at
  // 1 and 10.
  for (int c = col + 1; c < col + cols - 1; ++c) {
    cell(c, row, "═");
    cell(c, row + rows - 1, "═");
  }
  for (int r = row + 1; r < row + rows - 1; ++r) {
    cell(col, r, "║");
    cell(col + cols - 1, r, "║");
  }
  cell(col, row, "╔");
  cell(col + cols - 1, row, "╗");
  cell(col, row + rows - 1, "╚");
  cell(col + cols - 1, row + rows - 1, "╝");
}

void KeyCap(Canvas& canvas, int x, int y, int w, const char* label, int face, int edge,
            int shade, int ink) {
  constexpr int kHeight = 13;
  // Two crossed rectangles leave the four corner pixels undrawn, which rounds the key. The face
  // then takes rows 1 to 9, the shade 10 and 11, and the edge shows at 0 and 12.
  canvas.FillRect(x + 1, y, w - 2, kHeight, edge);
  canvas.FillRect(x, y + 1, w, kHeight - 2, edge);
  canvas.FillRect(x + 1, y + 1, w - 2, kHeight - 4, face);
  canvas.FillRect(x + 1, y + kHeight - 3, w - 2, 2, shade);
  canvas.Text(x + (w - Canvas::TextWidth(label)) / 2, y + 2, label, ink);
}

}  // namespace pictures
