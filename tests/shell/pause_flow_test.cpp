// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys pressed in the middle of the paced scenes, at set machine times: a key ends the
// pause that runs at that moment, the later pauses run in full, and the key stays for
// the scene's read.
#include <cstdio>

#include "town/town_flow_support.h"

namespace {

using namespace town_flow;

// A key script that presses `key` `seconds` after `mark`.
std::string At(double mark, double seconds, const std::string& key) {
  char at[32];
  std::snprintf(at, sizeof at, "{at %.3f}", mark + seconds);
  return at + key;
}

struct Expected {
  std::string what;  // a transcript event, or a text of the first shot after the first press
  bool event;
  double seconds;    // its time, from the mark of the run without the keys
};

struct Paced {
  const char* what;
  std::string to_scene;  // the keys from the start of the run into the scene
  std::string mark;      // an event of the run that stops there: the end of the pacing
  std::vector<std::pair<double, std::string>> presses;  // from the mark
  std::vector<Expected> expected;
};

TEST(PauseFlow, AKeyEndsTheRunningPauseOnlyAndWaitsForTheScenesRead) {
  const Paced scenes[] = {
      // Six pauses of a second; "1" in the fourth cuts its last half second, the portal
      // then draws in full and takes the "1": the home page, with its own six seconds.
      {"portal page", kNewGame + "19{enter}", "end 3", {{-3.5, "1"}},
       {{"5 = Pois netistä", false, -0.5}, {"Jalo Haapsan virallinen kotisivu", false, 5.5}}},
      // Thirteen seconds of lines, then a pause that only a new key ends: the early Enter
      // waits for the screen after it.
      {"troll dialogue", kNewGame + kToForest + "3", "end 3", {{-8.5, "{enter}"}, {1, "x"}},
       {{"Lähetä mulle pullo kaljaa", false, 1}, {"Nyt tiedät, mitä sinun pitää tehdä:", false, 1},
        {"Where do you want to go today?", false, 1}}},
      // Ten waits of a second for Terttu; "1" is her menu's "Kysy".
      {"Terttu's wait", kNewGame + kMeetTerttu, "end 3", {{-6.5, "1"}},
       {{"Odotat...", false, -0.5}, {"Terttu saapuu paikalle", false, -0.5}, {"Vura keskeyttää sinut", false, 0.5}}},
      // The drive into the lake is cut short; the car still sinks for two seconds.
      {"lake", kNewGame + kToCarMenu + "4", "open uppoo.wav", {{-1.5, "x"}},
       {{"open uppoo.wav", true, -1.5}, {"command play gameover.anm", true, 0.5}}},
      // Three pauses of a second, then the wait for a key: the early "1" does not end
      // it, and is the moon's "1" after the next key.
      {"D1", "11", "end 3", {{-2.5, "1"}, {1, "{enter}"}},
       {{"Vajoat vain edelleen..", false, 1}, {"Huomaat näkeväsi unta", false, 1}, {"Kuuta tutkiessasi", false, 1}}},
  };
  for (const Paced& scene : scenes) {
    SCOPED_TRACE(scene.what);
    TownRun plain = PlayKeys(scene.to_scene);
    double mark = plain.TimeOf(scene.mark);
    ASSERT_GT(mark, 0) << plain.run.transcript;

    std::string keys = scene.to_scene;
    for (const auto& [seconds, key] : scene.presses) keys += At(mark, seconds, key);
    TownRun pressed = PlayKeys(keys);
    EXPECT_NE(pressed.run.status, 1) << pressed.run.stderr_text;
    int after_press = 0;
    while (after_press < static_cast<int>(pressed.shots.size()) &&
           pressed.shots[after_press].t < mark + scene.presses[0].first) {
      ++after_press;
    }
    for (const Expected& e : scene.expected) {
      SCOPED_TRACE(e.what);
      int shot = e.event ? -1 : pressed.Find(e.what, after_press);
      ASSERT_TRUE(e.event || shot >= 0);
      double t = e.event ? pressed.TimeOf(e.what) : pressed.shots[shot].t;
      EXPECT_NEAR(t, mark + e.seconds, 0.0015);
    }
  }
}

}  // namespace
