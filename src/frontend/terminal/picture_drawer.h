// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the 320x200 picture of mode 13h on the terminal through libchafa: as kitty or
// iTerm2 images, as sixels, or in Unicode block symbols, scaled to the terminal at the
// 4:3 shape a monitor gave it and centred.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/charset.h"
#include "frontend/terminal/cell_renderer.h"
#include "frontend/terminal/picture_words.h"
#include "frontend/terminal/terminal_caps.h"
#include "machine/vga.h"

typedef struct ChafaCanvasConfig ChafaCanvasConfig;
typedef struct ChafaSymbolMap ChafaSymbolMap;
typedef struct ChafaTermInfo ChafaTermInfo;

namespace frontend {

// The Unicode symbols a picture is drawn with when it goes as text. Half blocks show
// two pixels a cell, sextants six, the full set picks among every shape libchafa knows.
// The Linux console's fonts have only the code page's blocks and shades (█ ▀ ▄ ▌ ▐ ░ ▒ ▓),
// and a character set without blocks leaves the blank in its colours.
enum class SymbolSet { kHalfBlocks, kBlocks, kSextants, kFull, kCodePageBlocks, kBlanks };
inline constexpr SymbolSet kGameSymbols = SymbolSet::kBlocks;

// However large the terminal, a picture is at most this many cells, and as pixels
// (sixels) at most this many pixels: ten times the picture each way is sharp enough,
// and the frames stay small enough to make and to send.
inline constexpr int kMostPictureColumns = 400, kMostPictureRows = 150;
inline constexpr int kMostPictureWidthPx = 3200, kMostPictureHeightPx = 2400;

// Where the picture goes, in cells.
struct PictureBox {
  int top = 0, left = 0, columns = 0, rows = 0;
  bool operator==(const PictureBox&) const = default;
};

// The largest sixel image the terminal shows, in pixels.
struct PixelLimit {
  int width = kMostPictureWidthPx, height = kMostPictureHeightPx;
};

// The largest 4:3 box that fits the terminal and the limits above, centred. A picture
// sent as pixels keeps the last row free, so the terminal never scrolls under it; as
// sixels its pixels stay within `limit` too.
PictureBox FitPicture(const TerminalSize& size, PictureProtocol protocol, PixelLimit limit = {});

class PictureDrawer {
 public:
  // Words over the picture go out in `charset`, which outlives the drawer.
  PictureDrawer(PictureProtocol protocol, ColourDepth depth, SymbolSet symbols = kGameSymbols,
                Charset& charset = Utf8());
  ~PictureDrawer();
  PictureDrawer(const PictureDrawer&) = delete;
  PictureDrawer& operator=(const PictureDrawer&) = delete;

  PictureProtocol Protocol() const { return protocol_; }
  void SetPixelLimit(PixelLimit limit);
  void Layout(const TerminalSize& size);
  const PictureBox& Box() const { return box_; }

  // The words of the picture on screen (null: none); in symbols they are written as text
  // over it, in its colours.
  void SetWords(const std::vector<Lettering>* words) { words_ = words; }

  // Appends the frame buffer of `vga` in the colours the DAC holds now.
  void Draw(const machine::Vga& vga, std::string& out);
  // Appends what removes the images a terminal keeps apart from its text (kitty's).
  void Forget(std::string& out);

 private:
  void DrawWords(const machine::Vga& vga, std::string& out);

  PictureProtocol protocol_;
  ColourDepth depth_;
  Charset* charset_;
  PixelLimit limit_;
  const std::vector<Lettering>* words_ = nullptr;
  TerminalSize size_;
  PictureBox box_;
  ChafaCanvasConfig* config_ = nullptr;
  ChafaSymbolMap* symbols_ = nullptr;
  ChafaTermInfo* term_info_ = nullptr;
  std::vector<uint8_t> rgba_;
  int kitty_image_ = 0;  // the number of the image on screen, 0 for none
};

}  // namespace frontend
