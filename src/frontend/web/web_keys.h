// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's keys to PC keys. The page hands over DOM key values ("Enter", "ArrowUp", "F5",
// or the character typed, "ä"), from the keyboard, the on-screen key row and the phone's
// own keyboard alike; characters become code page 437, as in the window.
#include <optional>
#include <string_view>

#include "machine/keyboard.h"

namespace frontend {

// The PC key of a DOM key value; none for a key the PC has no match for (Shift, "Unidentified",
// a character code page 437 lacks).
std::optional<machine::Key> KeyFromDom(std::string_view key);

}  // namespace frontend
