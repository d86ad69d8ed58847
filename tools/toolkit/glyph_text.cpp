// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/glyph_text.h"

#include <fstream>
#include <stdexcept>

namespace tools {
namespace {

// Turns drawn glyphs into one byte per row, keyed by the code in each header line. Once a header
// is read, the next `rows` lines are taken as pixels with no test for comments, so blank and ';'
// lines may stand only between glyphs. The first malformed line throws, and no partial map is
// returned.
bool IsComment(const std::string& line) { return line.empty() || line[0] == ';'; }

void StripCr(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

std::map<int, GlyphRows> ReadGlyphText(const std::string& path, int rows) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::map<int, GlyphRows> glyphs;
  std::string line;
  int line_number = 0;
  // Captures `line_number` by reference, so the message names the line being read when it is
  // called.
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(path + ":" + std::to_string(line_number) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++line_number;
    StripCr(line);
    if (IsComment(line)) continue;
    int code = -1;
    try {
      size_t used = 0;
      code = std::stoi(line.substr(0, 2), &used, 16);
      // "4 name" fails because only one digit was used, and "041" because a third character must
      // be a space.
      if (used != 2 || (line.size() > 2 && line[2] != ' ')) code = -1;
    } catch (const std::exception&) {
      code = -1;
    }
    if (code < 0) fail("expected a glyph code, got \"" + line + "\"");
    if (glyphs.count(code)) fail("glyph " + line.substr(0, 2) + " given twice");
    GlyphRows glyph;
    for (int r = 0; r < rows; ++r) {
      if (!std::getline(in, line)) fail("file ends inside a glyph");
      ++line_number;
      StripCr(line);
      if (line.size() != 8) fail("a row has 8 pixels");
      uint8_t bits = 0;
      for (int x = 0; x < 8; ++x) {
        if (line[x] == '#') {
          // The leftmost pixel is the top bit: "#......#" gives 0x81.
          bits |= static_cast<uint8_t>(0x80 >> x);
        } else if (line[x] != '.') {
          fail("pixels are '#' or '.'");
        }
      }
      glyph.push_back(bits);
    }
    glyphs[code] = glyph;
  }
  return glyphs;
}

}  // namespace tools
