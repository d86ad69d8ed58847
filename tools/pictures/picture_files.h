// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture pair on disk: NAME.pal, 768 decimal DAC components as CR LF text, and NAME.kuv,
// a memory image (0xFD, segment, offset, length, data) of the mode-13h frame buffer.
#include <array>
#include <cstdint>
#include <string>

#include "pictures/canvas.h"

namespace pictures {

inline constexpr uint8_t kMemoryImageMarker = 0xFD;
inline constexpr uint16_t kFrameBufferSegment = 0xA000;
inline constexpr uint16_t kFrameBufferOffset = 0;
inline constexpr int kMemoryImageHeader = 7;

// All three throw std::runtime_error when the file cannot be written.
void WritePalette(const std::string& path, const std::array<Rgb, 256>& palette);
void WriteMemoryImage(const std::string& path, const Canvas& canvas);
// The canvas's words, a line each (frontend/terminal/picture_words.h reads them):
//   x y width height left|centre|right colour ink text
// A text centred on the picture is centred in its cells too, one that ends at the right
// margin is set to the right, the rest to the left.
void WriteWords(const std::string& path, const Canvas& canvas);

// The other way, for looking at a picture: fills `canvas` from the pair. Throws
// std::runtime_error on a missing file, too few numbers or a short image.
void ReadPicture(const std::string& base, Canvas& canvas);

}  // namespace pictures
