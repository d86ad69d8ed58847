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
#include <string>
#include <vector>

#include "frontend/terminal/picture_drawer.h"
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

    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TMPDIR=" + (folder_ / "tmp").string(), "LANG=C.UTF-8",
                                    "XDG_STATE_HOME=" + (folder_ / "state").string()};  // its current game
    env.insert(env.end(), setup.env.begin(), setup.env.end());
    std::vector<std::string> args = {TOLVIO2_BINARY, "--frontend", "terminal", "--audio", "none",
                                     "--data", TOLVIO2_DATA_DIR};
    std::string errors = (folder_ / "stderr").string();
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
  // Ends the run with Ctrl-C, as a player does; its exit status.
  std::optional<int> Interrupt() {
    Type(kCtrlC);
    ReadUntil([&] { return Ended(); });
    return status_;
  }

  const std::string& Output() const { return output_; }
  std::string Stderr() const { return test_support::ReadText(folder_ / "stderr"); }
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
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return "case" + std::to_string(info.index); });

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

}  // namespace
