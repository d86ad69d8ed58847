// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's characters in the locale's character set: as they are where the set has them,
// one near ASCII character for one where it does not, never a control byte.
#include "frontend/common/charset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "common/cp437.h"

namespace frontend {
namespace {

TEST(Charset, TextInEachSet) {
  struct Case {
    const char* codeset;
    std::string utf8, expected;
    bool stand_ins;
  };
  const Case cases[] = {
      {"UTF-8", "Mitä tehdään █▀▄", "Mitä tehdään █▀▄", false},
      {"ANSI_X3.4-1968", "Mitä tehdään näin aluksi?", "Mita tehdaan nain aluksi?", true},
      {"ANSI_X3.4-1968", "█▀▀▄▄█ ░▒▓", "###### ###", true},
      {"ANSI_X3.4-1968", "┌─┐│╔═╗║└┘╚╝┼", "+-+|+=+|+++++", true},
      {"ANSI_X3.4-1968", "Tolvio 2", "Tolvio 2", false},
      {"ANSI_X3.4-1968", "80×25, 0–9", "80x25, 0-9", true},
      {"ISO-8859-1", "Mitä Ö", "Mit\xe4 \xd6", false},
      {"ISO-8859-1", "█ Tolvio 2 █", "# Tolvio 2 #", true},
      // ƒ is 0x83 there, which a terminal in 8-bit mode takes for a control: a stand-in.
      {"CP1252", "ƒä", "f\xe4", true},
      // A set iconv does not know: ASCII and stand-ins.
      {"NO-SUCH-SET", "äx", "ax", true},
  };
  for (const Case& c : cases) {
    Charset charset(c.codeset);
    EXPECT_EQ(charset.FromUtf8(c.utf8), c.expected) << c.codeset << ": " << c.utf8;
    EXPECT_EQ(charset.UsedStandIns(), c.stand_ins) << c.codeset << ": " << c.utf8;
  }
}

// Every character the screen can hold is one byte in a set of one-byte characters, so
// the 80 columns stay 80, and none of them is a control.
TEST(Charset, EveryScreenCharacterIsOneShowableByte) {
  for (const char* codeset : {"ANSI_X3.4-1968", "ISO-8859-1", "ISO-8859-15", "CP1252", "KOI8-R"}) {
    Charset charset(codeset);
    for (int byte = 1; byte < 256; ++byte) {
      std::string out;
      charset.Append(out, cp437::Glyph(static_cast<uint8_t>(byte)));
      ASSERT_EQ(out.size(), 1u) << codeset << " byte " << byte;
      unsigned char b = static_cast<unsigned char>(out[0]);
      EXPECT_FALSE(b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F)) << codeset << " byte " << byte;
    }
  }
}

TEST(Charset, TypedBytesComeBackAsUtf8) {
  Charset latin1("ISO-8859-1");
  EXPECT_EQ(latin1.ToUtf8("\xe4\xf6\x1b[A1"), "äö\x1b[A1");
  Charset ascii("ANSI_X3.4-1968");
  EXPECT_EQ(ascii.ToUtf8("a\xe4" "b"), "ab");  // not a character of the set: dropped
  Charset utf8("UTF-8");
  EXPECT_EQ(utf8.ToUtf8("ä"), "ä");
}

TEST(Charset, OfTheLocaleTheEnvironmentNames) {
  struct Case {
    const char* lc_all;
    bool utf8;
  };
  // An installed locale by its own character set; one that is not installed by its name.
  for (Case c : {Case{"C", false}, Case{"C.UTF-8", true}, Case{"xx_YY.UTF-8", true}, Case{"xx_YY", false}}) {
    setenv("LC_ALL", c.lc_all, 1);
    EXPECT_EQ(Charset::OfLocale().IsUtf8(), c.utf8) << c.lc_all;
  }
  setenv("LC_ALL", "fi_FI.ISO-8859-1", 1);
  Charset finnish = Charset::OfLocale();
  unsetenv("LC_ALL");
  if (finnish.Name() == "ANSI_X3.4-1968") GTEST_SKIP() << "fi_FI.ISO-8859-1 is not installed (scripts/deps makes it)";
  EXPECT_EQ(finnish.Name(), "ISO-8859-1");
}

}  // namespace
}  // namespace frontend
