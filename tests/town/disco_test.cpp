// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The disco in-process: the talk once, then the offer; the dance floor's own title box.
#include "town/town_fixture.h"

namespace {

using test_support::TownFixture;
using town::Scene;

// Plays the dance floor with scripted keys and reads back the rows, the flags and the scene it
// hands over to. State changed by one run carries into the next within a case, which is how the
// first case finds the talk already used up.
class DiscoTest : public TownFixture {};

TEST_F(DiscoTest, TheDiscoTalkHappensOnceThenTheAttackIsOffered) {
  // Run returns the talk's own scene; the chained run() plays it with the keys still left after
  // the 1.
  ASSERT_EQ(Run(town::DanceFloor, "1{enter}{enter}").run(), Scene{town::DanceFloor});
  EXPECT_EQ(TrimmedRow(6), "Tapaaminen meni juuri niin kuin arvelitkin: latteasti.");
  EXPECT_EQ(town::Town().DiscoTalkFlag, "visited");
  ASSERT_EQ(Run(town::DanceFloor, "12").run(), Scene{town::DanceFloor});
  EXPECT_EQ(Rows(6, 8), (std::vector<std::string>{
                            "Rerare-Dozar iskee parhaillaan tyttöjä, eikä hänellä ole enää aikaa sinulle.",
                            "1 = Iske Rerare-Mauria jääpuikolla silmään", "2 = Poistu takavasemmalle"}));
  EXPECT_EQ(town::Town().CrimeCount, 0);
  EXPECT_EQ(town::Town().DiscoKillFlag, "");
}

// The dance floor runs neither check: not death, not even completion.
TEST_F(DiscoTest, TheDanceFloorSkipsThePreamble) {
  // Values that would trip both checks, so that reaching the menu shows neither ran.
  shell::Health = -10;
  town::Town().BeerParcelFlag = "sendattu";
  town::Town().SingleSentFlag = "sendattu";
  ASSERT_EQ(Run(town::DanceFloor, "x{enter}4"), Scene{town::TownSquare});
  // The title row fills 80 columns: 1 + 33 + 8 + 37 + 1.
  EXPECT_EQ(TrimmedRow(3), "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█");
  EXPECT_EQ(Rows(6, 11), (std::vector<std::string>{
                             "Olet discossa, ja korviisi kantautuu aivan järjetön jumputus.",
                             "Näet myös vanhan tuttusi, Dodidu-Ridez Areduraredurerin.",
                             "1 = Jutellaan Rerare-Maurille", "2 = Tanssitaan", "3 = Laitetaan disco pakettiin!",
                             "4 = Lähdetään pois"}));
  EXPECT_EQ(TrimmedRow(22), "");
}

}  // namespace
