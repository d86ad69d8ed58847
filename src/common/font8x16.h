// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8x16 code page 437 font: the text mode as a window shows it.
#include <cstdint>

namespace font {

// Glyph rows top to bottom, bit 7 the leftmost pixel; indexed by the code page 437 byte.
extern const uint8_t k8x16[256][16];

}  // namespace font
