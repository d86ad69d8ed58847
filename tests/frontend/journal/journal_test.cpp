// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's text: what is written reads back the same, and a journal that was edited,
// cut short or made by another program is found out, at its first bad line.
#include "frontend/journal/journal.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using Kind = JournalEvent::Kind;

JournalHeader Header() {
  JournalHeader h;
  h.version = "0.1.0";
  h.data = "not4u.n4u=0000002a packless.pkl=none";
  // One microsecond past noon, so a time written in seconds or milliseconds would not read back
  // equal.
  h.time_of_day_at_start = 43'200'000'001;
  h.real_clock = true;
  // A value with blanks, a percent sign and a line break stays on its line.
  h.environment = {{"BLASTER", "A220 I7 D1 H5 T6"}, {"ODD", "50%\nnext"}};
  return h;
}

std::vector<JournalEvent> Events() {
  std::vector<JournalEvent> e(6);
  e[0] = {Kind::kKey, 12'345'678, 57, machine::CharKey('2')};
  e[1] = {Kind::kKey, 12'400'000, 57, machine::FunctionKey(1), false};
  e[2].kind = Kind::kTake, e[2].step = 59, e[2].key = machine::CharKey('2'), e[2].how = machine::TakenBy::kRead;
  e[2].screen = 0xdeadbeef;
  e[3].kind = Kind::kTake, e[3].step = 61, e[3].key = machine::CharKey(27), e[3].how = machine::TakenBy::kPick;
  // The time of day is the last microsecond before midnight, 86,400 seconds less one microsecond.
  e[4].kind = Kind::kTime, e[4].at = 13'000'000, e[4].step = 60, e[4].time_of_day = 86'399'999'999;
  e[5].kind = Kind::kStop, e[5].at = 15'000'001, e[5].step = 64;
  return e;
}

// Builds a whole journal in memory. JournalLines puts the magic line first and ends each added
// body with a blank and its check, so callers pass bodies only.
std::string Text(const JournalHeader& header, const std::vector<JournalEvent>& events) {
  JournalLines lines;
  for (int i = 0; i < HeaderLineCount(header); ++i) lines.Add(HeaderBody(header, i));
  for (const JournalEvent& e : events) lines.Add(EventBody(e));
  return lines.Text();
}

TEST(Journal, WhatIsWrittenReadsBackTheSame) {
  const std::string text = Text(Header(), Events());
  // The blank after the version is the one before the line's check, so the value is matched whole
  // without naming the check.
  EXPECT_TRUE(text.starts_with("tolvio2-journal 1\nversion 0.1.0 ")) << text;
  EXPECT_NE(text.find("\nenv BLASTER=A220 I7 D1 H5 T6 "), std::string::npos) << text;
  // Character '2' is written as its hexadecimal code 32, and the time as seconds with six
  // decimals.
  EXPECT_NE(text.find("\nkey 12.345678 57 32 00 "), std::string::npos) << text;

  JournalRead read = ReadJournal(text);
  ASSERT_TRUE(read.journal) << read.problem;
  EXPECT_EQ(read.damaged_line, 0);
  const JournalHeader& h = read.journal->header;
  EXPECT_EQ(h.version, "0.1.0");
  EXPECT_EQ(h.data, Header().data);
  EXPECT_EQ(h.time_of_day_at_start, 43'200'000'001);
  EXPECT_TRUE(h.real_clock);
  EXPECT_EQ(h.environment, Header().environment);
  const std::vector<JournalEvent>& got = read.journal->events;
  const std::vector<JournalEvent> events = Events();
  ASSERT_EQ(got.size(), events.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const JournalEvent& want = events[i];
    SCOPED_TRACE(EventBody(want));
    // Comparing bodies covers what is written for an event, whatever its kind; the line number is
    // not part of the body and is compared apart.
    EXPECT_EQ(EventBody(got[i]), EventBody(want));
    EXPECT_EQ(got[i].line, static_cast<int>(i) + 7);  // after the magic line and the head's five
  }
  EXPECT_FALSE(got[1].entered);
  EXPECT_EQ(got[3].how, machine::TakenBy::kPick);
  EXPECT_EQ(read.journal->TextBefore(8), text.substr(0, text.find("\nkey 12.400000") + 1));
}

TEST(Journal, DamageIsFoundAtItsFirstBadLine) {
  const std::string text = Text(Header(), Events());
  auto line_start = [&](int line) {
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
    return at;
  };
  struct Case {
    const char* what;
    std::string text;
    int damaged_line;  // 0: not damaged, refused as a whole
    int events_kept;   // -1: nothing of it can be played
    const char* problem;
  };
  std::string edited = text;
  // Offset 4 skips "key ", so 12.400000 becomes 92.400000 while the check stays as it was.
  edited[line_start(8) + 4] = '9';  // the dropped key's time
  std::string swapped = text;
  // Both lines keep their own right checks, yet the first of them must be refused: a check has to
  // depend on a line's place as well as its words.
  swapped.replace(line_start(7), line_start(9) - line_start(7),
                  text.substr(line_start(8), line_start(9) - line_start(8)) +
                      text.substr(line_start(7), line_start(8) - line_start(7)));
  const Case cases[] = {
      {"cut in the middle of a line", text.substr(0, line_start(10) + 9), 10, 3, "cut short"},
      {"cut in its check", text.substr(0, text.size() - 3), 12, 5, "cut short"},
      {"a digit changed", edited, 8, 1, "its check does not match"},
      {"two lines swapped", swapped, 7, 0, "its check does not match"},
      {"cut in its head", text.substr(0, line_start(4) + 5), 4, -1, "damaged at line 4"},
      {"another format", "tolvio2-journal 2\n", 0, -1, "a journal of format \"2\""},
      {"not a journal", "PK\x03\x04", 0, -1, "not a Tolvio 2 journal"},
      {"empty", "", 0, -1, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JournalRead read = ReadJournal(c.text);
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    EXPECT_EQ(read.damaged_line, c.damaged_line);
    ASSERT_EQ(read.journal.has_value(), c.events_kept >= 0);
    if (!read.journal) continue;
    EXPECT_EQ(static_cast<int>(read.journal->events.size()), c.events_kept);
    EXPECT_EQ(static_cast<int>(read.journal->lines.size()), c.damaged_line - 1);
  }
}

TEST(Journal, ASignedLineThatIsNoEventOrAnEventAfterTheStopIsDamage) {
  // Each body is added through JournalLines and so carries a right check; only its content can
  // give it away. They are an unknown word, a time without its six decimals, a take whose last
  // field has three digits, and a head line among the events.
  for (const char* body : {"jump 1.000000 3", "key 1.5 3 32 00", "take 3 32 00 read 123", "env X=1"}) {
    SCOPED_TRACE(body);
    JournalLines lines;
    for (int i = 0; i < HeaderLineCount(Header()); ++i) lines.Add(HeaderBody(Header(), i));
    lines.Add(EventBody(Events()[0]));
    lines.Add(body);
    JournalRead read = ReadJournal(lines.Text());
    EXPECT_EQ(read.damaged_line, 8);
  }
  std::vector<JournalEvent> after_stop = Events();
  after_stop.push_back(after_stop[0]);
  EXPECT_EQ(ReadJournal(Text(Header(), after_stop)).damaged_line, 13);
}

TEST(Journal, AnotherVersionOrOtherDataIsNamed) {
  JournalHeader h = Header();
  EXPECT_EQ(HeaderMismatch(h, "0.1.0", h.data), "");
  EXPECT_EQ(HeaderMismatch(h, "0.2.0", h.data), "written by tolvio2 0.1.0; this is tolvio2 0.2.0");
  // Only the file whose digest differs is named; packless.pkl is the same in both and stays out of
  // the message.
  EXPECT_EQ(HeaderMismatch(h, "0.1.0", "not4u.n4u=0000002b packless.pkl=none"),
            "played with other game data (not4u.n4u differs)");
}

// A game in English says so on the line after "start"; a Finnish one has no such line, and
// a language line anywhere else is no line of the journal's head.
TEST(Journal, TheLanguageLineStandsAfterTheStartAndOnlyThere) {
  JournalHeader english = Header();
  english.language = "en";
  const std::string text = Text(english, Events());
  const size_t start = text.find("\nstart "), language = text.find("\nlanguage en ");
  ASSERT_NE(language, std::string::npos) << text;
  // The search starts one past the break before "start", so it finds the break that ends that
  // line. It must be the very one that begins the language line.
  EXPECT_EQ(text.find('\n', start + 1), language);
  JournalRead read = ReadJournal(text);
  ASSERT_TRUE(read.journal) << read.problem;
  EXPECT_EQ(read.journal->header.language, "en");
  EXPECT_EQ(read.journal->header.environment, Header().environment);
  EXPECT_EQ(LanguageOfJournal(text), "en");
  EXPECT_EQ(LanguageOfJournal(Text(Header(), Events())), "");
  EXPECT_EQ(Text(Header(), Events()).find("\nlanguage "), std::string::npos);

  JournalLines late;
  for (int i = 0; i < HeaderLineCount(Header()); ++i) late.Add(HeaderBody(Header(), i));
  late.Add("language en");
  EXPECT_EQ(ReadJournal(late.Text()).damaged_line, 7);
}

TEST(Journal, AnotherLanguageIsNamedBeforeTheDataItsFilesChange) {
  JournalHeader english = Header();
  english.language = "en";
  EXPECT_EQ(HeaderMismatch(english, "0.1.0", english.data, "en"), "");
  // The data differs too, but the language alone is reported. Without a fourth argument the game
  // compared with is the Finnish one.
  EXPECT_EQ(HeaderMismatch(english, "0.1.0", "not4u.n4u=0000002b packless.pkl=none"),
            "played with --language en; this game is played with --language fi");
  // The header's language is empty here, and the message must still call it fi.
  EXPECT_EQ(HeaderMismatch(Header(), "0.1.0", Header().data, "en"),
            "played with --language fi; this game is played with --language en");
}

}  // namespace
}  // namespace frontend
