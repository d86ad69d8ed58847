// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes pictures as PNG files: RGB for looking at what the tools make, RGBA for icons.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, top row first

  RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, 0) {}
  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
};

// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::string& path, const RgbImage& image);
// `pixels`: width * height * 4 bytes (R, G, B, A), top row first.
void WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);

}  // namespace tools
