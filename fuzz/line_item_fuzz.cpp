// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The item of a typed line: whatever it returns is a piece of the line.
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_pc.h"
#include "platform/line_item.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  std::optional<std::string> item = platform::ParseLineItem(line);
  if (item && !item->empty() && line.find(*item) == std::string_view::npos) {
    fuzz::Broken("the item is not a piece of the line");
  }
  return 0;
}
