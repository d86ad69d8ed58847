// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/display_image.h"

#include <algorithm>
#include <cmath>

namespace tools {

RgbImage AsDisplayed(const RgbImage& picture) {
  constexpr int kWidth = 640, kHeight = 480;
  RgbImage shown(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // The centre of this row, in the picture's rows, and the two rows it lies between.
    double v = std::clamp((y + 0.5) * picture.height / kHeight - 0.5, 0.0, picture.height - 1.0);
    int upper = static_cast<int>(v);
    int lower = std::min(upper + 1, picture.height - 1);
    double t = v - upper;
    for (int x = 0; x < kWidth; ++x) {
      int column = x * picture.width / kWidth;
      const uint8_t* a = &picture.rgb[(static_cast<size_t>(upper) * picture.width + column) * 3];
      const uint8_t* b = &picture.rgb[(static_cast<size_t>(lower) * picture.width + column) * 3];
      auto blend = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(std::lround(p + (q - p) * t)); };
      shown.Set(x, y, blend(a[0], b[0]), blend(a[1], b[1]), blend(a[2], b[2]));
    }
  }
  return shown;
}

}  // namespace tools
