// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lays every n-th frame of a cut-scene side by side in one PNG, for looking the film over:
//   filmsheet [--catalog LANG.mo] [--4:3] FILE.anm OUT.png [EVERY [FROM [COUNT]]]
// FILE is one of the game's names (intro.anm); EVERY defaults to 5, FROM to frame 0; EVERY
// "ends" lays out the first and the last frame. --4:3 shows each frame at 640x480, as the
// monitor does; --catalog draws the film's words in that catalog's language.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "films/films.h"
#include "pictures/words.h"
#include "toolkit/canvas_image.h"
#include "toolkit/display_image.h"

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--catalog") == 0) {
    try {
      pictures::UseCatalogFile(argv[2]);
    } catch (const std::exception& e) {
      std::cerr << "filmsheet: " << e.what() << "\n";
      return 1;
    }
    argc -= 2;
    argv += 2;
  }
  const bool as_displayed = argc > 1 && std::strcmp(argv[1], "--4:3") == 0;
  if (as_displayed) {
    --argc;
    ++argv;
  }
  if (argc < 3 || argc > 6) {
    std::cerr << "usage: filmsheet [--catalog LANG.mo] [--4:3] FILE.anm OUT.png [EVERY|ends [FROM [COUNT]]]\n";
    return 2;
  }
  const bool ends = argc > 3 && std::strcmp(argv[3], "ends") == 0;
  int every = ends ? 1 : std::max(1, argc > 3 ? std::stoi(argv[3]) : 5);
  int from = std::max(0, argc > 4 ? std::stoi(argv[4]) : 0);
  int count = argc > 5 ? std::stoi(argv[5]) : 1 << 30;
  try {
    for (auto make : films::kAllFilms) {
      films::Film film = make();
      if (std::strcmp(film.file, argv[1]) != 0) continue;
      if (ends) every = std::max(1, static_cast<int>(film.frames.size()) - 1);
      constexpr int kColumns = 4;
      int available = static_cast<int>(film.frames.size()) - from;
      int shown = std::min(count, std::max(0, (available + every - 1) / every));
      if (shown == 0) throw std::runtime_error("no frames there");
      const int w = as_displayed ? 640 : pictures::Canvas::kWidth;
      const int h = as_displayed ? 480 : pictures::Canvas::kHeight;
      int columns = std::min(kColumns, shown);
      int rows = (shown + kColumns - 1) / kColumns;
      tools::RgbImage sheet(columns * (w + 2), rows * (h + 2));
      for (int n = 0; n < shown; ++n) {
        tools::RgbImage frame = tools::CanvasImage(film.frames[from + n * every]);
        if (as_displayed) frame = tools::AsDisplayed(frame);
        int ox = (n % kColumns) * (w + 2), oy = (n / kColumns) * (h + 2);
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            const uint8_t* p = &frame.rgb[(static_cast<size_t>(y) * w + x) * 3];
            sheet.Set(ox + x, oy + y, p[0], p[1], p[2]);
          }
        }
      }
      tools::WritePng(argv[2], sheet);
      std::cout << film.file << ": " << film.frames.size() << " frames of " << film.frame_ms
                << " ms\n";
      return 0;
    }
    std::cerr << "filmsheet: no film called " << argv[1] << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "filmsheet: " << e.what() << "\n";
    return 1;
  }
}
