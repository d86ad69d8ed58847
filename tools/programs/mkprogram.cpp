// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a program image: the one line that makes the command interpreter run the built-in
// program of that name.   mkprogram NAME VERSION OUT
#include <fstream>
#include <iostream>

#include "dos/command_interpreter.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mkprogram NAME VERSION OUT\n";
    return 2;
  }
  std::ofstream out(argv[3], std::ios::binary);
  out << dos::kProgramImageMagic << ' ' << argv[1] << ' ' << argv[2] << "\r\n";
  if (!out) {
    std::cerr << "mkprogram: " << argv[3] << ": cannot write\n";
    return 1;
  }
  return 0;
}
