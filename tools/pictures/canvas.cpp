// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/canvas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "common/cp437.h"
#include "common/font8x8.h"

namespace pictures {
namespace {

// Slack for rounding at a shape's edge, so a whole-row radius keeps its last row.
constexpr double kEdge = 1e-9;

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The rows of the font that carry its horizontal strokes: the capitals' tops, bars and feet
// (0, 3, 6) and the small letters' tops and bars (2, 4). Rows 1 and 5 mostly carry stems on,
// row 7 only descenders.
constexpr bool kStrokeRow[8] = {true, false, true, true, true, false, true, false};

// Where each of a glyph's 8 rows begins, and (last) its height, in pixel rows. Enlarged, a
// row is Rows(scale) tall on average, but in whole pixels: the spare pixel goes to all the
// stroke rows or to none of them, so every stroke of every letter is as thick as the others.
std::array<int, 9> GlyphRowTops(int scale) {
  std::array<int, 8> heights;
  heights.fill(1);
  if (scale > 1) {
    const int each = static_cast<int>(Rows(scale));
    const double spare = 8 * Rows(scale) - 8 * each;  // how many rows would be a pixel taller
    // Taller: none, the three other rows, the five stroke rows or all eight, whichever comes
    // nearest; a tie goes to the bolder strokes.
    int taller = 0;
    for (int option : {3, 5, 8}) {
      if (std::fabs(option - spare) <= std::fabs(taller - spare) + kEdge) taller = option;
    }
    for (int row = 0; row < 8; ++row) {
      bool gets_more = taller == 8 || (taller == 5 && kStrokeRow[row]) || (taller == 3 && !kStrokeRow[row]);
      heights[row] = each + (gets_more ? 1 : 0);
    }
  }
  std::array<int, 9> tops{};
  for (int row = 0; row < 8; ++row) tops[row + 1] = tops[row] + heights[row];
  return tops;
}

// A drop shadow's step down: one enlarged row.
int ShadowDrop(int scale) { return std::max(1, WholeRows(scale)); }

uint8_t Blend(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

bool DitherUp(int x, int y, double fraction) {
  return fraction * 16.0 > kBayer4[y & 3][x & 3] + 0.5;
}

void Canvas::SetColour(int index, Rgb colour) { palette[index] = colour; }

void Canvas::SetRamp(Ramp ramp, Rgb from, Rgb to) {
  for (int i = 0; i < ramp.count; ++i) {
    double t = ramp.count == 1 ? 0.0 : static_cast<double>(i) / (ramp.count - 1);
    palette[ramp.first + i] = {Blend(from.r, to.r, t), Blend(from.g, to.g, t),
                               Blend(from.b, to.b, t)};
  }
}

void Canvas::Plot(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  pixels[y * kWidth + x] = static_cast<uint8_t>(colour);
}

int Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  return pixels[y * kWidth + x];
}

void Canvas::FillRect(int x, int y, int w, int h, int colour) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Plot(i, j, colour);
  }
}

void Canvas::ScreenRect(int x, int y, int w, int h, int colour) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (((i + j) & 1) == 0) Plot(i, j, colour);
    }
  }
}

void Canvas::FrameRect(int x, int y, int w, int h, int colour) {
  FillRect(x, y, w, 1, colour);
  FillRect(x, y + h - 1, w, 1, colour);
  FillRect(x, y, 1, h, colour);
  FillRect(x + w - 1, y, 1, h, colour);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Ramp ramp) {
  for (int j = 0; j < h; ++j) {
    double v = h == 1 ? 0.0 : static_cast<double>(j) * (ramp.count - 1) / (h - 1);
    int step = static_cast<int>(v);
    double fraction = v - step;
    for (int i = 0; i < w; ++i) {
      int s = std::min(step + (DitherUp(x + i, y + j, fraction) ? 1 : 0), ramp.count - 1);
      Plot(x + i, y + j, ramp.first + s);
    }
  }
}

void Canvas::Disc(int cx, int cy, double radius, int colour) { Ellipse(cx, cy, radius, radius, colour); }

void Canvas::Ellipse(int cx, int cy, double rx, double ry, int colour) {
  const int columns = static_cast<int>(rx), rows = static_cast<int>(Rows(ry));
  for (int j = -rows; j <= rows; ++j) {
    for (int i = -columns; i <= columns; ++i) {
      // A radius under a pixel still leaves its centre.
      double u = i == 0 ? 0 : i / rx, v = j == 0 ? 0 : Units(j) / ry;
      if (u * u + v * v <= 1.0 + kEdge) Plot(cx + i, cy + j, colour);
    }
  }
}

void Canvas::ShadedDisc(int cx, int cy, double radius, Ramp ramp) {
  // Light comes from a point up and to the left of the centre; distances are on the screen.
  const double lx = -radius * 0.45, ly = -radius * 0.5;
  const int columns = static_cast<int>(radius), rows = static_cast<int>(Rows(radius));
  for (int j = -rows; j <= rows; ++j) {
    for (int i = -columns; i <= columns; ++i) {
      double u = Units(j);
      if (i * i + u * u > radius * radius * (1.0 + kEdge)) continue;
      double d = std::hypot(i - lx, u - ly) / (radius * 1.45);
      double v = std::clamp(1.0 - d, 0.0, 1.0) * (ramp.count - 1);
      int step = static_cast<int>(v);
      int s = std::min(step + (DitherUp(cx + i, cy + j, v - step) ? 1 : 0), ramp.count - 1);
      Plot(cx + i, cy + j, ramp.first + s);
    }
  }
}

void Canvas::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, int colour) {
  int top = std::min({y0, y1, y2}), bottom = std::max({y0, y1, y2});
  for (int y = top; y <= bottom; ++y) {
    double left = 1e9, right = -1e9;
    auto edge = [&](int ax, int ay, int bx, int by) {
      if (ay == by) {
        if (y == ay) {
          left = std::min({left, double(ax), double(bx)});
          right = std::max({right, double(ax), double(bx)});
        }
        return;
      }
      if (y < std::min(ay, by) || y > std::max(ay, by)) return;
      double x = ax + static_cast<double>(y - ay) * (bx - ax) / (by - ay);
      left = std::min(left, x);
      right = std::max(right, x);
    };
    edge(x0, y0, x1, y1);
    edge(x1, y1, x2, y2);
    edge(x2, y2, x0, y0);
    for (int x = static_cast<int>(std::lround(left)); x <= std::lround(right); ++x) {
      Plot(x, y, colour);
    }
  }
}

void Canvas::Line(int x0, int y0, int x1, int y1, int colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Plot(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::ThickLine(double x0, double y0, double x1, double y1, double radius, int colour) {
  // Every pixel whose centre lies within `radius` of the segment, measured on the screen.
  int left = static_cast<int>(std::floor(std::min(x0, x1) - radius));
  int right = static_cast<int>(std::ceil(std::max(x0, x1) + radius));
  int top = static_cast<int>(std::floor(std::min(y0, y1) - Rows(radius)));
  int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + Rows(radius)));
  double dx = x1 - x0, dy = Units(y1 - y0), length2 = dx * dx + dy * dy;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      double px = x - x0, py = Units(y - y0);
      double t = length2 == 0 ? 0 : std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
      double ex = t * dx - px, ey = t * dy - py;
      if (ex * ex + ey * ey <= radius * radius * (1.0 + kEdge)) Plot(x, y, colour);
    }
  }
}

int Canvas::TextWidth(std::string_view utf8, int scale) {
  return static_cast<int>(cp437::FromUtf8(utf8).size()) * 8 * scale;
}

int Canvas::TextHeight(int scale) { return GlyphRowTops(scale)[8]; }

int Canvas::CentreX(std::string_view utf8, int scale) const {
  return (kWidth - TextWidth(utf8, scale)) / 2;
}

template <typename PixelColour>
void Canvas::DrawText(int x, int y, std::string_view utf8, int scale, PixelColour colour) {
  std::string bytes = cp437::FromUtf8(utf8);
  const std::array<int, 9> tops = GlyphRowTops(scale);
  for (size_t n = 0; n < bytes.size(); ++n) {
    const uint8_t* glyph = font::k8x8[static_cast<uint8_t>(bytes[n])];
    int gx = x + static_cast<int>(n) * 8 * scale;
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        if (!(glyph[row] & (0x80 >> col))) continue;
        for (int py = tops[row]; py < tops[row + 1]; ++py) {
          for (int sx = 0; sx < scale; ++sx) Plot(gx + col * scale + sx, y + py, colour(py));
        }
      }
    }
  }
}

void Canvas::Note(int x, int y, std::string_view utf8, int scale, int colour, std::vector<Ramp> ink) {
  // Words have a letter or a digit (the code page's letters are 0x80..0xA5); a text of box
  // lines alone is part of the drawing.
  std::string bytes = cp437::FromUtf8(utf8);
  bool words = std::any_of(bytes.begin(), bytes.end(), [](char c) {
    unsigned char b = static_cast<unsigned char>(c);
    return std::isalnum(b) || (b >= 0x80 && b <= 0xA5);
  });
  if (!words) return;
  lettering.push_back({x, y, TextWidth(utf8, scale), TextHeight(scale), colour, std::move(ink), std::string(utf8)});
}

void Canvas::Text(int x, int y, std::string_view utf8, int colour, int scale) {
  Note(x, y, utf8, scale, colour, {{colour, 1}});
  DrawText(x, y, utf8, scale, [colour](int) { return colour; });
}

void Canvas::ShadowText(int x, int y, std::string_view utf8, int colour, int shadow, int scale) {
  Note(x, y, utf8, scale, colour, {{colour, 1}, {shadow, 1}});
  DrawText(x + scale, y + ShadowDrop(scale), utf8, scale, [shadow](int) { return shadow; });
  DrawText(x, y, utf8, scale, [colour](int) { return colour; });
}

void Canvas::RampText(int x, int y, std::string_view utf8, Ramp ramp, int outline, int scale) {
  Note(x, y, utf8, scale, ramp.first + ramp.count / 2, {ramp, {outline, 1}});
  auto in_outline = [outline](int) { return outline; };
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) DrawText(x + ox, y + oy, utf8, scale, in_outline);
  }
  DrawText(x + scale, y + ShadowDrop(scale) + 1, utf8, scale, in_outline);
  int height = TextHeight(scale);
  DrawText(x, y, utf8, scale, [&](int py) {
    return ramp.first + std::min(ramp.count - 1, py * ramp.count / height);
  });
}

}  // namespace pictures
