// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/vga.h"

#include <algorithm>
#include <string>

#include "common/events.h"
#include "common/font8x8.h"

namespace machine {
namespace {

// The 64 colours of the EGA palette as the BIOS loads them for text mode:
// bits 0-2 blue, green, red at 2/3, bits 3-5 the same at 1/3.
Rgb6 EgaColour(int i) {
  // Index 0x14 has bits 2 and 4 set, which gives red 42, green 21 and blue 0: brown.
  auto level = [&](int hi_bit, int lo_bit) {
    return static_cast<uint8_t>(((i >> hi_bit) & 1) * 42 + ((i >> lo_bit) & 1) * 21);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// Mode 13h: the 16 CGA colours, a grey ramp, nine hue wheels of 24, and 8 blacks.
std::array<Rgb6, 256> Mode13Dac() {
  std::array<Rgb6, 256> dac{};
  // Going through the attribute palette puts brown (0x14) at entry 6 and the bright colours (0x38
  // to 0x3F) at entries 8 to 15.
  for (int i = 0; i < 16; ++i) dac[i] = EgaColour(kDefaultAttributePalette[i]);
  constexpr uint8_t kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) dac[16 + i] = {kGrey[i], kGrey[i], kGrey[i]};
  constexpr uint8_t kLevels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // Hue wheel as index steps into the five levels: blue, magenta, red, yellow, green, cyan.
  constexpr uint8_t kWheel[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  // Block 1, step 8 fills entry 32 + 24 + 8 = 64 with wheel steps {4, 0, 0}, so levels {63, 31,
  // 31}. The last wheel ends at entry 247; the 8 blacks are what the initialiser left.
  for (int block = 0; block < 9; ++block) {
    for (int h = 0; h < 24; ++h) {
      const uint8_t* lv = kLevels[block];
      dac[32 + block * 24 + h] = {lv[kWheel[h][0]], lv[kWheel[h][1]], lv[kWheel[h][2]]};
    }
  }
  return dac;
}

}  // namespace

std::array<Rgb6, 256> DefaultDac(VideoMode mode) {
  if (mode == VideoMode::kVga256) return Mode13Dac();
  // Entries from 64 up stay black. Attribute registers hold six bits, so text colours never reach
  // them.
  std::array<Rgb6, 256> dac{};
  for (int i = 0; i < 64; ++i) dac[i] = EgaColour(i);
  return dac;
}

Vga::Vga(Memory& memory, EventSink& events) : memory_(memory), events_(&events) {
  cells_.assign(columns_ * rows_, Cell{});
  LoadDefaultPalette();
}

// Depends on mode_, so a mode change must store the new mode before calling this.
void Vga::LoadDefaultPalette() {
  dac_ = DefaultDac(mode_);
  attribute_palette_ = kDefaultAttributePalette;
}

void Vga::SetMode(VideoMode mode) {
  // Announced first, while the old mode, cells and picture are still intact.
  events_->ScreenAboutToChange();
  mode_ = mode;
  switch (mode) {
    case VideoMode::kText: columns_ = 80, rows_ = 25; break;
    case VideoMode::kVga256: columns_ = 40, rows_ = 25; break;
    case VideoMode::kVga16: columns_ = 80, rows_ = 30; break;
  }
  // Needs the new dimensions, because CellAt finds a cell as row * columns_ + col.
  cells_.assign(columns_ * rows_, Cell{' ', 0x07});
  std::fill(FrameBuffer().begin(), FrameBuffer().end(), 0);
  cursor_row = cursor_col = 0;
  cursor_visible = false;
  LoadDefaultPalette();
  static const char* kNames[] = {"text", "vga16", "vga256"};
  const char* name = mode == VideoMode::kText ? kNames[0] : mode == VideoMode::kVga16 ? kNames[1] : kNames[2];
  events_->Event(std::string("mode ") + name);
  Touch();
}

void Vga::ClearText(uint8_t attribute) {
  events_->ScreenAboutToChange();
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attribute});
  if (!IsText()) {
    // The BIOS clears a graphics screen to the background colour.
    std::fill(FrameBuffer().begin(), FrameBuffer().end(), static_cast<uint8_t>(attribute >> 4));
  }
  cursor_row = cursor_col = 0;
  Touch();
}

// Neither index is checked: a column equal to Columns() would land on the next row's first cell,
// so the caller must wrap first, as PutByte does.
void Vga::PutCell(int row, int col, Cell cell) {
  CellAt(row, col) = cell;
  if (mode_ == VideoMode::kVga256) DrawGlyph(row, col, cell);
  Touch();
}

void Vga::DrawGlyph(int row, int col, Cell cell) {
  // The BIOS draws text in mode 13h with the 8x8 font: 40 columns, 25 rows.
  constexpr int kGlyph = 8, kWidth = 320;
  auto fb = FrameBuffer();
  const uint8_t* glyph = font::k8x8[cell.character];
  uint8_t fg = cell.attribute & 15, bg = cell.attribute >> 4;
  for (int y = 0; y < kGlyph; ++y) {
    // Row 2, column 3 starts at (2 * 8) * 320 + 3 * 8 = byte 5144. Background pixels are written
    // too, so the glyph fully replaces what was there.
    uint8_t* line = fb.data() + (row * kGlyph + y) * kWidth + col * kGlyph;
    for (int x = 0; x < kGlyph; ++x) line[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
  }
}

// Leaves the cursor alone; NewRow puts it back on the last row. Moving front to back is right for
// the overlap, since the destination lies before the source.
void Vga::ScrollUp(uint8_t attribute) {
  std::move(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), Cell{' ', attribute});
  if (mode_ == VideoMode::kVga256) {
    // Eight pixel rows a text row.
    auto fb = FrameBuffer();
    std::move(fb.begin() + 320 * 8, fb.end(), fb.begin());
    std::fill(fb.end() - 320 * 8, fb.end(), static_cast<uint8_t>(attribute >> 4));
  }
  Touch();
}

// Entries wrap at 256 and components keep their low six bits, so 64 becomes 0 rather than 63.
void Vga::SetDac(int entry, Rgb6 colour) {
  dac_[entry & 0xFF] = {static_cast<uint8_t>(colour.r & 0x3F), static_cast<uint8_t>(colour.g & 0x3F),
                        static_cast<uint8_t>(colour.b & 0x3F)};
  Touch();
}

void Vga::BiosSetPaletteRegister(int reg, uint8_t value) {
  // The six-bit mask keeps TextColour within the first 64 DAC entries.
  attribute_palette_[reg & 15] = value & 0x3F;
  Touch();
}

void Vga::BiosSetDacRegister(int reg, Rgb6 colour) { SetDac(reg, colour); }

uint8_t Vga::In(uint16_t port) {
  switch (port) {
    case kDacWriteIndex: return static_cast<uint8_t>(dac_write_index_);
    case kDacData: {
      const Rgb6& c = dac_[dac_read_index_];
      uint8_t v = dac_read_component_ == 0 ? c.r : dac_read_component_ == 1 ? c.g : c.b;
      // Reading has side effects: three reads return red, green and blue, then the index moves on,
      // from 255 back to 0. The write side has its own index and component, so the two sequences
      // do not disturb each other.
      if (++dac_read_component_ == 3) {
        dac_read_component_ = 0;
        dac_read_index_ = (dac_read_index_ + 1) & 0xFF;
      }
      return v;
    }
    case kInputStatus1:
      // Vertical retrace toggles on every read, so a wait for it never hangs.
      retrace_ = !retrace_;
      // Bits 0 and 3 go up and down together; the first read after construction returns 0x09.
      return retrace_ ? 0x09 : 0x00;
    default: return 0xFF;
  }
}

void Vga::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case kDacReadIndex:
      dac_read_index_ = value;
      // Selecting an entry restarts at red, even if the previous colour was left half read.
      dac_read_component_ = 0;
      break;
    case kDacWriteIndex:
      dac_write_index_ = value;
      dac_write_component_ = 0;
      break;
    case kDacData: {
      Rgb6& c = dac_[dac_write_index_];
      uint8_t v = value & 0x3F;
      (dac_write_component_ == 0 ? c.r : dac_write_component_ == 1 ? c.g : c.b) = v;
      if (++dac_write_component_ == 3) {
        dac_write_component_ = 0;
        dac_write_index_ = (dac_write_index_ + 1) & 0xFF;
      }
      // Each component takes effect at once, so a full colour counts as three changes.
      Touch();
      break;
    }
    default: break;
  }
}

}  // namespace machine
