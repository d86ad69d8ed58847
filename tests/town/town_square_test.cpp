// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The town square in-process: the wake-up sound plays out before the first menu.
#include "town/town_fixture.h"

namespace {

using test_support::TownFixture;
using town::Scene;

class TownSquareTest : public TownFixture {};

TEST_F(TownSquareTest, FirstMenuComesWhenTheWakeUpSoundHasPlayedAndTakesTheKeysTypedMeanwhile) {
  // A second of sound at the card's 11,111 Hz; "2" is pressed half way through it.
  WriteFile("makeday.wav", std::string(44, 'R') + std::string(11'111, '\xC0'));
  SetKeys("{at 0.5}2");
  EXPECT_EQ(town::TownSquare(), Scene{town::PostBank});
  EXPECT_NEAR(Seconds(), 1.0, 0.011);
  EXPECT_FALSE(pc.blaster.Playing());
  EXPECT_EQ(TrimmedRow(6), "Where do you want to go today?");

  // Later displays play nothing and wait for nothing.
  double before = Seconds();
  EXPECT_EQ(Run(town::TownSquare, "1"), Scene{town::Shop});
  EXPECT_EQ(Seconds(), before);
}

}  // namespace
