// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/command_interpreter.h"

#include <gtest/gtest.h>

#include "support/dos_fixture.h"

namespace {

using test_support::DosFixture;
using test_support::ProgramImage;

// Runs command lines through the interpreter in the fixture's folder and checks what they leave
// behind: the console's text, the files on the host and, in `ran` and `args`, which built-in
// program was called with which words. The programs are small functions registered by the fixture,
// and a file made by ProgramImage stands for one of them, so a line reaches a program only by way
// of a file in the folder. The console's text adds up over the lines of a test, so it is cleared
// where one message is to be checked alone.
constexpr std::string_view kBadCommand = "Bad command or file name\n";
constexpr std::string_view kDuplicate = "Duplicate file name or file not found\n";
constexpr std::string_view kFileNotFound = "File not found\n";

// Built-in programs that note what ran them and say something.
class CommandInterpreterTest : public DosFixture {
 protected:
  CommandInterpreterTest() {
    // The loop's variable ends with each turn, so the function keeps its own copy of the pointer;
    // the string literal behind it lasts for the whole program.
    for (const char* name : {"FIRST", "SECOND", "THIRD"}) {
      interpreter.Register(name, [this, name](const std::vector<std::string>& args, dos::Output& out) {
        ran.push_back(name);
        // The parameter hides the field of the same name, hence `this->`. Only the last run's
        // words are kept, while `ran` grows with each run.
        this->args = args;
        out.Line(std::string("hello from ") + name);
        return 0;
      });
    }
  }

  std::vector<std::string> ran;
  std::vector<std::string> args;
};

// Neither line can do anything, as there is no file "a" and no program "nothing", yet both are
// recorded word for word and in order.
TEST_F(CommandInterpreterTest, RecordsEveryCommandLineFirst) {
  interpreter.Run("REN a b");
  interpreter.Run("nothing here");
  EXPECT_EQ(events.Events(), (std::vector<std::string>{"command REN a b", "command nothing here"}));
}

TEST_F(CommandInterpreterTest, RenameAndItsMessage) {
  Put("packless.pkl", "unpacker");
  interpreter.Run("REN packless.pkl packless.com");
  EXPECT_EQ(HostNames(), std::vector<std::string>{"packless.com"});
  // The old name is found in any letter case, while the new one gets exactly the spelling typed.
  interpreter.Run("rename PACKLESS.COM Packless.Pkl");
  EXPECT_EQ(HostNames(), std::vector<std::string>{"Packless.Pkl"});
  EXPECT_EQ(console.Text(), "");

  interpreter.Run("ren missing.txt other.txt");
  EXPECT_EQ(console.Text(), kDuplicate);
  console.Clear();

  // A target that differs from a present file only in case counts as taken. One message serves for
  // this and for a missing source, so the bytes of both files are checked too.
  Put("taken.txt", "mine");
  interpreter.Run("Ren packless.pkl TAKEN.TXT");
  EXPECT_EQ(console.Text(), kDuplicate);
  EXPECT_EQ(Contents("taken.txt"), "mine");
  EXPECT_EQ(Contents("Packless.Pkl"), "unpacker");
}

TEST_F(CommandInterpreterTest, DeleteAndItsMessage) {
  Put("intro.anm", "x");
  interpreter.Run("del INTRO.ANM");
  interpreter.Run("Put wakeup.anm");  // not a command: must not delete anything
  EXPECT_EQ(HostNames(), std::vector<std::string>{});
  console.Clear();

  Put("keep.txt", "x");
  // The first two name a file already deleted, the others a path, the folder itself and a drive
  // letter. keep.txt is there, so "c:keep.txt" shows that the letter is not simply dropped.
  for (const char* line : {"DEL intro.anm", "ERASE intro.anm", "del ../keep.txt", "del .", "del c:keep.txt"}) {
    console.Clear();
    interpreter.Run(line);
    EXPECT_EQ(console.Text(), kFileNotFound) << line;
  }
  EXPECT_EQ(Contents("keep.txt"), "x");
  interpreter.Run("erase keep.txt");
  EXPECT_EQ(HostNames(), std::vector<std::string>{});
}

TEST_F(CommandInterpreterTest, MissingParameters) {
  interpreter.Run("REN onlyone");
  interpreter.Run("DEL");
  EXPECT_EQ(console.Text(), "Required parameter missing\nRequired parameter missing\n");
}

// Each file names another program, so `ran` tells which file was chosen. Removing the winner after
// each run lets the next one up: .com, then .exe, then .bat.
TEST_F(CommandInterpreterTest, FindsProgramsInDosSearchOrder) {
  Put("tool.com", ProgramImage("FIRST"));
  Put("TOOL.EXE", ProgramImage("SECOND"));
  Put("Tool.Bat", ProgramImage("THIRD"));

  interpreter.Run("tool");
  std::filesystem::remove(PathOf("tool.com"));
  interpreter.Run("TOOL");
  std::filesystem::remove(PathOf("TOOL.EXE"));
  interpreter.Run("ToOl");
  EXPECT_EQ(ran, (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
}

TEST_F(CommandInterpreterTest, NameWithExtensionIsLookedUpAsGiven) {
  Put("tool.com", ProgramImage("FIRST"));
  Put("tool.bat", ProgramImage("THIRD"));
  // tool.com would win the search for a bare "tool"; a typed extension leaves no search to win.
  interpreter.Run("TOOL.BAT");
  EXPECT_EQ(ran, std::vector<std::string>{"THIRD"});
  EXPECT_EQ(console.Text(), "hello from THIRD\n");

  // The shipped unpacker is not runnable until it is renamed.
  Put("packless.pkl", ProgramImage("FIRST"));
  console.Clear();
  interpreter.Run("packless.pkl not4u.n4u");
  EXPECT_EQ(console.Text(), kBadCommand);
  // Still the one run from before: the unpacker's image is good, but its extension keeps it from
  // running.
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(CommandInterpreterTest, PassesTheRemainingWords) {
  Put("play.exe", ProgramImage("second"));
  // Leading blanks, runs of blanks and a tab only part the words; none of them gives an empty
  // argument.
  interpreter.Run("  PLAY   intro.anm\tfast ");
  EXPECT_EQ(ran, std::vector<std::string>{"SECOND"});
  EXPECT_EQ(args, (std::vector<std::string>{"intro.anm", "fast"}));
}

// The image must name a registered program and carry its marker in the right case and in full.
// "folder" finds nothing because folder.com.txt is not folder.com, and dir.com is a directory, not
// a file.
TEST_F(CommandInterpreterTest, AnythingButAKnownProgramImageIsABadCommand) {
  Put("unknown.com", ProgramImage("NOSUCH"));
  Put("real.exe", "MZ\x90\x00 a real DOS program");
  Put("empty.com", "");
  Put("short.com", "TOLVIO2-PROGRAM FIRST\r\n");
  Put("lower.com", "tolvio2-program FIRST 1.0\r\n");
  Put("folder.com.txt", ProgramImage("FIRST"));
  std::filesystem::create_directory(PathOf("dir.com"));
  for (const char* line : {"unknown", "real", "empty", "short", "lower", "missing", "folder", "dir",
                           "../tool", "c:tool"}) {
    console.Clear();
    interpreter.Run(line);
    EXPECT_EQ(console.Text(), kBadCommand) << line;
  }
  EXPECT_TRUE(ran.empty());
}

TEST_F(CommandInterpreterTest, RedirectionToNul) {
  Put("packless.com", ProgramImage("FIRST"));
  // The redirection may stand before the other words, with or without a blank, and its target must
  // never reach the program as an argument.
  for (const char* line : {"PACKLESS not4u.n4u >nul", "PACKLESS not4u.n4u > nul", "packless >NUL not4u.n4u",
                           "PACKLESS not4u.n4u >nul:"}) {
    interpreter.Run(line);
    EXPECT_EQ(args, std::vector<std::string>{"not4u.n4u"}) << line;
  }
  EXPECT_EQ(ran.size(), 4u);
  EXPECT_EQ(console.Text(), "");
  // No file called "nul" was made on the host.
  EXPECT_EQ(HostNames(), std::vector<std::string>{"packless.com"});
}

TEST_F(CommandInterpreterTest, RedirectionToAFileWritesDosText) {
  interpreter.Register("FINNISH", [](const std::vector<std::string>&, dos::Output& out) {
    out.Line("Hyvää päivää");
    out.Write("Ö");
    return 0;
  });
  Put("finnish.com", ProgramImage("FINNISH"));
  Put("tool.com", ProgramImage("FIRST"));

  interpreter.Run("finnish >out.txt");
  // Each ä becomes the byte 84 and Ö the byte 99, in hexadecimal, and Line ends with CR and LF.
  // Write adds no line end, so the text appended next follows the Ö directly.
  EXPECT_EQ(Contents("out.txt"), "Hyv\x84\x84 p\x84iv\x84\x84\r\n\x99");
  interpreter.Run("tool >>OUT.TXT");
  EXPECT_EQ(Contents("out.txt"), "Hyv\x84\x84 p\x84iv\x84\x84\r\n\x99hello from FIRST\r\n");
  // A single > starts the file afresh, and finds it as out.txt in spite of the other spelling.
  interpreter.Run("tool > Out.Txt");
  EXPECT_EQ(Contents("out.txt"), "hello from FIRST\r\n");
  EXPECT_EQ(console.Text(), "");
}

// Only a program's output is redirected. A command that finds no program does not even create the
// file.
TEST_F(CommandInterpreterTest, OwnMessagesStayOnTheConsole) {
  interpreter.Run("missing >out.txt");
  interpreter.Run("del missing.txt >nul");
  EXPECT_EQ(console.Text(), std::string(kBadCommand) + std::string(kFileNotFound));
  EXPECT_FALSE(drive.Exists("out.txt"));
}

TEST_F(CommandInterpreterTest, BadRedirections) {
  Put("tool.com", ProgramImage("FIRST"));
  interpreter.Run("tool >../out.txt");
  interpreter.Run("tool >");
  EXPECT_EQ(console.Text(), "File creation error\nSyntax error\n");
  // A bad redirection stops the line before its program starts.
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(std::filesystem::exists(Folder().parent_path() / "out.txt"));
}

TEST_F(CommandInterpreterTest, AnEmptyLineDoesNothing) {
  interpreter.Run("");
  interpreter.Run("   ");
  EXPECT_EQ(console.Text(), "");
}

}  // namespace
