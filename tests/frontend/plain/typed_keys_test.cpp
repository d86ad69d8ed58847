// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input as the plain front end's keys: a byte a key, the line ends that only send
// a line, the Finnish letters.
#include "frontend/plain/typed_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"

namespace frontend {
namespace {

// The keys as the --keys script would write them.
std::string Describe(const machine::Key& key) {
  switch (key.character) {
    case machine::kCharEnter: return "{enter}";
    case machine::kCharEsc: return "{esc}";
    case machine::kCharBackspace: return "{bs}";
    case machine::kCharTab: return "{tab}";
    case 0: break;
    default: return cp437::ToUtf8(key.Text());
  }
  switch (key.scan) {
    case machine::scan::kUp: return "{up}";
    case machine::scan::kDown: return "{down}";
    case machine::scan::kHome: return "{home}";
    case machine::scan::kEnd: return "{end}";
    default: return "{f" + std::to_string(key.scan - machine::scan::kF1 + 1) + "}";
  }
}

struct Case {
  const char* name;
  std::vector<std::string> reads;  // what each read of standard input brought
  std::string keys;                // every key the game gets, in order
  bool reading_line = false;       // the game's line editor takes the keys
};

const Case kCases[] = {
    {"a choice and its line end: the line end only sends it", {"2\n"}, "2"},
    {"a line end on its own is Enter", {"\n"}, "{enter}"},
    {"each byte a key", {"12\n"}, "12"},
    {"CR LF is one line end, CR and LF each one", {"\r\n\r\n", "\r", "\n"}, "{enter}{enter}{enter}"},
    {"a CR LF split between two reads is still one", {"\r", "\n\n"}, "{enter}{enter}"},
    {"a typed line keeps its Enter for the line editor", {"kissa\r\n"}, "kissa{enter}", true},
    {"UTF-8 ä and ö as code page 437, even split between reads", {"\xC3", "\xA4\xC3\xB6\n"}, "äö"},
    {"Esc, Backspace and Tab", {"\x1b\x7f\b\t\n"}, "{esc}{bs}{bs}{tab}"},
    {"other control bytes are no keys", {"\x03\x04x\n"}, "x"},
    {"a letter cut off by a line end is dropped", {"\xC3\n"}, "{enter}"},
    // A terminal's other keys as the terminal front end has them, never Esc and letters.
    {"arrows, Home and End in every form; their line end only sends them", {"\x1b[A\x1bOB\x1b[H\x1b[4~\n"},
     "{up}{down}{home}{end}"},
    {"a sequence split between reads is still its key", {"\x1b[", "A\n"}, "{up}"},
    {"Esc and a letter stay Esc and the letter; a lone Esc at the end is Esc", {"\x1bx\n", "\x1b"}, "{esc}x{esc}"},
    {"a function key and its line end leave no Enter for a typed line", {"\x1b[15~\r\n"}, "{f5}", true},
    {"!s and !t lines are F2 and F3, even for a typed line, split or not", {"!s\n!T\n!", "s\n"}, "{f2}{f3}{f2}", true},
    {"other lines with ! are typed", {"!x\n!\n!st\nx!s\n"}, "!x{enter}!{enter}!st{enter}x!s{enter}", true},
};

TEST(TypedKeys, ByteByByteAndLineByLine) {
  for (const Case& c : kCases) {
    TypedKeys typed;
    for (const std::string& bytes : c.reads) typed.Feed(bytes);
    typed.Close();
    std::string keys;
    while (std::optional<machine::Key> key = typed.Next(c.reading_line)) keys += Describe(*key);
    EXPECT_EQ(keys, c.keys) << c.name;
    EXPECT_TRUE(typed.Closed()) << c.name;
  }
}

TEST(TypedKeys, TheLineEndFollowsWhoeverTookItsLine) {
  // Typed ahead: "1" for a menu, then a line for the keypad, then Enter for the next screen.
  TypedKeys typed;
  typed.Feed("1\n407395\n\n");
  std::string keys = Describe(*typed.Next(false));
  for (int i = 0; i < 7; ++i) keys += Describe(*typed.Next(true));
  keys += Describe(*typed.Next(false));
  EXPECT_EQ(keys, "1407395{enter}{enter}");
  EXPECT_FALSE(typed.Next(false));
  EXPECT_FALSE(typed.Closed());
}

}  // namespace
}  // namespace frontend
