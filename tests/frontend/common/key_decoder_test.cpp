// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes terminals send for keys, as the PC's keyboard buffer should get them.
#include "frontend/common/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace frontend {
namespace {

using machine::CharKey;
using machine::ExtendedKey;
using machine::FunctionKey;
namespace scan = machine::scan;

// Wraps a machine key as one decoder input. The two constants below carry no key, and Describe
// reads none for their kinds.
TerminalInput K(machine::Key key) { return {TerminalInput::Kind::kKey, key}; }
const TerminalInput kInterrupt{TerminalInput::Kind::kInterrupt};
const TerminalInput kSuspend{TerminalInput::Kind::kSuspend};

// Joins the inputs into one string, so that a single comparison covers their number, order and
// content. A key is written as its character and scan code in decimal: CharKey('1') begins "[49,"
// and its scan code follows.
std::string Describe(const std::vector<TerminalInput>& inputs) {
  std::string s;
  for (const TerminalInput& in : inputs) {
    if (in.kind == TerminalInput::Kind::kInterrupt) s += "[interrupt]";
    else if (in.kind == TerminalInput::Kind::kSuspend) s += "[suspend]";
    else s += "[" + std::to_string(in.key.character) + "," + std::to_string(in.key.scan) + "]";
  }
  return s;
}

struct Case {
  const char* name;
  // A std::string rather than a char pointer, since the last row holds a zero byte, which would
  // end a C string.
  std::string bytes;
  std::vector<TerminalInput> expected;
};

// gtest finds this by the type's namespace and prints the row's name in its messages; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

// Each row is fed in one piece and has to be settled by its own last byte, with no call to Expire.
// "\x1bx" passes because the x already shows that no sequence follows the Esc.
TEST_P(KeyDecoderTable, DecodesWithoutWaiting) {
  const Case& c = GetParam();
  KeyDecoder decoder;
  decoder.Feed(c.bytes);
  EXPECT_FALSE(decoder.Holding()) << c.name;
  EXPECT_EQ(Describe(decoder.Take()), Describe(c.expected)) << c.name;
}

// Some literals are cut in two on purpose: a hex escape takes in every hex digit after it, so
// "\xAC1" would be one escape and not a byte and a '1'. For the same reason "\0" stands apart from
// "3", which would make it the octal escape \03. The names hold blanks and punctuation, which
// gtest does not take in a test's name, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoderTable,
    ::testing::Values(
        Case{"digits and letters", "1a9Z", {K(CharKey('1')), K(CharKey('a')), K(CharKey('9')), K(CharKey('Z'))}},
        Case{"Finnish letters to code page 437", "\xC3\xA4\xC3\xB6\xC3\x84\xC3\x96",
             {K(CharKey(0x84)), K(CharKey(0x94)), K(CharKey(0x8E)), K(CharKey(0x99))}},
        Case{"a character the code page lacks is dropped", "\xE2\x82\xAC" "1", {K(CharKey('1'))}},
        Case{"Enter is 13 with its scan code, from CR or LF", "\r\n",
             {K(CharKey(13)), K(CharKey(13))}},
        Case{"Backspace from DEL and from BS", "\x7F\b", {K(CharKey(8)), K(CharKey(8))}},
        Case{"Tab", "\t", {K(CharKey(9))}},
        Case{"arrows, CSI and SS3", "\x1b[A\x1b[B\x1bOC\x1bOD",
             {K(ExtendedKey(scan::kUp)), K(ExtendedKey(scan::kDown)), K(ExtendedKey(scan::kRight)),
              K(ExtendedKey(scan::kLeft))}},
        Case{"an arrow with Ctrl held is the arrow", "\x1b[1;5A", {K(ExtendedKey(scan::kUp))}},
        Case{"F1-F4 as SS3 and xterm's modified CSI", "\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[1;2P",
             {K(FunctionKey(1)), K(FunctionKey(2)), K(FunctionKey(3)), K(FunctionKey(4)), K(FunctionKey(1))}},
        Case{"F5-F12 as CSI n ~", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
             {K(FunctionKey(5)), K(FunctionKey(6)), K(FunctionKey(7)), K(FunctionKey(8)), K(FunctionKey(9)),
              K(FunctionKey(10)), K(FunctionKey(11)), K(FunctionKey(12))}},
        Case{"rxvt's F1 and the Linux console's F1 and F5", "\x1b[11~\x1b[[A\x1b[[E",
             {K(FunctionKey(1)), K(FunctionKey(1)), K(FunctionKey(5))}},
        Case{"editing keys", "\x1b[H\x1b[F\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[1~\x1b[4~",
             {K(ExtendedKey(scan::kHome)), K(ExtendedKey(scan::kEnd)), K(ExtendedKey(scan::kInsert)),
              K(ExtendedKey(scan::kDelete)), K(ExtendedKey(scan::kPageUp)), K(ExtendedKey(scan::kPageDown)),
              K(ExtendedKey(scan::kHome)), K(ExtendedKey(scan::kEnd))}},
        Case{"keypad in application mode", "\x1bOM\x1bOq", {K(CharKey(13)), K(CharKey('1'))}},
        Case{"unknown sequences and terminal reports are dropped whole",
             "\x1b[99~" "\x1b[?62;4c" "\x1b[200~" "\x1b[<0;3;4M" "\x1b_Gi=31;OK\x1b\\" "2",
             {K(CharKey('2'))}},
        Case{"Esc followed by Esc: the first one is the key", "\x1b\x1b[A",
             {K(CharKey(27)), K(ExtendedKey(scan::kUp))}},
        Case{"Esc then a letter (Alt): Esc, and the letter", "\x1bx", {K(CharKey(27)), K(CharKey('x'))}},
        Case{"Ctrl-C and Ctrl-Z are commands, not keys", "1\x03\x1a", {K(CharKey('1')), kInterrupt, kSuspend}},
        Case{"a zero byte (Ctrl-Space) would read as an extended key: dropped", std::string("\0" "3", 2),
             {K(CharKey('3'))}}),
    [](const ::testing::TestParamInfo<Case>& info) { return test_support::CaseName(info.param.name); });

// Esc is both a key and the first byte of the sequences, so the byte alone cannot tell which it
// is. Expire plays the timeout here, and no real time has to pass.
TEST(KeyDecoder, LoneEscWaitsForTheTimeoutThenCountsAsTheKey) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Holding());
  // A held byte is not handed out early: the caller gets nothing until more bytes or the timeout
  // settle it.
  EXPECT_TRUE(decoder.Take().empty());
  decoder.Expire();
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(Describe(decoder.Take()), Describe({K(CharKey(27))}));
}

// The same bytes as F5 in the table, "\x1b[15~", one read at a time. Each of the first four pieces
// must leave the decoder holding; the '~' ends the sequence.
TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  for (std::string piece : {"\x1b", "[", "1", "5", "~"}) {
    decoder.Feed(piece);
    if (piece != "~") {
      EXPECT_TRUE(decoder.Holding()) << piece;
    }
  }
  // Nothing was taken during the loop, so a stray Esc, '[' or digit from any of the five reads
  // would show up here beside the F5.
  EXPECT_EQ(Describe(decoder.Take()), Describe({K(FunctionKey(5))}));
}

TEST(KeyDecoder, UnfinishedSequenceAtTheTimeoutIsEscAndTheBytesAsTyped) {
  for (std::string start : {"\x1b[", "\x1b_"}) {  // a CSI, and Alt+_ that could start a reply
    KeyDecoder decoder;
    decoder.Feed(start);
    EXPECT_TRUE(decoder.Holding());
    decoder.Expire();
    // For "\x1b[" that is Esc and '[', for "\x1b_" Esc and '_': at the timeout the player's
    // keystrokes are kept, not dropped as an unknown sequence is.
    EXPECT_EQ(Describe(decoder.Take()), Describe({K(CharKey(27)), K(CharKey(static_cast<uint8_t>(start[1])))}));
  }
}

// One decoder goes through all three parts. Each Take hands out what is ready, so the next part
// starts from an empty list.
TEST(KeyDecoder, UtfEightCharacterSplitAcrossReadsWaitsAndBrokenOneIsDropped) {
  KeyDecoder decoder;
  decoder.Feed("\xC3");
  EXPECT_TRUE(decoder.Holding());
  decoder.Feed("\xA4");
  EXPECT_EQ(Describe(decoder.Take()), Describe({K(CharKey(0x84))}));

  // Unlike an Esc, half a character is no key in itself: the timeout drops it and leaves nothing
  // to take.
  decoder.Feed("\xC3");
  decoder.Expire();
  EXPECT_FALSE(decoder.Holding());
  EXPECT_TRUE(decoder.Take().empty());

  // The '1' cannot continue the character, so it ends the wait at once, without Expire, and still
  // counts as a key of its own.
  decoder.Feed("\xC3" "1");  // a lead byte without its continuation
  EXPECT_EQ(Describe(decoder.Take()), Describe({K(CharKey('1'))}));
}

}  // namespace
}  // namespace frontend
