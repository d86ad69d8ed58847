// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser site's icons, cut from the main menu picture: Venus and its third moon over
// the northern lights, square as the monitor shows it (a pixel there is 1.2 times as tall as it
// is wide), smoothed down or up to each size.
// usage: mkwebicons MENU_BASE OUT_DIR   (reads MENU_BASE.pal and MENU_BASE.kuv; writes
//        icon-192.png and icon-512.png)
#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>

#include "pictures/picture_files.h"
#include "toolkit/canvas_image.h"

namespace {

// Venus in the menu's sky, with the moon, stars and the lights round it; on a phone's round
// mask the inner four fifths stay, and Venus is within them.
constexpr double kLeft = 254, kTop = 4, kColumns = 60;
constexpr double kRows = kColumns / 1.2;

// Each icon pixel is the mean of the picture's pixels under it, parts of pixels by their share.
tools::RgbImage Icon(const tools::RgbImage& picture, int size) {
  tools::RgbImage icon(size, size);
  const double step_x = kColumns / size, step_y = kRows / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double x0 = kLeft + x * step_x, y0 = kTop + y * step_y;
      double sum[3] = {0, 0, 0}, weight = 0;
      for (int py = static_cast<int>(y0); py < y0 + step_y; ++py) {
        const double h = std::min<double>(py + 1, y0 + step_y) - std::max<double>(py, y0);
        for (int px = static_cast<int>(x0); px < x0 + step_x; ++px) {
          const double w = (std::min<double>(px + 1, x0 + step_x) - std::max<double>(px, x0)) * h;
          const uint8_t* p = &picture.rgb[(static_cast<size_t>(py) * picture.width + px) * 3];
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * w;
          weight += w;
        }
      }
      icon.Set(x, y, static_cast<uint8_t>(sum[0] / weight + 0.5), static_cast<uint8_t>(sum[1] / weight + 0.5),
               static_cast<uint8_t>(sum[2] / weight + 0.5));
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkwebicons MENU_BASE OUT_DIR\n";
    return 2;
  }
  try {
    pictures::Canvas canvas;
    pictures::ReadPicture(argv[1], canvas);
    const tools::RgbImage picture = tools::CanvasImage(canvas);
    if (kLeft + kColumns > picture.width || kTop + kRows > picture.height) throw std::runtime_error("the cut is off the picture");
    for (int size : {192, 512}) {
      tools::WritePng(std::string(argv[2]) + "/icon-" + std::to_string(size) + ".png", Icon(picture, size));
    }
  } catch (const std::exception& e) {
    std::cerr << "mkwebicons: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
