// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a picture pair on this terminal as the game's terminal front end draws it:
//   kuv2term BASE [half|blocks|sextants|full|sixels|kitty]
// reads BASE.pal and BASE.kuv, clears the screen and draws the picture for the
// terminal's size, then says that size ("COLUMNSxROWS WIDTHxHEIGHT", the second in
// pixels when the terminal tells them) on standard error. For comparing the symbol
// sets side by side (tools/pictures/compare_symbols.sh).
#include <cstdio>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "common/events.h"
#include "frontend/terminal/picture_drawer.h"
#include "frontend/terminal/terminal_io.h"
#include "machine/memory.h"
#include "machine/vga.h"
#include "pictures/picture_files.h"

int main(int argc, char** argv) {
  using frontend::PictureProtocol;
  using frontend::SymbolSet;
  struct Way {
    PictureProtocol protocol;
    SymbolSet symbols;
  };
  const std::map<std::string, Way> kWays = {
      {"half", {PictureProtocol::kSymbols, SymbolSet::kHalfBlocks}},
      {"blocks", {PictureProtocol::kSymbols, SymbolSet::kBlocks}},
      {"sextants", {PictureProtocol::kSymbols, SymbolSet::kSextants}},
      {"full", {PictureProtocol::kSymbols, SymbolSet::kFull}},
      {"sixels", {PictureProtocol::kSixels, frontend::kGameSymbols}},
      {"kitty", {PictureProtocol::kKitty, frontend::kGameSymbols}},
  };
  auto way = argc == 3 ? kWays.find(argv[2]) : kWays.find("blocks");
  if ((argc != 2 && argc != 3) || way == kWays.end()) {
    std::cerr << "usage: kuv2term BASE [half|blocks|sextants|full|sixels|kitty]\n";
    return 2;
  }
  try {
    pictures::Canvas canvas;
    pictures::ReadPicture(argv[1], canvas);
    machine::Memory memory;
    machine::Vga vga(memory, NoEvents());
    vga.SetMode(machine::VideoMode::kVga256);
    for (int i = 0; i < 256; ++i) {
      const pictures::Rgb& c = canvas.palette[i];
      vga.SetDac(i, {c.r, c.g, c.b});
    }
    std::copy(canvas.pixels.begin(), canvas.pixels.end(), vga.FrameBuffer().begin());

    frontend::PictureDrawer drawer(way->second.protocol, frontend::ColourDepth::kTrue, way->second.symbols);
    frontend::TerminalSize size = frontend::TerminalIo().Size();
    drawer.Layout(size);
    std::string out = "\x1b[0m\x1b[2J";
    drawer.Draw(vga, out);
    out += "\x1b[" + std::to_string(size.rows) + ";1H";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fprintf(stderr, "%dx%d %dx%d\n", size.columns, size.rows, size.columns * size.cell_width,
                 size.rows * size.cell_height);
  } catch (const std::exception& e) {
    std::cerr << "kuv2term: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
