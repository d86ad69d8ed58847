// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a UTF-8 text into the DOS text the game ships: code page 437 bytes, CR LF line ends.
//   mktext IN.txt OUT.TXT
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "common/cp437.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mktext IN_UTF8.txt OUT.TXT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "mktext: " << argv[1] << ": cannot open\n";
    return 1;
  }
  std::string utf8{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string bytes = cp437::FromUtf8(utf8);
  // The conversion writes '?' for a character the code page lacks: more of them out than
  // in means the text has such a character.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?')) {
    std::cerr << "mktext: " << argv[1] << ": a character outside code page 437\n";
    return 1;
  }
  std::string dos;
  for (char c : bytes) {
    if (c == '\r') continue;
    if (c == '\n') dos += '\r';
    dos += c;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << dos;
  if (!out) {
    std::cerr << "mktext: " << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
