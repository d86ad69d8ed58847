// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole runs into the town episode through the program itself, read back from the
// transcript with the time of every screen and event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/flows.h"
#include "support/run_game.h"
#include "support/transcript.h"

namespace town_flow {

// The main menu's "1", then "2 = Herätään".
inline const std::string kNewGame = "12";

// Ways through the town, each from the town square.
inline const std::string kToCarMenu = "13{enter}";
inline const std::string kMeetTerttu = kToCarMenu + "11";  // drive there, wait for her
inline const std::string kToQuiz = kMeetTerttu + "1{enter}";
inline const std::string kToTerttuAnswer = kToQuiz + "112" + "1";
inline const std::string kToForest = kToTerttuAnswer + "1";
inline const std::string kRequest = kToForest + "3{enter}";

inline std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// The town's flows, each from the town square; the tests play them through kNewGame.
inline const std::string kBeerHalf = "x{enter}{f1}" + kRequest + "10" "10" + "2{enter}2{enter}" + "22{enter}" + "4";

struct Death {
  const char* what;
  std::string keys;  // then Enter on the death screen
  const char* last_blow;
  const char* health_row;
};
inline const Death kDeaths[] = {
    {"shooting up the disco", Repeat("313{enter}", 4), "Ihme kyllä, pääset karkuun.", "Terveytesi on -20 %"},
    {"police at the post-bank", "21{enter}" + Repeat("2{enter}", 4), "Kytät olivat siellä",
     "Terveytesi on -20 %"},
    {"Terttu's hammer", kToTerttuAnswer + "2{enter}" + Repeat(kToCarMenu + "1{enter}", 2),
     "Hän alkaa hakata sinua vasaralla naamaan!", "Terveytesi on  0 %"},
    {"beating Samppa", Repeat(kToCarMenu + "21{enter}", 10), "mutta hakkaat hänet silti.",
     "Terveytesi on  0 %"},
    {"the owl", kToForest + Repeat("21{enter}", 10), "Pöllö koputtaa sinua otsaan. :(",
     "Terveytesi on  0 %"},
};

struct WrongAnswer {
  std::string answers;  // after kToQuiz
  const char* reaction;
  double pause;
};
inline const WrongAnswer kWrongAnswers[] = {
    {"2", "Niin varmaan, älä selitä paskaa hyvä mies!", 2},
    {"12", "Heh heh..NOT!!!", 1},
    {"111", "Niinpä niin..oot vähän yksinkertainen vai?", 3},
    {"113", "Eikä. Vastasit väärin!", 2},
    {"114", "Kyllä varmaan, niin! :D", 2},
};

// Leaving Terttu's door and coming back, the quiz, then the police with no crime; and with one.
inline const std::string kInnocentAtThePolice = kToCarMenu + "12" + "11" + "1{enter}112" + "1" + "2{enter}" + "4";
inline const std::string kGuiltyAtThePolice = "313{enter}" + kToTerttuAnswer + "2{enter}";
inline const std::string kIntoTheLake = kToCarMenu + "4";
inline const std::string kKillingInTheDisco = "31" "1{enter}{enter}" "11{enter}" "3{enter}" "4";

// The web, from the shop's computer.
inline const std::string kToPortal = "19{enter}";
inline const std::string kOrderSingle = "41";  // from the portal: the CD shop, then the button
inline const std::string kSendBeer = "2{enter}2{enter}";  // the parcel arrives and goes

struct Order {
  const char* what;
  std::string keys;  // then Enter on the congratulations and on the farewell
  const char* last_screen;  // what the completion interrupts
};
inline const Order kOrders[] = {
    // The parcel first: the shop that the web leaves to completes the episode.
    {"beer first", kRequest + kSendBeer + kToPortal + kOrderSingle + "5", "5 = Pois netistä"},
    // The single first: the town square after the sent parcel completes it.
    {"single first", kRequest + kToPortal + kOrderSingle + "5" "0" + kSendBeer,
     "Lähetät Rölli-Peikolle korillisen kaljaa."},
};
inline const std::string kOrderTooEarly = kToPortal + kOrderSingle + "5" "0" "4";
inline const std::string kOrderTwice = kRequest + kToPortal + kOrderSingle + kOrderSingle + "5" "0" "4";
inline const std::string kChatScrolls = kToPortal + "2" "x" "{sleep 5}{f1}" "{sleep 60}{esc}" "5" "0" "4";
inline const std::string kChatLeftAtOnce = kToPortal + "2{esc}" "5" "0" "4";
inline const std::string kSearch =
    kToPortal + "3" "a,b{enter}" "   {enter}" "\"tolvio\" {enter}" "{enter}" "5" "0" "4";
inline const char* const kSearchTimes[] = {"01:02:03", "13:37:00"};
inline const std::string kEveryPage =
    kToPortal + "1" "1{enter}" "2{enter}" "3{enter}" "4" "2{esc}" "3haku{enter}{enter}" "42" "5" "0" "4";

// Every flow above, from the start of the program.
inline std::vector<test_support::Flow> TownFlows() {
  std::vector<test_support::Flow> flows = {
      {"town: the beer half of the quest", kNewGame + kBeerHalf},
      {"town: innocent at the police", kNewGame + kInnocentAtThePolice},
      {"town: guilty at the police", kNewGame + kGuiltyAtThePolice},
      {"town: into the lake", kNewGame + kIntoTheLake},
      {"town: the killing in the disco", kNewGame + kKillingInTheDisco},
      {"web: an order too early", kNewGame + kOrderTooEarly},
      {"web: an order twice", kNewGame + kOrderTwice},
      {"web: the chat scrolls", kNewGame + kChatScrolls},
      {"web: the chat left at once", kNewGame + kChatLeftAtOnce},
      {"web: every page", kNewGame + kEveryPage},
  };
  for (const Death& death : kDeaths) flows.push_back({std::string("town: death by ") + death.what, kNewGame + death.keys + "{enter}"});
  for (const WrongAnswer& wrong : kWrongAnswers) flows.push_back({"town: the wrong answer " + wrong.answers, kNewGame + kToQuiz + wrong.answers});
  for (const Order& order : kOrders) flows.push_back({std::string("web: ") + order.what, kNewGame + order.keys + "{enter}{enter}"});
  for (const char* time : kSearchTimes) flows.push_back({std::string("web: the search at ") + time, kNewGame + kSearch, time});
  return flows;
}

struct Shot {
  double t = 0;
  size_t event = 0;  // its place among the events
  std::vector<std::string> rows;
  bool Has(const std::string& text) const {
    for (const std::string& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

struct Event {
  double t = 0;
  std::string text;  // "screen" for a shot
};

struct TownRun {
  test_support::GameRun run;
  std::vector<Shot> shots;
  std::vector<Event> events;

  // First shot at or after `from` that shows `text`; -1 when none.
  int Find(const std::string& text, int from = 0) const {
    for (int i = std::max(from, 0); i < static_cast<int>(shots.size()); ++i) {
      if (shots[i].Has(text)) return i;
    }
    return -1;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const Shot& shot : shots) n += shot.Has(text);
    return n;
  }
  // Each text in a later shot than the one before; the index of the last, -1 on failure.
  int ExpectInOrder(const std::vector<std::string>& texts, int from = 0) const {
    int at = from - 1;
    for (const std::string& text : texts) {
      int found = Find(text, at + 1);
      EXPECT_GE(found, 0) << "not shown after shot " << at << ": " << text;
      if (found < 0) return -1;
      at = found;
    }
    return at;
  }
  // Time of the first event `text` after shot `after` (-1: from the start); -1 when none.
  double TimeOf(const std::string& text, int after = -1) const {
    size_t first = after < 0 ? 0 : shots[after].event + 1;
    for (size_t i = first; i < events.size(); ++i) {
      if (events[i].text == text) return events[i].t;
    }
    return -1;
  }
  int CountEvents(const std::string& text) const {
    int n = 0;
    for (const Event& e : events) n += e.text == text;
    return n;
  }
};

// A whole run with these keys from the start, read back.
inline TownRun PlayKeys(const std::string& keys, std::vector<std::string> options = {}) {
  TownRun town;
  options.insert(options.begin(), {"--keys", keys});
  town.run = test_support::RunGame(options);
  for (test_support::TranscriptEntry& entry : test_support::ReadTranscript(town.run.transcript)) {
    town.events.push_back({entry.t, entry.event});
    if (entry.IsScreen()) town.shots.push_back({entry.t, town.events.size() - 1, std::move(entry.rows)});
  }
  return town;
}

inline TownRun PlayTown(const std::string& keys, std::vector<std::string> options = {}) {
  return PlayKeys(kNewGame + keys, std::move(options));
}

}  // namespace town_flow
