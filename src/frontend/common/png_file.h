// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a picture as an RGB PNG (libpng): the screenshots of the records and the window.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace frontend {

// Writes width x height pixels, each asked of `pixel` as 0xRRGGBB, into `file` in place
// (common/output_file.h). False, with the reason in `why` when given, when the file cannot
// be written.
bool WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::function<uint32_t(int x, int y)>& pixel, std::string& why);

}  // namespace frontend
