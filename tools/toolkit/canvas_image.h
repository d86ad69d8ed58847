// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawn mode-13h picture as RGB, for the tools that write PNG files to look at.
#include "pictures/canvas.h"
#include "toolkit/png_image.h"

namespace tools {

inline RgbImage CanvasImage(const pictures::Canvas& canvas) {
  RgbImage image(pictures::Canvas::kWidth, pictures::Canvas::kHeight);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const pictures::Rgb& c = canvas.palette[canvas.At(x, y)];
      // 6-bit DAC components to 8 bits, as the card's converter spreads them.
      image.Set(x, y, static_cast<uint8_t>(c.r * 255 / 63), static_cast<uint8_t>(c.g * 255 / 63),
                static_cast<uint8_t>(c.b * 255 / 63));
    }
  }
  return image;
}

}  // namespace tools
