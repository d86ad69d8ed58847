// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/terminal/cell_renderer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "common/cp437.h"
#include "common/text.h"

namespace frontend {
namespace {

// Turns text-screen cells into ANSI escape sequences, either as a one-off dump of the screen or as
// frame-to-frame updates. Both reduce palette colours to what the terminal's colour depth offers
// and format them as SGR parameters. The renderer keeps a model of the terminal: the look of each
// cell, the cursor position, the pen and the cursor's visibility. Output is appended to the
// caller's string and the model is updated at once, so those strings must reach the terminal
// complete and in order, or later frames skip cells that are in fact stale.
constexpr char32_t kSpace = U' ';
constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char32_t kFullBlock = U'\u2588';

struct Rgb8 {
  int r, g, b;
};

// Scales 0-63 to 0-255, rounding to nearest: 21 gives 85, 42 gives 170 and 63 gives 255, which are
// exactly the levels in kAnsiColours, so the standard colours match at distance 0.
Rgb8 ToRgb8(machine::Rgb6 c) {
  auto scale = [](int v) { return (v * 255 + 31) / 63; };
  return {scale(c.r), scale(c.g), scale(c.b)};
}

// Squared distance: enough for comparing, and at most 3 * 255 * 255 = 195075, so it fits an int.
int Distance(Rgb8 a, Rgb8 b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The 16 colours as a VGA shows them, in the order of the ANSI colour numbers
// (black, red, green, yellow, blue, magenta, cyan, white, then the bright ones).
constexpr std::array<Rgb8, 16> kAnsiColours = {{
    {0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {170, 85, 0},
    {0, 0, 170}, {170, 0, 170}, {0, 170, 170}, {170, 170, 170},
    {85, 85, 85}, {255, 85, 85}, {85, 255, 85}, {255, 255, 85},
    {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255},
}};

// The xterm 256-colour palette past the first 16: a 6x6x6 cube and 24 greys.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeStart = 16, kGreyStart = 232, kGreys = 24;

// A tie keeps the lower level: 115 lies 20 from both 95 and 135 and gives index 1.
int NearestCubeLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
  }
  return best;
}

// The system colours 0-15 follow the user's theme; the cube and the greys do not.
int Nearest256(Rgb8 c) {
  int r = NearestCubeLevel(c.r), g = NearestCubeLevel(c.g), b = NearestCubeLevel(c.b);
  // Grey 170 has level index 3 in each channel: 16 + 108 + 18 + 3 = 145, at distance 75. The grey
  // ramp's 168 is at distance 12, so 232 + 16 = 248 wins.
  int cube = kCubeStart + 36 * r + 6 * g + b;
  int cube_distance = Distance(c, {kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]});
  int best_grey = 0, grey_distance = std::numeric_limits<int>::max();
  for (int i = 0; i < kGreys; ++i) {
    int v = 8 + 10 * i;
    int d = Distance(c, {v, v, v});
    if (d < grey_distance) best_grey = i, grey_distance = d;
  }
  // A tie goes to the cube. Pure black and white are exact there (16 and 231), while the ramp runs
  // from 8 to 238.
  return grey_distance < cube_distance ? kGreyStart + best_grey : cube;
}

int Nearest16(Rgb8 c) {
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (Distance(c, kAnsiColours[i]) < Distance(c, kAnsiColours[best])) best = i;
  }
  return best;
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

TerminalColour ToTerminalColour(machine::Rgb6 colour, ColourDepth depth) {
  Rgb8 c = ToRgb8(colour);
  switch (depth) {
    case ColourDepth::kTrue: return static_cast<TerminalColour>((c.r << 16) | (c.g << 8) | c.b);
    case ColourDepth::k256: return static_cast<TerminalColour>(Nearest256(c));
    case ColourDepth::k16: return static_cast<TerminalColour>(Nearest16(c));
  }
  return 0;
}

std::string ColourParameters(TerminalColour colour, ColourDepth depth, bool background) {
  std::string p;
  switch (depth) {
    case ColourDepth::kTrue:
      p = background ? "48;2;" : "38;2;";
      AppendNumber(p, (colour >> 16) & 0xFF);
      p += ';';
      AppendNumber(p, (colour >> 8) & 0xFF);
      p += ';';
      AppendNumber(p, colour & 0xFF);
      break;
    case ColourDepth::k256:
      p = background ? "48;5;" : "38;5;";
      AppendNumber(p, static_cast<int>(colour));
      break;
    case ColourDepth::k16: {
      // 30-37 and 40-47, the bright ones 90-97 and 100-107.
      int n = static_cast<int>(colour);
      // Colour 12 becomes 94 as a foreground and 104 as a background.
      int base = n < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
      AppendNumber(p, base + n % 8);
      break;
    }
  }
  return p;
}

Charset& Utf8() {
  // Built at the first call and shared by every caller, so it is ready whenever the default
  // argument is evaluated.
  static Charset utf8("UTF-8");
  return utf8;
}

std::string ScreenAsLines(const machine::Vga& vga, ColourDepth depth, Charset& charset) {
  auto is_blank = [](const machine::Cell& cell) {
    char32_t glyph = cp437::Glyph(cell.character);
    return glyph == kSpace || glyph == kNoBreakSpace;
  };
  // Tests the palette's present colour, not the index: index 0 counts as a visible background once
  // its DAC entry is not black.
  auto is_black = [&](int index) {
    machine::Rgb6 c = vga.TextColour(index);
    return c.r == 0 && c.g == 0 && c.b == 0;
  };
  // Past this column a row shows nothing: blanks on black. -1 for a row of nothing.
  auto last_shown = [&](int row) {
    int last = -1;
    for (int col = 0; col < vga.Columns(); ++col) {
      const machine::Cell& cell = vga.CellAt(row, col);
      if (!is_blank(cell) || !is_black(cell.attribute >> 4)) last = col;
    }
    return last;
  };
  // Looks at characters alone, so coloured but empty rows are trimmed at the top and bottom, yet
  // kept between rows of text.
  auto has_text = [&](int row) {
    for (int col = 0; col < vga.Columns(); ++col) {
      if (!is_blank(vga.CellAt(row, col))) return true;
    }
    return false;
  };
  // With no text at all, first_row ends past last_row and the result is an empty string.
  int first_row = 0, last_row = vga.Rows() - 1;
  while (first_row <= last_row && !has_text(first_row)) ++first_row;
  while (last_row >= first_row && !has_text(last_row)) --last_row;

  std::string out;
  for (int row = first_row; row <= last_row; ++row) {
    // Declared inside the loop because every row ends with a reset, after which no earlier colour
    // holds.
    std::optional<int> fg, bg;  // as the terminal's pen stands; no background: its own
    for (int col = 0, end = last_shown(row); col <= end; ++col) {
      const machine::Cell& cell = vga.CellAt(row, col);
      std::optional<int> want_bg;
      if (!is_black(cell.attribute >> 4)) want_bg = cell.attribute >> 4;
      int want_fg = cell.attribute & 15;
      std::string params;
      if (want_bg != bg) {
        params = want_bg ? ColourParameters(ToTerminalColour(vga.TextColour(*want_bg), depth), depth, true) : "49";
        bg = want_bg;
      }
      // A blank shows no foreground, so the change waits for the next visible character.
      if (!is_blank(cell) && want_fg != fg) {
        if (!params.empty()) params += ';';
        params += ColourParameters(ToTerminalColour(vga.TextColour(want_fg), depth), depth, false);
        fg = want_fg;
      }
      if (!params.empty()) out += "\x1b[" + params + "m";
      charset.Append(out, cp437::Glyph(cell.character));
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

CellRenderer::CellRenderer(ColourDepth depth, Charset& charset) : depth_(depth), charset_(&charset) {}

void CellRenderer::SetOrigin(int top, int left) {
  top_ = top;
  left_ = left;
  // The remembered cells are indexed by screen position, so they say nothing true once the origin
  // moves.
  Invalidate();
}

void CellRenderer::Invalidate() {
  everywhere_ = Shown{};
  shown_.assign(shown_.size(), everywhere_);
  at_row_.reset();
  at_col_.reset();
  pen_fg_.reset();
  pen_bg_.reset();
  cursor_shown_.reset();
}

void CellRenderer::Clear(std::string& out) {
  TerminalColour black = ToTerminalColour({0, 0, 0}, depth_);
  // Whatever was drawn before (a picture, say) may have left attributes on.
  out += "\x1b[0m";
  pen_fg_.reset();
  pen_bg_.reset();
  // The reset leaves the terminal's default background, so the pen was marked unknown to force
  // black out here. The erase that follows fills with the pen's background on terminals that
  // support it.
  SetPen(std::nullopt, black, out);
  out += "\x1b[2J";
  // The same form Render gives a black blank (foreground equal to background), so such cells
  // compare equal and are skipped.
  everywhere_ = Shown{kSpace, black, black};
  shown_.assign(shown_.size(), everywhere_);
}

void CellRenderer::MoveTo(int row, int col, std::string& out) {
  int r = top_ + row, c = left_ + col;
  if (at_row_ == r && at_col_ == c) return;
  // Further right on the same row a relative move is shorter: 5 columns on is "\x1b[5C", and 1 is
  // "\x1b[C". Any other move, or one from an unknown position, is absolute and 1-based.
  if (at_row_ == r && at_col_ && *at_col_ < c) {
    out += "\x1b[";
    if (c - *at_col_ > 1) AppendNumber(out, c - *at_col_);
    out += 'C';
  } else {
    out += "\x1b[";
    AppendNumber(out, r + 1);
    out += ';';
    AppendNumber(out, c + 1);
    out += 'H';
  }
  at_row_ = r;
  at_col_ = c;
}

// An empty `fg` means the foreground will not be seen; the pen keeps the one it has.
void CellRenderer::SetPen(std::optional<TerminalColour> fg, TerminalColour bg, std::string& out) {
  std::string params;
  if (fg && pen_fg_ != fg) {
    params = ColourParameters(*fg, depth_, false);
    pen_fg_ = fg;
  }
  if (pen_bg_ != bg) {
    if (!params.empty()) params += ';';
    params += ColourParameters(bg, depth_, true);
    pen_bg_ = bg;
  }
  if (params.empty()) return;
  out += "\x1b[";
  out += params;
  out += 'm';
}

int CellRenderer::Render(const machine::Vga& vga, std::string& out) {
  if (vga.Columns() != columns_ || vga.Rows() != rows_) {
    columns_ = vga.Columns();
    rows_ = vga.Rows();
    // A Clear before the first Render finds no cells to mark; `everywhere_` brings its result
    // here.
    shown_.assign(static_cast<size_t>(columns_ * rows_), everywhere_);
  }
  std::array<TerminalColour, 16> colours;
  // Cells are compared by these final colours, so a palette change that rounds to the same
  // terminal colour writes nothing.
  for (int i = 0; i < 16; ++i) colours[i] = ToTerminalColour(vga.TextColour(i), depth_);

  int written = 0;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < columns_; ++col) {
      const machine::Cell& cell = vga.CellAt(row, col);
      Shown want{cp437::Glyph(cell.character), colours[cell.attribute & 15], colours[cell.attribute >> 4]};
      // A blank shows only its background and a full block only its foreground, so a
      // colour that cannot be seen does not make a cell look changed.
      bool blank = want.glyph == kSpace || want.glyph == kNoBreakSpace;
      if (blank) want.glyph = kSpace, want.fg = want.bg;
      if (want.glyph == kFullBlock) want.bg = want.fg;
      Shown& shown = shown_[row * columns_ + col];
      if (shown == want) continue;
      MoveTo(row, col, out);
      if (blank) {
        SetPen(std::nullopt, want.bg, out);
      } else if (want.glyph == kFullBlock) {
        // Passing the pen's own background back avoids a colour change that the block would hide.
        SetPen(want.fg, pen_bg_.value_or(want.bg), out);
      } else {
        SetPen(want.fg, want.bg, out);
      }
      charset_->Append(out, want.glyph);
      shown = want;
      // MoveTo has just set the position, so it holds a value; each glyph counts as one column.
      ++*at_col_;
      ++written;
    }
  }
  return written;
}

void CellRenderer::Overlay(int row, std::string_view utf8, std::string& out) {
  const int columns = columns_ > 0 ? columns_ : 80;
  std::string line = " " + std::string(utf8) + " ";
  int width = text::Utf8Length(line);
  // "PAUSED" with its two spaces is 8 wide and starts at column 36 of 80. A line wider than the
  // screen starts at 0.
  int col = std::max(0, (columns - width) / 2);
  MoveTo(row, col, out);
  SetPen(ToTerminalColour({0, 0, 0}, depth_), ToTerminalColour({42, 42, 42}, depth_), out);
  out += charset_->FromUtf8(line);
  *at_col_ += width;
  for (int c = col; c < std::min(columns, col + width) && row * columns_ + c < static_cast<int>(shown_.size()); ++c) {
    // Marked unknown so the next Render repaints them. That also wipes a status line still wanted,
    // which must then be written again after each Render.
    shown_[row * columns_ + c] = Shown{};
  }
}

void CellRenderer::PlaceCursor(bool visible, int row, int col, std::string& out) {
  if (visible) {
    // Needed even when the cursor is already visible, as drawing moves it; MoveTo writes nothing
    // if it is in place.
    MoveTo(row, col, out);
    if (cursor_shown_ != true) out += "\x1b[?25h";
  } else if (cursor_shown_ != false) {
    out += "\x1b[?25l";
  }
  cursor_shown_ = visible;
}

}  // namespace frontend
