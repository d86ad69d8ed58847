// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the environment and the terminal's answers say it can show.
#include "frontend/terminal/terminal_caps.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace frontend {
namespace {

// COLORTERM outranks TERM: "24bit" with "linux" gives true colour, though "linux" alone gives 16.
// An empty COLORTERM counts like an unset one, so "" with "xterm-256color" falls through to TERM
// and gives 256. With neither set the answer is the smallest depth, 16.
TEST(DetectColourDepth, FromColortermAndTerm) {
  struct Case {
    const char* colorterm;
    const char* term;
    ColourDepth expected;
  };
  const Case cases[] = {
      {"truecolor", "xterm", ColourDepth::kTrue},
      {"24bit", "linux", ColourDepth::kTrue},
      {nullptr, "xterm-direct", ColourDepth::kTrue},
      // Plain xterm is a 256-colour terminal today, and so are its namesakes.
      {nullptr, "xterm", ColourDepth::k256},
      {"", "xterm-256color", ColourDepth::k256},
      {nullptr, "tmux-256color", ColourDepth::k256},
      {nullptr, "foot", ColourDepth::k256},
      {nullptr, "xterm-16color", ColourDepth::k16},
      {nullptr, "xterm-color", ColourDepth::k16},
      {nullptr, "linux", ColourDepth::k16},
      {nullptr, "screen", ColourDepth::k16},
      {nullptr, "vt100", ColourDepth::k16},
      {nullptr, nullptr, ColourDepth::k16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectColourDepth(c.colorterm, c.term), c.expected)
        << (c.colorterm ? c.colorterm : "(unset)") << " " << (c.term ? c.term : "(unset)");
  }
}

// One sign of a multiplexer is enough to refuse. The same "xterm-256color" passes with the second
// and third arguments null or empty, and fails once either holds a tmux or screen session, which
// catches a multiplexer whose TERM does not give it away.
TEST(MayAskForKitty, NotWhereTheQueryWouldShowOrRenameAWindow) {
  EXPECT_TRUE(MayAskForKitty("xterm-kitty", nullptr, nullptr));
  EXPECT_TRUE(MayAskForKitty("xterm-256color", "", ""));
  EXPECT_FALSE(MayAskForKitty("xterm-256color", "/tmp/tmux-0/default,1,0", nullptr));
  EXPECT_FALSE(MayAskForKitty("xterm-256color", nullptr, "1234.pts-0.host"));
  EXPECT_FALSE(MayAskForKitty("tmux-256color", nullptr, nullptr));
  EXPECT_FALSE(MayAskForKitty("screen", nullptr, nullptr));
  EXPECT_FALSE(MayAskForKitty("linux", nullptr, nullptr));
}

// The unnamed namespace keeps this apart from the different struct of the same name in
// terminal_pty_test.cpp.
struct AnswerCase {
  const char* name;
  std::vector<std::string> pieces;  // as the reads bring them
  // What must hold after the last piece. The first flag says that a device attributes reply came
  // at all, even one that offers nothing, as tmux's does; ChoosePictureProtocol needs it to tell a
  // plain terminal from a silent one.
  bool attributes, sixels, kitty;
  std::string left;                 // what is not a reply
  // Zero means that no usable size was reported; rows that leave these two out expect that, failed
  // size replies among them.
  int sixel_width = 0, sixel_height = 0;
};

TEST(TakeAnswers, RepliesAreTakenAndKeysStay) {
  const AnswerCase cases[] = {
      {"a VT220-class terminal with sixels", {"\x1b[?62;4;22c"}, true, true, false, ""},
      {"a VT340 naming sixels among many", {"\x1b[?63;1;2;3;4;6;8;9;15;16;22;29c"}, true, true, false, ""},
      {"tmux: a VT100 with the advanced video option", {"\x1b[?1;2c"}, true, false, false, ""},
      {"in a VT100's reply a 4 is not sixels", {"\x1b[?1;4c"}, true, false, false, ""},
      {"kitty: OK, then the attributes", {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c"}, true, false, true, ""},
      {"kitty's query refused", {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?65;1;9c"}, true, false, false, ""},
      {"keys typed around the reply stay, in order", {"1\x1b[A\x1b[?62;4c2"}, true, true, false, "1\x1b[A2"},
      {"replies split across reads", {"\x1b_Gi=3", "1;OK\x1b\\\x1b[?6", "2c"}, true, false, true, ""},
      {"a reply cut short waits for its rest", {"\x1b[?62;4"}, false, false, false, "\x1b[?62;4"},
      {"silence", {""}, false, false, false, ""},
      // XTSMGRAPHICS: the largest sixel image now and at all; the larger counts.
      {"xterm as a VT340 at 160x50", {"\x1b[?2;0;1000;850S\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c"},
       true, true, false, "", 1000, 1000},
      {"a terminal that says only the limit now", {"\x1b[?2;0;640;425S\x1b[?2;3S\x1b[?62;4c"}, true, true, false,
       "", 640, 425},
      {"mlterm's failure names item 1", {"\x1b[?1;3;0S\x1b[?1;3;0S\x1b[?63;1;4c"}, true, true, false, ""},
      {"a plain xterm fails both", {"\x1b[?2;3S\x1b[?2;3S\x1b[?64;1;2;6c"}, true, false, false, ""},
      {"keys around it stay", {"5\x1b[?2;0;1", "200;800S6\x1b[?62;4c"}, true, true, false, "56", 1200, 800},
  };
  for (const AnswerCase& c : cases) {
    TerminalAnswers answers;
    std::string input;
    for (const std::string& piece : c.pieces) {
      // One buffer serves all the pieces of a row, since TakeAnswers cuts whole replies out of it
      // and must leave an unfinished one for the next call. In "replies split across reads" the
      // tail "ESC [ ? 6" stays after the second piece, and "2c" then completes it. Clearing the
      // buffer between pieces would lose such a reply.
      input += piece;
      TakeAnswers(input, answers);
    }
    EXPECT_EQ(answers.attributes, c.attributes) << c.name;
    EXPECT_EQ(answers.sixels, c.sixels) << c.name;
    EXPECT_EQ(answers.kitty, c.kitty) << c.name;
    // Exact equality checks both ways: no byte of a reply is left to pass for a key, and no typed
    // key is lost or moved. The last row leaves "56", although a size reply split in two stood
    // between those keys.
    EXPECT_EQ(input, c.left) << c.name;
    EXPECT_EQ(answers.sixel_width, c.sixel_width) << c.name;
    EXPECT_EQ(answers.sixel_height, c.sixel_height) << c.name;
  }
}

// A terminfo entry without cup, compiled by the test into a database of its own.
TEST(AddressesCursor, DumbAndEntriesWithoutCupCannotUnknownOnesAreTakenToBeAble) {
  // A writable array, because mkdtemp puts the folder's real name over the X's.
  char pattern[] = "/tmp/tolvio2-terminfo-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  {
    // The block closes the stream, so the source is wholly on disk before tic reads it.
    std::ofstream source(folder + "/nocup.src");
    source << "nocup|a terminal that cannot move its cursor,\n\tam, cols#80, lines#24, bel=^G, cr=\\r,\n";
  }
  ASSERT_EQ(std::system(("tic -o " + folder + " " + folder + "/nocup.src 2>/dev/null").c_str()), 0);
  // Terminfo looks in this folder first, which is how "nocup" is found. It is unset again so that
  // the names below are looked up as usual.
  setenv("TERMINFO", folder.c_str(), 1);
  EXPECT_FALSE(AddressesCursor("nocup"));
  unsetenv("TERMINFO");
  EXPECT_FALSE(AddressesCursor("dumb"));
  EXPECT_TRUE(AddressesCursor("xterm-256color"));
  EXPECT_TRUE(AddressesCursor("linux"));
  EXPECT_TRUE(AddressesCursor("no-such-terminal-anywhere"));
  EXPECT_TRUE(AddressesCursor(nullptr));
  std::filesystem::remove_all(folder);
}

// The order the rows fix: a kitty answer first, then iTerm2 from the environment, then sixels from
// the attributes. A terminal that answered with none of these gets symbols, whatever the
// environment says; only silence lets the environment's guess stand.
TEST(ChoosePictureProtocol, TheTerminalsWordBeforeTheEnvironmentsGuess) {
  // The braces give attributes, sixels and kitty in that order; the sixel size keeps its default.
  const TerminalAnswers silent, plain{true, false, false}, sixels{true, true, false}, kitty{true, false, true};
  struct Case {
    const char* name;
    TerminalAnswers answers;
    PictureProtocol from_environment, expected;
  };
  const Case cases[] = {
      {"kitty answers", kitty, PictureProtocol::kSymbols, PictureProtocol::kKitty},
      {"sixels in the attributes", sixels, PictureProtocol::kSymbols, PictureProtocol::kSixels},
      {"iTerm2 has no query: the environment's word, before sixels", sixels, PictureProtocol::kIterm,
       PictureProtocol::kIterm},
      {"a multiplexer in front of kitty answers without it", plain, PictureProtocol::kKitty,
       PictureProtocol::kSymbols},
      {"a silent terminal: the environment's guess", silent, PictureProtocol::kSixels, PictureProtocol::kSixels},
      {"a silent terminal the environment knows nothing of", silent, PictureProtocol::kSymbols,
       PictureProtocol::kSymbols},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoosePictureProtocol(c.answers, c.from_environment), c.expected) << c.name;

  // A protocol chosen by hand is backed only by what the terminal said.
  EXPECT_TRUE(TerminalShows(PictureProtocol::kKitty, kitty, PictureProtocol::kSymbols));
  EXPECT_FALSE(TerminalShows(PictureProtocol::kKitty, sixels, PictureProtocol::kKitty));
  // Silence is enough for ChoosePictureProtocol to take the environment's sixels, but not for this
  // check. A forced protocol is still drawn then, with a note on standard error, as PtyAnswers
  // expects.
  EXPECT_FALSE(TerminalShows(PictureProtocol::kSixels, silent, PictureProtocol::kSixels));
  // The exception: iTerm2 has no query to answer, so here the environment's word counts.
  EXPECT_TRUE(TerminalShows(PictureProtocol::kIterm, silent, PictureProtocol::kIterm));
  EXPECT_TRUE(TerminalShows(PictureProtocol::kSymbols, silent, PictureProtocol::kSymbols));
}

}  // namespace
}  // namespace frontend
