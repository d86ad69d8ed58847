// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's icon, drawn from the main menu's art: Venus and its third moon over the
// northern lights, a snowy hill with a lit cottage and a spruce. Drawn once on a mode-13h
// canvas, a square of the 4:3 screen (240 pixels by 200 rows), and sampled down (or up, by
// whole pixels with soft edges) to each size, with the corners rounded off.
//   mkicons OUT_DIR HEADER   writes OUT_DIR/tolvio2-N.png for the hicolor sizes, and HEADER:
//                            the 64-pixel icon as RGBA bytes for the window's icon.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/scenery.h"
#include "pictures/winter_night.h"
#include "toolkit/png_image.h"

namespace {

using namespace pictures;
using namespace pictures::winter_night;

constexpr int kSquareWidth = 240, kSquareHeight = 200;  // square on the 4:3 screen
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kWindowIconSize = 64;

Canvas Art() {
  Canvas c;
  SetPalette(c);
  c.VerticalGradient(0, 0, Canvas::kWidth, 170, kSky);
  Aurora(c, 92, 70, kAurora, kSky);
  Stars(c, 0, 0, kSquareWidth, 140, kSky, 90, kStar, 2002);
  c.ShadedDisc(112, 70, 62, kPlanet);
  c.ShadedDisc(196, 24, 16, kMoon);
  Hills(c, 150, 22, 1.0, kHill);
  c.ScreenRect(0, 176, Canvas::kWidth, 24, kSnow);
  Spruce(c, 40, 190, 62, kForest);
  Spruce(c, 196, 188, 50, kForest);
  House(c, 104, 192, 52, 30, kWall, kRoof, kWindow);
  c.FillRect(0, 192, Canvas::kWidth, 8, kSnow);
  return c;
}

struct Rgba {
  int width;
  std::vector<uint8_t> bytes;  // R, G, B, A, row by row
};

// Each pixel the mean of samples spread over the square it covers; outside the rounded
// corners transparent.
Rgba Sample(const Canvas& c, int size) {
  Rgba out{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  const int samples = std::max(2, 2 * ((kSquareWidth + size - 1) / size));
  const double radius = size * 0.18;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum[3] = {0, 0, 0};
      int inside = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          double u = x + (sx + 0.5) / samples, v = y + (sy + 0.5) / samples;
          // The rounded corner: distance from the corner circle's centre.
          double cx = std::clamp(u, radius, size - radius), cy = std::clamp(v, radius, size - radius);
          if (std::hypot(u - cx, v - cy) > radius) continue;
          const Rgb& p = c.palette[c.At(static_cast<int>(u * kSquareWidth / size), static_cast<int>(v * kSquareHeight / size))];
          sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
          ++inside;
        }
      }
      uint8_t* px = &out.bytes[(static_cast<size_t>(y) * size + x) * 4];
      for (int i = 0; i < 3; ++i) px[i] = inside ? static_cast<uint8_t>(std::lround(sum[i] / inside * 255 / 63)) : 0;
      px[3] = static_cast<uint8_t>(std::lround(255.0 * inside / (samples * samples)));
    }
  }
  return out;
}

void WriteHeader(const std::string& path, const Rgba& image) {
  std::ofstream out(path);
  out << "// Made by tools/icons/mkicons: the window's icon, " << image.width << "x" << image.width
      << " RGBA.\n#pragma once\n#include <cstdint>\ninline constexpr int kWindowIconSize = " << image.width
      << ";\ninline constexpr uint8_t kWindowIconPixels[] = {";
  for (size_t i = 0; i < image.bytes.size(); ++i) out << (i % 24 == 0 ? "\n" : "") << int(image.bytes[i]) << ",";
  out << "\n};\n";
  if (!out.flush()) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkicons OUT_DIR HEADER\n";
    return 2;
  }
  try {
    const Canvas art = Art();
    for (int size : kSizes) {
      const Rgba icon = Sample(art, size);
      tools::WriteRgbaPng(std::string(argv[1]) + "/tolvio2-" + std::to_string(size) + ".png", icon.width, icon.width,
                          icon.bytes);
    }
    WriteHeader(argv[2], Sample(art, kWindowIconSize));
  } catch (const std::exception& e) {
    std::cerr << "mkicons: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
