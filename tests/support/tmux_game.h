// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program in a tmux pane of a server of its own: keys typed with send-keys, the
// screen read back with capture-pane, the terminal's modes noted before and after.
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/own_folders.h"
#include "support/transcript.h"

namespace tmux_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Repeat(std::string_view s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// What the pane's shell prints after the game, as its prompt.
constexpr std::string_view kPrompt = "PROMPT$ ";

inline bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// One tmux server of its own, one pane running the game through a small script that
// notes the terminal's modes before and after, and the exit status. The game writes its
// transcript into the run's folder.
class TmuxGame {
 public:
  // `env` and `args` go to the game besides its own; the game keeps its saves and settings
  // in folders of the run's own unless `env` names them.
  TmuxGame(int columns, int rows, std::vector<std::string> env, const std::vector<std::string>& args = {}) {
    char pattern[] = "/tmp/tolvio2-tmux-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::vector<std::string> own = test_support::OwnFolders(env, folder_);
    env.insert(env.begin(), own.begin(), own.end());
    if (!test_support::HasOwnFolders(env)) return;
    socket_ = "tolvio2-test-" + std::to_string(getpid()) + "-" + std::to_string(++count_);
    std::ofstream script(folder_ / "run.sh");
    // The game waits for the go-ahead, so the pane's own modes are read before it starts.
    script << "while [ ! -e " << Quote((folder_ / "go").string()) << " ]; do sleep 0.01; done\n";
    script << "stty -a > " << Quote((folder_ / "stty.before").string()) << "\n";
    script << "stty -g > " << Quote((folder_ / "modes.before").string()) << "\n";
    // Job control, as a player's shell has it: the game in a process group of its own that
    // Ctrl-Z stops (Continue goes on with it).
    script << "set -m\n";
    script << "env -u DISPLAY -u WAYLAND_DISPLAY";
    for (const std::string& e : env) script << " " << Quote(e);
    script << " " << Quote(TOLVIO2_BINARY) << " --frontend auto --audio none --data " << Quote(TOLVIO2_DATA_DIR)
           << " --transcript " << Quote((folder_ / "transcript.txt").string());
    for (const std::string& a : args) script << " " << Quote(a);
    script << " 2> " << Quote((folder_ / "stderr").string()) << "\n";
    script << "status=$?\n";
    script << "while [ $status -eq 148 ]; do\n";
    script << "  while [ ! -e " << Quote((folder_ / "continue").string()) << " ]; do sleep 0.01; done\n";
    script << "  rm -f " << Quote((folder_ / "continue").string()) << "\n";
    script << "  fg >/dev/null; status=$?\n";
    script << "done\n";
    script << "printf '" << kPrompt << "'\n";  // the shell's prompt, after what the game left
    script << "stty -a > " << Quote((folder_ / "stty.after").string()) << "\n";
    script << "stty -g > " << Quote((folder_ / "modes.after").string()) << "\n";
    script << "echo $status > " << Quote((folder_ / "status").string()) << "\n";
    script << "sleep 600\n";
    script.close();
    Tmux("-f /dev/null new-session -d -s game -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
         " " + Quote("sh " + Quote((folder_ / "run.sh").string())));
    pane_modes_before_ = PaneModes();
    std::ofstream(folder_ / "go").close();
  }
  ~TmuxGame() {
    if (!socket_.empty()) Tmux("kill-server");
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  std::string Tmux(const std::string& args) const {
    if (socket_.empty()) return "";  // never the player's own tmux
    return Run("env -u TMUX tmux -L " + socket_ + " " + args + " 2>/dev/null");
  }
  std::vector<std::string> Screen() const {
    std::vector<std::string> rows;
    std::istringstream in(Tmux("capture-pane -p -t game"));
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
  }
  std::string Row(int row) const {  // 1-based, as the game counts
    std::vector<std::string> rows = Screen();
    return row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
  }
  void Keys(const std::string& keys) const { Tmux("send-keys -t game " + keys); }
  // After Ctrl-Z has stopped the game: the shell's fg.
  void Continue() const { std::ofstream(folder_ / "continue").close(); }

  bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s) const {
    auto give_up = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < give_up) {
      if (done()) return true;
      std::this_thread::sleep_for(40ms);
    }
    return done();
  }
  bool ShowsText(const std::string& text, std::chrono::milliseconds limit = 30s) const {
    return WaitFor([&] { return Tmux("capture-pane -p -t game").find(text) != std::string::npos; }, limit);
  }
  // The transcript so far; whether it holds `event`, waiting for it up to `limit`.
  std::string Transcript() const { return ReadFile(folder_ / "transcript.txt"); }
  bool HasEvent(const std::string& event, std::chrono::milliseconds limit = 30s) const {
    return WaitFor([&] { return test_support::HasEvent(Transcript(), event); }, limit);
  }
  bool Ended(std::chrono::milliseconds limit = 30s) const {
    return WaitFor([&] { return fs::exists(folder_ / "status") && !ReadFile(folder_ / "status").empty(); }, limit);
  }
  int Status() const { return std::stoi(ReadFile(folder_ / "status")); }
  std::string SttyBefore() const { return ReadFile(folder_ / "stty.before"); }
  std::string SttyAfter() const { return ReadFile(folder_ / "stty.after"); }
  // The modes alone, without the window size.
  std::string ModesBefore() const { return ReadFile(folder_ / "modes.before"); }
  std::string ModesAfter() const { return ReadFile(folder_ / "modes.after"); }
  std::string Stderr() const { return ReadFile(folder_ / "stderr"); }
  // A folder of the run's own, removed with it.
  const fs::path& Folder() const { return folder_; }
  // The game's process: the one child of the pane's shell; 0 when there is none.
  pid_t GamePid() const {
    std::string shell = Tmux("display -p -t game '#{pane_pid}'");
    shell.erase(shell.find_last_not_of("\n") + 1);
    return static_cast<pid_t>(std::atoi(ReadFile("/proc/" + shell + "/task/" + shell + "/children").c_str()));
  }
  // The pane's modes that a program may change and must set back.
  std::string PaneModesBefore() const { return pane_modes_before_; }
  std::string PaneModes() const {
    return Tmux("display -p -t game 'alternate #{alternate_on} cursor #{cursor_flag} keypad #{keypad_flag} "
                "cursor-keys #{keypad_cursor_flag} mouse #{mouse_any_flag} insert #{insert_flag} wrap #{wrap_flag}'");
  }

 private:
  static inline int count_ = 0;
  fs::path folder_;
  std::string socket_;
  std::string pane_modes_before_;
};

}  // namespace tmux_test
