// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sink that takes a showing frame from frame `shows_from` on (never, when negative), and
// notes every shot it takes.
struct ShotTaker : EventSink {
  explicit ShotTaker(int from) : shows_from(from) {}
  bool ScreenshotIfShowing(std::string_view label) override {
    if (shows_from < 0 || frame < shows_from) return false;
    Screenshot(label);
    return true;
  }
  void Screenshot(std::string_view label) override { shots.push_back(std::string(label) + "@" + std::to_string(frame)); }
  int shows_from;
  int frame = 0;
  std::vector<std::string> shots;
};

// An animation player's frames as play.cpp asks for them: the first showing frame, and the
// last frame as a fallback when that was never answered for all.
bool PlayFrames(EventSink& sink, std::vector<ShotTaker*> takers, int frames) {
  bool taken = false;
  for (int frame = 0; frame < frames; ++frame) {
    for (ShotTaker* t : takers) t->frame = frame;
    if (!taken) taken = sink.ScreenshotIfShowing("intro-first");
  }
  if (!taken) sink.Screenshot("intro-first");
  return taken;
}

TEST(EventFanOut, EachSinkGetsTheFirstShowingFrameAsIfItWereAlone) {
  struct Case {
    int first_shows_from, second_shows_from;
    bool all_taken;
    std::vector<std::string> first_shots, second_shots;
  };
  const Case cases[] = {
      {2, 4, true, {"intro-first@2"}, {"intro-first@4"}},
      {2, -1, false, {"intro-first@2"}, {"intro-first@9"}},  // the second only hears the fallback
      {-1, -1, false, {"intro-first@9"}, {"intro-first@9"}},
  };
  for (const Case& c : cases) {
    ShotTaker first(c.first_shows_from), second(c.second_shows_from);
    EventFanOut fan_out;
    fan_out.Add(first);
    fan_out.Add(second);
    EXPECT_EQ(PlayFrames(fan_out, {&first, &second}, 10), c.all_taken);
    EXPECT_EQ(first.shots, c.first_shots);
    EXPECT_EQ(second.shots, c.second_shots);
    // The same animation again is asked about afresh.
    first.shots.clear();
    second.shots.clear();
    PlayFrames(fan_out, {&first, &second}, 10);
    EXPECT_EQ(first.shots, c.first_shots);
    EXPECT_EQ(second.shots, c.second_shots);
  }
}

}  // namespace
