// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The folder is the player's, through the real program: runs killed outright mid-unpack and
// at the menu, then a normal start in the same folder; a relative --dir; a folder renamed
// under the run; a second run in a folder in use; private folders of killed runs beside
// live ones. Every time the user's files and the shipped files are intact and nothing of
// the game is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <set>

#include "support/game_folder.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

constexpr const char* kPartPrefix = ".tolvio2-part-";
constexpr const char* kRecord = ".tolvio2-unpacked";

bool HoldsPartFile(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().starts_with(kPartPrefix)) return true;
  }
  return false;
}

// Bytes no compressor can shrink, so that writing them takes a while.
std::string Noise(size_t size) {
  std::mt19937_64 random(12);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A first entry big enough that its writing can be caught in the act.
void BigEntryFirst(Archive& a) { a.insert(a.begin(), {"big.bin", Noise(24u << 20)}); }

// Straight on to the menu, on the real clock: no intro.
void NoIntro(Archive& a) { Drop(a, "intro.anm"); }

RunOptions AtTheMenuFor(const fs::path& game) {
  RunOptions options;
  options.args = {"--dir", game.string(), "--clock", "real", "--keys", "{sleep 60}4"};
  options.kill_after_event = "open McClane.wav";
  return options;
}

GameRun NormalStart(const fs::path& game) { return RunGame({"--dir", game.string(), "--keys", "4"}); }

// --- Killed runs, then a normal start -------------------------------------------------------

struct Killed {
  const char* name;
  int signal;
  bool mid_unpack;  // else at the menu
};

std::ostream& operator<<(std::ostream& out, const Killed& c) { return out << c.name; }

const Killed kKilled[] = {
    {"SigkillMidUnpack", SIGKILL, true},
    {"SigkillAtTheMenu", SIGKILL, false},
    {"SigtermMidUnpack", SIGTERM, true},
};

class KilledRunTest : public ::testing::TestWithParam<Killed> {};

TEST_P(KilledRunTest, TheNextStartLeavesTheFolderAsItWas) {
  const Killed& c = GetParam();
  GameFolder folder(c.mid_unpack ? BigEntryFirst : NoIntro);
  Archive archive = ReadArchive(folder.Game() / "not4u.n4u");

  RunOptions options = AtTheMenuFor(folder.Game());
  if (c.mid_unpack) {
    options.kill_after_event.clear();
    options.kill_when = [&] { return HoldsPartFile(folder.Game()); };
  }
  options.kill_signal = c.signal;
  GameRun killed = RunGame(options);

  std::map<std::string, std::string> left = Contents(folder.Game());
  if (c.signal == SIGKILL) {
    ASSERT_EQ(killed.status, 1000 + SIGKILL);
    EXPECT_TRUE(left.contains(kRecord)) << "no record of what was unpacked";
    EXPECT_EQ(HoldsPartFile(folder.Game()), c.mid_unpack) << "killed at another moment than meant";
    // Whatever stands under an archive's name is the whole file.
    for (const Entry& e : archive) {
      if (left.contains(e.name)) {
        EXPECT_EQ(left[e.name], e.data) << e.name << " is not whole";
      }
    }
    if (!c.mid_unpack) {
      EXPECT_TRUE(left.contains("menu.kuv"));
      // The player takes one of the left files for his own before the next start.
      std::ofstream(folder.Game() / "kauhu.wav") << "my own scream";
    }
  } else {
    EXPECT_EQ(killed.status, 128 + c.signal);
    EXPECT_EQ(left, folder.Before()) << "the orderly end did not clean up";
    std::vector<std::string> events = killed.Events();
    auto cleanup = std::find(events.begin(), events.end(), "command ren packless.com packless.pkl");
    ASSERT_GE(cleanup - events.begin(), 2);
    EXPECT_EQ(*(cleanup - 2), "command PACKLESS not4u.n4u >nul") << "the signal waited for the unpacking";
    EXPECT_EQ(*(cleanup - 1), "open not4u.n4u");
  }

  GameRun next = NormalStart(folder.Game());
  EXPECT_EQ(next.status, 0) << next.stderr_text;
  if (c.signal == SIGKILL && !c.mid_unpack) {
    std::map<std::string, std::string> now = Contents(folder.Game());
    EXPECT_EQ(now["kauhu.wav"], "my own scream");
    now.erase("kauhu.wav");
    std::map<std::string, std::string> before = folder.Before();
    EXPECT_EQ(now, before);
  } else {
    ExpectCleanEnd(folder, next);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KilledRunTest, ::testing::ValuesIn(kKilled),
                         [](const ::testing::TestParamInfo<Killed>& info) { return info.param.name; });

// --- Where the folder is ------------------------------------------------------------------

TEST(PlayersFolder, ARelativeDirStillSeesTheUsersFileInAnotherCase) {
  GameFolder folder(nullptr, [](const fs::path& game) { std::ofstream(game / "MCCLANE.WAV") << "my own jingle"; });
  RunOptions options;
  options.cwd = folder.Beside();
  options.args = {"--dir", "game", "--keys", "4"};
  GameRun run = RunGame(options);
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  ExpectCleanEnd(folder, run);
}

TEST(PlayersFolder, AFolderRenamedUnderTheRunIsCleanedWhereItIsNow) {
  GameFolder folder(NoIntro);
  fs::path moved = folder.Beside() / "moved";
  RunOptions options = AtTheMenuFor(folder.Game());
  options.kill_signal = SIGTERM;
  options.before_kill = [&] { fs::rename(folder.Game(), moved); };
  GameRun run = RunGame(options);
  EXPECT_EQ(run.status, 128 + SIGTERM) << run.stderr_text;
  EXPECT_FALSE(fs::exists(folder.Game())) << "something was made under the old name";
  fs::rename(moved, folder.Game());
  ExpectCleanEnd(folder, run);
}

TEST(PlayersFolder, ASecondRunInAFolderInUseStopsTouchingNothing) {
  GameFolder folder(NoIntro);
  GameRun second;
  std::map<std::string, std::string> while_playing;
  RunOptions options = AtTheMenuFor(folder.Game());
  options.kill_signal = SIGTERM;
  options.before_kill = [&] {
    while_playing = Contents(folder.Game());
    second = NormalStart(folder.Game());
    EXPECT_EQ(Contents(folder.Game()), while_playing);
  };
  GameRun first = RunGame(options);

  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.stderr_text, "tolvio2: folder " + folder.Game().string() + " is in use by another run of the game\n");
  EXPECT_EQ(second.transcript, "") << "the second run began";
  EXPECT_TRUE(while_playing.contains("menu.kuv")) << "the first run was not at its menu";
  EXPECT_EQ(first.status, 128 + SIGTERM) << first.stderr_text;
  ExpectCleanEnd(folder, first);
}

// --- Private folders of killed runs -------------------------------------------------------

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(PlayersFolder, AStartRemovesPrivateFoldersOfKilledRunsAndNoOtherFolder) {
  GameFolder data(NoIntro);
  fs::path tmp = data.Beside() / "tmp";
  fs::create_directory(tmp);
  RunOptions options;
  options.tmpdir = tmp;
  options.args = {"--data", data.Game().string()};

  // A run killed outright at its menu leaves its private folder behind.
  RunOptions kill = options;
  kill.args.insert(kill.args.end(), {"--clock", "real", "--keys", "{sleep 60}4"});
  kill.kill_after_event = "open McClane.wav";
  kill.kill_signal = SIGKILL;
  ASSERT_EQ(RunGame(kill).status, 1000 + SIGKILL);
  std::set<std::string> stale = Names(tmp);
  ASSERT_EQ(stale.size(), 1u);

  // Folders that look alike but are not a dead run's: no lock file, another name, a link
  // to a folder with a lock nobody holds, and (as root) one of another user's.
  fs::create_directory(tmp / "tolvio2-NoLock");
  fs::create_directory(tmp / "tolvio2-longer1");
  std::ofstream(tmp / "tolvio2-longer1" / ".tolvio2-lock");
  fs::create_directory(tmp / "target");
  std::ofstream(tmp / "target" / ".tolvio2-lock");
  fs::create_directory_symlink(tmp / "target", tmp / "tolvio2-Linked");
  if (geteuid() == 0) {
    fs::create_directory(tmp / "tolvio2-Others");
    std::ofstream(tmp / "tolvio2-Others" / ".tolvio2-lock");
    ASSERT_EQ(chown((tmp / "tolvio2-Others").c_str(), 65534, 65534), 0);
  }
  std::set<std::string> decoys = Names(tmp);
  for (const std::string& name : stale) decoys.erase(name);

  // A start while another run plays: the dead run's folder goes, the live one's stays.
  RunOptions live = kill;
  live.kill_signal = SIGTERM;
  std::set<std::string> during;
  live.before_kill = [&] {
    GameRun next = RunGame([&] {
      RunOptions o = options;
      o.args.insert(o.args.end(), {"--keys", "4"});
      return o;
    }());
    EXPECT_EQ(next.status, 0) << next.stderr_text;
    during = Names(tmp);
  };
  GameRun live_run = RunGame(live);
  EXPECT_EQ(live_run.status, 128 + SIGTERM);

  for (const std::string& name : stale) EXPECT_FALSE(during.contains(name)) << "the dead run's folder stayed";
  EXPECT_EQ(during.size(), decoys.size() + 1) << "the live run's folder went, or another came";
  EXPECT_EQ(Names(tmp), decoys) << "the live run's folder stayed after its end";
  EXPECT_TRUE(fs::exists(tmp / "tolvio2-longer1" / ".tolvio2-lock"));
  EXPECT_TRUE(fs::exists(tmp / "target" / ".tolvio2-lock"));
}

}  // namespace
