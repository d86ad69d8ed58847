// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program, headless on the virtual clock, read through the transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "shell/shell_flows.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace {

using test_support::GameRun;
using test_support::RunGame;
using namespace shell_flows;
namespace fs = std::filesystem;

// The files a game folder starts with. The --dir tests copy them into a folder of their own and
// expect exactly these names there afterwards, whether the run ends by quitting, by running out of
// keys or by a signal.
const char* const kShippedFiles[] = {"packless.pkl", "not4u.n4u", "TOLVIO2.TXT"};

// Position of `event` in `events` at or after `from`; fails the test when it is missing.
size_t Find(const std::vector<std::string>& events, const std::string& event, size_t from = 0) {
  // A missing event yields events.size(), and EXPECT lets the test go on, so callers may pass that
  // on as `from`. The min keeps the start within the vector. The search includes `from` itself,
  // and the result counts from the start of the vector, not from `from`.
  auto it = std::find(events.begin() + std::min(from, events.size()), events.end(), event);
  EXPECT_NE(it, events.end()) << "missing event: " << event;
  return it - events.begin();
}

size_t Count(const std::vector<std::string>& events, const std::string& event) {
  return std::count(events.begin(), events.end(), event);
}

const std::vector<std::string>* FindScreen(const GameRun& run, const std::string& text) {
  // The returned pointer leads into this static copy, which the next call overwrites: finish with
  // one screen before looking for another. The first screen with a matching row wins, and a text
  // that runs over two rows is not found.
  static std::vector<std::vector<std::string>> screens;
  screens = run.Screens();
  for (const auto& screen : screens) {
    for (const std::string& row : screen) {
      if (row.find(text) != std::string::npos) return &screen;
    }
  }
  return nullptr;
}

// fs::is_empty throws when the path does not exist, so the folder itself must still be there for
// the check to pass.
bool IsEmptyFolder(const fs::path& p) { return fs::is_empty(p); }

TEST(ShellFlow, QuittingFromTheMainMenuRunsTheWholeGameOverSequence) {
  GameRun run = RunGame({"--keys", kQuit});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  std::vector<std::string> e = run.Events();
  // Each search starts where the last one ended, so the chain checks the order as well as the
  // presence of the events. The packer gets its .com name before it is run, and its old name back
  // after the game-over animation.
  size_t i = Find(e, "command REN packless.pkl packless.com");
  i = Find(e, "command PACKLESS not4u.n4u >nul", i);
  i = Find(e, "command play intro.anm", i);
  i = Find(e, "mode vga256", i);
  i = Find(e, "picture menu.kuv", i);
  i = Find(e, "open McClane.wav", i);
  i = Find(e, "mode vga16", i);
  i = Find(e, "mode text", i);
  i = Find(e, "command play gameover.anm", i);
  i = Find(e, "command ren packless.com packless.pkl", i);
  size_t sound_opened = Find(e, "open illbebck.wav", i);
  // Searched from the rename back, so these deletions must fall between it and the opening of the
  // farewell sound.
  for (const char* name : {"menu.kuv", "menu.pal", "play.exe"}) {
    EXPECT_LT(Find(e, std::string("command del ") + name, i), sound_opened) << name;
  }
  // The sounds go only after the farewell sound has started.
  EXPECT_GT(Find(e, "command del illbebck.wav", i), sound_opened);
  EXPECT_GT(Find(e, "command del McClane.wav", i), sound_opened);
  EXPECT_EQ(e.back(), "end 0");

  const std::vector<std::string>* credits = FindScreen(run, "Zivodeduziver");
  ASSERT_NE(credits, nullptr);
  ASSERT_EQ(credits->size(), 25u);
  std::string top_bar;
  // The bar character takes several bytes in UTF-8, so the row is built by appending strings;
  // std::string(80, c) repeats a single byte.
  for (int k = 0; k < 80; ++k) top_bar += "▀";
  EXPECT_EQ((*credits)[7], top_bar);
  EXPECT_EQ((*credits)[8], std::string(32, ' ') + "Zivodeduziver");
  EXPECT_FALSE((*credits)[17].empty());  // the closing wisdom on row 18
  EXPECT_TRUE(IsEmptyFolder(run.work / "tmp")) << "the private folder was left behind";
}

TEST(ShellFlow, MainMenuIgnoresOtherKeysAndPicturesLeaveOnlyOnEnter) {
  GameRun run = RunGame({"--keys", kMenuAndPictures});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  std::vector<std::string> e = run.Events();
  size_t info = Find(e, "picture info.kuv");
  // Trace of the keys: the menu drops x, Enter, Esc, F1 and 0; 2 opens the info picture, which
  // drops x, Esc and 1 and leaves on Enter; 3 opens the story, which drops 4 and leaves on Enter;
  // the last 4 quits. The menu is thus drawn at the start and after each picture, three times.
  size_t story = Find(e, "picture story.kuv", info);
  EXPECT_EQ(Count(e, "picture menu.kuv"), 3u);  // the menu comes back after each picture
  EXPECT_EQ(Count(e, "open McClane.wav"), 3u);  // and so does the jingle
  // Before the story picture the 256-colour mode is set once more.
  EXPECT_EQ(e[story - 3], "mode vga256");
  EXPECT_EQ(Count(e, "picture info.kuv"), 1u);
  EXPECT_EQ(Count(e, "picture story.kuv"), 1u);
  // The 1 pressed during the info picture would open the new-game menu if it were kept for the
  // main menu.
  EXPECT_EQ(FindScreen(run, "Mitä tehdään"), nullptr);
}

TEST(ShellFlow, NewGameMenuShowsItsChoicesUnderTheTitleBox) {
  GameRun run = RunGame({"--keys", kNewGameMenu});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  const std::vector<std::string>* menu = FindScreen(run, "Mitä tehdään näin aluksi?");
  ASSERT_NE(menu, nullptr);
  // The row adds up to the screen width: 1 + 33 + 8 + 37 + 1 = 80.
  EXPECT_EQ((*menu)[2], "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█");
  EXPECT_EQ((*menu)[5], "Mitä tehdään näin aluksi?");
  EXPECT_EQ((*menu)[6], "");
  EXPECT_EQ((*menu)[7], "1 = Seikkaillaan unimaassa");
  EXPECT_EQ((*menu)[8], "2 = Herätään");
  EXPECT_EQ((*menu)[9], "3 = Lopetetaan peli");
  std::vector<std::string> e = run.Events();
  EXPECT_LT(Find(e, "mode vga16"), Find(e, "command play gameover.anm"));
}

TEST(ShellFlow, KeysUsedUpEndWithStatusThreeAndStillCleanUp) {
  fs::path dir = test_support::MakeTempFolder("tolvio2-dir");
  for (const char* f : kShippedFiles) fs::copy_file(fs::path(TOLVIO2_DATA_DIR) / f, dir / f);
  // The 2 opens a picture that leaves only on Enter, and the script holds no more keys, so the run
  // stops in that wait.
  GameRun run = RunGame({"--dir", dir.string(), "--keys", "2"});
  EXPECT_EQ(run.status, 3);
  // A set, because directory_iterator gives the entries in no fixed order.
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"packless.pkl", "not4u.n4u", "TOLVIO2.TXT"}));
  EXPECT_EQ(run.Events().back(), "end 3");
  fs::remove_all(dir);
}

TEST(ShellFlow, DirRunLeavesShippedFilesUnchangedAndKeepsTheUsersFile) {
  fs::path dir = test_support::MakeTempFolder("tolvio2-dir");
  for (const char* f : kShippedFiles) fs::copy_file(fs::path(TOLVIO2_DATA_DIR) / f, dir / f);
  // The temporary stream is closed at the end of this statement, so the recording is on disk
  // before the game starts.
  std::ofstream(dir / "Hey.wav") << "my own recording";
  GameRun run = RunGame({"--dir", dir.string(), "--keys", "4"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"packless.pkl", "not4u.n4u", "TOLVIO2.TXT", "Hey.wav"}));
  for (const char* f : kShippedFiles) {
    // The names alone would not show a file that was renamed back with other contents, so the
    // bytes are compared too.
    EXPECT_EQ(test_support::ReadText(dir / f), test_support::ReadText(fs::path(TOLVIO2_DATA_DIR) / f)) << f;
  }
  EXPECT_EQ(test_support::ReadText(dir / "Hey.wav"), "my own recording");
  fs::remove_all(dir);
}

TEST(ShellFlow, SignalInTheMiddleEndsTheOrderlyWay) {
  fs::path dir = test_support::MakeTempFolder("tolvio2-dir");
  for (const char* f : kShippedFiles) fs::copy_file(fs::path(TOLVIO2_DATA_DIR) / f, dir / f);
  test_support::RunOptions options;
  // The sleep on the real clock holds the 4 back, so the game is still running when the signal
  // comes and cannot quit by itself first.
  options.args = {"--dir", dir.string(), "--clock", "real", "--keys", "{sleep 30}4"};
  options.kill_after_event = "mode vga256";  // in the intro
  GameRun run = RunGame(options);
  // A run ended by signal n reports 128 + n; SIGTERM is 15, which gives the 143 in the last event.
  EXPECT_EQ(run.status, 128 + 15);
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"packless.pkl", "not4u.n4u", "TOLVIO2.TXT"}));
  EXPECT_EQ(run.Events().back(), "end 143");
  fs::remove_all(dir);
}

// The credits' closing wisdom (row 18) of a whole game quit at once, started at `seconds`
// past midnight, played in-process on a PC of its own.
std::string ClosingWisdomAt(int seconds) {
  test_support::GamePc game;
  game.clock.time_of_day_at_start = seconds * machine::kMicrosPerSecond;
  EXPECT_EQ(game.PlayWholeGame("4"), 0);
  auto credits = [](const std::string& row) { return row.find("Zivodeduziver") != std::string::npos; };
  for (const std::vector<std::string>& screen : game.sink.screens) {
    if (std::ranges::any_of(screen, credits)) return screen.at(17);
  }
  // The empty string returned after this would count as one more wisdom in the census below.
  ADD_FAILURE() << "no credits at " << seconds << " s";
  return {};
}

TEST(ShellFlow, SameTimeOfDaySameRunAndEveryWisdomComesUp) {
  GameRun a = RunGame({"--keys", "4", "--time-of-day", "12:34:56"});
  GameRun b = RunGame({"--keys", "4", "--time-of-day", "12:34:56"});
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.transcript, b.transcript);
  // The census plays in-process: the same game as the program's run, as this one shows.
  const std::vector<std::string>* credits = FindScreen(a, "Zivodeduziver");
  ASSERT_NE(credits, nullptr);
  // 43200 + 2040 + 56 = 45296 seconds, the same moment as 12:34:56 above. This ties the in-process
  // game to the separate program, so the census can use the former.
  EXPECT_EQ(ClosingWisdomAt(12 * 3600 + 34 * 60 + 56), (*credits)[17]);

  std::map<std::string, int> wisdoms;
  // 300 starts a second apart, shared by 20 texts, make 15 each on average; the floor of 4 leaves
  // room for uneven draws. The start times are fixed, so the counts do not vary from one test run
  // to the next.
  for (int s = 0; s < 300; ++s) ++wisdoms[ClosingWisdomAt(s)];
  EXPECT_EQ(wisdoms.size(), 20u);
  for (const auto& [text, n] : wisdoms) EXPECT_GE(n, 4) << text;
}

}  // namespace
