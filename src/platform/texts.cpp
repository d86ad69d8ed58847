// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's texts in the language the program chose (common/language.h).
#include "common/language.h"
#include "platform/platform.h"

namespace platform {

std::string Tr(std::string_view finnish) { return texts::Tr(finnish); }
std::string Tr(std::string_view context, std::string_view finnish) { return texts::Tr(context, finnish); }

}  // namespace platform
