// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back the PNG files the program and the tests write (8-bit RGB): the screenshots,
// the recorder's pictures, a window read from the X server.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "frontend/common/frame.h"

namespace test_support {

// The picture as ARGB pixels; none for a file that cannot be read or is not 8-bit RGB.
inline std::optional<frontend::Frame> ReadPng(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(f);
    return std::nullopt;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  frontend::Frame frame;
  frame.width = static_cast<int>(png_get_image_width(png, info));
  frame.height = static_cast<int>(png_get_image_height(png, info));
  std::optional<frontend::Frame> result;
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
    std::vector<uint8_t> row(static_cast<size_t>(frame.width) * 3);
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < frame.width; ++x) {
        frame.pixels[static_cast<size_t>(y) * frame.width + x] =
            0xFF000000u | row[x * 3] << 16 | row[x * 3 + 1] << 8 | row[x * 3 + 2];
      }
    }
    result = std::move(frame);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return result;
}

}  // namespace test_support
