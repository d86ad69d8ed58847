// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VGA DAC's ports, as the picture code reaches them.
#include <cstdint>

namespace video {

inline constexpr uint16_t kDacReadIndex = 0x3C7;
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr int kPaletteComponents = 768;  // red, green, blue of 256 entries

}  // namespace video
