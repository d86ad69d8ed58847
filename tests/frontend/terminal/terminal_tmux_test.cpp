// The terminal front end as a person meets it: the real program in a tmux pane, keys
// typed with send-keys, the screen read back with capture-pane, and the terminal's
// modes compared before and after the run.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Repeat(std::string_view s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

constexpr std::string_view kPrompt = "PROMPT$ ";

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// One tmux server of its own, one pane running the game through a small script that
// notes the terminal's modes before and after, and the exit status.
class TmuxGame {
 public:
  TmuxGame(int columns, int rows, const std::vector<std::string>& env) {
    char pattern[] = "/tmp/tolvio2-tmux-XXXXXX";
    folder_ = mkdtemp(pattern);
    socket_ = "tolvio2-test-" + std::to_string(getpid()) + "-" + std::to_string(++count_);
    std::ofstream script(folder_ / "run.sh");
    // The game waits for the go-ahead, so the pane's own modes are read before it starts.
    script << "while [ ! -e " << Quote((folder_ / "go").string()) << " ]; do sleep 0.01; done\n";
    script << "stty -a > " << Quote((folder_ / "stty.before").string()) << "\n";
    script << "stty -g > " << Quote((folder_ / "modes.before").string()) << "\n";
    script << "env -u DISPLAY -u WAYLAND_DISPLAY";
    for (const std::string& e : env) script << " " << Quote(e);
    script << " " << Quote(TOLVIO2_BINARY) << " --frontend auto --audio none --data " << Quote(TOLVIO2_DATA_DIR)
           << " 2> " << Quote((folder_ / "stderr").string()) << "\n";
    script << "status=$?\n";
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
    Tmux("kill-server");
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  std::string Tmux(const std::string& args) const {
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

const std::vector<std::string> kPlainEnv = {"TOLVIO2_PICTURES=symbols", "COLORTERM=truecolor"};

TEST(TerminalInTmux, SubMenuDroppedKeyAndCreditsThenTheTerminalIsAsBefore) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps installs it)";
  TmuxGame game(80, 25, kPlainEnv);
  // The main menu picture comes after the start-up; 1 opens the new-game sub-menu.
  ASSERT_TRUE(game.WaitFor([&] {
    for (const std::string& row : game.Screen()) {
      if (row.find_first_not_of(' ') != std::string::npos) return true;
    }
    return false;
  })) << "nothing on the screen";
  game.Keys("1");
  ASSERT_TRUE(game.ShowsText("Mitä tehdään näin aluksi?")) << game.Stderr();

  std::vector<std::string> menu = game.Screen();
  ASSERT_GE(menu.size(), 11u);
  EXPECT_EQ(menu[0], "");
  EXPECT_EQ(menu[1], "█" + Repeat("▀", 78) + "█");
  EXPECT_EQ(menu[2], "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█");
  EXPECT_EQ(menu[3], "█" + Repeat("▄", 78) + "█");
  EXPECT_EQ(menu[5], "Mitä tehdään näin aluksi?");
  EXPECT_EQ(menu[7], "1 = Seikkaillaan unimaassa");
  EXPECT_EQ(menu[8], "2 = Herätään");
  EXPECT_EQ(menu[9], "3 = Lopetetaan peli");
  // The box in yellow, the text in green, as the DAC holds them.
  std::vector<std::string> coloured;
  std::istringstream in(game.Tmux("capture-pane -p -e -t game"));
  for (std::string line; std::getline(in, line);) coloured.push_back(line);
  ASSERT_GE(coloured.size(), 6u);
  EXPECT_NE(coloured[2].find("38;2;255;255;85mTolvio"), std::string::npos) << coloured[2];
  EXPECT_NE(coloured[5].find("38;2;0;170;0m"), std::string::npos) << coloured[5];

  // A key the menu does not know is dropped: the screen stays as it was.
  game.Keys("9");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(game.Screen(), menu);

  game.Keys("3");
  EXPECT_TRUE(game.WaitFor([&] { return game.Row(9) == std::string(32, ' ') + "Zivodeduziver"; }))
      << "no credits; the screen was:\n" << game.Tmux("capture-pane -p -t game");
  std::vector<std::string> credits = game.Screen();
  ASSERT_TRUE(game.Ended());
  EXPECT_EQ(game.Status(), 0) << game.Stderr();
  EXPECT_EQ(game.SttyAfter(), game.SttyBefore());

  // The last screen stays above the prompt: its rows from the first to the last with text
  // (the credits and the closing wisdom), yellow on the red it had.
  auto has_text = [](const std::string& row) { return row.find_first_not_of(' ') != std::string::npos; };
  auto first = std::find_if(credits.begin(), credits.end(), has_text);
  auto last = std::find_if(credits.rbegin(), credits.rend(), has_text).base();
  std::vector<std::string> expected(first, last);
  expected.push_back(std::string(kPrompt.substr(0, kPrompt.size() - 1)));
  std::vector<std::string> after = game.Screen();
  after.resize(expected.size());
  EXPECT_EQ(after, expected);
  // (tmux says a colour once, where it starts.)
  std::string kept = game.Tmux("capture-pane -p -e -t game");
  EXPECT_NE(kept.find("48;2;170;0;0"), std::string::npos) << kept;
  EXPECT_NE(kept.find("38;2;255;255;85mZivodeduziver"), std::string::npos) << kept;
}

TEST(TerminalInTmux, SmallTerminalShowsANoticeUntilEnlargedAndCtrlCEndsTheOrderlyWay) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps installs it)";
  TmuxGame game(60, 20, kPlainEnv);
  ASSERT_TRUE(game.ShowsText("Tolvio 2 tarvitsee vähintään 80×25 merkin päätteen")) << game.Stderr();
  // Keys typed at the notice would act on a screen nobody sees: they are dropped.
  game.Keys("1");
  std::this_thread::sleep_for(300ms);
  game.Tmux("resize-window -t game -x 80 -y 25");
  EXPECT_TRUE(game.WaitFor([&] { return game.Tmux("capture-pane -p -t game").find("tarvitsee") == std::string::npos; }))
      << "the notice stayed";
  EXPECT_FALSE(game.ShowsText("Mitä tehdään", 1500ms)) << "a key typed at the notice reached the game";

  game.Keys("C-c");
  ASSERT_TRUE(game.Ended(10s));
  EXPECT_EQ(game.Status(), 130);
  EXPECT_EQ(game.ModesAfter(), game.ModesBefore());
}

// A SIGTERM while the menu's jingle is being handed to the card: the orderly end, and the
// terminal as it was, its modes and the pane's own (the normal screen, the cursor shown).
TEST(TerminalInTmux, SigtermDuringTheJingleGivesTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed (scripts/deps installs it)";
  TmuxGame game(80, 25, kPlainEnv);
  std::string modes_before = game.PaneModesBefore();
  // The menu picture: something on the screen that is no longer the start-up's text.
  ASSERT_TRUE(game.WaitFor([&] {
    std::string screen = game.Tmux("capture-pane -p -t game");
    return screen.find_first_not_of(" \n") != std::string::npos && screen.find("Lataa") == std::string::npos &&
           screen.find("PLAY") == std::string::npos;
  })) << "no picture";
  std::this_thread::sleep_for(700ms);  // the jingle takes about 6 s to hand over
  pid_t pid = game.GamePid();
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  ASSERT_TRUE(game.Ended(10s));
  EXPECT_EQ(game.Status(), 128 + SIGTERM) << game.Stderr();
  EXPECT_EQ(game.Stderr(), "");
  EXPECT_EQ(game.ModesAfter(), game.ModesBefore());
  EXPECT_EQ(game.PaneModes(), modes_before);
  // After a signal nothing of the game stays: the prompt comes where the shell left off.
  std::vector<std::string> screen = game.Screen();
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen[0] + " ", kPrompt);
  for (size_t row = 1; row < screen.size(); ++row) EXPECT_EQ(screen[row], "") << "the game's screen stayed";
}

}  // namespace
