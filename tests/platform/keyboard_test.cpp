// Key reads, Pause and the line input.
#include <functional>

#include "platform/line_item.h"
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

TEST_F(KeyboardTest, PauseEndsAtAKeyAndLeavesItUnread) {
  pc.keyboard.Push(machine::CharKey('7'));
  machine::Micros before = clock.Now();
  platform::Pause(5);
  EXPECT_EQ(clock.Now(), before);
  EXPECT_EQ(platform::InKey(), "7");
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
