// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8x8 code page 437 font: text in mode 13h and in the pictures.
#include <cstdint>

namespace font {

// Glyph rows top to bottom, bit 7 the leftmost pixel; indexed by the code page 437 byte.
extern const uint8_t k8x8[256][8];

}  // namespace font
