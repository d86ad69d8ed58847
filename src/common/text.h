// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small rules for texts that several layers share.
#include <string_view>

namespace text {

// How many characters a UTF-8 text shows: its continuation bytes take no column.
int Utf8Length(std::string_view utf8);

// Whether two names are the same in any case of the ASCII letters, as DOS matches file
// names; the code page's own letters (ä, ö) only as they stand.
bool SameNameInAnyCase(std::string_view a, std::string_view b);

}  // namespace text
