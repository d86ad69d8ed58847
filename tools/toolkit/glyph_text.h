// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Glyphs drawn as text: a line "XX name" (XX the code page 437 byte in hex), then one line of
// eight pixels per row, '#' lit and '.' dark. Lines starting with ';' are comments.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tools {

using GlyphRows = std::vector<uint8_t>;

// Reads every glyph of the file, each with `rows` rows. Throws std::runtime_error with the
// file name and line number on a malformed glyph or a code given twice.
std::map<int, GlyphRows> ReadGlyphText(const std::string& path, int rows);

}  // namespace tools
