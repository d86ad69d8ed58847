// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window front end as a person meets it: the real program in a window on an Xvfb
// server of the test's own. The window writes what it shows when the program waits for a
// key (TOLVIO2_WINDOW_SHOTS); those pictures are checked against the frame buffer the
// recorder saw and against the font. Where libX11 and XTest are at hand the keys are also
// typed through the X server, the window is read back from it and closed the way a
// window manager closes it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/cp437.h"
#include "common/font8x16.h"
#include "frontend/common/frame.h"
#include "support/own_folders.h"
#include "support/png_read.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using frontend::Frame;
using test_support::ReadPng;

constexpr uint32_t kBlack = 0xFF000000, kGreen = 0xFF00AA00, kYellow = 0xFFFFFF55;
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

std::optional<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path candidate = fs::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto give_up = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < give_up) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const fs::path& output, int keep_fd = -1) {
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (keep_fd >= 0) posix_spawn_file_actions_adddup2(&actions, keep_fd, keep_fd);  // clears close-on-exec
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// An X server of the test's own, on a display number it picks itself.
class Xvfb {
 public:
  Xvfb(const fs::path& program, const fs::path& log, int width = kScreenWidth, int height = kScreenHeight) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = Spawn({program.string(), "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                  "-noreset"},
                 {"PATH=/usr/bin:/bin"}, log, fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, 10'000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    // A server still starting up on a busy machine may not heed SIGTERM: give it a few
    // seconds, then make sure, so a test never hangs on its own X server.
    kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      usleep(100'000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// One run of the game in the window.
class WindowGame {
 public:
  WindowGame(const std::string& display, const std::vector<std::string>& extra_args,
             const std::vector<std::string>& extra_env = {}) {
    char pattern[] = "/tmp/tolvio2-window-XXXXXX";
    work_ = mkdtemp(pattern);
    fs::create_directory(work_ / "shots");
    fs::create_directory(work_ / "pictures");
    fs::create_directory(work_ / "tmp");
    std::vector<std::string> args = {TOLVIO2_BINARY, "--frontend", "window", "--data", TOLVIO2_DATA_DIR,
                                     "--transcript", (work_ / "transcript.txt").string(),
                                     "--screenshots", (work_ / "pictures").string()};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      std::string name = entry.substr(0, entry.find('='));
      if (name == "ASAN_OPTIONS") {
        // In the sanitized build: the display libraries under SDL (D-Bus, X11) keep a few
        // allocations to the end, which are not the game's to free.
        env.push_back(entry + ":detect_leaks=0");
      } else if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "TMPDIR" && name != "SDL_AUDIODRIVER" &&
                 name != "SDL_VIDEODRIVER" && name != "SDL_RENDER_DRIVER" && name != "LIBGL_ALWAYS_SOFTWARE" &&
                 !test_support::IsOwnFolderName(name)) {
        env.push_back(entry);
      }
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_AUDIODRIVER=dummy");  // the sound goes the whole way, into nothing
    env.push_back("TMPDIR=" + (work_ / "tmp").string());
    env.push_back("TOLVIO2_WINDOW_SHOTS=" + (work_ / "shots").string());
    // Saves, the current game and the settings.
    for (const std::string& e : test_support::OwnFolders(extra_env, work_)) env.push_back(e);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    if (test_support::HasOwnFolders(env)) pid_ = Spawn(args, env, work_ / "output.txt");
  }
  ~WindowGame() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(work_, ec);
  }

  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Ended(std::chrono::milliseconds limit) {
    return WaitFor([&] {
      if (status_) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      return true;
    }, limit);
  }
  int ExitStatus() const { return status_.value_or(-1); }
  // Whether the program's main thread sleeps in the kernel waiting on its descriptors (the
  // X connection), as SDL's wait for an event does.
  bool AsleepInAWait() const {
    std::string task = "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_);
    std::string stat = ReadText(task + "/stat");
    size_t name_end = stat.rfind(')');
    bool sleeping = name_end != std::string::npos && name_end + 2 < stat.size() && stat[name_end + 2] == 'S';
    std::string wchan = ReadText(task + "/wchan");
    return sleeping && (wchan.find("poll") != std::string::npos || wchan.find("select") != std::string::npos);
  }
  fs::path Shot(int n, bool window = false) const {
    char name[32];
    std::snprintf(name, sizeof name, "%03d%s.png", n, window ? "-window" : "");
    return work_ / "shots" / name;
  }
  // The shot is there once its window picture, written after it, is.
  bool HasShot(int n, std::chrono::milliseconds limit) const {
    return WaitFor([&] { return fs::exists(Shot(n, true)); }, limit);
  }
  // The number of the last shot written whole, 0 before the first.
  int LastShot() const {
    int n = 0;
    while (fs::exists(Shot(n + 1, true))) ++n;
    return n;
  }
  // Whether the run has loaded an OpenGL driver of Mesa's (a software one, on Xvfb).
  bool LoadedOpenGl() const {
    std::string maps = ReadText("/proc/" + std::to_string(pid_) + "/maps");
    for (const char* library : {"_dri.so", "libgallium", "libGLX_mesa"}) {
      if (maps.find(library) != std::string::npos) return true;
    }
    return false;
  }
  fs::path Picture(const std::string& name) const {
    for (const fs::directory_entry& e : fs::directory_iterator(work_ / "pictures")) {
      if (e.path().filename().string().ends_with("-" + name + ".png")) return e.path();
    }
    return {};
  }
  std::string Transcript() const { return ReadText(work_ / "transcript.txt"); }
  std::string Output() const { return ReadText(work_ / "output.txt"); }
  bool TmpIsEmpty() const { return fs::is_empty(work_ / "tmp"); }

 private:
  fs::path work_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Back to the DAC's six bits: the recorder's pictures and the window round differently.
uint32_t SixBits(uint32_t argb) {
  auto six = [](uint32_t v) { return (v * 63 + 127) / 255; };
  return six((argb >> 16) & 0xFF) << 12 | six((argb >> 8) & 0xFF) << 6 | six(argb & 0xFF);
}

bool TextRowIs(const Frame& frame, int row, std::string_view utf8, uint32_t fg, uint32_t bg) {
  if (frame.width != 640 || frame.height != 400) return false;
  std::string bytes = cp437::FromUtf8(utf8);
  bytes.resize(80, ' ');
  for (int col = 0; col < 80; ++col) {
    for (int line = 0; line < 16; ++line) {
      for (int x = 0; x < 8; ++x) {
        bool on = font::k8x16[static_cast<uint8_t>(bytes[col])][line] & (0x80 >> x);
        if (frame.At(col * 8 + x, row * 16 + line) != (on ? fg : bg)) return false;
      }
    }
  }
  return true;
}

// The text row `row` (0-based) of a 640x400 picture shows `text` (UTF-8) from column 0, the
// rest blank, every pixel as the font has it.
void ExpectTextRow(const Frame& frame, int row, std::string_view utf8, uint32_t fg, uint32_t bg) {
  EXPECT_TRUE(TextRowIs(frame, row, utf8, fg, bg)) << "text row " << row << " is not \"" << utf8 << "\"";
}

// Whether the middle of every picture pixel in the window's 4:3 area is that pixel's colour.
bool MiddlesShow(const Frame& window, const Frame& picture) {
  frontend::Viewport v = frontend::FitScreen(window.width, window.height);
  if (v.width == 0) return false;
  for (int y = 0; y < picture.height; ++y) {
    int wy = v.y + static_cast<int>((y + 0.5) * v.height / picture.height);
    for (int x = 0; x < picture.width; ++x) {
      int wx = v.x + static_cast<int>((x + 0.5) * v.width / picture.width);
      if (window.At(wx, wy) != picture.At(x, y)) return false;
    }
  }
  return true;
}

// All around the window's 4:3 area is black.
void ExpectBlackAround(const Frame& window) {
  frontend::Viewport v = frontend::FitScreen(window.width, window.height);
  ASSERT_GT(v.width, 0);
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      bool inside = x >= v.x && x < v.x + v.width && y >= v.y && y < v.y + v.height;
      if (!inside) {
        ASSERT_EQ(window.At(x, y), kBlack) << "outside the picture at " << x << "," << y;
      }
    }
  }
}

// The window shows the picture scaled into its 4:3 area: the middle of every picture
// pixel is that pixel's colour, and all around the area is black.
void ExpectWindowShows(const Frame& window, const Frame& picture) {
  ASSERT_TRUE(MiddlesShow(window, picture)) << "the window does not show the picture";
  ExpectBlackAround(window);
}

// Scaled as crisply as can be: the picture enlarged by whole pixels, then filtered once
// to the area's size. Where the area is a whole multiple of the picture across, each
// picture column is that many identical window columns. A filtered step blends only
// within a window pixel of where two picture pixels meet, so every pixel farther from
// such an edge is its picture pixel's colour exactly (filtering the picture itself would
// blur it over a picture pixel's width). Blends there are: the 4:3 area is never a whole
// multiple of the picture's height.
void ExpectScaledCrisply(const Frame& window, const Frame& picture) {
  ExpectBlackAround(window);
  frontend::Viewport v = frontend::FitScreen(window.width, window.height);
  if (v.width % picture.width == 0) {
    int k = v.width / picture.width;
    for (int y = v.y; y < v.y + v.height; ++y) {
      for (int x = v.x; x < v.x + v.width; ++x) {
        int first = v.x + (x - v.x) / k * k;
        ASSERT_EQ(window.At(x, y), window.At(first, y)) << "a whole multiple across, but column " << x
                                                           << " is not column " << first << " at row " << y;
      }
    }
  }
  // Where the middle of window pixel `w` falls in the picture, and how many window
  // pixels it lies from the nearest picture pixel edge.
  auto place = [](int w, int start, int area, int size, int& at) {
    double p = (w - start + 0.5) * size / area;
    at = static_cast<int>(p);
    double frac = p - at;
    return std::min(frac, 1 - frac) * area / size;
  };
  int blends = 0;
  for (int y = v.y; y < v.y + v.height; ++y) {
    int py = 0;
    double dy = place(y, v.y, v.height, picture.height, py);
    for (int x = v.x; x < v.x + v.width; ++x) {
      int px = 0;
      double dx = place(x, v.x, v.width, picture.width, px);
      uint32_t expected = picture.At(px, py);
      if (window.At(x, y) != expected) ++blends;
      if (dx >= 1 && dy >= 1) {
        ASSERT_EQ(window.At(x, y), expected) << "blurred at " << x << "," << y << ", picture pixel " << px << ","
                                             << py;
      }
    }
  }
  EXPECT_GT(blends, 0) << "no filtered step: the lines are of uneven thickness";
}

void ExpectMainMenu(const WindowGame& game, int shot) {
  std::optional<Frame> picture = ReadPng(game.Shot(shot));
  std::optional<Frame> recorded = ReadPng(game.Picture("menu"));
  ASSERT_TRUE(picture && recorded) << "no main menu picture; the run said:\n" << game.Output();
  ASSERT_EQ(picture->width, 320);
  ASSERT_EQ(picture->height, 200);
  ASSERT_EQ(recorded->width, 320);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(SixBits(picture->At(x, y)), SixBits(recorded->At(x, y))) << "pixel " << x << "," << y;
    }
  }
  std::optional<Frame> window = ReadPng(game.Shot(shot, true));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->width, 1280);
  EXPECT_EQ(window->height, 960);
  ExpectWindowShows(*window, *picture);
}

void ExpectSubMenu(const WindowGame& game, int shot) {
  std::optional<Frame> picture = ReadPng(game.Shot(shot));
  ASSERT_TRUE(picture) << game.Output();
  ASSERT_EQ(picture->width, 640);
  ASSERT_EQ(picture->height, 400);
  ExpectTextRow(*picture, 0, "", kYellow, kBlack);
  ExpectTextRow(*picture, 1, "█" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "▀"; return s; }() + "█",
                kYellow, kBlack);
  ExpectTextRow(*picture, 2, "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█", kYellow, kBlack);
  ExpectTextRow(*picture, 3, "█" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "▄"; return s; }() + "█",
                kYellow, kBlack);
  ExpectTextRow(*picture, 5, "Mitä tehdään näin aluksi?", kGreen, kBlack);
  ExpectTextRow(*picture, 7, "1 = Seikkaillaan unimaassa", kGreen, kBlack);
  std::optional<Frame> window = ReadPng(game.Shot(shot, true));
  ASSERT_TRUE(window);
  ExpectWindowShows(*window, *picture);
}

class WindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override { StartXvfb(kScreenWidth, kScreenHeight); }
  void StartXvfb(int width, int height) {
    std::optional<fs::path> program = FindProgram("Xvfb");
    if (!program) GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it)";
    log_ = fs::temp_directory_path() / ("tolvio2-xvfb-" + std::to_string(getpid()) + ".log");
    xvfb_.emplace(*program, log_, width, height);
    ASSERT_FALSE(xvfb_->Display().empty()) << "Xvfb did not start:\n" << ReadText(log_);
  }
  void TearDown() override {
    xvfb_.reset();
    std::error_code ec;
    fs::remove(log_, ec);
  }

  std::optional<Xvfb> xvfb_;
  fs::path log_;
};

TEST_F(WindowUnderXvfb, ScriptedKeysMenuPictureAndSubMenuPixelForPixelThenGameOver) {
  // Esc cuts the intro short; 1 opens the sub-menu; 3 there ends the game.
  WindowGame game(xvfb_->Display(), {"--audio", "auto", "--keys", "{esc}1{sleep 0.3}3"});
  ASSERT_TRUE(game.Running());
  ASSERT_TRUE(game.Ended(60s)) << game.Output();
  EXPECT_EQ(game.ExitStatus(), 0) << game.Output();
  ExpectMainMenu(game, 1);
  ExpectSubMenu(game, 2);
  EXPECT_NE(game.Transcript().find("Zivodeduziver"), std::string::npos) << "no credits";
  EXPECT_TRUE(game.TmpIsEmpty()) << "the working folder was left behind";
}

TEST_F(WindowUnderXvfb, SignalAtTheMenuEndsTheRunAtOnceTheOrderlyWay) {
  WindowGame game(xvfb_->Display(), {"--audio", "none", "--keys", "{esc}"});
  ASSERT_TRUE(game.HasShot(1, 60s)) << game.Output();
  // The program now goes to sleep in SDL's wait with no deadline: the signal must wake it.
  ASSERT_TRUE(WaitFor([&] { return game.AsleepInAWait(); }, 10s)) << "the program did not go to sleep";
  kill(game.Pid(), SIGTERM);
  ASSERT_TRUE(game.Ended(2s)) << "the signal did not wake the wait";
  EXPECT_EQ(game.ExitStatus(), 128 + SIGTERM);
  EXPECT_NE(game.Transcript().find("end 143"), std::string::npos);
  EXPECT_TRUE(game.TmpIsEmpty());
}

}  // namespace

#if TOLVIO2_HAVE_XTEST
// Xlib's macros (Status, None, Bool) come last, after everything that might use the names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

class XClient {
 public:
  explicit XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // What clients ask of the window manager goes to the root window: this client hears it.
    if (display_) XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  }
  ~XClient() {
    if (display_) XCloseDisplay(display_);
  }
  bool Open() const { return display_ != nullptr; }

  // The viewable top-level window with this title, or 0.
  Window FindWindow(const std::string& title) {
    // A window may go while the tree is read (BadWindow): that one is simply not it.
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window found = 0;
    WaitFor([&] { return (found = Search(DefaultRootWindow(display_), title)) != 0; }, 30s);
    XSync(display_, False);
    XSetErrorHandler(old);
    return found;
  }

  void Type(KeySym key, KeySym modifier = NoSymbol) {
    KeyCode code = XKeysymToKeycode(display_, key);
    KeyCode mod = modifier != NoSymbol ? XKeysymToKeycode(display_, modifier) : 0;
    if (mod) XTestFakeKeyEvent(display_, mod, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (mod) XTestFakeKeyEvent(display_, mod, False, CurrentTime);
    XSync(display_, False);
  }

  void Focus(Window window) {
    // A window that is not viewable yet cannot take the focus (BadMatch): wait for its map,
    // and let a late unmap pass without killing the test.
    WaitFor([&] {
      XWindowAttributes a{};
      return XGetWindowAttributes(display_, window, &a) && a.map_state == IsViewable;
    }, 30s);
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
    XSetErrorHandler(old);
  }

  // A click of the first button in the middle of the window.
  void Click(Window window) {
    auto [width, height] = Size(window);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), width / 2, height / 2, &x, &y, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
  }

  // As the player drags the window's edge; there is no window manager to have a say.
  void Resize(Window window, int width, int height) {
    XResizeWindow(display_, window, width, height);
    XSync(display_, False);
  }

  // What a window manager sends when its close button is pressed.
  void Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
  }

  // Waits for the window to ask the window manager for full screen (true) or for its
  // end (false).
  bool AskedForFullScreen(Window window, bool on) {
    Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
    Atom full = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
    const long kAdd = 1, kRemove = 0;
    return WaitFor([&] {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == ClientMessage && event.xclient.window == window && event.xclient.message_type == state &&
            event.xclient.data.l[0] == (on ? kAdd : kRemove) && static_cast<Atom>(event.xclient.data.l[1]) == full) {
          return true;
        }
      }
      return false;
    }, 5s);
  }

  // ...and grants it as a window manager would.
  bool GrantFullScreen(Window window, bool on) {
    if (!AskedForFullScreen(window, on)) return false;
    if (on) {
      XWindowAttributes a{};
      XGetWindowAttributes(display_, window, &a);
      before_ = {a.x, a.y, a.width, a.height};
      XMoveResizeWindow(display_, window, 0, 0, kScreenWidth, kScreenHeight);
    } else {
      XMoveResizeWindow(display_, window, before_[0], before_[1], before_[2], before_[3]);
    }
    XSync(display_, False);
    return true;
  }

  std::pair<int, int> Size(Window window) {
    XWindowAttributes a{};
    XGetWindowAttributes(display_, window, &a);
    return {a.width, a.height};
  }

  // The window's pixels as the X server holds them.
  Frame Capture(Window window) {
    auto [width, height] = Size(window);
    Frame frame;
    XImage* image = XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        frame.pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
    return frame;
  }

 private:
  Window Search(Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
      bool match = title == name;
      XFree(name);
      // Only one that is shown: an unmapped one may yet be replaced.
      XWindowAttributes a{};
      if (match && XGetWindowAttributes(display_, window, &a) && a.map_state == IsViewable) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !found; ++i) found = Search(children[i], title);
      if (children) XFree(children);
    }
    return found;
  }

  ::Display* display_;
  std::array<int, 4> before_{};
};

// The window as the X server holds it once it shows `picture` at its new size (or, when it
// never does, as it stands after a while: the test then says what is wrong with it).
Frame ShownAfresh(XClient& x, Window window, const Frame& picture) {
  Frame shown;
  WaitFor([&] {
    shown = x.Capture(window);
    return MiddlesShow(shown, picture);
  }, 5s);
  return shown;
}

TEST_F(WindowUnderXvfb, KeysThroughTheXServerFullScreenAndClosingTheWindowEndsWithStatus0) {
  WindowGame game(xvfb_->Display(), {"--audio", "auto"});
  ASSERT_TRUE(game.Running());
  XClient x(xvfb_->Display());
  ASSERT_TRUE(x.Open());
  Window window = x.FindWindow("Tolvio 2");
  ASSERT_NE(window, 0u) << "no window titled \"Tolvio 2\"; the run said:\n" << game.Output();
  EXPECT_EQ(x.Size(window), std::make_pair(1280, 960));
  x.Focus(window);

  x.Type(XK_Escape);  // the intro; it may not have begun yet, so the menu is waited for
  ASSERT_TRUE(game.HasShot(1, 60s)) << game.Output();
  ExpectMainMenu(game, 1);
  x.Type(XK_1);
  ASSERT_TRUE(game.HasShot(2, 20s)) << game.Output();
  ExpectSubMenu(game, 2);
  // What the X server holds is what the window drew.
  std::optional<Frame> drawn = ReadPng(game.Shot(2, true));
  ASSERT_TRUE(drawn);
  Frame held;
  WaitFor([&] {
    held = x.Capture(window);
    return held.pixels == drawn->pixels;
  }, 5s);
  ASSERT_EQ(held.width, drawn->width);
  ASSERT_EQ(held.height, drawn->height);
  EXPECT_TRUE(held.pixels == drawn->pixels) << "the X server shows something else than the window drew";

  // Alt+Enter asks for full screen; granted, the picture is laid out afresh in it, and
  // the Enter was Alt's: the sub-menu is still there.
  std::optional<Frame> picture = ReadPng(game.Shot(2));
  ASSERT_TRUE(picture);
  x.Type(XK_Return, XK_Alt_L);
  ASSERT_TRUE(x.GrantFullScreen(window, true)) << "Alt+Enter asked for no full screen";
  ASSERT_TRUE(WaitFor([&] { return x.Size(window) == std::make_pair(kScreenWidth, kScreenHeight); }, 5s));
  ExpectWindowShows(ShownAfresh(x, window, *picture), *picture);
  x.Type(XK_Return, XK_Alt_L);
  ASSERT_TRUE(x.GrantFullScreen(window, false)) << "a second Alt+Enter did not leave full screen";
  ASSERT_TRUE(WaitFor([&] { return x.Size(window) == std::make_pair(1280, 960); }, 5s));
  ExpectWindowShows(ShownAfresh(x, window, *picture), *picture);
  EXPECT_FALSE(game.Ended(0ms)) << "the run ended before the window was closed";

  x.Close(window);
  ASSERT_TRUE(game.Ended(10s)) << "closing the window did not end the run";
  EXPECT_EQ(game.ExitStatus(), 0) << game.Output();
  EXPECT_NE(game.Transcript().find("end 0"), std::string::npos);
  EXPECT_TRUE(game.TmpIsEmpty()) << "the working folder was left behind";
}

// F12 puts a screenshot into the pictures folder that user-dirs.dirs names, as the window
// shows the screen at 640x480; F11 asks for full screen, and the settings keep it.
TEST_F(WindowUnderXvfb, F12TakesAScreenshotAndF11FullScreenIsKept) {
  char pattern[] = "/tmp/tolvio2-window-keys-XXXXXX";
  const fs::path folder = mkdtemp(pattern);
  const fs::path pictures = folder / "Kuvat", config = folder / "config";
  fs::create_directories(pictures);
  fs::create_directories(config);
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures.string() << "\"\n";
  {
    WindowGame game(xvfb_->Display(), {"--audio", "auto", "--keys", "{esc}{f12}{f11}{sleep 0.3}4"},
                    {"XDG_CONFIG_HOME=" + config.string()});
    ASSERT_TRUE(game.Running());
    ASSERT_TRUE(game.Ended(60s)) << game.Output();
    EXPECT_EQ(game.ExitStatus(), 0) << game.Output();
  }
  std::vector<fs::path> shots;
  for (const fs::directory_entry& e : fs::directory_iterator(pictures)) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shots[0].filename().string().starts_with("tolvio2-")) << shots[0];
  std::optional<Frame> shot = ReadPng(shots[0]);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 640);
  EXPECT_EQ(shot->height, 480);
  // The main menu's picture: its title glows in the middle of the top.
  EXPECT_NE(shot->At(320, 60) & 0xFFFFFF, 0u);
  EXPECT_NE(ReadText(config / "tolvio2/tolvio2.conf").find("fullscreen = yes"), std::string::npos)
      << ReadText(config / "tolvio2/tolvio2.conf");
  fs::remove_all(folder);
}

// How the player answers the final screen.
enum class Answer { kKey, kClick, kCloseButton, kSignal, kScriptedKey };

struct AnswerCase {
  const char* name;
  Answer answer;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class FinalScreen : public WindowUnderXvfb, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FinalScreen, StaysAfterTheEndUntilAnswered) {
  const AnswerCase& c = GetParam();
  // Esc cuts the intro and the game-over animation short, 4 quits at the main menu. The
  // script's last hold outlasts the test: the final screen waits for the player. The
  // scripted key answers it by itself.
  std::string keys = c.answer == Answer::kScriptedKey ? "{esc}4{esc}{sleep 0.5}x" : "{esc}4{esc}{sleep 600}";
  WindowGame game(xvfb_->Display(), {"--audio", "auto", "--keys", keys});
  ASSERT_TRUE(game.Running());
  ASSERT_TRUE(WaitFor([&] { return game.Transcript().find("end 0") != std::string::npos; }, 60s))
      << "the program did not end; it said:\n" << game.Output();
  // After the end the window shows the credits and the closing wisdom.
  constexpr uint32_t kRed = 0xFFAA0000;
  int shot = 0;
  ASSERT_TRUE(WaitFor([&] {
    shot = game.LastShot();
    std::optional<Frame> picture = shot > 0 ? ReadPng(game.Shot(shot)) : std::nullopt;
    return picture && TextRowIs(*picture, 8, std::string(32, ' ') + "Zivodeduziver", kYellow, kRed);
  }, 20s)) << "the window never showed the credits after the end";

  if (c.answer == Answer::kScriptedKey) {
    ASSERT_TRUE(game.Ended(20s)) << "the scripted key did not close the final screen";
  } else {
    XClient x(xvfb_->Display());
    ASSERT_TRUE(x.Open());
    Window window = x.FindWindow("Tolvio 2");
    ASSERT_NE(window, 0u);
    x.Focus(window);
    std::optional<Frame> drawn = ReadPng(game.Shot(shot, true));
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(x.Capture(window).pixels == drawn->pixels) << "the window shows something else than the credits";
    // Shift alone answers nothing: the Alt+Enter after it still finds the final screen,
    // which asks for full screen (not granted: the window stays as it is).
    x.Type(XK_Shift_L);
    x.Type(XK_Return, XK_Alt_L);
    ASSERT_TRUE(x.AskedForFullScreen(window, true)) << "Shift alone closed the final screen";
    EXPECT_FALSE(game.Ended(0ms)) << "Shift alone closed the final screen";
    switch (c.answer) {
      case Answer::kKey: x.Type(XK_space); break;
      case Answer::kClick: x.Click(window); break;
      case Answer::kCloseButton: x.Close(window); break;
      case Answer::kSignal: kill(game.Pid(), SIGTERM); break;
      case Answer::kScriptedKey: break;
    }
    ASSERT_TRUE(game.Ended(10s)) << "the final screen did not close";
  }
  // The game had ended well before: its status stands.
  EXPECT_EQ(game.ExitStatus(), 0) << game.Output();
  EXPECT_TRUE(game.TmpIsEmpty()) << "the working folder was left behind";
}

INSTANTIATE_TEST_SUITE_P(Answers, FinalScreen,
                         ::testing::Values(AnswerCase{"Key", Answer::kKey}, AnswerCase{"Click", Answer::kClick},
                                           AnswerCase{"CloseButton", Answer::kCloseButton},
                                           AnswerCase{"Signal", Answer::kSignal},
                                           AnswerCase{"ScriptedKey", Answer::kScriptedKey}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
  const char* name;
  int screen_width, screen_height;            // the Xvfb screen
  int width, height;                          // the window as it opens
  int dragged_width = 0, dragged_height = 0;  // then the player gives it this size
  const char* renderer = "";                  // SDL_RENDER_DRIVER, or the game's own choice
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class WindowAtStart : public WindowUnderXvfb, public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override { StartXvfb(GetParam().screen_width, GetParam().screen_height); }
};

TEST_P(WindowAtStart, OpensAtTheLargestWholeMultipleThatFitsAndScalesCrisplyWithoutOpenGl) {
  const StartCase& c = GetParam();
  std::vector<std::string> env;
  if (*c.renderer) env.push_back(std::string("SDL_RENDER_DRIVER=") + c.renderer);
  WindowGame game(xvfb_->Display(), {"--audio", "none", "--keys", "{esc}1{sleep 600}"}, env);
  ASSERT_TRUE(game.Running());
  XClient x(xvfb_->Display());
  ASSERT_TRUE(x.Open());
  Window window = x.FindWindow("Tolvio 2");
  ASSERT_NE(window, 0u) << game.Output();
  EXPECT_EQ(x.Size(window), std::make_pair(c.width, c.height));
  ASSERT_TRUE(game.HasShot(2, 60s)) << game.Output();
  // Xvfb has no graphics card: OpenGL only where it was asked for.
  EXPECT_EQ(game.LoadedOpenGl(), *c.renderer != '\0');

  // The main menu's picture (mode 13h) and the sub-menu (text) as the window drew them.
  for (int shot : {1, 2}) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    std::optional<Frame> picture = ReadPng(game.Shot(shot));
    std::optional<Frame> drawn = ReadPng(game.Shot(shot, true));
    ASSERT_TRUE(picture && drawn);
    ExpectScaledCrisply(*drawn, *picture);
  }
  if (c.dragged_width > 0) {
    std::optional<Frame> picture = ReadPng(game.Shot(2));
    ASSERT_TRUE(picture);
    x.Resize(window, c.dragged_width, c.dragged_height);
    Frame shown;
    ASSERT_TRUE(WaitFor([&] {
      shown = x.Capture(window);
      return shown.width == c.dragged_width && shown.height == c.dragged_height && MiddlesShow(shown, *picture);
    }, 10s)) << "the window did not draw the sub-menu afresh at its new size";
    ExpectScaledCrisply(shown, *picture);
  }
  kill(game.Pid(), SIGTERM);
  ASSERT_TRUE(game.Ended(10s));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowAtStart,
    ::testing::Values(
        // Room for the title bar too: never taller than the screen less a little.
        StartCase{"Vga", 640, 480, 640, 480}, StartCase{"Xga", 1024, 768, 640, 480},
        StartCase{"Sxga", 1280, 1024, 1280, 960}, StartCase{"FullHd", 1920, 1080, 1280, 960},
        StartCase{"Qhd", 2560, 1440, 1280, 960},
        StartCase{"Qxga", 2048, 1536, 1920, 1440}, StartCase{"Uhd", 3840, 2160, 2560, 1920},
        // Any size in between is filled at 4:3, black beside the picture or above and below.
        StartCase{"QxgaDragged", 2048, 1536, 1920, 1440, 1800, 1350},
        StartCase{"QxgaDraggedWide", 2048, 1536, 1920, 1440, 1900, 1000},
        StartCase{"QxgaDraggedTall", 2048, 1536, 1920, 1440, 1400, 1400},
        // The same through OpenGL, as a machine with a graphics card draws it.
        StartCase{"SxgaOpenGl", 1280, 1024, 1280, 960, 0, 0, "opengl"},
        StartCase{"QxgaDraggedOpenGl", 2048, 1536, 1920, 1440, 1800, 1350, "opengl"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif
