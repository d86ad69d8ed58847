// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real program as a process and reads back its records.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/own_folders.h"
#include "support/transcript.h"

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;

inline fs::path MakeTempFolder(const std::string& stem = "tolvio2-flow") {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// A temporary folder of a test's own, removed with it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& stem) : path_(MakeTempFolder(stem)) {}
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct GameRun {
  GameRun() = default;
  GameRun(GameRun&& other) noexcept { *this = std::move(other); }
  GameRun& operator=(GameRun&& other) noexcept {
    status = other.status;
    transcript = std::move(other.transcript);
    stdout_text = std::move(other.stdout_text);
    stderr_text = std::move(other.stderr_text);
    work = std::exchange(other.work, {});
    return *this;
  }
  ~GameRun() {
    std::error_code ec;
    if (!work.empty()) fs::remove_all(work, ec);
  }
  int status = -1;
  std::string transcript;
  std::string stdout_text;
  std::string stderr_text;
  fs::path work;  // holds the records; TMPDIR of the run is work/tmp
  // The screen snapshots of the transcript, each 25 rows.
  std::vector<std::vector<std::string>> Screens() const;
  // The transcript's events ("command ...", "mode ..."), without the screens and the times.
  std::vector<std::string> Events() const;
};

struct RunOptions {
  std::vector<std::string> args;     // besides --frontend and --transcript
  std::string frontend = "headless";
  std::string input;                 // the bytes on standard input (else /dev/null)
  int stdout_fd = -1;                // standard output to this descriptor (else a file read back)
  std::vector<std::string> env;      // extra NAME=VALUE; XDG_STATE_HOME and XDG_CONFIG_HOME
                                     // are folders of the run's own unless named here
  std::vector<std::string> unset;    // names to drop from the environment
  int kill_signal = 15;
  std::string kill_after_event;      // send `kill_signal` once the transcript has this event
  std::function<bool()> kill_when;   // ...or once this holds (polled every millisecond)
  std::vector<std::string> prefix;   // a command that runs the program (setpriv ..., unshare ...)
  std::function<void()> before_kill; // runs while the program goes on, right before the signal
  fs::path cwd;                      // where the program starts; empty: here
  fs::path tmpdir;                   // TMPDIR of the run; empty: work/tmp
  fs::path binary;                   // another program than the build's (an installed one)
  bool give_data = true;             // --data with the build's data; false: the program finds it
};

// Waits until the transcript holds `event` or the program has ended; false when it has ended.
inline bool WaitForEvent(pid_t pid, const fs::path& transcript, const std::string& event) {
  for (int waited_ms = 0; waited_ms < 60'000; waited_ms += 5) {
    if (HasEvent(ReadText(transcript), event)) return true;
    siginfo_t info{};
    if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return false;
    usleep(5000);
  }
  return false;
}

// Waits until `holds` or the program has ended; false when it has ended.
inline bool WaitUntil(pid_t pid, const std::function<bool()>& holds) {
  for (int waited_ms = 0; waited_ms < 60'000; ++waited_ms) {
    if (holds()) return true;
    siginfo_t info{};
    if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return false;
    usleep(1000);
  }
  return false;
}

inline GameRun RunGame(const RunOptions& options) {
  GameRun run;
  run.work = MakeTempFolder();
  fs::create_directory(run.work / "tmp");
  std::vector<std::string> args = options.prefix;
  std::vector<std::string> game = {options.binary.empty() ? std::string(TOLVIO2_BINARY) : options.binary.string(),
                                   "--frontend", options.frontend,
                                   "--transcript", (run.work / "transcript.txt").string()};
  if (options.give_data) game.insert(game.end(), {"--data", TOLVIO2_DATA_DIR});
  args.insert(args.end(), game.begin(), game.end());
  args.insert(args.end(), options.args.begin(), options.args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool drop = name == "TMPDIR" || IsOwnFolderName(name);
    for (const std::string& u : options.unset) drop = drop || name == u;
    if (!drop) env.push_back(entry);
  }
  env.push_back("TMPDIR=" + (options.tmpdir.empty() ? run.work / "tmp" : options.tmpdir).string());
  // Saves, the current game and the settings stay in the run's folder, unless the test
  // gives its own.
  for (const std::string& e : OwnFolders(options.env, run.work)) env.push_back(e);
  env.insert(env.end(), options.env.begin(), options.env.end());
  if (!HasOwnFolders(env)) return run;

  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string out = (run.work / "stdout.txt").string();
  std::string err = (run.work / "stderr.txt").string();
  std::string in = "/dev/null";
  if (!options.input.empty()) {
    in = (run.work / "stdin.txt").string();
    std::ofstream(in, std::ios::binary) << options.input;
  }
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  if (options.stdout_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, options.stdout_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  if (options.kill_when || !options.kill_after_event.empty()) {
    bool running = options.kill_when ? WaitUntil(pid, options.kill_when)
                                     : WaitForEvent(pid, run.work / "transcript.txt", options.kill_after_event);
    if (running) {
      if (options.before_kill) options.before_kill();
      kill(pid, options.kill_signal);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  run.transcript = ReadText(run.work / "transcript.txt");
  run.stdout_text = ReadText(run.work / "stdout.txt");
  run.stderr_text = ReadText(run.work / "stderr.txt");
  return run;
}

inline GameRun RunGame(std::vector<std::string> args) {
  RunOptions options;
  options.args = std::move(args);
  return RunGame(options);
}

inline std::vector<std::string> GameRun::Events() const {
  std::vector<std::string> events;
  for (TranscriptEntry& e : ReadTranscript(transcript)) {
    if (!e.IsScreen()) events.push_back(std::move(e.event));
  }
  return events;
}

inline std::vector<std::vector<std::string>> GameRun::Screens() const {
  std::vector<std::vector<std::string>> screens;
  for (TranscriptEntry& e : ReadTranscript(transcript)) {
    if (e.IsScreen()) screens.push_back(std::move(e.rows));
  }
  return screens;
}

}  // namespace test_support
