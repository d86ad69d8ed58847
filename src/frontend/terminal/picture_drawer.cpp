// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/terminal/picture_drawer.h"

#include <chafa.h>

#include <algorithm>
#include <cmath>

extern char** environ;

namespace frontend {
namespace {

constexpr int kPictureWidth = 320, kPictureHeight = 200;
constexpr int kAspectWide = 4, kAspectHigh = 3;
// When the terminal does not tell its cell size, or tells nonsense: a common font,
// twice as high as wide.
constexpr int kGuessCellWidth = 8, kGuessCellHeight = 16;
constexpr int kMostCellPx = 256;

struct CellPixels {
  int width, height;
};

CellPixels CellOf(const TerminalSize& size) {
  auto plausible = [](int px) { return px > 0 && px <= kMostCellPx; };
  if (plausible(size.cell_width) && plausible(size.cell_height)) return {size.cell_width, size.cell_height};
  return {kGuessCellWidth, kGuessCellHeight};
}

ChafaPixelMode PixelMode(PictureProtocol protocol) {
  switch (protocol) {
    case PictureProtocol::kKitty: return CHAFA_PIXEL_MODE_KITTY;
    case PictureProtocol::kSixels: return CHAFA_PIXEL_MODE_SIXELS;
    case PictureProtocol::kIterm: return CHAFA_PIXEL_MODE_ITERM2;
    default: return CHAFA_PIXEL_MODE_SYMBOLS;
  }
}

ChafaCanvasMode CanvasMode(PictureProtocol protocol, ColourDepth depth) {
  // Images and sixels carry colours of their own, whatever the text's depth.
  if (protocol != PictureProtocol::kSymbols) return CHAFA_CANVAS_MODE_TRUECOLOR;
  switch (depth) {
    case ColourDepth::kTrue: return CHAFA_CANVAS_MODE_TRUECOLOR;
    case ColourDepth::k256: return CHAFA_CANVAS_MODE_INDEXED_240;  // leaves the themed 16 alone
    case ColourDepth::k16: return CHAFA_CANVAS_MODE_INDEXED_16;
  }
  return CHAFA_CANVAS_MODE_TRUECOLOR;
}

bool SentAsPixels(PictureProtocol protocol) {
  return protocol == PictureProtocol::kKitty || protocol == PictureProtocol::kSixels ||
         protocol == PictureProtocol::kIterm;
}

ChafaSymbolTags TagsOf(SymbolSet set) {
  if (set == SymbolSet::kBlanks) return CHAFA_SYMBOL_TAG_SPACE;
  int tags = CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID;
  switch (set) {
    case SymbolSet::kHalfBlocks: tags |= CHAFA_SYMBOL_TAG_HALF; break;
    case SymbolSet::kBlocks:
      tags |= CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_HALF;
      break;
    case SymbolSet::kSextants: tags |= CHAFA_SYMBOL_TAG_SEXTANT | CHAFA_SYMBOL_TAG_HALF; break;
    case SymbolSet::kFull: tags |= CHAFA_SYMBOL_TAG_ALL; break;
    case SymbolSet::kCodePageBlocks:
    case SymbolSet::kBlanks: break;
  }
  return static_cast<ChafaSymbolTags>(tags);
}

// The blank and the code page's blocks and shades, which every console font has.
constexpr gunichar kCodePageBlocks[] = {U' ', U'█', U'▀', U'▄', U'▌', U'▐', U'░', U'▒', U'▓'};

void AppendCursorTo(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace

PictureBox FitPicture(const TerminalSize& size, PictureProtocol protocol, PixelLimit limit) {
  CellPixels cell = CellOf(size);
  int all_rows = SentAsPixels(protocol) ? std::max(1, size.rows - 1) : size.rows;
  int columns_free = std::clamp(size.columns, 1, kMostPictureColumns);
  int rows_free = std::clamp(all_rows, 1, kMostPictureRows);
  // In pixels: the whole width, or the whole height, whichever is the tighter fit.
  long width_px = static_cast<long>(columns_free) * cell.width;
  long height_px = static_cast<long>(rows_free) * cell.height;
  if (SentAsPixels(protocol)) {
    width_px = std::min<long>(width_px, kMostPictureWidthPx);
    height_px = std::min<long>(height_px, kMostPictureHeightPx);
  }
  const bool limited = protocol == PictureProtocol::kSixels;
  if (limited) {
    width_px = std::min<long>(width_px, std::max(limit.width, cell.width));
    height_px = std::min<long>(height_px, std::max(limit.height, cell.height));
  }
  if (width_px * kAspectHigh > height_px * kAspectWide) {
    width_px = height_px * kAspectWide / kAspectHigh;
  } else {
    height_px = width_px * kAspectHigh / kAspectWide;
  }
  PictureBox box;
  // Sixels are whole cells of pixels: rounded down, they stay within the terminal's limit.
  auto cells = [&](long px, int cell_px) {
    return static_cast<int>(limited ? px / cell_px : std::lround(static_cast<double>(px) / cell_px));
  };
  box.columns = std::clamp(cells(width_px, cell.width), 1, columns_free);
  box.rows = std::clamp(cells(height_px, cell.height), 1, rows_free);
  box.top = std::max(0, (all_rows - box.rows) / 2);
  box.left = std::max(0, (size.columns - box.columns) / 2);
  return box;
}

PictureDrawer::PictureDrawer(PictureProtocol protocol, ColourDepth depth, SymbolSet symbols, Charset& charset)
    : protocol_(protocol), depth_(depth), charset_(&charset), rgba_(kPictureWidth * kPictureHeight * 4) {
  // The terminal's own sequences where the database knows them, the common ones else,
  // so a protocol chosen by hand still has its sequences.
  ChafaTermDb* db = chafa_term_db_get_default();
  term_info_ = chafa_term_db_detect(db, environ);
  ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
  chafa_term_info_supplement(term_info_, fallback);
  chafa_term_info_unref(fallback);

  symbols_ = chafa_symbol_map_new();
  if (symbols == SymbolSet::kCodePageBlocks) {
    for (gunichar c : kCodePageBlocks) chafa_symbol_map_add_by_range(symbols_, c, c);
  } else {
    chafa_symbol_map_add_by_tags(symbols_, TagsOf(symbols));
  }
  chafa_symbol_map_remove_by_tags(symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_BAD));
  Layout(size_);
}

PictureDrawer::~PictureDrawer() {
  if (config_) chafa_canvas_config_unref(config_);
  chafa_symbol_map_unref(symbols_);
  chafa_term_info_unref(term_info_);
}

void PictureDrawer::SetPixelLimit(PixelLimit limit) {
  limit_ = limit;
  Layout(size_);
}

void PictureDrawer::Layout(const TerminalSize& size) {
  size_ = size;
  box_ = FitPicture(size, protocol_, limit_);
  if (config_) chafa_canvas_config_unref(config_);
  config_ = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config_, box_.columns, box_.rows);
  int cell_w = CellOf(size).width, cell_h = CellOf(size).height;
  if (protocol_ == PictureProtocol::kKitty || protocol_ == PictureProtocol::kIterm) {
    // These terminals scale an image to the cells it is placed in: sending it about 320
    // pixels wide is as sharp and a fraction of the bytes of the screen's pixels. Its cells
    // keep the shape of the terminal's, so the image is 4:3 too: some (mlterm) keep an
    // iTerm2 image's own shape whatever they are told.
    const int cell_width = cell_w, cell_height = cell_h;
    cell_w = (kPictureWidth + box_.columns - 1) / box_.columns;
    cell_h = std::max(1, static_cast<int>(std::lround(static_cast<double>(cell_w) * cell_height / cell_width)));
  }
  chafa_canvas_config_set_cell_geometry(config_, cell_w, cell_h);
  chafa_canvas_config_set_pixel_mode(config_, PixelMode(protocol_));
  chafa_canvas_config_set_canvas_mode(config_, CanvasMode(protocol_, depth_));
  chafa_canvas_config_set_symbol_map(config_, symbols_);
  if (protocol_ == PictureProtocol::kSymbols && depth_ == ColourDepth::k16) chafa_canvas_config_set_dither_mode(config_, CHAFA_DITHER_MODE_ORDERED);
  // Repeat sequences are not understood everywhere; the rest of the savings are safe.
  chafa_canvas_config_set_optimizations(config_, CHAFA_OPTIMIZATION_REUSE_ATTRIBUTES);
}

void PictureDrawer::Draw(const machine::Vga& vga, std::string& out) {
  if (protocol_ == PictureProtocol::kNone) return;
  std::span<const uint8_t> pixels = vga.FrameBuffer();
  auto scale = [](uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); };
  size_t count = std::min<size_t>(pixels.size(), kPictureWidth * kPictureHeight);
  for (size_t i = 0; i < count; ++i) {
    const machine::Rgb6& c = vga.Dac(pixels[i]);
    uint8_t* p = &rgba_[i * 4];
    p[0] = scale(c.r), p[1] = scale(c.g), p[2] = scale(c.b), p[3] = 0xFF;
  }

  ChafaCanvas* canvas = chafa_canvas_new(config_);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(), kPictureWidth,
                               kPictureHeight, kPictureWidth * 4);
  GString* printed = chafa_canvas_print(canvas, term_info_);
  std::string_view text(printed->str, printed->len);

  if (protocol_ == PictureProtocol::kSymbols) {
    // One row of cells a line; each goes to its own place in the box.
    int row = 0;
    while (!text.empty() && row < box_.rows) {
      size_t end = text.find('\n');
      AppendCursorTo(out, box_.top + row, box_.left);
      out.append(text.substr(0, end));
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
      ++row;
    }
    if (words_) DrawWords(vga, out);
  } else if (protocol_ == PictureProtocol::kKitty) {
    // kitty keeps every image it is sent: this frame gets a number, quietly, and the
    // last frame goes once this one stands over it.
    int previous = kitty_image_;
    kitty_image_ = previous == 1 ? 2 : 1;
    std::string image(text);
    const std::string_view start = "\x1b_Ga=T,";
    if (size_t at = image.find(start); at != std::string::npos) {
      image.insert(at + start.size(), "q=2,i=" + std::to_string(kitty_image_) + ",");
    }
    AppendCursorTo(out, box_.top, box_.left);
    out += image;
    if (previous != 0) out += "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(previous) + "\x1b\\";
  } else {
    AppendCursorTo(out, box_.top, box_.left);
    out.append(text);
  }
  out += "\x1b[0m";
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
}

void PictureDrawer::DrawWords(const machine::Vga& vga, std::string& out) {
  std::span<const uint8_t> pixels = vga.FrameBuffer();
  if (pixels.size() < static_cast<size_t>(kPictureWidth * kPictureHeight)) return;
  // The mean colour of the picture's pixels in the cells that are not the lettering's ink:
  // what lies behind its letters.
  auto behind = [&](const Lettering& l, int first_row, int end_row, int first_col, int end_col,
                    machine::Rgb6& colour) {
    int top = first_row * kPictureHeight / box_.rows;
    int bottom = std::max(end_row * kPictureHeight / box_.rows, top + 1);
    int left = first_col * kPictureWidth / box_.columns;
    int right = std::max(end_col * kPictureWidth / box_.columns, left + 1);
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        uint8_t index = pixels[static_cast<size_t>(y) * kPictureWidth + x];
        if (l.ink.test(index)) continue;
        const machine::Rgb6& c = vga.Dac(index);
        r += c.r, g += c.g, b += c.b, ++n;
      }
    }
    if (n == 0) return false;
    colour = {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)};
    return true;
  };
  std::vector<PlacedWords> placed = PlaceWords(*words_, box_.columns, box_.rows);
  auto background = [&](size_t i, int row, int col) {
    const Lettering& l = (*words_)[i];
    const PlacedWords& p = placed[i];
    machine::Rgb6 colour{};
    if (!behind(l, row, row + 1, col, col + 1, colour)) {
      behind(l, p.blank_rows.front(), p.blank_rows.back() + 1, p.first_col, p.end_col, colour);
    }
    return ColourParameters(ToTerminalColour(colour, depth_), depth_, true);
  };
  std::string pen;  // the colours last set, said again only when they change
  auto set_pen = [&](const std::string& colours) {
    if (colours == pen) return;
    out += "\x1b[" + colours + "m";
    pen = colours;
  };
  for (size_t i = 0; i < placed.size(); ++i) {
    for (int row : placed[i].blank_rows) {
      AppendCursorTo(out, box_.top + row, box_.left + placed[i].first_col);
      for (int col = placed[i].first_col; col < placed[i].end_col; ++col) {
        set_pen(background(i, row, col));
        out += ' ';
      }
    }
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    const PlacedWords& p = placed[i];
    std::string fg = ColourParameters(ToTerminalColour(vga.Dac((*words_)[i].colour), depth_), depth_, false);
    AppendCursorTo(out, box_.top + p.text_row, box_.left + p.text_col);
    int col = p.text_col;
    for (size_t at = 0; at < p.text.size(); ++col) {
      size_t next = at + 1;
      while (next < p.text.size() && (static_cast<unsigned char>(p.text[next]) & 0xC0) == 0x80) ++next;
      set_pen(fg + ";" + background(i, p.text_row, col));
      out += charset_->FromUtf8(std::string_view(p.text).substr(at, next - at));
      at = next;
    }
  }
}

void PictureDrawer::Forget(std::string& out) {
  if (protocol_ == PictureProtocol::kKitty && kitty_image_ != 0) out += "\x1b_Ga=d,d=A,q=2\x1b\\";
  kitty_image_ = 0;
}

}  // namespace frontend
