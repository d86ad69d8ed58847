// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's four cut-scenes and writes them as FLIC animations into a folder:
//   mkfilms OUT_DIR
#include <fstream>
#include <iostream>
#include <string>

#include "films/films.h"
#include "films/flic_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mkfilms OUT_DIR\n";
    return 2;
  }
  try {
    for (auto make : films::kAllFilms) {
      films::Film film = make();
      std::string bytes = films::EncodeFlic(film.frames, film.frame_ms);
      std::string path = std::string(argv[1]) + "/" + film.file;
      std::ofstream out(path, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error(path + ": cannot write");
    }
  } catch (const std::exception& e) {
    std::cerr << "mkfilms: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
