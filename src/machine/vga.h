// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VGA: text and graphics modes, the DAC, the attribute palette and the text cells.
#include <array>
#include <cstdint>
#include <vector>

#include "machine/memory.h"
#include "machine/ports.h"

class EventSink;

namespace machine {

enum class VideoMode : uint8_t { kText = 0x03, kVga16 = 0x12, kVga256 = 0x13 };

// VGA ports.
inline constexpr uint16_t kDacReadIndex = 0x3C7;
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr uint16_t kInputStatus1 = 0x3DA;

struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;  // 0..63
  bool operator==(const Rgb6&) const = default;
};

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;  // background in the high nibble (bright, blink is off), foreground low
  bool operator==(const Cell&) const = default;
};

class Vga : public PortDevice {
 public:
  Vga(Memory& memory, EventSink& events);
  void SetEvents(EventSink& events) { events_ = &events; }

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // A BIOS mode set: clears the screen and loads the mode's default palette.
  void SetMode(VideoMode mode);
  VideoMode Mode() const { return mode_; }
  bool IsText() const { return mode_ == VideoMode::kText; }

  // The character grid. In the graphics modes it is the text the BIOS drew into the
  // picture (40x25 in mode 13h, 80x30 in mode 12h), kept for the front ends and the records.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  Cell& CellAt(int row, int col) { return cells_[row * columns_ + col]; }
  const Cell& CellAt(int row, int col) const { return cells_[row * columns_ + col]; }
  // Writes one character cell; in mode 13h the BIOS also draws its glyph into the picture.
  void PutCell(int row, int col, Cell cell);
  void ClearText(uint8_t attribute);
  void ScrollUp(uint8_t attribute);

  // Cursor, 0-based; shown only while the program reads a line.
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_visible = false;

  const Rgb6& Dac(int entry) const { return dac_[entry]; }
  void SetDac(int entry, Rgb6 colour);
  uint8_t AttributePalette(int index) const { return attribute_palette_[index & 15]; }
  // The DAC colour that text colour `index` (0..15) shows through the attribute registers.
  Rgb6 TextColour(int index) const { return dac_[attribute_palette_[index & 15]]; }

  // INT 10h AX=1000h: set one attribute palette register.
  void BiosSetPaletteRegister(int reg, uint8_t value);
  // INT 10h AX=1010h: set one DAC register.
  void BiosSetDacRegister(int reg, Rgb6 colour);

  std::span<uint8_t> FrameBuffer() { return memory_.FrameBuffer(); }
  std::span<const uint8_t> FrameBuffer() const { return memory_.FrameBuffer(); }

  // Counts every visible change, so a front end presents a frame only when this moved.
  uint64_t Changes() const { return changes_; }
  void Touch() { ++changes_; }

 private:
  void LoadDefaultPalette();
  void DrawGlyph(int row, int col, Cell cell);

  Memory& memory_;
  EventSink* events_;
  VideoMode mode_ = VideoMode::kText;
  int columns_ = 80;
  int rows_ = 25;
  std::vector<Cell> cells_;
  std::array<Rgb6, 256> dac_{};
  std::array<uint8_t, 16> attribute_palette_{};
  int dac_read_index_ = 0, dac_write_index_ = 0;
  int dac_read_component_ = 0, dac_write_component_ = 0;
  bool retrace_ = false;
  uint64_t changes_ = 0;
};

// The BIOS's default DAC contents for a mode.
std::array<Rgb6, 256> DefaultDac(VideoMode mode);
inline constexpr std::array<uint8_t, 16> kDefaultAttributePalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

}  // namespace machine
