// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Taking the one item of an INPUT line.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The item of a typed line: leading blanks, tabs and line feeds skipped; a quoted item runs
// to the next quote; otherwise to the first comma, trailing blanks dropped. Nothing may
// follow the item: nullopt then ("Redo from start").
std::optional<std::string> ParseLineItem(std::string_view line);

}  // namespace platform
