// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's four cut-scenes and writes them as FLIC animations into a folder, their
// words in the catalog's language (Finnish without one):
//   mkfilms [--catalog LANG.mo] OUT_DIR
#include <fstream>
#include <iostream>
#include <string>

#include "films/films.h"
#include "films/flic_writer.h"
#include "pictures/words.h"

int main(int argc, char** argv) {
  try {
    const std::string dir = pictures::CatalogAndFolder(argc, argv);
    if (dir.empty()) {
      std::cerr << "usage: mkfilms [--catalog LANG.mo] OUT_DIR\n";
      return 2;
    }
    for (auto make : films::kAllFilms) {
      films::Film film = make();
      std::string bytes = films::EncodeFlic(film.frames, film.frame_ms);
      std::string path = dir + "/" + film.file;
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
