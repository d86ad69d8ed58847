// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build writes no picture files: what it shows is on the page's canvas, and
// the page has no --screenshots folder. The records' PNG writer says so.
#include "frontend/common/png_file.h"

namespace frontend {

bool WriteRgbPng(const std::filesystem::path&, int, int, const std::function<uint32_t(int x, int y)>&, std::string& why) {
  why = "this build writes no pictures";
  return false;
}

}  // namespace frontend
