// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs through the plain front end, its keys on standard input and its words read
// back from standard output: every line once and in order, no escape sequence anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/finnish_texts.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using test_support::GameRun;

struct PlainRun {
  GameRun game;
  std::vector<std::string> lines;

  int Count(const std::string& line) const { return static_cast<int>(std::ranges::count(lines, line)); }
  // Each line said exactly once, and in this order.
  void ExpectOnceInOrder(const std::vector<std::string>& said) const {
    auto at = lines.begin();
    for (const std::string& line : said) {
      EXPECT_EQ(Count(line), 1) << line;
      auto found = std::find(at, lines.end(), line);
      EXPECT_NE(found, lines.end()) << "not said after the line before it: " << line;
      if (found != lines.end()) at = found + 1;
    }
  }
};

PlainRun Play(const std::string& input, std::vector<std::string> env = {}, const std::vector<std::string>& more_args = {}) {
  test_support::RunOptions options;
  options.frontend = "plain";
  options.args = {"--clock", "virtual", "--audio", "none", "--time-of-day", "12:00:00"};
  options.args.insert(options.args.end(), more_args.begin(), more_args.end());
  options.input = input;
  options.env = std::move(env);
  PlainRun run{test_support::RunGame(options), {}};
  std::istringstream out(run.game.stdout_text);
  for (std::string line; std::getline(out, line);) run.lines.push_back(line);
  EXPECT_EQ(run.game.stdout_text.find('\x1b'), std::string::npos) << "an escape byte on standard output";
  EXPECT_TRUE(run.game.stdout_text.ends_with("\n"));
  return run;
}

// The first line of a picture's or an animation's words, as shipped.
std::string Described(const std::string& name) {
  std::string text = test_support::ReadText(fs::path(TOLVIO2_DATA_DIR) / "descriptions" / (name + ".txt"));
  return text.substr(0, text.find('\n'));
}

const std::vector<std::string> kMainMenu = {"1 Uusi peli", "2 Tietoa pelistä", "3 Tarina", "4 Lopeta", "[tunnari]",
                                            "[1–4]"};

TEST(PlainFlow, GameOverFromTheMainMenu) {
  PlainRun run = Play("4\n");
  EXPECT_EQ(run.game.status, 0) << run.game.stderr_text;
  std::vector<std::string> said = {Described("intro"), Described("menu")};
  said.insert(said.end(), kMainMenu.begin(), kMainMenu.end());
  said.insert(said.end(), {Described("gameover"), "Zivodeduziver", "[matala ääni: \"I'll be back\"]"});
  run.ExpectOnceInOrder(said);
  // Screens apart by one blank line; no bars, no blocks.
  for (size_t i = 0; i < run.lines.size(); ++i) {
    EXPECT_FALSE(i > 0 && run.lines[i].empty() && run.lines[i - 1].empty()) << "two blank lines at " << i;
    for (const char* drawing : {"█", "▀", "▄"}) EXPECT_EQ(run.lines[i].find(drawing), std::string::npos) << run.lines[i];
  }
  EXPECT_FALSE(run.lines.front().empty());
}

TEST(PlainFlow, ALineEndThatSendsAChoiceIsNoEnterForThePicture) {
  struct Case {
    std::string input;
    int menus;  // times the main menu is told
  };
  const Case cases[] = {
      {"2\n", 1},    // the information picture waits for its Enter; the input ends there
      {"2\n\n", 2},  // Enter alone leaves it
      {"3\r\n\r\n", 2},
  };
  for (const Case& c : cases) {
    PlainRun run = Play(c.input);
    // Input over while the game waits for a key: the run ends the orderly way.
    EXPECT_EQ(run.game.status, 3) << c.input;
    EXPECT_TRUE(fs::is_empty(run.game.work / "tmp")) << "the working folder is left behind";
    // The menu in full, then in its brief line.
    EXPECT_EQ(run.Count("1 Uusi peli"), 1) << c.input;
    EXPECT_EQ(run.Count("Päävalikko: 1 Uusi peli, 2 Tietoa pelistä, 3 Tarina, 4 Lopeta"), c.menus - 1) << c.input;
    EXPECT_EQ(run.Count("Paina Enter."), 1) << c.input;
    // The input's end is said, and the game kept for --resume.
    EXPECT_EQ(run.lines.back(), "[Syöte loppui. Peli jäi talteen: tolvio2 --resume jatkaa.]") << c.input;
  }
}

TEST(PlainFlow, InputThatEndsSaysWhetherTheGameIsKept) {
  // A state folder that cannot be made: nothing is kept for --resume, and that is said.
  PlainRun run = Play("2\n", {"XDG_STATE_HOME=/dev/null/state"});
  EXPECT_EQ(run.game.status, 3);
  EXPECT_EQ(run.lines.back(), "[Syöte loppui. Peliä ei jäänyt talteen.]");
}

TEST(PlainFlow, TheWaitsAWrongKeyTheRepeatAndTheStatusKeys) {
  // At the menu: a wrong key, F2 as a line of its own, F3 as a terminal sends it; the
  // information picture and back; into the town, F3 at the square, and quit.
  PlainRun run = Play("5\n" "!s\n" "\x1bOR\n" "2\n" "\n" "1\n" "2\n" "!t\n" "4\n");
  EXPECT_EQ(run.game.status, 0) << run.game.stderr_text;
  const std::string kBrief = "Päävalikko: 1 Uusi peli, 2 Tietoa pelistä, 3 Tarina, 4 Lopeta";
  auto refused = std::ranges::find(run.lines, "[ei valinta: 1–4]");
  ASSERT_NE(refused, run.lines.end());
  EXPECT_EQ(*(refused - 1), "[1–4]");
  // F2: the menu again in full, without its sound; F3: its brief line; each with the wait.
  std::vector<std::string> keys(refused + 1, refused + 10);
  EXPECT_EQ(keys, (std::vector<std::string>{"", Described("menu"), "1 Uusi peli", "2 Tietoa pelistä", "3 Tarina",
                                            "4 Lopeta", "[1–4]", kBrief, "[1–4]"}));
  // The picture waits for Enter; the menu comes back in its brief line.
  run.ExpectOnceInOrder({Described("info"), "[Enter]"});
  auto again = std::ranges::find(run.lines, "[Enter]") + 1;
  EXPECT_EQ(std::vector<std::string>(again, again + 4), (std::vector<std::string>{"", kBrief, "[tunnari]", "[1–4]"}));
  EXPECT_EQ(run.Count(Described("menu")), 2) << "in full the first time and on F2 only";
  // F3 at the square: the title, the health and the wait.
  auto square = std::ranges::find(run.lines, "Terveytesi on 100 %");
  ASSERT_NE(square, run.lines.end());
  EXPECT_EQ(std::vector<std::string>(square, square + 5),
            (std::vector<std::string>{"Terveytesi on 100 %", "[1–4]", "Tolvio 2: Rymistely", "Terveytesi on 100 %",
                                      "[1–4]"}));
}

TEST(PlainFlow, ATownVisitTellsEachScreenOnce) {
  PlainRun run = Play("1\n2\n1\n0\n4\n");
  EXPECT_EQ(run.game.status, 0) << run.game.stderr_text;
  const std::string kTitle = "Tolvio 2: Rymistely", kHealth = "Terveytesi on 100 %";
  run.ExpectOnceInOrder({"Mitä tehdään näin aluksi?", "2 Herätään", "[1–3]", Described("wakeup"),
                         "[herätyskello soi]", "No niin, kaupassa ollaan. Mitäs otat?", "0 pois kaupasta"});
  // The square twice, the shop between; the health line only where a screen shows it,
  // not again when the next screen wipes it at once.
  EXPECT_EQ(run.Count(kTitle), 3);
  EXPECT_EQ(run.Count("Where do you want to go today?"), 2);
  EXPECT_EQ(run.Count(kHealth), 2);
  auto square = std::ranges::find(run.lines, kTitle);
  ASSERT_NE(square, run.lines.end());
  std::vector<std::string> first_square(square, square + 12);
  EXPECT_EQ(first_square, (std::vector<std::string>{kTitle, "", "[herätyskello soi]",
                                                    "Where do you want to go today?", "", "1 K-lähikauppa",
                                                    "2 Posti-pankki", "3 Disco", "4 Pois pelistä", "", kHealth,
                                                    "[1–4]"}));
}

TEST(PlainFlow, TheWebChatScrollsALineAKeyAndTheSearchReadsALine) {
  // Shop, computer, past its greeting to the portal; the chat for two lines; the search.
  // An Up arrow typed out of habit is a key for the chat too, never Esc.
  PlainRun run = Play("1\n2\n1\n9\n\n2\nx\n\x1b[A\ny\n\x1b\n3\nkissa\n\n5\n0\n4\n");
  EXPECT_EQ(run.game.status, 0) << run.game.stderr_text;
  run.ExpectOnceInOrder({"Sininen Eläintarha Chat Microsoft Internet Explorer",
                         "Kuuntele chattia painamalla jotain nappia.", "Paina esc poistuaksesi chatista.",
                         "[paina jotain]", "Search:", "[kirjoita ja Enter]", "Broken pipe.."});
  auto chat = std::ranges::find(run.lines, "[paina jotain]");
  auto portal = std::find(chat, run.lines.end(), "iNET keskuskatu Microsoft Internet Explorer");
  ASSERT_NE(portal, run.lines.end());
  std::vector<std::string> chatter;
  std::copy_if(chat + 1, portal, std::back_inserter(chatter), [](const std::string& l) { return !l.empty(); });
  ASSERT_EQ(chatter.size(), 3u) << "a line for each key, none told twice";
  for (const std::string& line : chatter) EXPECT_NE(line.find("> "), std::string::npos) << line;
  // The search's answer: the count and its text as one line.
  auto search = std::ranges::find(run.lines, "Search:");
  ASSERT_NE(search, run.lines.end());
  auto answer = std::find_if(search, run.lines.end(),
                             [](const std::string& l) { return l.ends_with(" documents match your query!"); });
  EXPECT_NE(answer, run.lines.end());
  EXPECT_EQ(run.Count("iNET keskuskatu Microsoft Internet Explorer"), 3);
}

TEST(PlainFlow, TheKeypadLineHasItsPromptOnALineOfItsOwn) {
  // Into the dream, south to the hut's door, the keypad: an arrow (no line), a refused
  // line, then the code.
  PlainRun run = Play("1\n1\n1\n3\n1\n1\n\x1b[A\n407395,1\n407395\n");
  EXPECT_EQ(run.game.status, 3) << run.game.stderr_text;
  auto keypad = std::ranges::find(run.lines, "Mikähän on oikea luku?");
  ASSERT_NE(keypad, run.lines.end());
  std::vector<std::string> after(keypad, std::min(keypad + 8, run.lines.end()));
  EXPECT_EQ(after, (std::vector<std::string>{"Mikähän on oikea luku?", "", "_", "[kirjoita ja Enter]",
                                             "Redo from start", "_", "[kirjoita ja Enter]", ""}));
  EXPECT_EQ(run.Count("Oikein!!!"), 1);
  // What was typed is the player's terminal's to show, not the game's to tell again.
  EXPECT_EQ(run.Count("407395"), 0);
}

TEST(PlainFlow, AReaderThatGoesAwayEndsTheRunTheOrderlyWay) {
  // Standard output a pipe whose reader has gone: as a hang-up, the unpacked files go too.
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  close(pipe_fds[0]);
  test_support::RunOptions options;
  options.frontend = "plain";
  options.args = {"--clock", "virtual", "--audio", "none"};
  options.input = "4\n";
  options.stdout_fd = pipe_fds[1];
  GameRun run = test_support::RunGame(options);
  close(pipe_fds[1]);
  EXPECT_EQ(run.status, 128 + SIGHUP);
  EXPECT_TRUE(fs::is_empty(run.work / "tmp")) << "the working folder is left behind";
}

// The pictures, the town's sounds, its shop, road trip, quiz and forest, and the farewell,
// told in English: no text of the Finnish game left, no Finnish letter but in names.
TEST(PlainFlow, TheEnglishGameReadsAsEnglish) {
  const std::string input = "2\n\n" "3\n\n" "1\n2\n" "1\n1\n\n" "3\n\n" "1\n1\n" "1\n\n" "1\n1\n2\n" "1\n1\n"
                            "3\n\n" "4\n";
  PlainRun run = Play(input, {}, {"--language", "en"});
  EXPECT_EQ(run.game.status, 0) << run.game.stderr_text;
  auto described = [](const std::string& name) {
    std::string text = test_support::ReadText(fs::path(TOLVIO2_DATA_DIR) / "en" / "descriptions" / (name + ".txt"));
    return text.substr(0, text.find('\n'));
  };
  run.ExpectOnceInOrder({described("intro"), described("info"), described("story"), "What shall we do to begin with?",
                         described("wakeup"), "[the alarm clock rings]", "[braking]", "[a shout: Hey!]",
                         "[any key]", "Now you know what you have to do:", described("gameover"),
                         "[a deep voice: \"I'll be back\"]"});
  // The main menu in full once, in its brief line after each picture; the town's screens
  // with their box and health.
  EXPECT_EQ(run.Count(described("menu")), 1);
  EXPECT_EQ(run.Count("1 New game"), 1);
  EXPECT_EQ(run.Count("Main menu: 1 New game, 2 About the game, 3 Story, 4 Quit"), 2);
  EXPECT_EQ(run.Count("[theme tune]"), 3);
  EXPECT_GE(run.Count("Tolvio 2: Rumpus"), 10);
  EXPECT_GE(run.Count("Your health is 100 %"), 3);
  EXPECT_EQ(test_support::FinnishLeft(run.lines), std::vector<std::string>{});
  for (const std::string& line : run.lines) EXPECT_FALSE(test_support::HasFinnishLetters(line)) << line;
}

}  // namespace
