// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the cases of the files a run writes besides the game's folder need (the journal and
// the records a user names, the saves, the current game): a folder of the case's own with
// the run's state and settings folders in it, hooks to make things before the run, to
// change the run, and to check what it left, and the small tools those need.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/game_folder.h"
#include "support/run_game.h"

namespace test_support {

struct Places {
  fs::path game;    // the game's folder (--dir)
  fs::path work;    // the case's own: records, FIFOs, logs
  fs::path state;   // XDG_STATE_HOME of the run: the saves are in state/tolvio2
  fs::path config;  // XDG_CONFIG_HOME of the run
  int fd = -1;      // a descriptor the case keeps from before the run to after it
  fs::path Saves() const { return state / "tolvio2"; }
  // "<work>" and "<game>" in `text` stand for those folders.
  std::string Filled(std::string text) const {
    for (auto [mark, path] : {std::pair{"<work>", work}, std::pair{"<game>", game}}) {
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
        text.replace(at, std::string(mark).size(), path.string());
      }
    }
    return text;
  }
};

struct Around {
  std::vector<std::string> args;  // more of the command line, with Places::Filled's marks
  std::function<void(Places&)> before;
  std::function<void(RunOptions&, Places&)> run;
  // Every check of the case: the table's own are left to the cases without it.
  std::function<void(const GameRun&, Places&, const GameFolder&)> check;
};

// The run of a case with its places: its own state and settings folders, and its arguments.
inline void PrepareRun(const Around& around, Places& places, RunOptions& options) {
  options.env.push_back("XDG_STATE_HOME=" + places.state.string());
  options.env.push_back("XDG_CONFIG_HOME=" + places.config.string());
  for (const std::string& arg : around.args) options.args.push_back(places.Filled(arg));
}

// A run of the program on the case's state and settings, for what a check needs (a replay).
inline GameRun RunWith(const Places& places, std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  options.env = {"XDG_STATE_HOME=" + places.state.string(), "XDG_CONFIG_HOME=" + places.config.string()};
  return RunGame(options);
}

// As ExpectCleanEnd, with the game folder as `expected` (the player changed files meanwhile).
inline void ExpectEndLeaving(const GameFolder& folder, const GameRun& run,
                             const std::map<std::string, std::string>& expected) {
  EXPECT_EQ(Contents(folder.Game()), expected) << "the game folder is not as it should be";
  EXPECT_EQ(Contents(folder.Beside()).size(), 1u) << "something was written beside the game folder";
  EXPECT_TRUE(fs::is_empty(run.work / "tmp")) << "a private folder was left behind";
  EXPECT_EQ(run.stderr_text.find('\x1b'), std::string::npos) << "escape sequences on stderr";
}

// How often `line` stands in `text`, each time a whole line.
inline int LinesSaying(const std::string& text, const std::string& line) {
  int count = 0;
  for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1)) {
    if (at == 0 || text[at - 1] == '\n') ++count;
  }
  return count;
}

// The lines of a journal that begin with `kind` ("thrown", "key").
inline int JournalLines(const std::string& journal, const std::string& kind) {
  int count = 0;
  for (size_t at = 0; at < journal.size(); at = journal.find('\n', at) + 1) {
    if (journal.compare(at, kind.size() + 1, kind + " ") == 0) ++count;
    if (journal.find('\n', at) == std::string::npos) break;
  }
  return count;
}

inline bool IsFifo(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

inline int Mode(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// What is waiting in a FIFO's read end, without waiting for more.
inline std::string Drain(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(got));
  return bytes;
}

// The process whose environment holds `entry` ("XDG_STATE_HOME=/tmp/x"): the run of a case
// whose pid the harness keeps to itself. 0 when there is none.
inline pid_t ProcessWith(const std::string& entry) {
  std::error_code ec;
  for (const auto& proc : fs::directory_iterator("/proc", ec)) {
    const std::string name = proc.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string environment = ReadText(proc.path() / "environ");
    if (environment.find(std::string(1, '\0') + entry + '\0') != std::string::npos ||
        environment.starts_with(entry + '\0')) {
      return static_cast<pid_t>(std::stoi(name));
    }
  }
  return 0;
}

// A pid that no process has now: one of a process that has ended.
inline pid_t GonePid() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A journal of a short game, made by the program for the case.
inline std::string MadeJournal(const Places& places, const std::vector<std::string>& args = {"--keys", "4"}) {
  const fs::path journal = places.work / "made.journal";
  std::vector<std::string> all = args;
  all.insert(all.end(), {"--journal", journal.string()});
  GameRun run = RunWith(places, all);
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  return ReadText(journal);
}

// Whether the program was built with the address sanitizer, which takes no limit on its
// address space.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

// A run that must stop by itself within a minute and a few GiB, or be stopped: a program
// that reads a device to its end fails the case instead of the machine.
inline std::vector<std::string> Bounded() {
  std::vector<std::string> prefix = {"timeout", "-s", "KILL", "60"};
  if (!kSanitized) prefix.insert(prefix.end(), {"prlimit", "--as=4294967296", "--"});
  return prefix;
}

}  // namespace test_support
