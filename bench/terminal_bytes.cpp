// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes the terminal front end writes: a full redraw of a screen against a one-line
// change, for each colour depth, and one picture frame for each way of sending it.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>

#include "common/cp437.h"
#include "common/events.h"
#include "frontend/terminal/cell_renderer.h"
#include "frontend/terminal/picture_drawer.h"
#include "machine/memory.h"
#include "machine/vga.h"

namespace {

using frontend::CellRenderer;
using frontend::ColourDepth;

constexpr uint8_t kYellow = 0x0E, kGreen = 0x02, kBlackOnWhite = 0xF0, kBlueOnWhite = 0xF1;

void Put(machine::Vga& vga, int row, std::string_view utf8, uint8_t attribute) {
  int col = 0;
  for (char c : cp437::FromUtf8(utf8)) {
    if (col < vga.Columns()) vga.PutCell(row, col++, {static_cast<uint8_t>(c), attribute});
  }
}

// The new-game sub-menu: the title box and five lines.
void SubMenu(machine::Vga& vga) {
  vga.ClearText(0x00);
  std::string top = "█", bottom = "█";
  for (int i = 0; i < 78; ++i) top += "▀", bottom += "▄";
  Put(vga, 1, top + "█", kYellow);
  Put(vga, 2, "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█", kYellow);
  Put(vga, 3, bottom + "█", kYellow);
  Put(vga, 5, "Mitä tehdään näin aluksi?", kGreen);
  Put(vga, 7, "1 = Seikkaillaan unimaassa", kGreen);
  Put(vga, 8, "2 = Herätään", kGreen);
  Put(vga, 9, "3 = Lopetetaan peli", kGreen);
}

// A page of the simulated web browser: white all over, text on most rows.
void WebPage(machine::Vga& vga) {
  vga.ClearText(kBlackOnWhite);
  for (int row = 0; row < 25; ++row) {
    Put(vga, row, row % 3 == 0 ? "http://www.pielavesi.fi/  Hakemisto  Uutiset  Sää  Kauppa  Yhteystiedot"
                               : "Tervetuloa Pielaveden kotisivuille! Täältä löydät kaiken tarpeellisen.",
        row % 3 == 0 ? kBlueOnWhite : kBlackOnWhite);
  }
}

size_t Bytes(CellRenderer& renderer, const machine::Vga& vga, bool everything) {
  std::string out;
  if (everything) renderer.Invalidate();
  renderer.Render(vga, out);
  return out.size();
}

const char* Name(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kTrue: return "24-bit";
    case ColourDepth::k256: return "256";
    case ColourDepth::k16: return "16";
  }
  return "?";
}

}  // namespace

int main() {
  machine::Memory memory;
  machine::Vga vga(memory, NoEvents());
  std::printf("%-18s %-7s %11s %15s %15s %15s\n", "screen", "colours", "full redraw", "new 40-char line",
              "a typed key", "a changed number");
  for (ColourDepth depth : {ColourDepth::kTrue, ColourDepth::k256, ColourDepth::k16}) {
    for (int screen = 0; screen < 2; ++screen) {
      CellRenderer renderer(depth);
      if (screen == 0) SubMenu(vga);
      else WebPage(vga);
      std::string cleared;
      renderer.Clear(cleared);
      Bytes(renderer, vga, false);
      size_t full = Bytes(renderer, vga, true);
      // A line of the screen says something else now, as the next print would make it;
      // then a key typed into a line being read; then a number changed in its line.
      if (screen == 0) Put(vga, 11, "Sait turpaasi niin pahasti, että kuolit.", kGreen);
      else Put(vga, 13, "Etsit: Rölli-Peikko. Löytyi 3 sivua, joista ensimmäinen on tämä.  ", kBlackOnWhite);
      size_t line = Bytes(renderer, vga, false);
      vga.PutCell(23, 8, {'k', screen == 0 ? kGreen : kBlackOnWhite});
      size_t key = Bytes(renderer, vga, false);
      Put(vga, 21, "Terveytesi on  100 %", kYellow);
      Bytes(renderer, vga, false);
      Put(vga, 21, "Terveytesi on  85 %", kYellow);
      size_t number = Bytes(renderer, vga, false);
      auto percent = [&](size_t n) { return 100.0 * static_cast<double>(n) / static_cast<double>(full); };
      std::printf("%-18s %-7s %9zu B %6zu B %5.2f%% %6zu B %5.2f%% %6zu B %5.2f%%\n",
                  screen == 0 ? "new-game sub-menu" : "web page", Name(depth), full, line, percent(line), key,
                  percent(key), number, percent(number));
    }
  }

  // One frame of the menu picture at 80x25 cells of 8x16 pixels (the frame buffer holds a
  // gradient over the default palette), as each protocol sends it.
  vga.SetMode(machine::VideoMode::kVga256);
  auto pixels = vga.FrameBuffer();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i % 320 + i / 320) & 0xFF);
  std::printf("\n%-22s %12s %12s\n", "picture frame, 80x25", "bytes", "time");
  for (auto [protocol, name] : {std::pair{frontend::PictureProtocol::kSymbols, "symbols"},
                                std::pair{frontend::PictureProtocol::kSixels, "sixels"},
                                std::pair{frontend::PictureProtocol::kKitty, "kitty"},
                                std::pair{frontend::PictureProtocol::kIterm, "iterm"}}) {
    frontend::PictureDrawer drawer(protocol, ColourDepth::kTrue);
    drawer.Layout({80, 25, 8, 16});
    std::string out;
    auto start = std::chrono::steady_clock::now();
    drawer.Draw(vga, out);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-22s %10zu B %9.1f ms\n", name, out.size(), ms);
  }

  // The largest a picture gets, however large the terminal: its cells, and as sixels its pixels.
  std::printf("\n%-22s %12s %12s\n", "largest picture frame", "bytes", "time");
  for (auto [protocol, name, size] :
       {std::tuple{frontend::PictureProtocol::kSymbols, "symbols, 400x150", frontend::TerminalSize{10000, 10000}},
        std::tuple{frontend::PictureProtocol::kSixels, "sixels, 3200x2400 px", frontend::TerminalSize{400, 151, 8, 16}}}) {
    frontend::PictureDrawer drawer(protocol, ColourDepth::kTrue);
    drawer.Layout(size);
    std::string out;
    auto start = std::chrono::steady_clock::now();
    drawer.Draw(vga, out);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-22s %10zu B %9.1f ms\n", name, out.size(), ms);
  }
  return 0;
}
