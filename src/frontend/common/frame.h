// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture the VGA sends to the monitor, as the window shows it: the text mode drawn
// with the 8x16 font, mode 13h from the frame buffer, both through the DAC. Also where
// that picture goes in a window of any size.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "machine/vga.h"

namespace frontend {

// Pixels 0xAARRGGBB, row by row.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A DAC colour at 8 bits a component, opaque.
uint32_t ToArgb(machine::Rgb6 colour);

// The text cursor as the monitor shows it now (blinking is the caller's business).
struct TextCursor {
  bool shown = false;
  int row = 0, col = 0;
  bool operator==(const TextCursor&) const = default;
};

// The text mode's size in pixels: 80x25 cells of 8x16.
inline constexpr int kTextWidth = 640, kTextHeight = 400;
// The glyph lines the BIOS's cursor covers in a 16-line cell.
inline constexpr int kCursorFirstLine = 13, kCursorLastLine = 14;

// Writes `utf8` centred on the frame's last text line as a status line, over the
// picture: the 8x16 font on a text frame, the 8x8 font on a 320x200 one.
void DrawStatusLine(std::string_view utf8, Frame& frame);

// Draws what the VGA shows now into `frame`: 640x400 in text mode, 320x200 in mode 13h.
// Mode 12h is only passed through on the way back to text: its 640x480 stay black.
void DrawFrame(const machine::Vga& vga, TextCursor cursor, Frame& frame);

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Viewport&) const = default;
};

// Where the screen goes in an output of `width` x `height` pixels. Every mode fills the
// same 4:3 area, as on a monitor: the largest that fits, centred, black around it.
Viewport FitScreen(int width, int height);

// The frame at 640x480, as a window of that size shows it: each pixel a block of whole
// pixels, smoothed only where the 4:3 area cuts one (text rows to 1.2 of theirs).
Frame AsDisplayed(const Frame& frame);

// The frame as an RGB PNG; false when the file cannot be written.
bool WriteFramePng(const Frame& frame, const std::filesystem::path& file);

}  // namespace frontend
