// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the 80x25 text screen on a terminal with ANSI sequences. It remembers what the
// terminal shows, so a frame writes only the cells that look different now: a palette
// fade redraws the cells whose colour moved, a changed line only that line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/common/charset.h"
#include "frontend/terminal/terminal_caps.h"
#include "machine/vga.h"

namespace frontend {

// UTF-8, for the callers that have no locale to follow.
Charset& Utf8();

// A colour as the terminal is told it: 0xRRGGBB in 24-bit mode, else a palette index.
using TerminalColour = uint32_t;

// The nearest colour the terminal offers for a DAC colour.
TerminalColour ToTerminalColour(machine::Rgb6 colour, ColourDepth depth);

// SGR parameters for a foreground or background colour ("38;2;r;g;b", "48;5;n", "31").
std::string ColourParameters(TerminalColour colour, ColourDepth depth, bool background);

// The text screen as lines for the terminal's normal screen, where it stays above the
// shell's prompt once the game has ended: the rows from the first to the last with text
// in them, each up to its last cell that shows anything (a character, or a background
// that is not black), in the DAC's colours with black as the terminal's own background,
// and the pen reset after every row; the characters in `charset`.
std::string ScreenAsLines(const machine::Vga& vga, ColourDepth depth, Charset& charset = Utf8());

class CellRenderer {
 public:
  // The characters go out in `charset`, which outlives the renderer.
  explicit CellRenderer(ColourDepth depth, Charset& charset = Utf8());

  ColourDepth Depth() const { return depth_; }

  // Where the screen's top-left cell stands on the terminal, 0-based. Forgets what was drawn.
  void SetOrigin(int top, int left);
  // Clears the whole terminal to black; the next Render draws every cell that is not black.
  void Clear(std::string& out);
  // The terminal's contents are unknown (resumed, resized): the next Render draws every cell.
  void Invalidate();

  // Appends what brings the terminal from what it shows to the text screen of `vga`.
  // Returns the number of cells written.
  int Render(const machine::Vga& vga, std::string& out);

  // Writes `utf8` centred on screen row `row` as a status line, over what is there; those
  // cells are drawn again by the first Render after it is gone.
  void Overlay(int row, std::string_view utf8, std::string& out);

  // Shows the cursor at a screen cell, or hides it.
  void PlaceCursor(bool visible, int row, int col, std::string& out);

 private:
  struct Shown {
    char32_t glyph = 0;  // 0: unknown
    TerminalColour fg = 0, bg = 0;
    bool operator==(const Shown&) const = default;
  };

  void MoveTo(int row, int col, std::string& out);
  void SetPen(std::optional<TerminalColour> fg, TerminalColour bg, std::string& out);

  ColourDepth depth_;
  Charset* charset_;
  int top_ = 0, left_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<Shown> shown_;
  Shown everywhere_;  // what the whole terminal shows since the last clear, if known
  // What the terminal's cursor and pen are now; nullopt when unknown.
  std::optional<int> at_row_, at_col_;
  std::optional<TerminalColour> pen_fg_, pen_bg_;
  std::optional<bool> cursor_shown_;
};

}  // namespace frontend
