// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a picture carries (its title, the key list, "Paina Enter"), where the picture
// tools drew them with the 8x8 font. They ship beside the archive as words/NAME.txt in the
// data folder, so that a terminal that draws the picture in symbols can write them as real
// characters at the matching cells: in symbols the small letters are only a blur. A line a
// lettering:
//   x y width height left|centre|right colour ink text
// x, y, width and height are its box in picture pixels, colour the palette entry of its
// letters, ink every entry it is drawn in (its face, shadow and outline: 2,3 or 240-255,3),
// and the text the rest of the line, in UTF-8.
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct Lettering {
  enum class Align { kLeft, kCentre, kRight };
  int x = 0, y = 0, width = 0, height = 0;
  Align align = Align::kLeft;
  uint8_t colour = 0;
  std::bitset<256> ink;
  std::string text;
};

// By picture name ("info").
using PictureWords = std::map<std::string, std::vector<Lettering>>;

// One line; nullopt for a line that is not one (a box off the picture, a control character).
std::optional<Lettering> ParseLettering(std::string_view line);

// What the data folder holds; a missing, oversized or unreadable file is simply not there,
// and a bad line is passed over.
PictureWords LoadPictureWords(const std::filesystem::path& data_folder);

// Where a lettering goes in `columns` by `rows` cells that show the 320x200 picture: the
// cells it covers are blanked, and its text is written on one row of them.
struct PlacedWords {
  int text_row = 0, text_col = 0;  // in the box's cells
  std::string text;                // as much of it as fits
  int first_col = 0, end_col = 0;  // the cells it covers, end past the last
  std::vector<int> blank_rows;     // the rows of them to blank (the text's row among them)
};

// Each lettering on the row where the middle of its letters falls, aligned in its cells as
// on the picture (cut to them, should they be fewer than its letters); its cells are blanked
// on that row and on every other row its letters cover a quarter of or more (no bits of
// letters stay as symbols above or below the text). The texts go on
// after all the blanks, so neighbours never wipe out each other's words.
std::vector<PlacedWords> PlaceWords(const std::vector<Lettering>& words, int columns, int rows);

}  // namespace frontend
