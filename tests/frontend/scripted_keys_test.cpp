// The --keys script as it is played: a hold runs from the first wait for its key.
#include "frontend/scripted_keys.h"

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

TEST(ScriptedKeys, HoldRunsFromTheFirstWaitAndRestartsForTheNextKey) {
  ScriptedKeys keys(Script("a{sleep 2}b{sleep 1.5}"));
  machine::VirtualClock clock;
  machine::Machine pc(clock, NoEvents());
  machine::Keyboard& keyboard = pc.keyboard;
  EXPECT_EQ(keys.Due(100), 100);
  keys.TypeNext(pc);
  EXPECT_EQ(keyboard.Pop()->character, 'a');
  // The second key's hold starts at the first wait for it, not at the first look.
  EXPECT_EQ(keys.Due(5'000'000), 7'000'000);
  EXPECT_EQ(keys.Due(6'000'000), 7'000'000);
  keys.TypeNext(pc);
  EXPECT_EQ(keyboard.Pop()->character, 'b');
  // A final hold types nothing when it has run.
  EXPECT_EQ(keys.Due(8'000'000), 9'500'000);
  keys.TypeNext(pc);
  EXPECT_TRUE(keyboard.Empty());
  EXPECT_FALSE(keys.Left());
  EXPECT_EQ(keys.Due(10'000'000), std::nullopt);
}

}  // namespace
}  // namespace frontend
