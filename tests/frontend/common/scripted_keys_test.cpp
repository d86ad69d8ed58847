// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The --keys script as it is played: a hold runs from the first wait for its key, a
// timed key comes at its time whether or not the program waits.
#include "frontend/common/scripted_keys.h"

#include <gtest/gtest.h>

#include "common/events.h"

namespace frontend {
namespace {

std::vector<ScriptKey> Script(const char* text) {
  std::string error;
  auto keys = ParseKeyScript(text, error);
  EXPECT_TRUE(keys) << error;
  return keys ? *keys : std::vector<ScriptKey>{};
}

class ScriptedKeysTest : public ::testing::Test {
 protected:
  // The keys the buffer holds, taken out.
  std::string Typed() {
    std::string typed;
    while (std::optional<machine::Key> key = pc.keyboard.Pop()) typed += static_cast<char>(key->character);
    return typed;
  }
  machine::VirtualClock clock;
  machine::Machine pc{clock, NoEvents()};
};

TEST_F(ScriptedKeysTest, HoldRunsFromTheFirstWaitAndRestartsForTheNextKey) {
  ScriptedKeys keys(Script("a{sleep 2}b{sleep 1.5}"));
  clock.AdvanceTo(100);
  EXPECT_EQ(keys.Due(100, true), 100);
  EXPECT_TRUE(keys.PressDue(pc, true));
  EXPECT_EQ(Typed(), "a");
  // An untimed key is never due to a wait that does not offer it.
  EXPECT_EQ(keys.Due(1'000'000, false), std::nullopt);
  // The second key's hold starts at the first wait for it, not at the first look.
  EXPECT_EQ(keys.Due(5'000'000, true), 7'000'000);
  EXPECT_EQ(keys.Due(6'000'000, true), 7'000'000);
  clock.AdvanceTo(6'000'000);
  EXPECT_FALSE(keys.PressDue(pc, true));
  clock.AdvanceTo(7'000'000);
  EXPECT_TRUE(keys.PressDue(pc, true));
  EXPECT_EQ(Typed(), "b");
  // A final hold types nothing when it has run.
  EXPECT_EQ(keys.Due(8'000'000, true), 9'500'000);
  clock.AdvanceTo(9'500'000);
  EXPECT_TRUE(keys.PressDue(pc, true));
  EXPECT_EQ(Typed(), "");
  EXPECT_FALSE(keys.Left());
  EXPECT_EQ(keys.Due(10'000'000, true), std::nullopt);
}

TEST_F(ScriptedKeysTest, TimedKeysComeInOrderAtTheirTimesAndOneUntimedKeyAWait) {
  // Two untimed keys, then keys at 3 s and 3.5 s; a time already passed presses at once.
  ScriptedKeys keys(Script("ab{at 3}cd{sleep 0.5}e{at 1}f"));
  EXPECT_TRUE(keys.PressDue(pc, true));
  EXPECT_EQ(Typed(), "a");  // one untimed key for this wait
  EXPECT_TRUE(keys.PressDue(pc, true));
  EXPECT_EQ(Typed(), "b");
  EXPECT_EQ(keys.Due(0, false), 3'000'000);
  EXPECT_FALSE(keys.PressDue(pc, false));
  clock.AdvanceTo(3'000'000);
  EXPECT_TRUE(keys.PressDue(pc, false));
  EXPECT_EQ(Typed(), "cd");
  EXPECT_EQ(pc.keyboard.LastPressAt(), 3'000'000);
  clock.AdvanceTo(4'000'000);
  EXPECT_TRUE(keys.PressDue(pc, false));
  EXPECT_EQ(Typed(), "ef");
  EXPECT_FALSE(keys.Left());
}

TEST(KeyScript, RefusesWhatIsNotAScript) {
  const char* const bad[] = {"{at}", "{at -1}", "{at 1e9}", "{at x}", "{at 2", "{sleep nan}", "{nope}"};
  for (const char* script : bad) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(script, error)) << script;
    EXPECT_FALSE(error.empty()) << script;
  }
}

}  // namespace
}  // namespace frontend
