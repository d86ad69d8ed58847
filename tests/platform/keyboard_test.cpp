// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Key reads, Pause and the line input.
#include <cmath>
#include <functional>

#include "platform/line_item.h"
#include "support/case_name.h"
#include "support/game_fixture.h"

namespace {

using test_support::GameFixture;

TEST(LineItem, TakesOneItemOrAsksAgain) {
  struct Case {
    std::string line;
    std::optional<std::string> item;
  };
  const Case cases[] = {
      {"407395", "407395"},
      {"   407395   ", "407395"},
      {"\t word", "word"},
      {"     ", ""},
      {"", ""},
      {"two words", "two words"},
      {"a,b", std::nullopt},
      {"abc,", std::nullopt},
      {"\"quoted, with comma\"", "quoted, with comma"},
      {"\"quoted\" tail", std::nullopt},
      {"\"quoted\"  ", "quoted"},
      {"\"unclosed", "unclosed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ParseLineItem(c.line), c.item) << "'" << c.line << "'";
  }
}

class KeyboardTest : public GameFixture {};

TEST_F(KeyboardTest, ReadLineEchoesEditsAndRedoesFromStart) {
  SetKeys("a,b{enter}  hxi{bs}{bs}i  {enter}");
  std::string line = platform::ReadLine("_");
  EXPECT_EQ(line, "hi");
  EXPECT_EQ(TrimmedRow(1), "_a,b");
  EXPECT_EQ(TrimmedRow(2), "Redo from start");
  EXPECT_EQ(TrimmedRow(3), "_  hi");
  EXPECT_EQ(platform::CursorRow(), 4);
}

TEST_F(KeyboardTest, ReadLineTurnsFinnishLettersBackIntoUtf8AndIgnoresExtendedKeys) {
  SetKeys("{up}pöö{f1}{enter}");
  EXPECT_EQ(platform::ReadLine("Search: "), "pöö");
}

TEST_F(KeyboardTest, KeyboardStepsCountLooksAtTheKeysNotSleepsOrHowLateAFrameIs) {
  // A journal places a key by these steps, so a run on the real clock, whose frames may
  // come late and whose sounds wait in more slices, is played back at the same places.
  SetKeys("{sleep 100}");  // a key still to come, long after all this
  auto steps = [&](const std::function<void()>& work) {
    uint64_t before = pc.KeyboardStep();
    work();
    return pc.KeyboardStep() - before;
  };
  uint64_t frame_in_time = steps([] { platform::WaitFrame(0.07); });
  EXPECT_GT(frame_in_time, 0u);
  EXPECT_EQ(steps([] { platform::WaitFrame(-0.02); }), frame_in_time);
  EXPECT_EQ(steps([] { platform::Sleep(0.5); }), 0u);
  EXPECT_EQ(steps([] { platform::Sleep(0.01); }), 0u);
  EXPECT_EQ(steps([] { platform::Pause(1); }), 2u);  // the wait begins and ends
  EXPECT_EQ(steps([] { platform::InKey(); }), 1u);
}

struct PauseCase {
  const char* what;
  const char* before;  // keys in the buffer when the pause begins
  const char* keys;    // the script
  int seconds;
  double ends_at;
  const char* unread;  // the buffer afterwards, in order
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.what; }

class PauseTest : public GameFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, OnlyAKeyPressedDuringItEndsItAndTheKeysStayUnread) {
  const PauseCase& c = GetParam();
  SetKeys(c.keys);
  for (const char* k = c.before; *k; ++k) pc.PressKey(machine::CharKey(static_cast<uint8_t>(*k)));
  platform::Pause(c.seconds);
  EXPECT_EQ(clock.Now(), std::llround(c.ends_at * 1e6));
  std::string unread;
  while (std::optional<machine::Key> key = pc.keyboard.Pop()) unread += static_cast<char>(key->character);
  EXPECT_EQ(unread, c.unread);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PauseTest,
    ::testing::Values(PauseCase{"a key pressed during it", "", "{at 1.25}7", 5, 1.25, "7"},
                      PauseCase{"a key typed before it", "7", "", 5, 5, "7"},
                      PauseCase{"a key before it and one during it", "7", "{at 2}8", 5, 2, "78"},
                      PauseCase{"a key after it", "", "{at 9}7", 5, 5, ""},
                      PauseCase{"pause 0: a key typed before it", "7", "{at 30}8", 0, 30, "78"},
                      // A pause that only a new key ends still gets the next scripted key.
                      PauseCase{"pause 0: an untimed key while one waits", "7", "{sleep 4}8", 0, 4, "78"}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return test_support::CaseName(info.param.what); });

TEST_F(KeyboardTest, TimedKeysEnterTheBufferAtTheirTimeWhileTheProgramSleeps) {
  // Sixteen keys at 2 s: the BIOS keeps fifteen and drops the last, but it is pressed.
  SetKeys("{at 2}0123456789abcdef{sleep 0.5}g");
  pc.Sleep(10 * machine::kMicrosPerSecond);
  EXPECT_EQ(pc.keyboard.Size(), 15u);
  EXPECT_EQ(pc.keyboard.Presses(), 17u);
  EXPECT_EQ(pc.keyboard.LastPressAt(), 2'500'000);
  EXPECT_EQ(platform::WaitKey(), "0");
  EXPECT_EQ(clock.Now(), 10 * machine::kMicrosPerSecond);
}

TEST_F(KeyboardTest, PauseRunsItsTimeWithoutScriptedKeys) {
  SetKeys("7");
  platform::Pause(3);
  EXPECT_EQ(clock.Now(), 3 * machine::kMicrosPerSecond);
  EXPECT_EQ(platform::WaitKey(), "7");
}

TEST_F(KeyboardTest, ExtendedKeysAreTwoCharacters) {
  SetKeys("{right}{f12}\r");
  EXPECT_EQ(platform::WaitKey(), std::string("\0M", 2));
  EXPECT_EQ(platform::WaitKey(), std::string("\0\x86", 2));
  EXPECT_EQ(platform::WaitKey(), "\r");
}

TEST_F(KeyboardTest, SleepHoldsTheNextKeyBack) {
  SetKeys("{sleep 2.5}x");
  EXPECT_EQ(platform::WaitKey(), "x");
  EXPECT_EQ(clock.Now(), 2'500'000);
}

TEST_F(KeyboardTest, KeysUsedUpEndTheRunWithStatusThree) {
  SetKeys("1");
  EXPECT_EQ(platform::WaitKey(), "1");
  try {
    platform::WaitKey();
    FAIL() << "no ProgramEnd";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
}

}  // namespace
