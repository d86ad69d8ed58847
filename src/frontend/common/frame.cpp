// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "common/cp437.h"
#include "common/font8x16.h"
#include "common/font8x8.h"
#include "frontend/common/png_file.h"

namespace frontend {
namespace {

// Draws the VGA's state into a buffer of ARGB pixels and carries that buffer on to a window or a
// PNG. DrawFrame picks the drawing by video mode, and each way first sizes and blackens the frame,
// so one Frame can be reused from call to call. DrawStatusLine writes over a finished picture and
// so has to come after DrawFrame. FitScreen and AsDisplayed both work to the 4:3 shape, the first
// for a window's rectangle, the second by resampling the pixels.
constexpr int kGlyphWidth = 8, kGlyphHeight = 16;
constexpr int kGraphicsWidth = 320, kGraphicsHeight = 200;
constexpr int kVga16Width = 640, kVga16Height = 480;
// The monitor's picture: 4:3.
constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kBlack = kOpaque;

// Assign overwrites every pixel even when the size stays the same, so nothing of the last picture
// shows where the new one draws nothing.
void Resize(Frame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, kBlack);
}

void DrawText(const machine::Vga& vga, TextCursor cursor, Frame& frame) {
  // Held to 640 / 8 = 80 columns and 400 / 16 = 25 rows, because the loops below write straight
  // into the pixels; a smaller text screen leaves the rest black.
  int columns = std::min(vga.Columns(), kTextWidth / kGlyphWidth);
  int rows = std::min(vga.Rows(), kTextHeight / kGlyphHeight);
  Resize(frame, kTextWidth, kTextHeight);
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = ToArgb(vga.TextColour(i));

  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const machine::Cell& cell = vga.CellAt(row, col);
      // Blink is off: the high nibble is a background of all sixteen colours.
      uint32_t fg = colours[cell.attribute & 0x0F];
      uint32_t bg = colours[cell.attribute >> 4];
      const uint8_t* glyph = font::k8x16[cell.character];
      bool has_cursor = cursor.shown && cursor.row == row && cursor.col == col;
      for (int line = 0; line < kGlyphHeight; ++line) {
        uint8_t bits = glyph[line];
        // The cursor has no colour of its own: its lines become solid in the cell's foreground.
        if (has_cursor && line >= kCursorFirstLine && line <= kCursorLastLine) bits = 0xFF;
        uint32_t* out = &frame.pixels[static_cast<size_t>(row * kGlyphHeight + line) * kTextWidth + col * kGlyphWidth];
        // The top bit is the leftmost pixel.
        for (int x = 0; x < kGlyphWidth; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

void DrawGraphics(const machine::Vga& vga, Frame& frame) {
  Resize(frame, kGraphicsWidth, kGraphicsHeight);
  std::array<uint32_t, 256> colours{};
  for (int i = 0; i < 256; ++i) colours[i] = ToArgb(vga.Dac(i));
  std::span<const uint8_t> pixels = vga.FrameBuffer();
  // The shorter of the two buffers sets the end, so neither is overrun.
  size_t count = std::min(pixels.size(), frame.pixels.size());
  for (size_t i = 0; i < count; ++i) frame.pixels[i] = colours[pixels[i]];
}

}  // namespace

uint32_t ToArgb(machine::Rgb6 c) {
  // Rounded, as the terminal front end has it: 63 is 255, 21 is 85, 42 is 170.
  auto scale = [](uint32_t v) { return (v * 255 + 31) / 63; };
  // The 31 is half of 63, which makes the integer division round to nearest: 21 gives (5355 + 31)
  // / 63 = 85.
  return kOpaque | scale(c.r) << 16 | scale(c.g) << 8 | scale(c.b);
}

void DrawStatusLine(std::string_view utf8, Frame& frame) {
  // Black on light grey, as the text mode's colours 0 and 7.
  constexpr uint32_t kInk = kBlack, kPaper = kOpaque | 0xAAAAAA;
  const bool small = frame.width < kTextWidth;
  const int height = small ? 8 : kGlyphHeight;
  // A frame without room for one glyph, such as one not drawn yet, is left alone.
  if (frame.width < kGlyphWidth || frame.height < height) return;
  // Converted before it is measured: in code page 437 a character is one byte, so the size is the
  // number of columns.
  const std::string line = " " + cp437::FromUtf8(utf8) + " ";
  const int columns = std::min(static_cast<int>(line.size()), frame.width / kGlyphWidth);
  const int left = (frame.width - columns * kGlyphWidth) / 2, top = frame.height - height;
  for (int i = 0; i < columns; ++i) {
    auto c = static_cast<uint8_t>(line[i]);
    for (int y = 0; y < height; ++y) {
      uint8_t bits = small ? font::k8x8[c][y] : font::k8x16[c][y];
      uint32_t* out = &frame.pixels[static_cast<size_t>(top + y) * frame.width + left + i * kGlyphWidth];
      for (int x = 0; x < kGlyphWidth; ++x) out[x] = (bits & (0x80 >> x)) ? kInk : kPaper;
    }
  }
}

void DrawFrame(const machine::Vga& vga, TextCursor cursor, Frame& frame) {
  switch (vga.Mode()) {
    case machine::VideoMode::kText: DrawText(vga, cursor, frame); break;
    case machine::VideoMode::kVga256: DrawGraphics(vga, frame); break;
    case machine::VideoMode::kVga16: Resize(frame, kVga16Width, kVga16Height); break;
  }
}

Viewport FitScreen(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  Viewport v;
  // The height limits a wide window: 1920x1080 gives 1080 * 640 / 480 = 1440 wide, 1080 high, with
  // 240 black on the left. The width limits a tall one: 1000x1000 gives 1000x750, 125 down.
  v.width = std::min(width, height * kScreenWidth / kScreenHeight);
  v.height = v.width * kScreenHeight / kScreenWidth;
  // A window a pixel wide or high rounds down to no height at all; it gets the empty viewport.
  if (v.height == 0) return {};
  v.x = (width - v.width) / 2;
  v.y = (height - v.height) / 2;
  return v;
}

Frame AsDisplayed(const Frame& frame) {
  Frame out;
  out.width = kScreenWidth;
  out.height = kScreenHeight;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0xFF000000);
  if (frame.width <= 0 || frame.height <= 0) return out;
  // Each output pixel is the mean of the source it covers (an area filter): a copy where
  // the sizes divide, a blend of two rows where a row of the frame is cut.
  const double sx = double(frame.width) / out.width, sy = double(frame.height) / out.height;
  for (int y = 0; y < out.height; ++y) {
    const double y0 = y * sy, y1 = y0 + sy;
    for (int x = 0; x < out.width; ++x) {
      const double x0 = x * sx, x1 = x0 + sx;
      double sum[3] = {0, 0, 0}, area = 0;
      // Rows are weighted by how much of them the output row covers. With 400 rows sy is 0.833, so
      // output row 1 spans 0.833 to 1.667 and takes 0.167 of row 0 and 0.667 of row 1.
      for (int fy = int(y0); fy < frame.height && fy < y1; ++fy) {
        double h = std::min<double>(fy + 1, y1) - std::max<double>(fy, y0);
        for (int fx = int(x0); fx < frame.width && fx < x1; ++fx) {
          double w = (std::min<double>(fx + 1, x1) - std::max<double>(fx, x0)) * h;
          uint32_t p = frame.At(fx, fy);
          sum[0] += w * ((p >> 16) & 0xFF), sum[1] += w * ((p >> 8) & 0xFF), sum[2] += w * (p & 0xFF);
          area += w;
        }
      }
      // Dividing by the area summed makes the weights add up to one, so an even colour comes out
      // unchanged.
      auto c = [&](int i) { return static_cast<uint32_t>(std::lround(sum[i] / area)); };
      out.pixels[static_cast<size_t>(y) * out.width + x] = 0xFF000000 | c(0) << 16 | c(1) << 8 | c(2);
    }
  }
  return out;
}

bool WriteFramePng(const Frame& frame, const std::filesystem::path& file) {
  std::string why;
  // The writer's reason is dropped here; the caller learns only whether it worked. The mask takes
  // off the alpha byte, leaving 0xRRGGBB.
  return WriteRgbPng(file, frame.width, frame.height,
                     [&](int x, int y) { return frame.At(x, y) & 0xFFFFFF; }, why);
}

}  // namespace frontend
