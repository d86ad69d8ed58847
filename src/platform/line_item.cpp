// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_item.h"

namespace platform {

// Decides by the first character that is not skipped: in quotes a comma belongs to the item,
// outside them it refuses the line, and a blank line is an empty item, not a refusal.
std::optional<std::string> ParseLineItem(std::string_view line) {
  size_t i = line.find_first_not_of(" \t\n");
  if (i == std::string_view::npos) return std::string();
  if (line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    std::string item(line.substr(i + 1, close - i - 1));
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
    return item;
  }
  size_t comma = line.find(',', i);
  if (comma != std::string_view::npos) return std::nullopt;
  std::string_view item = line.substr(i);
  // Always finds a character, as the item's first one is not a blank.
  item = item.substr(0, item.find_last_not_of(' ') + 1);
  return std::string(item);
}

}  // namespace platform
