// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program in a real terminal emulator from Debian (xterm, kitty, mlterm) on an Xvfb
// server of the test file's own: keys typed through XTest, the window read back from the X
// server, and what it shows compared with what the game drew: the main menu's picture
// against the recorder's own frame of it, a text screen cell by cell against its rows, and
// the last screen above the shell's prompt after the end. Every wait polls against a
// deadline.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "frontend/common/frame.h"
#include "frontend/common/png_file.h"
#include "support/png_read.h"

#ifdef TOLVIO2_HAVE_XTEST
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#endif

extern char** environ;

namespace emulator_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using frontend::Frame;
using test_support::ReadPng;

// Where the screenshots of the runs go, to look at (doc/screenshots/ has the chosen ones).
inline fs::path ShotsFolder() { return fs::path(TOLVIO2_DATA_DIR).parent_path() / "emulator-shots"; }

inline bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto give_up = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < give_up) {
    if (done()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return done();
}

inline pid_t Spawn(std::vector<std::string> args, std::vector<std::string> env, const fs::path& output,
                   int keep_fd = -1) {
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
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so the emulator, its shell and the game all go at the end.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return rc == 0 ? pid : -1;
}

// Ends a process group: SIGTERM, and SIGKILL to whatever has not gone a few seconds on.
inline void EndGroup(pid_t leader) {
  if (leader <= 0) return;
  kill(-leader, SIGTERM);
  bool gone = WaitFor([&] { return waitpid(leader, nullptr, WNOHANG) == leader; }, 5s);
  kill(-leader, SIGKILL);
  if (!gone) waitpid(leader, nullptr, 0);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};
inline Rgb RgbOf(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}
inline int Difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
// A pixel that is not black (the terminals' own background here).
inline bool Lit(uint32_t argb) { return Difference(RgbOf(argb), {}) > 40; }

// The 16 text colours as the VGA's default DAC has them.
inline Rgb TextColour(int index) {
  static const Rgb kColours[16] = {{0, 0, 0},     {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
                                   {170, 0, 0},   {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
                                   {85, 85, 85},  {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
                                   {255, 85, 85}, {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
  return kColours[index & 15];
}

// A screen of text as the game's records have it: its rows (UTF-8) and each cell's
// colours as attribute digits (0-f).
struct TextScreen {
  std::vector<std::string> rows, fg, bg;
};

// The last screen of a --screens record.
inline std::optional<TextScreen> LastScreen(const fs::path& screens) {
  std::istringstream in(ReadText(screens));
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  if (last.empty()) return std::nullopt;
  // "rows":["...",...],"fg":[...],"bg":[...]: strings of a known form, without escapes but \" and \\.
  auto strings = [&](const std::string& key) {
    std::vector<std::string> out;
    size_t at = last.find("\"" + key + "\":[");
    if (at == std::string::npos) return out;
    at += key.size() + 4;
    while (at < last.size() && last[at] == '"') {
      std::string s;
      size_t i = at + 1;
      for (; i < last.size() && last[i] != '"'; ++i) {
        if (last[i] == '\\' && i + 1 < last.size()) ++i;
        s += last[i];
      }
      out.push_back(s);
      at = i + 1;
      if (at < last.size() && last[at] == ',') ++at;
    }
    return out;
  };
  TextScreen screen{strings("rows"), strings("fg"), strings("bg")};
  if (screen.rows.size() != 25 || screen.fg.size() != 25 || screen.bg.size() != 25) return std::nullopt;
  return screen;
}

// A terminal window's picture as cells of `cell_width` x `cell_height` pixels from its top left.
class CellGrid {
 public:
  CellGrid(const Frame& shot, int cell_width, int cell_height)
      : shot_(shot), cell_width_(cell_width), cell_height_(cell_height) {}
  int Columns() const { return shot_.width / cell_width_; }
  int Rows() const { return shot_.height / cell_height_; }
  // Whether a pixel of the cell is lit, its quarters at the left and the right aside: a
  // terminal's font may draw a block a pixel or two into the next cell (mlterm does).
  bool Inked(int row, int col) const {
    const int margin = cell_width_ / 4;
    for (int y = row * cell_height_; y < (row + 1) * cell_height_; ++y) {
      for (int x = col * cell_width_ + margin; x < (col + 1) * cell_width_ - margin; ++x) {
        if (Lit(shot_.At(x, y))) return true;
      }
    }
    return false;
  }
  // The cell's brightest pixel: a glyph's own colour where its stroke is whole.
  Rgb Brightest(int row, int col) const {
    Rgb best;
    for (int y = row * cell_height_; y < (row + 1) * cell_height_; ++y) {
      for (int x = col * cell_width_; x < (col + 1) * cell_width_; ++x) {
        Rgb c = RgbOf(shot_.At(x, y));
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
      }
    }
    return best;
  }

 private:
  const Frame& shot_;
  int cell_width_, cell_height_;
};

// Compares the cells at `top`,`left` with `rows` (UTF-8) and says where they differ; "" when
// they agree. A cell shows something where its character is not blank, or where `bg` (each
// row's background colour digits, 0-f) is not black; `fg`, the foreground digits, checks the
// colour of the characters on black too ('-': any colour).
inline std::string CompareText(const CellGrid& grid, int top, int left, const std::vector<std::string>& rows,
                               const std::vector<std::string>* fg = nullptr,
                               const std::vector<std::string>* bg = nullptr) {
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string bytes = cp437::FromUtf8(rows[r]);
    for (int c = 0; c < static_cast<int>(bytes.size()); ++c) {
      char32_t glyph = cp437::Glyph(static_cast<uint8_t>(bytes[c]));
      bool blank = glyph == U' ' || glyph == U'\u00A0';
      bool on_black = !bg || (*bg)[r][c] == '0';
      bool want = !blank || !on_black;
      std::string where = "row " + std::to_string(r) + " column " + std::to_string(c) + " of \"" + rows[r] + "\"";
      if (grid.Inked(top + static_cast<int>(r), left + c) != want) {
        return where + (want ? " shows nothing" : " shows something");
      }
      if (!blank && on_black && fg && (*fg)[r][c] != '-') {
        int digit = std::stoi(std::string(1, (*fg)[r][c]), nullptr, 16);
        Rgb seen = grid.Brightest(top + static_cast<int>(r), left + c);
        if (Difference(seen, TextColour(digit)) > 48) {
          return where + " is " + std::to_string(seen.r) + "," + std::to_string(seen.g) + "," + std::to_string(seen.b) +
                 ", not colour " + std::to_string(digit);
        }
      }
    }
  }
  return "";
}

// Compares a terminal's picture of the 320x200 `picture` in the pixels `x`,`y`,`w`,`h` of
// `shot`: the share of it that is lit, block by block (a block's mean colour stays what it
// was however the picture is scaled), and the colours of places where the picture is of one
// colour all around. "" when they agree.
inline std::string ComparePicture(const Frame& shot, int x, int y, int w, int h, const Frame& picture) {
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > shot.width || y + h > shot.height) return "the box is off the window";
  constexpr int kAcross = 32, kDown = 20;
  auto block = [](const Frame& f, int x0, int y0, int width, int height, int i, int j) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int py = y0 + j * height / kDown; py < y0 + (j + 1) * height / kDown; ++py) {
      for (int px = x0 + i * width / kAcross; px < x0 + (i + 1) * width / kAcross; ++px) {
        Rgb c = RgbOf(f.At(px, py));
        r += c.r, g += c.g, b += c.b, ++n;
      }
    }
    return n ? Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)} : Rgb{};
  };
  int lit_seen = 0, lit_wanted = 0, unlike = 0;
  for (int j = 0; j < kDown; ++j) {
    for (int i = 0; i < kAcross; ++i) {
      Rgb seen = block(shot, x, y, w, h, i, j), wanted = block(picture, 0, 0, picture.width, picture.height, i, j);
      lit_seen += Difference(seen, {}) > 24;
      lit_wanted += Difference(wanted, {}) > 24;
      unlike += Difference(seen, wanted) > 40;
    }
  }
  if (std::abs(lit_seen - lit_wanted) > kAcross * kDown / 20 || unlike > kAcross * kDown / 10) {
    return "lit " + std::to_string(lit_seen) + " blocks of " + std::to_string(kAcross * kDown) + ", the picture " +
           std::to_string(lit_wanted) + "; " + std::to_string(unlike) + " blocks unlike the picture's";
  }
  // Places of one colour for three pixels all around, on a grid over the picture.
  int checked = 0;
  for (int py = 8; py < picture.height - 8; py += 12) {
    for (int px = 8; px < picture.width - 8; px += 12) {
      uint32_t colour = picture.At(px, py);
      bool even = true;
      for (int dy = -3; dy <= 3 && even; ++dy) {
        for (int dx = -3; dx <= 3 && even; ++dx) even = picture.At(px + dx, py + dy) == colour;
      }
      if (!even) continue;
      int sx = x + static_cast<int>((px + 0.5) * w / picture.width);
      int sy = y + static_cast<int>((py + 0.5) * h / picture.height);
      Rgb s = RgbOf(shot.At(sx, sy)), p = RgbOf(colour);
      if (Difference(s, p) > 32) {
        return "at picture pixel " + std::to_string(px) + "," + std::to_string(py) + " the window shows " +
               std::to_string(s.r) + "," + std::to_string(s.g) + "," + std::to_string(s.b) + ", the picture " +
               std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
      }
      ++checked;
    }
  }
  if (checked < 10) return "too few even places to compare: " + std::to_string(checked);
  return "";
}

#ifdef TOLVIO2_HAVE_XTEST

// An X server of the test file's own, on a display number it picks itself, and a
// connection to it.
class XServer {
 public:
  XServer(int width, int height) {
    char pattern[] = "/tmp/tolvio2-xvfb-XXXXXX";
    folder_ = mkdtemp(pattern);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
                 {"PATH=/usr/bin:/bin"}, folder_ / "xvfb.log", fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, 20'000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return;
    display_name_ = ":" + number;
    display_ = XOpenDisplay(display_name_.c_str());
    // A window can go between listing it and asking about it (kitty opens and closes one
    // while it starts): Xlib's own handler would end the test then; a failed call is enough.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~XServer() {
    if (display_) XCloseDisplay(display_);
    EndGroup(pid_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  bool Ready() const { return display_ != nullptr; }
  const std::string& Name() const { return display_name_; }

  // The visible top-level window of process `pid` (_NET_WM_PID), or 0.
  Window WindowOf(pid_t pid) const {
    Atom wm_pid = XInternAtom(display_, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(display_), parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      Atom type;
      int format;
      unsigned long items, left;
      unsigned char* value = nullptr;
      if (XGetWindowProperty(display_, children[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &left,
                             &value) == Success && value && items == 1 && format == 32 &&
          static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid) {
        found = children[i];
      }
      if (value) XFree(value);
    }
    if (children) XFree(children);
    return found;
  }

  // What the window shows.
  std::optional<Frame> Shot(Window window) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
    XImage* image = XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Frame frame;
    frame.width = attributes.width;
    frame.height = attributes.height;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        frame.pixels[static_cast<size_t>(y) * frame.width + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
    return frame;
  }

  // Types a key (an X keysym name: "Escape", "1") into `window`.
  void Press(Window window, const char* keysym) const {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
  }

 private:
  fs::path folder_;
  pid_t pid_ = -1;
  std::string display_name_;
  Display* display_ = nullptr;
};

// One run of the game in one emulator: a small script runs it in the emulator's shell, notes
// its exit status and prints a prompt after it, as a shell would.
class EmulatorGame {
 public:
  static constexpr std::string_view kPrompt = "PROMPT$ ";

  // `emulator`: its command line, up to where it takes the command to run; `env`: besides
  // the X server's, for the emulator and the game in it.
  EmulatorGame(const XServer& x, std::vector<std::string> emulator, const std::vector<std::string>& env)
      : x_(x) {
    char pattern[] = "/tmp/tolvio2-emulator-XXXXXX";
    work_ = mkdtemp(pattern);
    for (const char* sub : {"home", "config", "state", "tmp", "pictures", "cache"}) fs::create_directory(work_ / sub);
    std::ofstream script(work_ / "run.sh");
    script << "cd " << Quote(work_.string()) << "\n";
    script << Quote(TOLVIO2_BINARY) << " --frontend terminal --audio none --data " << Quote(TOLVIO2_DATA_DIR)
           << " --transcript transcript.txt --screens screens.jsonl --screenshots pictures 2> stderr.txt\n";
    script << "status=$?\n";
    script << "printf '" << kPrompt << "'\n";
    script << "echo $status > status.part && mv status.part status\n";
    script << "exec sleep 600\n";
    script.close();
    std::vector<std::string> environment = {
        "PATH=/usr/bin:/bin", "DISPLAY=" + x.Name(), "HOME=" + (work_ / "home").string(),
        // The game's saves and settings, and kitty's and mlterm's, in folders of the run's own.
        "XDG_CONFIG_HOME=" + (work_ / "config").string(), "XDG_STATE_HOME=" + (work_ / "state").string(),
        "XDG_CACHE_HOME=" + (work_ / "cache").string(), "KITTY_CACHE_DIRECTORY=" + (work_ / "cache").string(),
        "TMPDIR=" + (work_ / "tmp").string(),
        // Xvfb has no graphics card: Mesa draws kitty's OpenGL in software.
        "LIBGL_ALWAYS_SOFTWARE=1"};
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      if (entry.starts_with("ASAN_OPTIONS=") || entry.starts_with("UBSAN_OPTIONS=")) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    emulator.push_back("sh");
    emulator.push_back((work_ / "run.sh").string());
    pid_ = Spawn(emulator, environment, work_ / "emulator.log");
  }
  ~EmulatorGame() {
    EndGroup(pid_);
    std::error_code ec;
    fs::remove_all(work_, ec);
  }

  // Waits for the emulator's window; false when none came.
  bool Opened(std::chrono::milliseconds limit = 40s) {
    return WaitFor([&] { return (window_ = x_.WindowOf(pid_)) != 0; }, limit);
  }
  std::optional<Frame> Shot() const { return x_.Shot(window_); }
  void Press(const char* keysym) const { x_.Press(window_, keysym); }

  std::string Transcript() const { return ReadText(work_ / "transcript.txt"); }
  // Waits until the transcript holds `event` ("open McClane.wav").
  bool Reached(const std::string& event, std::chrono::milliseconds limit = 40s) const {
    return WaitFor([&] { return Transcript().find(" " + event + " ===") != std::string::npos; }, limit);
  }
  bool Ended(std::chrono::milliseconds limit = 40s) const {
    return WaitFor([&] { return fs::exists(work_ / "status"); }, limit);
  }
  int ExitStatus() const { return std::atoi(ReadText(work_ / "status").c_str()); }
  std::string Stderr() const { return ReadText(work_ / "stderr.txt"); }
  std::string EmulatorLog() const { return ReadText(work_ / "emulator.log"); }
  std::optional<TextScreen> LastScreen() const { return emulator_test::LastScreen(work_ / "screens.jsonl"); }
  // The recorder's own frame of a picture ("menu").
  std::optional<Frame> Picture(const std::string& name) const {
    for (const fs::directory_entry& e : fs::directory_iterator(work_ / "pictures")) {
      if (e.path().filename().string().ends_with("-" + name + ".png")) return ReadPng(e.path());
    }
    return std::nullopt;
  }

  // Polls the window until `check` of its picture says "" (agreement); the last
  // disagreement otherwise. The last picture is kept in `shot`.
  std::string PollUntil(const std::function<std::string(const Frame&)>& check, Frame& shot,
                        std::chrono::milliseconds limit = 20s) const {
    std::string why = "no picture of the window";
    WaitFor([&] {
      std::optional<Frame> s = Shot();
      if (!s) return false;
      shot = std::move(*s);
      why = check(shot);
      return why.empty();
    }, limit);
    return why;
  }

 private:
  const XServer& x_;
  fs::path work_;
  pid_t pid_ = -1;
  Window window_ = 0;
};

#endif  // TOLVIO2_HAVE_XTEST

// Saves a window's picture where the screenshots of the runs go.
inline void Keep(const Frame& shot, const std::string& name) {
  fs::create_directories(ShotsFolder());
  frontend::WriteFramePng(shot, ShotsFolder() / (name + ".png"));
}

}  // namespace emulator_test
