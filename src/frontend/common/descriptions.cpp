// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/descriptions.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace frontend {
namespace {

// Turns a folder of small text files into a map from each file's stem to its words. ReadLines
// cleans a file into lines, and LoadDescriptions splits those at the first empty one. A file of
// lines A, B, empty, C, D gives A and B as the full words and C as the brief; D is ignored.
constexpr std::string_view kFolder = "descriptions";
constexpr std::string_view kExtension = ".txt";
constexpr std::uintmax_t kLargestDescription = 16 * 1024;

// The file's lines without their line ends; control characters would reach the reader's
// terminal, so they are left out.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // The cast matters: where char is signed, the bytes of a UTF-8 letter are negative and would
    // count as below 0x20. A carriage return goes too, so a CRLF file's blank line still compares
    // equal to "".
    std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

Descriptions LoadDescriptions(const std::filesystem::path& data_folder) {
  Descriptions descriptions;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(data_folder / kFolder, ec)) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() != kExtension || !entry.is_regular_file(ec)) continue;
    // A failed size query gives the largest uintmax_t, so that file is skipped as well.
    if (entry.file_size(ec) > kLargestDescription || ec) continue;
    std::vector<std::string> lines = ReadLines(file);
    auto gap = std::find(lines.begin(), lines.end(), "");
    Description d{{lines.begin(), gap}, {}};
    if (gap != lines.end()) {
      auto brief = std::find_if(gap, lines.end(), [](const std::string& l) { return !l.empty(); });
      if (brief != lines.end()) d.brief = *brief;
    }
    if (!d.full.empty()) descriptions[file.stem().string()] = std::move(d);
  }
  return descriptions;
}

}  // namespace frontend
