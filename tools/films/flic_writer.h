// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a run of mode-13h pictures as an FLC animation (magic 0xAF12, 320x200, 256 colours),
// the format PLAY shows. The first frame is a BYTE_RUN picture with the whole palette; every
// later frame holds only what changed: the changed palette entries (COLOR_256) and the changed
// pixels (DELTA_FLC), or a fresh BYTE_RUN picture when that comes out smaller (a cut). A frame
// that changes nothing is an empty frame chunk. No ring frame is written.
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/canvas.h"

namespace films {

inline constexpr uint16_t kFlcMagic = 0xAF12;
inline constexpr uint16_t kFrameMagic = 0xF1FA;
inline constexpr uint16_t kColour256 = 4;
inline constexpr uint16_t kDeltaFlc = 7;
inline constexpr uint16_t kByteRun = 15;
inline constexpr int kFlicHeaderSize = 128;
inline constexpr int kFrameHeaderSize = 16;
inline constexpr int kChunkHeaderSize = 6;

// The bytes of the file. Throws std::invalid_argument when there are no frames or more than
// 65,535, or when `frame_ms` is not a sensible delay (1 to 10,000 ms).
std::string EncodeFlic(const std::vector<pictures::Canvas>& frames, int frame_ms);

// The pieces, for tests: one chunk body each (without the 6-byte chunk header).
std::string ByteRunBody(const pictures::Canvas& frame);
std::string DeltaFlcBody(const pictures::Canvas& before, const pictures::Canvas& after);
// Empty when no entry differs; `before` null means the whole palette.
std::string Colour256Body(const pictures::Canvas* before, const pictures::Canvas& after);

// A 6-bit DAC component as the 8-bit value COLOR_256 stores (top bits repeated below).
inline uint8_t EightBit(uint8_t six_bit) {
  return static_cast<uint8_t>(six_bit << 2 | six_bit >> 4);
}

}  // namespace films
