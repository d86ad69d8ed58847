// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end on a pseudo-terminal of the test's own, which plays the terminal:
// it answers the game's questions about pictures (kitty images, the device attributes)
// or stays silent, has the size the test gives it, huge ones too, and reads every byte
// the game writes. Each run ends with Ctrl-C; the terminal's modes must be as before and
// the temporary folder as empty as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frontend/terminal/picture_drawer.h"
#include "frontend/terminal/picture_words.h"
#include "support/case_name.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using frontend::PictureBox;
using frontend::PictureProtocol;
using frontend::TerminalSize;

constexpr std::string_view kCtrlC = "\x03";
constexpr std::string_view kSixelStart = "\x1bP";  // then parameters and 'q'
constexpr std::string_view kKittyImage = "\x1b_Ga=T";

std::string MoveTo(int row, int col) {  // 0-based, as the picture box counts
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// A sixel image starts "ESC P", parameters, "q".
bool HasSixels(const std::string& output) {
  for (size_t at = output.find(kSixelStart); at != std::string::npos; at = output.find(kSixelStart, at + 1)) {
    size_t end = output.find_first_not_of("0123456789;", at + kSixelStart.size());
    if (end != std::string::npos && output[end] == 'q') return true;
  }
  return false;
}

// The real program on the slave side of a pty; the test holds the master.
class PtyGame {
 public:
  struct Setup {
    winsize size{25, 80, 0, 0};
    std::vector<std::string> env;
    std::string answer;  // what the terminal has said before the game asks; empty: silence
    std::string frontend = "terminal";
    std::string audio = "none";
    // Through a shell with job control, as a player starts it: the shell's $? after the
    // game stops (Ctrl-Z) goes to stopped_status, then fg continues it, and its $? at the
    // end goes to ended_status.
    bool job_control_shell = false;
  };

  explicit PtyGame(const Setup& setup) : folder_(test_support::MakeTempFolder("tolvio2-pty")) {
    fs::create_directory(folder_ / "tmp");
    termios modes{};
    cfmakeraw(&modes);
    // A cooked terminal as a shell leaves it, without the echo that would send the
    // answer back to the test.
    modes.c_iflag = ICRNL | IXON;
    modes.c_oflag = OPOST | ONLCR;
    modes.c_cflag = CS8 | CREAD;
    modes.c_lflag = ISIG | ICANON | IEXTEN;
    modes.c_cc[VINTR] = 3, modes.c_cc[VEOF] = 4, modes.c_cc[VMIN] = 1, modes.c_cc[VTIME] = 0;
    cfsetspeed(&modes, B38400);
    winsize size = setup.size;
    if (openpty(&master_, &slave_, nullptr, &modes, &size) != 0) return;
    tcgetattr(slave_, &before_);
    if (!setup.answer.empty()) Type(setup.answer);

    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TMPDIR=" + (folder_ / "tmp").string(), "LANG=C.UTF-8"};
    env.insert(env.end(), setup.env.begin(), setup.env.end());
    for (const std::string& e : test_support::OwnFolders(env, folder_)) env.push_back(e);  // its saves, its settings
    if (!test_support::HasOwnFolders(env)) return;
    std::vector<std::string> args = {TOLVIO2_BINARY, "--frontend", setup.frontend, "--audio", setup.audio,
                                     "--data", TOLVIO2_DATA_DIR};
    std::string errors = (folder_ / "stderr").string();
    if (setup.job_control_shell) {
      // The shell's own standard error is the terminal, which its job control works through.
      std::string stopped = (folder_ / "stopped_status").string(), ended = (folder_ / "ended_status").string();
      args.insert(args.begin(), {"/bin/bash", "-c",
                                 "set -m; \"$@\" 2>'" + errors + "'; echo $? > '" + stopped + "'; fg; echo $? > '" +
                                     ended + "'",
                                 "bash"});
    }
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      int err = setup.job_control_shell ? slave_ : open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, STDERR_FILENO);
      closefrom(3);
      std::vector<char*> argv, envp;
      for (std::string& a : args) argv.push_back(a.data());
      for (std::string& e : env) envp.push_back(e.data());
      argv.push_back(nullptr);
      envp.push_back(nullptr);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~PtyGame() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  bool Started() const { return pid_ > 0; }
  void Type(std::string_view bytes) const { [[maybe_unused]] ssize_t n = write(master_, bytes.data(), bytes.size()); }

  // Reads what the game writes until `done` holds, the game ends or the time is up.
  bool ReadUntil(const std::function<bool()>& done, std::chrono::seconds limit = 60s) {
    auto give_up = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up || Ended()) return done();
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 50) > 0) {
        char buffer[65536];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0 && output_.size() < kKeepAtMost) output_.append(buffer, static_cast<size_t>(n));
      }
    }
    return true;
  }
  bool Shows(std::string_view text) {
    return ReadUntil([&] { return output_.find(text) != std::string::npos; });
  }
  // Waits for a run that ends by itself; its exit status.
  std::optional<int> WaitForEnd() {
    ReadUntil([&] { return Ended(); });
    return status_;
  }
  // Ends the run with Ctrl-C, as a player does; its exit status.
  std::optional<int> Interrupt() {
    Type(kCtrlC);
    ReadUntil([&] { return Ended(); });
    return status_;
  }

  const std::string& Output() const { return output_; }
  std::string Stderr() const { return test_support::ReadText(folder_ / "stderr"); }
  // What the job-control shell said of the game; empty until it has.
  std::string ShellStatus(const char* which) const { return test_support::ReadText(folder_ / which); }
  bool ModesAsBefore() const {
    termios after{};
    tcgetattr(slave_, &after);
    return after.c_iflag == before_.c_iflag && after.c_oflag == before_.c_oflag &&
           after.c_cflag == before_.c_cflag && after.c_lflag == before_.c_lflag &&
           std::memcmp(after.c_cc, before_.c_cc, sizeof after.c_cc) == 0;
  }
  bool TemporaryFolderEmpty() const { return fs::is_empty(folder_ / "tmp"); }

 private:
  static constexpr size_t kKeepAtMost = 64 << 20;

  bool Ended() {
    if (status_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }

  fs::path folder_;
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::string output_;
  std::optional<int> status_;
};

// The first picture drawn in symbols: its rows, each as many cells as it holds, read from
// where the drawer puts each row. Empty until the whole picture has come.
std::vector<int> SymbolRows(const std::string& output, const PictureBox& box) {
  std::vector<int> widths;
  size_t at = output.find(MoveTo(box.top, box.left));
  if (at == std::string::npos) return {};
  for (int row = 0; row < box.rows; ++row) {
    std::string move = MoveTo(box.top + row, box.left);
    if (output.compare(at, move.size(), move) != 0) return {};
    size_t i = at + move.size();
    int cells = 0;
    // Up to the next cursor move; colour changes (CSI ... m) take no cell.
    for (;;) {
      if (i >= output.size()) return {};
      if (output[i] == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
        size_t final = output.find_first_not_of("0123456789:;<=>?", i + 2);
        if (final == std::string::npos) return {};
        if (output[final] == 'H') break;
        i = final + 1;
        continue;
      }
      cells += (static_cast<unsigned char>(output[i]) & 0xC0) != 0x80;
      ++i;
    }
    widths.push_back(cells);
    at = i;
  }
  return widths;
}

struct AnswerCase {
  const char* name;
  std::string term;
  std::string answer;
  std::string pictures;       // TOLVIO2_PICTURES, or empty
  PictureProtocol expected;
  bool note_on_stderr;        // the forced protocol the terminal did not back
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class PtyAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PtyAnswers, PicturesGoTheWayTheTerminalSays) {
  const AnswerCase& c = GetParam();
  PtyGame::Setup setup;
  setup.env = {"TERM=" + c.term, "COLORTERM=truecolor"};
  if (!c.pictures.empty()) setup.env.push_back("TOLVIO2_PICTURES=" + c.pictures);
  setup.answer = c.answer;
  PtyGame game(setup);
  ASSERT_TRUE(game.Started());
  // The intro's first frame is the first picture.
  PictureBox box = frontend::FitPicture(TerminalSize{80, 25, 0, 0}, c.expected);
  ASSERT_TRUE(game.ReadUntil([&] {
    const std::string& out = game.Output();
    switch (c.expected) {
      case PictureProtocol::kSixels: return HasSixels(out);
      case PictureProtocol::kKitty: return out.find(kKittyImage) != std::string::npos;
      default: return !SymbolRows(out, box).empty();
    }
  })) << "no picture as expected; stderr: " << game.Stderr();
  if (c.expected != PictureProtocol::kSixels) {
    EXPECT_FALSE(HasSixels(game.Output()));
  }
  if (c.expected != PictureProtocol::kKitty) {
    EXPECT_EQ(game.Output().find(kKittyImage), std::string::npos);
  }
  // The game asked; the kitty question only where it cannot show as text or rename a window.
  EXPECT_NE(game.Output().find("\x1b[c"), std::string::npos);
  EXPECT_EQ(game.Output().find("\x1b_Gi=31") != std::string::npos, c.term != "tmux-256color");

  EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
  EXPECT_TRUE(game.ModesAsBefore());
  EXPECT_TRUE(game.TemporaryFolderEmpty());
  if (c.note_on_stderr) {
    EXPECT_EQ(game.Stderr(), "tolvio2: pictures went out as sixels, as TOLVIO2_PICTURES asks, though the terminal "
                             "did not say that it shows them\n");
  } else {
    EXPECT_EQ(game.Stderr(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PtyAnswers,
    ::testing::Values(
        AnswerCase{"sixels in the device attributes", "xterm-256color", "\x1b[?62;4;22c", "",
                   PictureProtocol::kSixels, false},
        AnswerCase{"kitty images answered", "xterm-256color", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "",
                   PictureProtocol::kKitty, false},
        AnswerCase{"a multiplexer before kitty: the environment's kitty is not believed", "xterm-kitty",
                   "\x1b[?1;2c", "", PictureProtocol::kSymbols, false},
        AnswerCase{"tmux is not asked for kitty images", "tmux-256color", "\x1b[?1;2c", "",
                   PictureProtocol::kSymbols, false},
        AnswerCase{"silence: symbols after the short wait", "xterm-256color", "", "", PictureProtocol::kSymbols,
                   false},
        AnswerCase{"silence and sixels forced: sixels all the same, and a word on it", "xterm-256color", "",
                   "sixels", PictureProtocol::kSixels, true},
        AnswerCase{"sixels forced and answered: no word", "xterm-256color", "\x1b[?64;4c", "sixels",
                   PictureProtocol::kSixels, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return test_support::CaseName(info.param.name); });

TEST(PtySize, PictureFillsTheTerminalAtFourByThreeAndTextStaysEightyByTwentyFive) {
  struct Case {
    unsigned short columns, rows;
    int picture_columns, picture_rows;
  };
  for (Case c : {Case{80, 25, 67, 25}, Case{120, 40, 107, 40}}) {
    PtyGame::Setup setup;
    setup.size = {c.rows, c.columns, 0, 0};
    setup.env = {"TERM=xterm-256color", "COLORTERM=truecolor", "TOLVIO2_PICTURES=symbols"};
    PtyGame game(setup);
    ASSERT_TRUE(game.Started());
    PictureBox box = frontend::FitPicture({c.columns, c.rows, 0, 0}, PictureProtocol::kSymbols);
    EXPECT_EQ(box.columns, c.picture_columns);
    EXPECT_EQ(box.rows, c.picture_rows);
    ASSERT_TRUE(game.ReadUntil([&] { return !SymbolRows(game.Output(), box).empty(); })) << game.Stderr();
    EXPECT_EQ(SymbolRows(game.Output(), box), std::vector<int>(box.rows, box.columns)) << c.columns;
    // Esc skips the intro and 1 opens the sub-menu: its question on the screen's sixth row,
    // the screen in the middle of the terminal.
    game.Type("\x1b" "1");
    ASSERT_TRUE(game.Shows("tehdään")) << game.Stderr();
    std::regex question("\x1b\\[" + std::to_string((c.rows - 25) / 2 + 6) + ";" +
                        std::to_string((c.columns - 80) / 2 + 1) + "H(\x1b\\[[0-9;]*m)*Mitä");
    EXPECT_TRUE(std::regex_search(game.Output(), question)) << c.columns;
    EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
    EXPECT_TRUE(game.ModesAsBefore());
  }
}

// A terminal far larger than any screen, as a pty can claim: the picture stays within its
// limits, the game plays on, and ends the orderly way.
TEST(PtySize, HugeTerminalGetsAPictureOfBoundedSizeAndEndsTheOrderlyWay) {
  struct Case {
    const char* pictures;
    winsize size;
  };
  for (Case c : {Case{"symbols", {10000, 10000, 0, 0}}, Case{"sixels", {65535, 65535, 65535, 65535}}}) {
    PtyGame::Setup setup;
    setup.size = c.size;
    setup.env = {"TERM=xterm-256color", "COLORTERM=truecolor", std::string("TOLVIO2_PICTURES=") + c.pictures};
    PtyGame game(setup);
    ASSERT_TRUE(game.Started());
    TerminalSize size{c.size.ws_col, c.size.ws_row, c.size.ws_xpixel / c.size.ws_col, c.size.ws_ypixel / c.size.ws_row};
    PictureProtocol protocol = *frontend::ParsePictureProtocol(c.pictures);
    PictureBox box = frontend::FitPicture(size, protocol);
    EXPECT_LE(box.columns, frontend::kMostPictureColumns);
    EXPECT_LE(box.rows, frontend::kMostPictureRows);
    if (protocol == PictureProtocol::kSymbols) {
      ASSERT_TRUE(game.ReadUntil([&] { return !SymbolRows(game.Output(), box).empty(); })) << game.Stderr();
      EXPECT_EQ(SymbolRows(game.Output(), box), std::vector<int>(box.rows, box.columns));
    } else {
      ASSERT_TRUE(game.ReadUntil([&] { return HasSixels(game.Output()); })) << game.Stderr();
      EXPECT_NE(game.Output().find(MoveTo(box.top, box.left) + "\x1bP"), std::string::npos);
    }
    EXPECT_EQ(game.Interrupt(), 128 + SIGINT) << game.Stderr();
    EXPECT_TRUE(game.ModesAsBefore());
    EXPECT_TRUE(game.TemporaryFolderEmpty());
  }
}


// The output with the cursor's moves to the right (CSI n C, over cells already blank) as
// blanks, so a line of text reads as it shows.
std::string Flattened(const std::string& output) {
  std::string flat;
  std::regex forward("\x1b\\[([0-9]*)C");
  auto last = output.cbegin();
  for (auto it = std::sregex_iterator(output.begin(), output.end(), forward); it != std::sregex_iterator(); ++it) {
    flat.append(last, (*it)[0].first);
    flat.append((*it)[1].length() ? std::stoul((*it)[1]) : 1, ' ');
    last = (*it)[0].second;
  }
  flat.append(last, output.cend());
  return flat;
}

// The characters of an output, escape sequences left out.
std::u32string Characters(const std::string& output) {
  std::string text = std::regex_replace(output, std::regex("\x1b(\\[[0-9;?<=>]*[ -/]*[@-~]|[()][0-9A-Z]|[=>78])"), "");
  std::u32string chars;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    chars += c;
    i += static_cast<size_t>(length);
  }
  return chars;
}

// Ctrl-Z stops the game with SIGTSTP itself, so the shell says 148 as for any program, and
// fg gives it the terminal back.
TEST(PtyJobControl, CtrlZStopsAsTheShellKnowsAndFgGoesOn) {
  PtyGame::Setup setup;
  setup.env = {"TERM=xterm-256color", "COLORTERM=truecolor", "TOLVIO2_PICTURES=symbols"};
  setup.job_control_shell = true;
  PtyGame game(setup);
  ASSERT_TRUE(game.Started());
  PictureBox box = frontend::FitPicture({80, 25, 0, 0}, PictureProtocol::kSymbols);
  ASSERT_TRUE(game.ReadUntil([&] { return !SymbolRows(game.Output(), box).empty(); })) << game.Stderr();
  game.Type("\x1a");
  ASSERT_TRUE(game.ReadUntil([&] { return !game.ShellStatus("stopped_status").empty(); })) << game.Stderr();
  EXPECT_EQ(game.ShellStatus("stopped_status"), "148\n");
  // fg: the game takes the terminal again and plays on.
  game.Type("\x1b" "1");
  EXPECT_TRUE(game.Shows("Mitä")) << game.Stderr();
  game.Interrupt();
  EXPECT_TRUE(game.ReadUntil([&] { return !game.ShellStatus("ended_status").empty(); }));
  EXPECT_EQ(game.ShellStatus("ended_status"), "130\n");
  EXPECT_TRUE(game.ModesAsBefore());
  EXPECT_TRUE(game.TemporaryFolderEmpty());
}

// A terminal that cannot move its cursor (Emacs' shell, an IDE's console) gets plain lines,
// and one line on standard error says why.
TEST(PtyTerm, DumbGetsPlainTextWithoutAnEscapeSequence) {
  PtyGame::Setup setup;
  setup.env = {"TERM=dumb"};
  setup.frontend = "auto";
  PtyGame game(setup);
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.Shows("Animaatio")) << game.Stderr();  // the intro, told in words
  game.Type("\x1b\n");
  ASSERT_TRUE(game.Shows("1 Uusi peli")) << game.Stderr();  // the main menu
  EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
  EXPECT_EQ(game.Output().find('\x1b'), std::string::npos);
  EXPECT_EQ(game.Stderr(), "tolvio2: TERM=dumb cannot move the cursor, so the game plays as plain lines of text "
                           "(--frontend plain); --frontend terminal draws it on the whole screen all the same\n");
  EXPECT_TRUE(game.ModesAsBefore());
}

// The Linux console's fonts have the code page's blocks and shades, not eighths, quadrants
// or dashed lines: the pictures are drawn with those alone.
TEST(PtyTerm, LinuxConsoleGetsOnlyTheBlocksItsFontsHave) {
  PtyGame::Setup setup;
  setup.env = {"TERM=linux"};
  setup.answer = "\x1b[?6c";  // the console's device attributes
  PtyGame game(setup);
  ASSERT_TRUE(game.Started());
  PictureBox box = frontend::FitPicture({80, 25, 0, 0}, PictureProtocol::kSymbols);
  ASSERT_TRUE(game.ReadUntil([&] { return !SymbolRows(game.Output(), box).empty(); })) << game.Stderr();
  // A few of the intro's frames, then on to the menu's picture.
  auto frames = [&] {
    int n = 0;
    std::string first_row = MoveTo(box.top, box.left);
    for (size_t at = game.Output().find(first_row); at != std::string::npos; at = game.Output().find(first_row, at + 1)) ++n;
    return n;
  };
  ASSERT_TRUE(game.ReadUntil([&] { return frames() >= 5; })) << game.Stderr();
  game.Type("\x1b");
  int before = frames();
  ASSERT_TRUE(game.ReadUntil([&] { return frames() > before; })) << game.Stderr();
  EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
  const std::u32string allowed = U" █▀▄▌▐░▒▓";
  std::set<char32_t> wrong;
  for (char32_t c : Characters(game.Output())) {
    // Letters are the text's; the lines, blocks and shapes from U+2500 on the pictures'.
    if (c >= 0x2500 && allowed.find(c) == std::u32string::npos) wrong.insert(c);
  }
  EXPECT_TRUE(wrong.empty()) << "U+" << std::hex << static_cast<int>(*wrong.begin()) << " and " << std::dec
                             << wrong.size() - 1 << " more";
}

// --audio auto on a computer without a sound device: the game plays, silently, and says so.
TEST(PtyAudio, NoSoundDeviceIsSaidOnceAtTheEnd) {
  struct Case {
    const char* driver;
    std::string stderr_text;
  };
  for (const Case& c : {Case{"no-such-driver", "tolvio2: no sound device: the game played silently\n"},
                        Case{"dummy", ""}}) {
    PtyGame::Setup setup;
    setup.env = {"TERM=xterm-256color", "TOLVIO2_PICTURES=symbols", std::string("SDL_AUDIODRIVER=") + c.driver};
    setup.audio = "auto";
    PtyGame game(setup);
    ASSERT_TRUE(game.Started());
    game.Type("\x1b" "1");
    ASSERT_TRUE(game.Shows("tehdään")) << game.Stderr();
    EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
    EXPECT_EQ(game.Stderr(), c.stderr_text) << c.driver;
  }
}

// xterm drops a sixel image larger than its maxGraphicSize whole: the picture stays within
// what the terminal says (XTSMGRAPHICS), or xterm's default 1000x1000 where it says nothing.
TEST(PtySixels, TheImageStaysWithinTheTerminalsLimit) {
  struct Case {
    const char* name;
    std::string answer;
    int width, height;  // the limit
  };
  const Case cases[] = {
      {"xterm as a VT340", "\x1b[?2;0;1000;850S\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c", 1000, 1000},
      {"a smaller limit", "\x1b[?2;0;640;480S\x1b[?2;0;640;480S\x1b[?62;4c", 640, 480},
      {"mlterm's failure: the default", "\x1b[?1;3;0S\x1b[?1;3;0S\x1b[?63;1;2;3;4;6;7;15;18;22;29c", 1000, 1000},
  };
  for (const Case& c : cases) {
    PtyGame::Setup setup;
    setup.size = {50, 160, 1280, 850};  // cells of 8x17, as xterm's DejaVu Sans Mono 10
    setup.env = {"TERM=xterm-256color"};
    setup.answer = c.answer;
    PtyGame game(setup);
    ASSERT_TRUE(game.Started());
    std::regex raster("\x1bP[0-9;]*q\"[0-9]+;[0-9]+;([0-9]+);([0-9]+)");
    std::smatch m;
    ASSERT_TRUE(game.ReadUntil([&] { return std::regex_search(game.Output(), m, raster); }))
        << c.name << ": no sixels; " << game.Stderr();
    int width = std::stoi(m[1]), height = std::stoi(m[2]);
    EXPECT_LE(width, c.width) << c.name;
    EXPECT_LE(height, c.height) << c.name;
    // As large as it may be, at 4:3.
    EXPECT_GE(width, c.width * 9 / 10) << c.name;
    EXPECT_NEAR(3.0 * width / (4.0 * height), 1.0, 0.02) << c.name << ": " << width << "x" << height;
    EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
  }
}

// The locale's character set: the game's characters in it, or stand-ins one for one, never
// a byte a terminal in 8-bit mode takes for a control; and a word on it at the end.
TEST(PtyLocale, TheScreenInTheLocalesCharacterSet) {
  struct Case {
    const char* locale;
    std::string question, box;  // the sub-menu's, as written
    bool note;
  };
  const Case cases[] = {
      {"C", "Mita tehdaan nain aluksi?", "################", true},
      {"fi_FI.ISO-8859-1", "Mit\xe4 tehd\xe4\xe4n n\xe4in aluksi?", "################", true},
  };
  for (const Case& c : cases) {
    PtyGame::Setup setup;
    setup.env = {"TERM=xterm-256color", "TOLVIO2_PICTURES=symbols", std::string("LC_ALL=") + c.locale};
    PtyGame game(setup);
    ASSERT_TRUE(game.Started());
    game.Type("\x1b" "1");
    bool shown = game.ReadUntil([&] { return Flattened(game.Output()).find(c.question) != std::string::npos; });
    EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
    if (!shown && std::string(c.locale) != "C" && game.Output().find("Mita tehdaan") != std::string::npos) {
      GTEST_SKIP() << c.locale << " is not installed (scripts/deps makes it)";
    }
    ASSERT_TRUE(shown) << c.locale << ": " << game.Stderr();
    EXPECT_NE(game.Output().find(c.box), std::string::npos) << c.locale;
    for (unsigned char b : game.Output()) {
      ASSERT_FALSE(b >= 0x80 && b <= 0x9F) << c.locale << ": a C1 byte " << static_cast<int>(b);
      if (std::string(c.locale) == "C") {
        ASSERT_LT(b, 0x80) << "a byte outside ASCII";
      }
    }
    EXPECT_EQ(game.Stderr().find("tolvio2: the locale's character set (") != std::string::npos, c.note) << game.Stderr();
    EXPECT_TRUE(game.ModesAsBefore());
  }
}

// A bad TOLVIO2_PICTURES is the one thing said, though the window could not open either.
TEST(PtySettings, ABadPictureSettingIsSaidOnce) {
  PtyGame::Setup setup;
  // In the sanitized build: D-Bus under SDL's try at a window keeps an allocation to the end,
  // which is not the game's to free.
  setup.env = {"TERM=xterm-256color", "TOLVIO2_PICTURES=bogus", "DISPLAY=:7391", "ASAN_OPTIONS=detect_leaks=0"};
  setup.frontend = "auto";
  PtyGame game(setup);
  ASSERT_TRUE(game.Started());
  // It ends by itself: a Ctrl-C could come before the game has looked at the setting.
  EXPECT_EQ(game.WaitForEnd(), 1);
  EXPECT_EQ(game.Stderr(), "tolvio2: TOLVIO2_PICTURES is \"bogus\"; give kitty, sixels, iterm, symbols or none\n");
}

// In symbols the pictures' words are written as text at their cells, in their colours: the
// menu's choices and the help's "Paina Enter" read as text.
TEST(PtyWords, ThePicturesWordsAreTextOverTheirSymbols) {
  PtyGame::Setup setup;
  setup.env = {"TERM=xterm-256color", "COLORTERM=truecolor", "TOLVIO2_PICTURES=symbols"};
  PtyGame game(setup);
  ASSERT_TRUE(game.Started());
  frontend::PictureWords words = frontend::LoadPictureWords(TOLVIO2_DATA_DIR);
  PictureBox box = frontend::FitPicture({80, 25, 0, 0}, PictureProtocol::kSymbols);
  // Where `text` of picture `name` goes, and whether the output has it there.
  auto written = [&](const std::string& name, const std::string& text) {
    const std::vector<frontend::Lettering>& all = words[name];
    std::vector<frontend::PlacedWords> placed = frontend::PlaceWords(all, box.columns, box.rows);
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].text != text) continue;
      std::string at = MoveTo(box.top + placed[i].text_row, box.left + placed[i].text_col);
      for (size_t p = game.Output().find(at); p != std::string::npos; p = game.Output().find(at, p + 1)) {
        std::string after = game.Output().substr(p + at.size(), text.size() * 40);
        if (std::regex_replace(after, std::regex("\x1b\\[[0-9;]*m"), "").starts_with(text)) return true;
      }
    }
    return false;
  };
  game.Type("\x1b");
  EXPECT_TRUE(game.ReadUntil([&] { return written("menu", "Lopeta"); })) << game.Stderr();
  EXPECT_TRUE(written("menu", "Uusi peli"));
  game.Type("2");
  EXPECT_TRUE(game.ReadUntil([&] { return written("info", "Paina Enter"); })) << game.Stderr();
  EXPECT_TRUE(written("info", "Tietoa pelistä"));
  EXPECT_TRUE(written("info", "Enter"));
  EXPECT_EQ(game.Interrupt(), 128 + SIGINT);
}

}  // namespace
