// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/png_file.h"

#include <png.h>

#include <vector>

#include "common/output_file.h"

namespace frontend {
namespace {

// The io pointer is the OutputFile that WriteRgbPng gave to png_set_write_fn. Nothing here tells
// libpng of a failed write; WriteRgbPng asks the OutputFile itself.
void WriteBytes(png_structp png, png_bytep bytes, png_size_t size) {
  static_cast<OutputFile*>(png_get_io_ptr(png))->Write({reinterpret_cast<const char*>(bytes), size});
}

void FlushBytes(png_structp png) { static_cast<OutputFile*>(png_get_io_ptr(png))->Flush(); }

}  // namespace

bool WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::function<uint32_t(int x, int y)>& pixel, std::string& why) {
  OutputFile out;
  if (!out.Open(file.string())) {
    why = out.Error();
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error in any later png_ call jumps back here with a nonzero value, so this branch
  // serves both failed creation and failed encoding. A null `info` ends the test before `png` is
  // used.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // The file's own error goes first, as it names the cause better than the general message.
    why = out.Failed() ? out.Error() : "cannot write " + file.string() + ": the picture could not be made";
    return false;
  }
  png_set_write_fn(png, &out, WriteBytes, FlushBytes);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixel(x, y);
      // The casts keep the low eight bits: 0x3366CC gives 0x33, 0x66, 0xCC, and bits above the red
      // are dropped.
      row[x * 3] = static_cast<uint8_t>(p >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Success is known only once the file has closed.
  if (out.Close()) return true;
  why = out.Error();
  return false;
}

}  // namespace frontend
