// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the environment and the terminal's answers say it can show.
#include "frontend/terminal/terminal_caps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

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

TEST(MayAskForKitty, NotWhereTheQueryWouldShowOrRenameAWindow) {
  EXPECT_TRUE(MayAskForKitty("xterm-kitty", nullptr, nullptr));
  EXPECT_TRUE(MayAskForKitty("xterm-256color", "", ""));
  EXPECT_FALSE(MayAskForKitty("xterm-256color", "/tmp/tmux-0/default,1,0", nullptr));
  EXPECT_FALSE(MayAskForKitty("xterm-256color", nullptr, "1234.pts-0.host"));
  EXPECT_FALSE(MayAskForKitty("tmux-256color", nullptr, nullptr));
  EXPECT_FALSE(MayAskForKitty("screen", nullptr, nullptr));
  EXPECT_FALSE(MayAskForKitty("linux", nullptr, nullptr));
}

struct AnswerCase {
  const char* name;
  std::vector<std::string> pieces;  // as the reads bring them
  bool attributes, sixels, kitty;
  std::string left;                 // what is not a reply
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
  };
  for (const AnswerCase& c : cases) {
    TerminalAnswers answers;
    std::string input;
    for (const std::string& piece : c.pieces) {
      input += piece;
      TakeAnswers(input, answers);
    }
    EXPECT_EQ(answers.attributes, c.attributes) << c.name;
    EXPECT_EQ(answers.sixels, c.sixels) << c.name;
    EXPECT_EQ(answers.kitty, c.kitty) << c.name;
    EXPECT_EQ(input, c.left) << c.name;
  }
}

TEST(ChoosePictureProtocol, TheTerminalsWordBeforeTheEnvironmentsGuess) {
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
  EXPECT_FALSE(TerminalShows(PictureProtocol::kSixels, silent, PictureProtocol::kSixels));
  EXPECT_TRUE(TerminalShows(PictureProtocol::kIterm, silent, PictureProtocol::kIterm));
  EXPECT_TRUE(TerminalShows(PictureProtocol::kSymbols, silent, PictureProtocol::kSymbols));
}

}  // namespace
}  // namespace frontend
