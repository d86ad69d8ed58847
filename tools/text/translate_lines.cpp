// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a UTF-8 text in another language, line by line from a catalog: the words for a
// picture or an animation, each line a message of its own. A line the catalog lacks stops
// it, so no description ships half translated.
//   translate_lines LANG.mo IN.txt OUT.txt
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "common/catalog.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: translate_lines LANG.mo IN.txt OUT.txt\n";
    return 2;
  }
  std::ifstream mo(argv[1], std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(mo), std::istreambuf_iterator<char>()};
  std::string error;
  std::optional<texts::Catalog> catalog = texts::Catalog::Read(bytes, error);
  if (!mo || !catalog) {
    std::cerr << "translate_lines: " << argv[1] << ": " << (mo ? error : "cannot open") << "\n";
    return 1;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "translate_lines: " << argv[2] << ": cannot open\n";
    return 1;
  }
  std::ostringstream out;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty()) {
      out << "\n";
      continue;
    }
    const std::string* translated = catalog->Find("", line);
    if (!translated) {
      std::cerr << "translate_lines: " << argv[2] << ":" << number << ": not in " << argv[1] << "\n";
      return 1;
    }
    out << *translated << "\n";
  }
  std::ofstream written(argv[3], std::ios::binary);
  written << out.str();
  if (!written) {
    std::cerr << "translate_lines: " << argv[3] << ": cannot write\n";
    return 1;
  }
  return 0;
}
