// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words for the pictures and the animations, shipped with the data as
// descriptions/NAME.txt (UTF-8, a line each): the full words, then after an empty line the
// one line told the times after.
#include <filesystem>

#include "frontend/common/narrator.h"

namespace frontend {

// What the data folder holds; a missing or unreadable file is simply not there.
Descriptions LoadDescriptions(const std::filesystem::path& data_folder);

}  // namespace frontend
