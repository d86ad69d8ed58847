// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console run time: the text screen as PRINT, LOCATE, COLOR and CLS treat it.
#include <algorithm>
#include <string>

#include "common/cp437.h"
#include "common/events.h"
#include "machine/machine.h"
#include "platform/console_state.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace platform {
namespace {

constexpr int kZoneWidth = 14;
constexpr int kLastZoneColumn = 56;  // 0-based column 57: past it a zone move starts a new row

ConsoleState g_console;

machine::Vga& Vga() { return Attached().machine->vga; }
EventSink& Events() { return Attached().machine->Events(); }

uint8_t Attribute() { return static_cast<uint8_t>(((g_console.background & 15) << 4) | (g_console.foreground & 15)); }

// Moves past the end of a row, scrolling at the bottom.
void NewRow() {
  machine::Vga& vga = Vga();
  vga.cursor_col = 0;
  if (++vga.cursor_row >= vga.Rows()) {
    vga.ScrollUp(Attribute());
    vga.cursor_row = vga.Rows() - 1;
  }
}

}  // namespace

ConsoleState& Console() { return g_console; }

void PutByte(uint8_t byte) {
  machine::Vga& vga = Vga();
  // A row filled to its last column wraps only when the next character comes,
  // so a line of exactly 80 characters is not followed by an empty row.
  if (vga.cursor_col >= vga.Columns()) NewRow();
  vga.PutCell(vga.cursor_row, vga.cursor_col, {byte, Attribute()});
  Events().Printed(vga.cursor_row, vga.cursor_col, byte, Attribute());
  ++vga.cursor_col;
}

void PutLineBreak() {
  NewRow();
  Events().LineBreak();
}

void PutText(std::string_view utf8) {
  for (char c : cp437::FromUtf8(utf8)) {
    if (c == '\n') {
      PutLineBreak();
    } else {
      PutByte(static_cast<uint8_t>(c));
    }
  }
}

void Cls() {
  Vga().ClearText(Attribute());
}

void Locate(int row, int col) {
  machine::Vga& vga = Vga();
  vga.cursor_row = std::clamp(row, 1, vga.Rows()) - 1;
  vga.cursor_col = std::clamp(col, 1, vga.Columns()) - 1;
  Events().CursorPut(vga.cursor_row, vga.cursor_col);
}

void Color(int foreground) { g_console.foreground = foreground & 15; }

void Color(int foreground, int background) {
  g_console.foreground = foreground & 15;
  g_console.background = background & 15;
}

void Print(std::string_view text) {
  PutText(text);
  PutLineBreak();
}

void PrintNoBreak(std::string_view text) { PutText(text); }

void PrintZone(std::string_view text) {
  PutText(text);
  machine::Vga& vga = Vga();
  if (vga.cursor_col >= kLastZoneColumn) {
    PutLineBreak();
    return;
  }
  int next_zone = (vga.cursor_col / kZoneWidth + 1) * kZoneWidth;
  while (vga.cursor_col < next_zone) PutByte(' ');
}

std::string FormatNumber(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

int CursorRow() { return Vga().cursor_row + 1; }

int CursorCol() { return std::min(Vga().cursor_col, Vga().Columns() - 1) + 1; }

void ConsoleOutput::Write(std::string_view text) { PutText(text); }

dos::Output& TheConsoleOutput() {
  static ConsoleOutput output;
  return output;
}

}  // namespace platform
