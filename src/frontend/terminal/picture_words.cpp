// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/terminal/picture_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "common/text.h"

namespace frontend {
namespace {

// Reads letterings from text files, checks them, and turns their pixel boxes into terminal cells.
// LoadPictureWords passes each line to ParseLettering, which accepts or drops it as a whole.
// PlaceWords runs later on the stored results and does not check the boxes again, so it leans on
// the bounds ParseLettering enforced. No state is kept between calls.
constexpr int kPictureWidth = 320, kPictureHeight = 200;
constexpr std::string_view kFolder = "words";
constexpr std::string_view kExtension = ".txt";
constexpr std::uintmax_t kLargestFile = 16 * 1024;
constexpr size_t kLongestText = 80;

// The whole field must be digits: from_chars fails on an empty field or an overflow, and the test
// on `end` refuses a tail, as in "12x".
std::optional<int> Number(std::string_view field, int low, int high) {
  int value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || value < low || value > high) return std::nullopt;
  return value;
}

// "2,3" or "240-255,3".
std::optional<std::bitset<256>> Ink(std::string_view field) {
  std::bitset<256> ink;
  while (!field.empty()) {
    size_t comma = field.find(',');
    std::string_view item = field.substr(0, comma);
    size_t dash = item.find('-');
    std::optional<int> first = Number(item.substr(0, dash), 0, 255);
    // Without a dash the entry is a range of one; "240-255,3" sets 17 bits.
    std::optional<int> last = dash == std::string_view::npos ? first : Number(item.substr(dash + 1), 0, 255);
    if (!first || !last || *last < *first) return std::nullopt;
    for (int i = *first; i <= *last; ++i) ink.set(static_cast<size_t>(i));
    if (comma == std::string_view::npos) break;
    field.remove_prefix(comma + 1);
  }
  // An empty field never enters the loop and ends here.
  if (ink.none()) return std::nullopt;
  return ink;
}

// Whole UTF-8 characters and none of them a control (C0, DEL or C1), which would reach the
// player's terminal as one.
bool ShowableUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x20 || lead == 0x7F) return false;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // Zero marks a byte that can't start a character: a stray continuation byte, C0, C1, or F5 and
    // above.
    int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // Keeps the lead byte's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. C3 A4 gives 3 << 6 |
    // 0x24 = 0xE4.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    // C1 controls take two bytes in UTF-8, so the test on the lead byte misses them: C2 9B decodes
    // to 0x9B.
    if (c >= 0x80 && c <= 0x9F) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, int count) {
  size_t i = 0;
  for (int n = 0; n < count && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(text.substr(0, i));
}

}  // namespace

std::optional<Lettering> ParseLettering(std::string_view line) {
  std::string_view fields[7];
  // Each field ends at one blank, so a doubled blank makes an empty field, which fails its check
  // below. Blanks after the seventh stay in the text.
  for (std::string_view& field : fields) {
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    field = line.substr(0, blank);
    line.remove_prefix(blank + 1);
  }
  Lettering l;
  std::optional<int> x = Number(fields[0], 0, kPictureWidth - 1), y = Number(fields[1], 0, kPictureHeight - 1);
  std::optional<int> width = Number(fields[2], 1, kPictureWidth), height = Number(fields[3], 1, kPictureHeight);
  std::optional<int> colour = Number(fields[5], 0, 255);
  std::optional<std::bitset<256>> ink = Ink(fields[6]);
  if (!x || !y || !width || !height || !colour || !ink) return std::nullopt;
  // A box may touch the edge: x 300 with width 20 passes, width 21 does not.
  if (*x + *width > kPictureWidth || *y + *height > kPictureHeight) return std::nullopt;
  if (fields[4] == "left") l.align = Lettering::Align::kLeft;
  else if (fields[4] == "centre") l.align = Lettering::Align::kCentre;
  else if (fields[4] == "right") l.align = Lettering::Align::kRight;
  else return std::nullopt;
  // The limit counts bytes, four for each character: 320 in all.
  if (line.empty() || line.size() > kLongestText * 4 || !ShowableUtf8(line)) return std::nullopt;
  l.x = *x, l.y = *y, l.width = *width, l.height = *height;
  l.colour = static_cast<uint8_t>(*colour);
  l.ink = *ink;
  l.text = std::string(line);
  return l;
}

PictureWords LoadPictureWords(const std::filesystem::path& data_folder) {
  PictureWords words;
  std::error_code ec;
  // With `ec`, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(data_folder / kFolder, ec)) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() != kExtension || !entry.is_regular_file(ec)) continue;
    if (entry.file_size(ec) > kLargestFile || ec) continue;
    std::ifstream in(file, std::ios::binary);
    std::vector<Lettering> letterings;
    for (std::string line; std::getline(in, line);) {
      // The file is opened as binary, so a CRLF ending leaves its '\r', which ShowableUtf8 would
      // refuse along with the line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (std::optional<Lettering> l = ParseLettering(line)) letterings.push_back(std::move(*l));
    }
    if (!letterings.empty()) words[file.stem().string()] = std::move(letterings);
  }
  return words;
}

std::vector<PlacedWords> PlaceWords(const std::vector<Lettering>& words, int columns, int rows) {
  std::vector<PlacedWords> placed;
  // Guards the division below and the clamps, whose upper bound must not fall under the lower.
  if (columns <= 0 || rows <= 0) return placed;
  const double row_height = static_cast<double>(kPictureHeight) / rows;
  for (const Lettering& l : words) {
    PlacedWords p;
    p.first_col = std::clamp(l.x * columns / kPictureWidth, 0, columns - 1);
    // The start rounds down and the end up, so partly covered cells count: x 10, width 51 at 80
    // columns gives cells 2 to 15, end 16.
    p.end_col = std::clamp((( l.x + l.width) * columns + kPictureWidth - 1) / kPictureWidth, p.first_col + 1, columns);
    int first_row = std::clamp(l.y * rows / kPictureHeight, 0, rows - 1);
    int end_row = std::clamp(((l.y + l.height) * rows + kPictureHeight - 1) / kPictureHeight, first_row + 1, rows);
    p.text_row = std::clamp(static_cast<int>(std::floor((l.y + l.height / 2.0) / row_height)), 0, rows - 1);
    int cells = p.end_col - p.first_col;
    int length = std::min(text::Utf8Length(l.text), cells);
    p.text = FirstCharacters(l.text, length);
    switch (l.align) {
      case Lettering::Align::kLeft: p.text_col = p.first_col; break;
      // An odd spare cell goes to the right: 5 letters in 14 cells leave 4 before and 5 after.
      case Lettering::Align::kCentre: p.text_col = p.first_col + (cells - length) / 2; break;
      case Lettering::Align::kRight: p.text_col = p.end_col - length; break;
    }
    for (int r = first_row; r < end_row; ++r) {
      double covered = std::min<double>(l.y + l.height, (r + 1) * row_height) - std::max<double>(l.y, r * row_height);
      // At 25 rows a row is 8 pixels. A box at y 15, height 8, covers 1 pixel of row 1, which
      // stays, and 7 of row 2, which is blanked. The text's row is blanked however little is
      // covered.
      if (r == p.text_row || 4 * covered >= row_height) p.blank_rows.push_back(r);
    }
    placed.push_back(std::move(p));
  }
  return placed;
}

}  // namespace frontend
