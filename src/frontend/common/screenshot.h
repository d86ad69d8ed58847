// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// F12's screenshots: PNG files named by the local time, each written whole under a name of
// its own and never over another file.
#include <filesystem>
#include <optional>
#include <string>

#include "frontend/common/frame.h"

namespace frontend {

// The user's pictures folder, as xdg-user-dir PICTURES names it (XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs); none when it is not set, is the home folder itself,
// or is not there.
std::optional<std::filesystem::path> PicturesFolder();

// Writes `frame` into `folder` (made if missing) as tolvio2-YYYY-MM-DD-HHMMSS.png, with -2,
// -3... when that name is taken. The file, or none and why.
std::optional<std::filesystem::path> SaveScreenshot(const Frame& frame, const std::filesystem::path& folder,
                                                    std::string& error);

}  // namespace frontend
