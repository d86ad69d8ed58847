// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dream episode, played headless through the main menu and read back through the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dream/dream_flows.h"
#include "support/run_game.h"

namespace {

using test_support::GameRun;
using test_support::RunGame;
using namespace dream_flows;

const std::string kDreamTitleRow =
    "█" + std::string(28, ' ') + "Tolvio 2: Unihorros" + std::string(31, ' ') + "█";
const std::string kTownTitleRow =
    "█" + std::string(23, ' ') + "Tolvio 2: Rymistely" + std::string(36, ' ') + "█";

// The transcript in its order: events, and the screens as they stood before each clear.
using Record = test_support::TranscriptEntry;

std::vector<Record> Records(const GameRun& run) { return test_support::ReadTranscript(run.transcript); }

// Index of the first screen at or after `from` showing `text`; records.size() when none.
size_t FindScreen(const std::vector<Record>& records, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < records.size(); ++i) {
    if (records[i].IsScreen() && records[i].Shows(text)) return i;
  }
  return records.size();
}

size_t FindEvent(const std::vector<Record>& records, const std::string& event, size_t from = 0) {
  for (size_t i = from; i < records.size(); ++i) {
    if (records[i].event == event) return i;
  }
  return records.size();
}

// Finds each text in turn, each on a later screen than the one before; returns their places.
std::vector<size_t> ExpectScreensInOrder(const std::vector<Record>& records,
                                         const std::vector<std::string>& texts) {
  std::vector<size_t> at;
  size_t from = 0;
  for (const std::string& text : texts) {
    size_t i = FindScreen(records, text, from);
    EXPECT_LT(i, records.size()) << "no screen with \"" << text << "\" after record " << from;
    if (i == records.size()) break;
    at.push_back(i);
    from = i + 1;
  }
  return at;
}

int CountScreens(const std::vector<Record>& records, const std::string& text) {
  return static_cast<int>(
      std::ranges::count_if(records, [&](const Record& r) { return r.IsScreen() && r.Shows(text); }));
}

// One screen of the --screens records: the JSON line and its colours, one hex digit a cell.
struct ColouredScreen {
  std::string json;
  std::string fg, bg;
};

// The hex digits of all the strings under `key`, row after row.
std::string CellDigits(const std::string& json, const std::string& key) {
  size_t start = json.find("\"" + key + "\":[");
  if (start == std::string::npos) return "";
  size_t end = json.find(']', start);
  std::string digits;
  for (size_t i = json.find('[', start) + 1; i < end; ++i) {
    if (std::isxdigit(static_cast<unsigned char>(json[i]))) digits += json[i];
  }
  return digits;
}

struct DreamRun {
  GameRun game;
  std::vector<Record> records;
  std::vector<ColouredScreen> coloured;
  std::vector<int> dsp_writes;  // bytes written to the card's DSP, in order
};

constexpr int kDspWritePort = 0x22C;  // the default card's base port + 0xC
constexpr int kDspSetTimeConstant = 0x40;
constexpr int kDspSingleCycleOutput = 0x14;

DreamRun PlayDream(const std::string& keys, const std::vector<std::string>& more_args = {}) {
  test_support::fs::path folder = test_support::MakeTempFolder("tolvio2-dream");
  std::vector<std::string> args = {"--keys",        keys,
                                   "--screens",     (folder / "screens.jsonl").string(),
                                   "--trace-ports", (folder / "ports.txt").string()};
  args.insert(args.end(), more_args.begin(), more_args.end());
  DreamRun run{RunGame(args), {}, {}, {}};
  run.records = Records(run.game);
  std::istringstream screens(test_support::ReadText(folder / "screens.jsonl"));
  std::string line;
  while (std::getline(screens, line)) {
    run.coloured.push_back({line, CellDigits(line, "fg"), CellDigits(line, "bg")});
  }
  std::istringstream ports(test_support::ReadText(folder / "ports.txt"));
  std::string time, direction, port, value;
  while (ports >> time >> direction >> port >> value) {
    if (direction == "out" && std::stoi(port, nullptr, 16) == kDspWritePort) {
      run.dsp_writes.push_back(std::stoi(value, nullptr, 16));
    }
  }
  test_support::fs::remove_all(folder);
  return run;
}

// The time constants the card was given, one for each chunk it played.
std::vector<int> TimeConstants(const DreamRun& run) {
  std::vector<int> constants;
  const std::vector<int>& w = run.dsp_writes;
  for (size_t i = 0; i + 2 < w.size(); ++i) {
    if (w[i] == kDspSetTimeConstant && w[i + 2] == kDspSingleCycleOutput) constants.push_back(w[i + 1]);
  }
  return constants;
}

const ColouredScreen* FindColoured(const DreamRun& run, const std::string& text) {
  for (const ColouredScreen& screen : run.coloured) {
    if (screen.json.find(text) != std::string::npos) return &screen;
  }
  return nullptr;
}

bool LettersAlternateInCase(const std::string& text) {
  int letters = 0;
  for (char c : text) {
    if (!std::isalpha(static_cast<unsigned char>(c))) continue;
    bool upper = std::isupper(static_cast<unsigned char>(c));
    if (upper != (letters % 2 == 0)) return false;
    ++letters;
  }
  return letters > 10;
}

TEST(DreamFlow, WholeWayFromFallingAsleepToTheSavedWorld) {
  DreamRun run = PlayDream(kWholeWay);
  ASSERT_EQ(run.game.status, 0) << run.game.stderr_text;
  const std::vector<Record>& r = run.records;
  std::vector<size_t> at = ExpectScreensInOrder(r, {
      "Vajoat vain edelleen..",
      "Päästäksesi perille tarvitset ilmeisesti tohtori Doderozin taikaa.",
      "ja siinä lukee: '407395'",
      "Oikein!!!",
      "Doderoz ojentaa taian sinulle",
      "Edessäsi on  talo",
      "Edessäsi on palanut talo",
      "Lapussa lukee:",
      "RUTOLTA!",
      "Sinulla ei ole sytkäriä.",
      "Otat sytkärin talteen.",
      "Täällä ei ole mitään!",
      "Poltat paperin ja pelastat maailman.",
      "ONNEKSI OLKOON!!!",
      "Pääsit juuri Tolvio 2:n 'Uni Horros' -osuuden läpi.",
  });
  ASSERT_EQ(at.size(), 15u);
  EXPECT_LT(FindScreen(r, "Eikä sekään olisi auttanut yhtään."), at[2]);  // the tree, before the oracle

  // Falling asleep: four lines under the box, then the moon.
  const Record& asleep = r[at[0]];
  EXPECT_EQ(asleep.rows[5], "Vaivut entistäkin syvempään REM-uneen.");
  EXPECT_EQ(asleep.rows[6], "Vajoat...");
  EXPECT_EQ(asleep.rows[7], "Vajoat vain edelleen..");
  EXPECT_FALSE(asleep.rows[8].empty());
  EXPECT_TRUE(asleep.rows[9].empty());

  // The oracle's ticket, then a blank row and the wonder.
  const Record& oracle = r[at[2]];
  auto ticket = std::ranges::find(oracle.rows, "ja siinä lukee: '407395'");
  ASSERT_NE(ticket, oracle.rows.end());
  EXPECT_EQ(*(ticket + 1), "");
  EXPECT_EQ(*(ticket + 2), "Hmm..mielenkiintoista!");
  EXPECT_EQ(*(ticket + 3), "1 = Joo, takasin.");

  // The note: one line in single quotes, its letters in turn upper and lower case.
  const Record& note = r[at[7]];
  auto heading = std::ranges::find(note.rows, "Lapussa lukee:");
  ASSERT_NE(heading, note.rows.end());
  const std::string& sentence = *(heading + 1);
  EXPECT_TRUE(sentence.starts_with("'") && sentence.ends_with("'")) << sentence;
  EXPECT_TRUE(LettersAlternateInCase(sentence)) << sentence;

  // Every dream screen wears the dream's box, but the yard the town's.
  for (size_t i = at[0]; i <= at[12]; ++i) {
    if (!r[i].IsScreen()) continue;
    EXPECT_EQ(r[i].rows[2], r[i].Shows("Oikealla on ravit") ? kTownTitleRow : kDreamTitleRow)
        << "record " << i;
  }
  const Record& yard = r[at[5]];
  EXPECT_EQ(yard.rows[8], "Oikealla on ravit");
  EXPECT_EQ(yard.rows[9], "Edessäsi on  talo");
  EXPECT_EQ(yard.rows[10], "1 = Vasen");

  // Completion: the animation between the burning and the farewell, both screens yellow
  // on magenta all over.
  EXPECT_LT(FindEvent(r, "command play gmethru.anm", at[12]), at[14]);
  for (const std::string text : {"ONNEKSI OLKOON!!!", "Onneksi olkoon, ja lähetä palautetta e-mailitse."}) {
    const ColouredScreen* screen = FindColoured(run, text);
    ASSERT_NE(screen, nullptr) << text;
    EXPECT_EQ(screen->fg, std::string(80 * 25, 'e')) << text;
    EXPECT_EQ(screen->bg, std::string(80 * 25, '5')) << text;
  }
  EXPECT_EQ(FindEvent(r, "command play gameover.anm"), r.size());
  EXPECT_EQ(r.back().event, "end 0");
}

TEST(DreamFlow, DoderozRefusesUntilTheFarmIsOutOfReachAndEveryVisitNorthScares) {
  DreamRun run = PlayDream(kDoderozRefuses);
  ASSERT_EQ(run.game.status, 0) << run.game.stderr_text;
  const std::vector<Record>& r = run.records;
  const std::string kOutOfReach = "Päästäksesi perille tarvitset ilmeisesti tohtori Doderozin taikaa.";
  ExpectScreensInOrder(r, {"'Taikoja kyllä on, mutta sinä et tarvitse niistä ainuttakaan.'", kOutOfReach,
                           kOutOfReach, "Doderoz ojentaa taian sinulle", "Oikealla on ravit"});
  EXPECT_EQ(CountScreens(r, kOutOfReach), 2);
  EXPECT_EQ(CountScreens(r, "Doderoz ojentaa taian sinulle"), 1);

  // D6 starts the sound over the approach's text, D7 only after its own box.
  std::vector<size_t> sounds;
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i].event == "open kauhu.wav") sounds.push_back(i);
  }
  ASSERT_EQ(sounds.size(), 5u);  // twice D6 and D7 without the magic, D6 once with it
  for (size_t k = 0; k < sounds.size(); ++k) {
    bool in_d6 = k % 2 == 0;
    const Record& shown = in_d6 ? r[sounds[k] + 1] : r[sounds[k] - 1];
    EXPECT_TRUE(shown.Shows(in_d6 ? "1 = Odota lähestyjää" : "1 = Jatka matkaa hevosfarmin pihaan")) << k;
  }
  // Between the jingle and the farewell sound the card plays at 6000 Hz only.
  constexpr int kTimeConstant6000Hz = 256 - 1'000'000 / 6000;
  std::vector<int> constants = TimeConstants(run);
  auto first = std::ranges::find(constants, kTimeConstant6000Hz);
  auto last = std::ranges::find(constants.rbegin(), constants.rend(), kTimeConstant6000Hz).base();
  ASSERT_NE(first, constants.end());
  EXPECT_GE(last - first, 5);
  EXPECT_TRUE(std::all_of(first, last, [](int c) { return c == kTimeConstant6000Hz; }));

  EXPECT_LT(FindScreen(r, "5 = Lopeta peli", FindScreen(r, "Oikealla on ravit")), r.size());
  EXPECT_LT(FindEvent(r, "command play gameover.anm"), r.size());
  EXPECT_EQ(r.back().event, "end 0");
}

TEST(DreamFlow, QuittingFromTheMoonOrTheCrossroadsIsGameOver) {
  for (const Quitting& c : kQuittings) {
    DreamRun run = PlayDream(std::string("11") + c.keys);
    ASSERT_EQ(run.game.status, 0) << c.keys << run.game.stderr_text;
    const std::vector<Record>& r = run.records;
    EXPECT_LT(FindScreen(r, "2 = Lopeta peli"), r.size()) << c.keys;
    EXPECT_EQ(FindScreen(r, "5 = Lopeta peli") < r.size(), c.crossroads_seen) << c.keys;
    EXPECT_LT(FindEvent(r, "command play gameover.anm"), r.size()) << c.keys;
    EXPECT_EQ(r.back().event, "end 0") << c.keys;
  }
}

TEST(DreamFlow, KeypadOpensOnlyToTheExactCode) {
  for (const Typed& c : kTypedCodes) {
    DreamRun run = PlayDream(AtTheKeypad(c));
    EXPECT_EQ(run.game.status, 3) << c.typed;
    const std::vector<Record>& r = run.records;
    size_t keypad = FindScreen(r, "Mikähän on oikea luku?");
    ASSERT_LT(keypad, r.size()) << c.typed;
    const std::vector<std::string>& rows = r[keypad].rows;
    EXPECT_EQ(rows[5], "Mikähän on oikea luku?");
    EXPECT_EQ(rows[6], "");
    EXPECT_TRUE(rows[7].starts_with("_")) << c.typed;
    EXPECT_EQ(rows[8] == "Redo from start", c.redo) << c.typed;
    if (c.redo) {
      EXPECT_EQ(rows[9], "_407395") << c.typed;
    }
    size_t answer = FindScreen(r, c.opens ? "Oikein!!!" : "väärin.", keypad);
    ASSERT_LT(answer, r.size()) << c.typed;
    EXPECT_EQ(r[answer].rows[5], c.opens ? "Oikein!!!" : "väärin.") << c.typed;
    EXPECT_EQ(FindScreen(r, c.opens ? "väärin." : "Oikein!!!"), r.size()) << c.typed;
    // A wrong code leads back to the door; the right one into the hut.
    EXPECT_LT(FindScreen(r, c.opens ? "1 = Juttele Doderozlle" : "'Tohtori Doderoz'", answer), r.size())
        << c.typed;
  }
}

TEST(DreamFlow, MilitiaGuardTheThirdFloorOnceTheSinkHasBlown) {
  DreamRun run = PlayDream(kMilitia);
  EXPECT_EQ(run.game.status, 3);
  const std::vector<Record>& r = run.records;
  std::vector<size_t> at = ExpectScreensInOrder(r, {
      "1 = Vessaan",
      "1 = Tee pommi lavuaariin käyttäen vaahtosammutinta ja kahta peiliä.",
      "Tunnet olevasi MacGyver.",
      "Poistut paikalta...",
      "Poistut paikalta...",
  });
  ASSERT_EQ(at.size(), 5u);
  // The bomb takes eight lines under the box, the last one MacGyver's.
  const std::vector<std::string>& bomb = r[at[2]].rows;
  for (int row = 5; row < 13; ++row) EXPECT_FALSE(bomb[row].empty()) << row;
  EXPECT_EQ(bomb[12], "Tunnet olevasi MacGyver.");
  EXPECT_TRUE(bomb[13].empty());
  EXPECT_EQ(CountScreens(r, "1 = Vessaan"), 1);
  EXPECT_LT(FindScreen(r, "Juokset kiljuen takaisin hissiin."), at[0]);  // the second floor on the way
}

TEST(DreamFlow, AliensOnTheFourthFloorWakeTheHeroIntoTheTown) {
  DreamRun run = PlayDream(kAliens);
  ASSERT_EQ(run.game.status, 0) << run.game.stderr_text;
  const std::vector<Record>& r = run.records;
  std::vector<size_t> at = ExpectScreensInOrder(r, {
      "1 = Katselepas tarkemmin niitä papereita",
      "päätät kutsua paikalle pari avaruusoliota.",
      "'MAGAMAGAMAGAAA'",
      "ja heräät!",
      "Where do you want to go today?",
  });
  ASSERT_EQ(at.size(), 5u);
  EXPECT_EQ(r[at[1]].rows[8], "päätät kutsua paikalle pari avaruusoliota.");  // the fourth line
  EXPECT_EQ(r[at[2]].rows[5], "'MAGAMAGAMAGAAA'");
  EXPECT_EQ(r[at[3]].rows[2], kDreamTitleRow);

  // Awake (the animation starts while the last dream screen still stands): the town's
  // wake-up animation and sound, its own box, the dream's full health.
  size_t wake_up = FindEvent(r, "command play wakeup.anm", at[2]);
  EXPECT_LT(wake_up, at[4]);
  EXPECT_LT(FindEvent(r, "open makeday.wav", wake_up), at[4]);
  const std::vector<std::string>& square = r[at[4]].rows;
  EXPECT_EQ(square[2], kTownTitleRow);
  EXPECT_EQ(square[21], "Terveytesi on  100 %");
  // Nothing of the town had happened: no police on the hero's heels.
  EXPECT_EQ(square[5], "Where do you want to go today?");
  EXPECT_LT(FindEvent(r, "command play gameover.anm", at[4]), r.size());
  EXPECT_EQ(r.back().event, "end 0");
}

TEST(DreamFlow, DeskLadyTellsTheSameNumbersInEveryFreshRun) {
  // Her two retorts first, then three numbers, whatever the time of day: her draws never reseed.
  std::vector<std::vector<std::string>> told;
  for (const char* time : kDeskLadyTimes) {
    DreamRun run = PlayDream(kDeskLady, {"--time-of-day", time});
    EXPECT_EQ(run.game.status, 3);
    std::vector<std::string> numbers;
    for (const Record& record : run.records) {
      if (record.IsScreen() && record.rows.size() > 5 &&
          std::regex_match(record.rows[5], std::regex("- [1-6]"))) {
        numbers.push_back(record.rows[5]);
      }
    }
    EXPECT_EQ(numbers.size(), 3u) << time;
    told.push_back(numbers);
    std::vector<size_t> retorts =
        ExpectScreensInOrder(run.records, {"'Sori, mä oon varattu'", "'Tää mikään kapakka oo!'"});
    ASSERT_EQ(retorts.size(), 2u);
    EXPECT_FALSE(run.records[retorts[0]].Shows("'Tää mikään kapakka oo!'"));
  }
  EXPECT_EQ(told[0], told[1]);
}

}  // namespace
