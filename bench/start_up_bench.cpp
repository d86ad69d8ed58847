// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as a player sees it, from starting the process to the intro's first frame: its
// first, dim frame of the night sky is the first lit thing either front end shows.
//   BM_WindowFirstLitFrame   the window on an Xvfb server of the benchmark's own: the
//                            moment the window is mapped (its black image) and the moment
//                            any of its pixels is no longer black, the screen read every 0.5 ms.
//   BM_TerminalFirstPicture  the terminal front end on a pseudo-terminal that answers the
//                            device attributes as xterm does: the moment the first block
//                            symbol of a picture arrives.
// Both runs go on to the menu and are then ended; SDL's dummy audio device keeps the
// host's sound server out of it (SDL_AUDIODRIVER=alsa, pulseaudio... measures with one).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program measured: this build's, or another's named by TOLVIO2_BINARY (to compare).
std::string Binary() {
  const char* other = std::getenv("TOLVIO2_BINARY");
  return other && *other ? other : TOLVIO2_BINARY;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The environment of a player's run: folders of its own, no sound card, the display given.
std::vector<std::string> Environment(const fs::path& home, const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "TMPDIR=",
                             "SDL_AUDIODRIVER=", "TOLVIO2_PICTURES=", "TERM=", "COLORTERM="}) {
      if (entry.starts_with(drop)) entry.clear();
    }
    if (!entry.empty()) env.push_back(entry);
  }
  env.push_back("XDG_STATE_HOME=" + (home / "state").string());
  env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  env.push_back("TMPDIR=" + home.string());
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  env.push_back(std::string("SDL_AUDIODRIVER=") + (audio && *audio ? audio : "dummy"));
  env.push_back("TERM=xterm-256color");
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const posix_spawn_file_actions_t* actions) {
  std::vector<std::string> a = args, e = env;
  std::vector<char*> argv, envp;
  for (std::string& s : a) argv.push_back(s.data());
  for (std::string& s : e) envp.push_back(s.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

fs::path Home() {
  std::string pattern = (fs::temp_directory_path() / "tolvio2-start-up-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

void Report(benchmark::State& state, const char* name, double sum) {
  if (state.iterations() > 0) state.counters[name] = sum / static_cast<double>(state.iterations());
}

// ---- the window ----------------------------------------------------------------------

class OwnXvfb {
 public:
  OwnXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A black root, so that only the game's window can light anything.
    pid_ = Spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-br",
                  "-nolisten", "tcp"},
                 {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
    if (!display_.empty()) x_ = XOpenDisplay(display_.c_str());
  }
  ~OwnXvfb() {
    if (x_) XCloseDisplay(x_);
    Stop(pid_);
  }
  Display* X() const { return x_; }
  const std::string& Name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  Display* x_ = nullptr;
};

bool WindowMapped(Display* x) {
  Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
  unsigned count = 0;
  bool mapped = false;
  if (XQueryTree(x, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !mapped; ++i) {
      XWindowAttributes attributes;
      mapped = XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable;
    }
    if (children) XFree(children);
  }
  return mapped;
}

bool ScreenLit(Display* x) {
  int width = DisplayWidth(x, DefaultScreen(x)), height = DisplayHeight(x, DefaultScreen(x));
  XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool lit = false;
  for (int y = 0; y < height && !lit; y += 2) {
    for (int xx = 0; xx < width && !lit; ++xx) lit = (XGetPixel(image, xx, y) & 0xFFFFFF) != 0;
  }
  XDestroyImage(image);
  return lit;
}

void BM_WindowFirstLitFrame(benchmark::State& state) {
  OwnXvfb xvfb;
  if (!xvfb.X()) {
    state.SkipWithError("cannot start Xvfb");
    return;
  }
  double mapped_sum = 0, lit_sum = 0;
  for (auto _ : state) {
    fs::path home = Home();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Clock::time_point start = Clock::now();
    pid_t pid = Spawn({Binary(), "--frontend", "window"}, Environment(home, xvfb.Name()), &actions);
    posix_spawn_file_actions_destroy(&actions);
    std::optional<Clock::time_point> mapped, lit;
    while (!lit && Clock::now() - start < std::chrono::seconds(20)) {
      if (!mapped && WindowMapped(xvfb.X())) mapped = Clock::now();
      if (mapped && ScreenLit(xvfb.X())) lit = Clock::now();
      if (waitpid(pid, nullptr, WNOHANG) == pid) pid = -1;
      if (pid < 0) break;
      usleep(500);
    }
    Stop(pid);
    fs::remove_all(home);
    if (!lit) {
      state.SkipWithError("the window never showed a lit frame");
      break;
    }
    state.SetIterationTime(Ms(*lit - start) / 1000);
    mapped_sum += Ms(*mapped - start);
    lit_sum += Ms(*lit - start);
  }
  Report(state, "black_window_ms", mapped_sum);
  Report(state, "first_lit_frame_ms", lit_sum);
}
BENCHMARK(BM_WindowFirstLitFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// ---- the terminal --------------------------------------------------------------------

// A block symbol of U+2580..U+259F in UTF-8: E2 96 80..9F.
bool HasBlockSymbol(const std::string& output) {
  for (size_t at = output.find("\xE2\x96"); at != std::string::npos; at = output.find("\xE2\x96", at + 1)) {
    if (at + 2 < output.size() && static_cast<unsigned char>(output[at + 2]) <= 0x9F) return true;
  }
  return false;
}

void BM_TerminalFirstPicture(benchmark::State& state) {
  double sum = 0;
  for (auto _ : state) {
    fs::path home = Home();
    int master = -1, slave = -1;
    winsize size{40, 120, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      state.SkipWithError("no pseudo-terminal");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_adddup2(&actions, slave, fd);
    posix_spawn_file_actions_addclose(&actions, master);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<std::string> env = Environment(home, "");
    std::vector<std::string> args = {Binary(), "--frontend", "terminal"};
    std::vector<char*> argv, envp;
    for (std::string& s : args) argv.push_back(s.data());
    for (std::string& s : env) envp.push_back(s.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    Clock::time_point start = Clock::now();
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(slave);
    std::string output;
    std::optional<Clock::time_point> picture;
    bool answered = false;
    while (!picture && Clock::now() - start < std::chrono::seconds(20)) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char bytes[65536];
      ssize_t got = read(master, bytes, sizeof bytes);
      if (got <= 0) break;
      output.append(bytes, static_cast<size_t>(got));
      // xterm's answer to the device attributes, at once: no sixels, no kitty images.
      if (!answered && output.find("\x1b[c") != std::string::npos) {
        answered = write(master, "\x1b[?64;1;2;6;9;15;18;21;22c", 27) == 27;
      }
      if (HasBlockSymbol(output)) picture = Clock::now();
    }
    // The terminal goes away first: a game writing into a full terminal would not hear the signal.
    close(master);
    Stop(pid);
    fs::remove_all(home);
    if (!picture) {
      state.SkipWithError("the terminal never showed a picture");
      break;
    }
    state.SetIterationTime(Ms(*picture - start) / 1000);
    sum += Ms(*picture - start);
  }
  Report(state, "first_picture_ms", sum);
}
BENCHMARK(BM_TerminalFirstPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
