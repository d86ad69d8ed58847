// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/png_image.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace tools {

namespace {

// Streams 8-bit pixels through libpng one row at a time; the two public writers differ only in the
// colour type and the matching channel count they pass. Rows must be packed without padding, since
// each row's address is worked out from width and channels.
void WriteRows(const std::string& path, int width, int height, int colour_type, int channels, const uint8_t* pixels) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error(path + ": cannot write");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // When a later libpng call fails, it jumps back here and setjmp returns nonzero, so this one
  // branch releases the structs and the file for all of them.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error(path + ": PNG writing failed");
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * width * channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  if (std::fclose(file) != 0) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

void WritePng(const std::string& path, const RgbImage& image) {
  WriteRows(path, image.width, image.height, PNG_COLOR_TYPE_RGB, 3, image.rgb.data());
}

void WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
  WriteRows(path, width, height, PNG_COLOR_TYPE_RGBA, 4, pixels.data());
}

}  // namespace tools
