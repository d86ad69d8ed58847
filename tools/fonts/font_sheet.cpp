// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws both fonts as 16x16 tables of glyphs into one PNG, to look at them.
#include <iostream>

#include "common/font8x16.h"
#include "common/font8x8.h"
#include "toolkit/png_image.h"

namespace {

constexpr int kScale = 3;
constexpr int kCell = 10;  // pixels a glyph column takes, with a gap

template <int Rows>
void DrawTable(tools::RgbImage& image, const uint8_t (&font)[256][Rows], int top) {
  for (int code = 0; code < 256; ++code) {
    int cx = (code % 16) * kCell, cy = top + (code / 16) * (Rows + 2);
    for (int r = 0; r < Rows; ++r) {
      for (int x = 0; x < 8; ++x) {
        bool lit = font[code][r] & (0x80 >> x);
        for (int sy = 0; sy < kScale; ++sy) {
          for (int sx = 0; sx < kScale; ++sx) {
            int px = (cx + x) * kScale + sx, py = (cy + r) * kScale + sy;
            if (lit) {
              image.Set(px, py, 255, 255, 255);
            } else {
              image.Set(px, py, 24, 24, 64);
            }
          }
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: font_sheet OUT.png\n";
    return 2;
  }
  int height = 16 * (8 + 2) + 8 + 16 * (16 + 2);
  tools::RgbImage image(16 * kCell * kScale, height * kScale);
  DrawTable(image, font::k8x8, 0);
  DrawTable(image, font::k8x16, 16 * (8 + 2) + 8);
  try {
    tools::WritePng(argv[1], image);
  } catch (const std::exception& e) {
    std::cerr << "font_sheet: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
