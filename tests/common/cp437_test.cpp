// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cp437.h"

#include <gtest/gtest.h>

// Checks the conversion between UTF-8 and code page 437 both ways, and that a character without a
// code there, or a stray byte, becomes one question mark.
TEST(Cp437, FinnishLettersAndBlocksRoundTrip) {
  const std::string utf8 = "äöÄÖ█▀▄";
  const std::string bytes = cp437::FromUtf8(utf8);
  EXPECT_EQ(bytes, "\x84\x94\x8E\x99\xDB\xDF\xDC");
  EXPECT_EQ(cp437::ToUtf8(bytes), utf8);
}

TEST(Cp437, UnknownCharactersBecomeQuestionMarks) {
  EXPECT_EQ(cp437::FromUtf8("a€b"), "a?b");
  EXPECT_EQ(cp437::FromUtf8("\xff"), "?");
}
