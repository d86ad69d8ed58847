// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The journal through the program itself: a run split anywhere and played back gives the
// records of the run typed in one go; F5, F9 and F4 in a run give those of a fresh one;
// a journal that is not this program's, edited or cut short is refused and says why; one
// that goes another way is played up to its last good event.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <filesystem>
#include <sstream>

#include "frontend/journal/journal.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;

struct Records {
  int status = -1;
  std::string transcript, screens, ports, stderr_text;
};

class JournalFlow : public ::testing::Test {
 protected:
  fs::path File(const std::string& name) const { return folder_.Path() / name; }

  // One run with its records under `name`; the saves are shared by the test's runs.
  Records Run(const std::string& name, std::vector<std::string> args, test_support::RunOptions options = {}) {
    std::vector<std::string> records = {"--time-of-day", "12:00:00", "--audio", "none",
                                        "--screens", File(name + ".screens").string(),
                                        "--trace-ports", File(name + ".ports").string()};
    args.insert(args.begin(), records.begin(), records.end());
    options.args = args;
    options.env.push_back("XDG_STATE_HOME=" + File("state").string());
    test_support::GameRun run = test_support::RunGame(options);
    return {run.status, run.transcript, ReadText(File(name + ".screens")), ReadText(File(name + ".ports")),
            run.stderr_text};
  }

  test_support::TempFolder folder_{"tolvio2-journal"};
};

void ExpectSameRecords(const Records& got, const Records& want) {
  EXPECT_EQ(got.status, want.status) << got.stderr_text;
  EXPECT_TRUE(got.transcript == want.transcript) << "the transcripts differ";
  EXPECT_TRUE(got.screens == want.screens) << "the screens differ";
  EXPECT_TRUE(got.ports == want.ports) << "the port traces differ";
  EXPECT_FALSE(got.transcript.empty());
}

// The town square from the start, and from it the portal of the computer.
const std::string kNewTown = "12", kToPortal = "19{enter}";
const std::string kToKeypad = "111" "311";  // into the dream, south, into the doctor's hut

TEST_F(JournalFlow, ARunSplitAnywhereAndPlayedBackGivesTheRecordsOfOneRun) {
  struct Split {
    const char* where;
    std::string before, after;
  };
  const Split splits[] = {
      {"at the main menu", "", "1" "3"},
      {"at a menu", "1", "3"},
      {"in the web chat, between its lines", kNewTown + kToPortal + "2" "x", "{sleep 7}{esc}" "5" "0" "4"},
      {"in the middle of the keypad's line", kToKeypad + "4073", "95{enter}{enter}"},
      {"after a random draw", kNewTown + "1" "1", "{enter}" "0" "4"},
      {"at the moon, after the paced falling asleep", "11", "1" "5"},
      // Pressed in the middle of falling asleep, it cuts that second short and waits in the buffer.
      {"after a key pressed in the middle of a paced scene", "11{at 11.5}x", "{at 14}1{at 15}5"},
  };
  for (const Split& s : splits) {
    SCOPED_TRACE(s.where);
    const std::string journal = File("split.journal").string();
    Records first = Run("first", {"--keys", s.before, "--journal", journal});
    EXPECT_EQ(first.status, 3) << first.stderr_text;
    EXPECT_NE(ReadText(journal).find("\nstop "), std::string::npos) << "the journal does not say where it stopped";
    Records played_back = Run("played-back", {"--replay", journal, "--keys", s.after});
    Records one_go = Run("one-go", {"--keys", s.before + s.after});
    ExpectSameRecords(played_back, one_go);
  }
}

// Screens and events without their times: a run on the real clock takes its keys later than
// one on the virtual clock, but at the same places in the program.
std::vector<std::string> TimelessTranscript(const std::string& transcript) {
  std::vector<std::string> lines;
  for (const test_support::TranscriptEntry& e : test_support::ReadTranscript(transcript)) {
    lines.push_back(e.event);
    lines.insert(lines.end(), e.rows.begin(), e.rows.end());
  }
  return lines;
}

TEST_F(JournalFlow, ARealTimeRunCutOffInAPacedScenePlaysBackAtTheSamePlaces) {
  // Falling asleep is three paced seconds after the new-game menu's key; a lost connection
  // comes once the game has taken it, the journal's third key taken (Esc, 1, 1).
  const std::string journal = File("real.journal").string();
  test_support::RunOptions options;
  options.kill_when = [&] {
    std::istringstream in(ReadText(journal));
    int taken = 0;
    for (std::string line; std::getline(in, line);) taken += line.starts_with("take ");
    return taken >= 3;
  };
  options.kill_signal = SIGHUP;
  Records cut = Run("cut", {"--clock", "real", "--keys", "{esc}11", "--journal", journal}, options);
  // On a machine stalled for a second the scene has ended first, at its last key.
  EXPECT_TRUE(cut.status == 128 + SIGHUP || cut.status == 3) << cut.status << cut.stderr_text;
  const std::string text = ReadText(journal);
  ASSERT_NE(text.find("\nstop "), std::string::npos) << text;
  EXPECT_NE(text.find(" real "), std::string::npos) << "the journal says the clock it was played on";

  // On to the crossroads, where no roll of the dice depends on the time the keys came.
  Records played_back = Run("played-back", {"--replay", journal, "--keys", "1"});
  Records one_go = Run("one-go", {"--keys", "{esc}11" "1"});
  EXPECT_EQ(played_back.status, 3) << played_back.stderr_text;
  EXPECT_NE(played_back.transcript.find("5 = Lopeta peli"), std::string::npos);
  EXPECT_EQ(TimelessTranscript(played_back.transcript), TimelessTranscript(one_go.transcript));
}

TEST_F(JournalFlow, SaveRestoreAndUndoInARunGiveTheRecordsOfAFreshOne) {
  struct Case {
    const char* what;
    std::string keys, same_as;
  };
  const Case cases[] = {
      {"restore", "1{f5}2{f9}3", "13"},
      {"restore after more saves, the newest", "{f5}1{f5}2{f9}3", "13"},
      {"restore with no save plays on", "1{f9}3", "13"},
      {"undo", "12{f4}3", "13"},
      {"undo twice", "3{enter}1{f4}{f4}{enter}4", "3{enter}4"},
      {"undo passes over a key that changed nothing", "1x{f4}3", "3"},
      {"undo with nothing to undo plays on", "{f4}13", "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(File("state"), ec);
    Records in_run = Run("in-run", {"--keys", c.keys});
    Records fresh = Run("fresh", {"--keys", c.same_as});
    ExpectSameRecords(in_run, fresh);
  }
}

TEST_F(JournalFlow, AnInRunRestoreGivesExactlyTheRecordsOfTheSaveReplayed) {
  // Into the town and the shop, saved there, on to the post-bank and back by restoring.
  Records in_run = Run("in-run", {"--keys", kNewTown + "1" "{f5}" "0" "2" "{f9}" "0" "4"});
  const fs::path save = File("state/tolvio2/save-0001.journal");
  ASSERT_TRUE(fs::exists(save));
  Records replayed = Run("replayed", {"--replay", save.string(), "--keys", "0" "4"});
  ExpectSameRecords(in_run, replayed);
}

// Rewrites a journal line by line and signs it again, as another program would have.
std::string Resigned(const std::string& text, const std::function<std::string(std::string)>& change) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  frontend::JournalLines lines;
  while (std::getline(in, line)) lines.Add(change(line.substr(0, line.rfind(' '))));
  return lines.Text();
}

TEST_F(JournalFlow, AJournalNotOfThisProgramOrDamagedIsRefusedAndSaysWhy) {
  const std::string journal = File("good.journal").string();
  ASSERT_EQ(Run("good", {"--keys", "1", "--journal", journal}).status, 3);
  const std::string text = ReadText(journal);
  const size_t last_key = text.rfind("\nkey ") + 1;
  std::string edited = text;
  edited[last_key + 4] = edited[last_key + 4] == '9' ? '8' : '9';
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"another version",
       Resigned(text, [](std::string l) { return l.starts_with("version ") ? std::string("version 0.0.9") : l; }),
       "is not played back: written by tolvio2 0.0.9; this is tolvio2 "},
      {"other game data",
       Resigned(text, [](std::string l) { return l.starts_with("data ") ? l.replace(15, 1, l[15] == 'f' ? "e" : "f") : l; }),
       "is not played back: played with other game data (not4u.n4u differs)"},
      {"edited", edited, "is not played back: damaged at line 6 (its check does not match"},
      {"cut short in a line", text.substr(0, text.size() - 5), "is not played back: damaged at line 8 (cut short)"},
      {"not a journal", "REN packless.pkl packless.com\n", "is not played back: not a Tolvio 2 journal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path bad = File("bad.journal");
    std::ofstream(bad, std::ios::binary) << c.text;
    Records refused = Run("refused", {"--replay", bad.string(), "--keys", "3"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.stderr_text.find(bad.string() + " " + c.message), std::string::npos) << refused.stderr_text;
    EXPECT_TRUE(refused.transcript.empty()) << "the game ran";
  }
}

TEST_F(JournalFlow, AJournalThatGoesAnotherWayIsPlayedUpToItsLastGoodEvent) {
  // The journal says the main menu showed another screen when its key was taken: the run
  // is played again up to the line before, and goes on with the keys from there.
  const std::string journal = File("other.journal").string();
  ASSERT_EQ(Run("first", {"--keys", "1", "--journal", journal}).status, 3);
  int line = 0, take_line = 0;
  const std::string other = Resigned(ReadText(journal), [&](std::string l) {
    ++line;
    if (!l.starts_with("take ")) return l;
    take_line = line + 1;
    return l.replace(l.size() - 8, 8, "00000000");
  });
  std::ofstream(File("other.journal"), std::ios::binary) << other;
  Records played_back = Run("played-back", {"--replay", journal, "--keys", "3"});
  Records one_go = Run("one-go", {"--keys", "13"});
  ExpectSameRecords(played_back, one_go);
  EXPECT_NE(played_back.stderr_text.find("does not match this run at line " + std::to_string(take_line) +
                                         " (\"take "),
            std::string::npos)
      << played_back.stderr_text;
  EXPECT_NE(played_back.stderr_text.find("showed another screen"), std::string::npos) << played_back.stderr_text;
}

TEST_F(JournalFlow, ResumePlaysACurrentGameCutShortByACrashUpToItsLastWholeLine) {
  const std::string journal = File("crashed.journal").string();
  ASSERT_EQ(Run("first", {"--keys", "1", "--journal", journal}).status, 3);
  const std::string text = ReadText(journal);
  fs::create_directories(File("state/tolvio2"));
  // The crash came in the middle of writing the last line, where the run stopped.
  std::ofstream(File("state/tolvio2/current.journal"), std::ios::binary) << text.substr(0, text.size() - 7);
  Records resumed = Run("resumed", {"--resume", "--keys", "3"});
  Records one_go = Run("one-go", {"--keys", "13"});
  ExpectSameRecords(resumed, one_go);
  EXPECT_NE(resumed.stderr_text.find("damaged at line 8 (cut short); it was played up to the line before"),
            std::string::npos)
      << resumed.stderr_text;
  // It went on as the current game and ended by itself: nothing is left to resume.
  EXPECT_FALSE(fs::exists(File("state/tolvio2/current.journal")));
}

TEST_F(JournalFlow, TheJournalKeepsOnlyBlasterOfTheEnvironmentAndPlaysBackWithIt) {
  const std::string journal = File("env.journal").string();
  test_support::RunOptions options;
  options.env = {"BLASTER=A240 I5 D3", "API_TOKEN=secret-value"};
  Records recorded = Run("recorded", {"--keys", "1", "--journal", journal}, options);
  const std::string text = ReadText(journal);
  EXPECT_NE(text.find("\nenv BLASTER=A240 I5 D3 "), std::string::npos) << text;
  EXPECT_EQ(text.find("secret-value"), std::string::npos) << text;
  // Played back where BLASTER is another: the card is the journal's, port 0x240.
  Records played_back = Run("played-back", {"--replay", journal, "--keys", "3"});
  Records one_go = Run("one-go", {"--keys", "13"}, options);
  ExpectSameRecords(played_back, one_go);
  EXPECT_NE(played_back.ports.find(" out 0x246 "), std::string::npos);
}

// The data line of a journal without its check: "data not4u.n4u=... packless.pkl=...".
std::string DataLine(const std::string& journal) {
  size_t at = journal.find("\ndata ") + 1;
  std::string line = journal.substr(at, journal.find('\n', at) - at);
  return line.substr(0, line.rfind(' '));
}

TEST_F(JournalFlow, AGameInEnglishSaysSoAndItsEnglishDataAndPlaysBackInEnglish) {
  const std::string english = File("english.journal").string(), finnish = File("finnish.journal").string();
  ASSERT_EQ(Run("english", {"--language", "en", "--keys", "1", "--journal", english}).status, 3);
  ASSERT_EQ(Run("finnish", {"--keys", "1", "--journal", finnish}).status, 3);
  const std::string text = ReadText(english);
  const size_t after_start = text.find('\n', text.find("\nstart ") + 1) + 1;
  EXPECT_EQ(text.substr(after_start, 12), "language en ") << text;
  EXPECT_EQ(ReadText(finnish).find("\nlanguage "), std::string::npos);
  // The digest is of the English archive; the unpacker is the Finnish game's own.
  std::string en_data = DataLine(text), fi_data = DataLine(ReadText(finnish));
  EXPECT_NE(en_data.substr(0, en_data.find(' ', 5)), fi_data.substr(0, fi_data.find(' ', 5)));
  EXPECT_EQ(en_data.substr(en_data.find("packless")), fi_data.substr(fi_data.find("packless")));

  // Played back in its own language, whatever --language says.
  Records played_back = Run("played-back", {"--replay", english, "--language", "fi", "--keys", "3"});
  Records one_go = Run("one-go", {"--language", "en", "--keys", "13"});
  ExpectSameRecords(played_back, one_go);
  EXPECT_NE(played_back.transcript.find("What shall we do to begin with?"), std::string::npos);
  // And so is the game left unfinished, resumed.
  fs::create_directories(File("state/tolvio2"));
  std::ofstream(File("state/tolvio2/current.journal"), std::ios::binary) << text;
  ExpectSameRecords(Run("resumed", {"--resume", "--keys", "3"}), one_go);
}

TEST_F(JournalFlow, ASaveInTheOtherLanguageIsNotRestoredAndTheGameGoesOn) {
  ASSERT_EQ(Run("saved", {"--language", "en", "--keys", "1{f5}"}).status, 3);
  Records refused = Run("refused", {"--keys", "{f9}13"});
  EXPECT_EQ(refused.status, 0) << refused.stderr_text;
  EXPECT_NE(refused.stderr_text.find("save 1 is not restored: played with --language en; this game is played "
                                     "with --language fi"),
            std::string::npos)
      << refused.stderr_text;
  EXPECT_NE(refused.transcript.find("Mitä tehdään näin aluksi?"), std::string::npos);
}

}  // namespace
