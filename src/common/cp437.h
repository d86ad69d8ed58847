// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 437: the bytes the screen holds, and the Unicode characters they show.
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The character a byte shows on screen (0x01..0x1F and 0x7F as their glyphs, 0x00 as a blank).
char32_t Glyph(uint8_t byte);

// UTF-8 text to code page 437 bytes; a character the code page lacks becomes '?'.
// ASCII, control characters included, stays as it is.
std::string FromUtf8(std::string_view utf8);

// Code page 437 bytes to UTF-8, ASCII control characters kept as they are.
std::string ToUtf8(std::string_view bytes);

// The byte for one Unicode character, or -1 when the code page has none.
int FromUnicode(char32_t c);

// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace cp437
