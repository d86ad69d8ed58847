// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quest's flag moves, scene by scene, and the orders in which they may come.
#include <optional>

#include "town/town_fixture.h"

namespace {

using test_support::TownFixture;
using town::Scene;
using town::SceneProcedure;

// Drives the troll, the post-bank, the CD order and the shop one scene at a time, and checks the
// quest's flags, the health and the text on show. The large table sets the flags afresh for each
// row, so its rows do not depend on one another. The other cases let the state build up over
// several runs, because there the order of the visits is what matters.
class QuestTest : public TownFixture {};

// Trailing members left out of a braced list become empty strings, so an expected {"given", "",
// ""} also demands that no single was sent.
struct Flags {
  std::string quest;
  std::string beer;
  std::string money;
  std::string single;
};

struct Move {
  const char* what;
  SceneProcedure scene;
  const char* keys;
  Flags before;
  Flags after;
  // Compared as a prefix, so "" accepts whatever the row holds, as the order rows need.
  const char* first_line;  // row 6 of the first screen
  const char* last_line;   // and of the last
  int16_t health_after;
  // Where control must end up once the option's own screen, if there is one, has been left; the
  // order rows override it.
  SceneProcedure next = town::TownSquare;
};

constexpr const char* kArrival = "Sinulle on tullut paketti: ilmaisnäyte kaljaa!";
constexpr const char* kPostBank = "Olet posti-pankissa.";
constexpr const char* kNothingToSend = "Ei sinulla ole mitään mitä lähettää kellekkään!";

TEST_F(QuestTest, EachSceneMovesTheFlagsAsTheQuestSays) {
  constexpr const char* kRequest = "Laulat niin kovaa, että Rölli-Peikko tulee paikalle.";
  constexpr const char* kQuestKnown = "Nyt tiedät, mitä sinun pitää tehdä:";
  constexpr const char* kPolice = "Kytät olivat siellä";
  constexpr const char* kSent = "Lähetät Rölli-Peikolle korillisen kaljaa.";
  constexpr const char* kMoney = "Otat rahaa";
  constexpr const char* kAccepted = "The Rosita Vaahtera -single will be sent to Rölli-Peikko.";
  constexpr const char* kRefused = "Sorry, your 'REASON'-box was left empty. Please try again.";
  const Move moves[] = {
      {"the request", town::TrollDialogue, "{enter}", {"", "", ""}, {"given", "", ""}, kRequest,
       kQuestKnown, 100},
      {"the request over anything", town::TrollDialogue, "{enter}", {"given2", "mukana", ""},
       {"given", "mukana", ""}, kRequest, kQuestKnown, 100},
      {"post-bank before the request", town::PostBank, "3", {"", "", ""}, {"", "", ""}, kPostBank,
       kPostBank, 100},
      {"parcel arrives", town::PostBank, "{enter}3", {"given", "", ""}, {"given2", "mukana", ""}, kArrival,
       kPostBank, 100},
      {"single first, then the parcel", town::PostBank, "{enter}3", {"given3", "", ""},
       {"given2", "mukana", ""}, kArrival, kPostBank, 100},
      {"parcel arrives again after the single", town::PostBank, "{enter}3", {"given3", "mukana", ""},
       {"given2", "mukana", ""}, kArrival, kPostBank, 100},
      {"parcel already here", town::PostBank, "3", {"given2", "mukana", ""}, {"given2", "mukana", ""},
       kPostBank, kPostBank, 100},
      {"money taken: police, no parcel", town::PostBank, "{enter}", {"given", "", "otettu"},
       {"given", "", "otettu"}, kPolice, kPolice, 70},
      {"sending the parcel", town::PostBank, "2{enter}", {"given2", "mukana", ""},
       {"given2", "sendattu", ""}, kPostBank, kSent, 100},
      {"arrival, then sending it at once", town::PostBank, "{enter}2{enter}", {"given", "", ""},
       {"given2", "sendattu", ""}, kArrival, kSent, 100},
      {"nothing to send yet", town::PostBank, "2{enter}", {"", "", ""}, {"", "", ""}, kPostBank,
       kNothingToSend, 100},
      {"nothing to send any more", town::PostBank, "2{enter}", {"given2", "sendattu", ""},
       {"given2", "sendattu", ""}, kPostBank, kNothingToSend, 100},
      {"taking the money", town::PostBank, "1{enter}", {"given2", "sendattu", ""},
       {"given2", "sendattu", "otettu"}, kPostBank, kMoney, 100},
      {"order before the request", town::CdOrderPage, "", {"", "", ""}, {"", "", ""}, "", kRefused, 100,
       town::PortalPage},
      {"order after the request", town::CdOrderPage, "", {"given", "", ""}, {"given3", "", "", "sendattu"}, "",
       kAccepted, 100, town::PortalPage},
      {"order after the parcel", town::CdOrderPage, "", {"given2", "mukana", ""},
       {"given3", "mukana", "", "sendattu"}, "", kAccepted, 100, town::PortalPage},
      {"order after the parcel was sent", town::CdOrderPage, "", {"given2", "sendattu", ""},
       {"given3", "sendattu", "", "sendattu"}, "", kAccepted, 100, town::PortalPage},
      {"a second order", town::CdOrderPage, "", {"given3", "", "", "sendattu"}, {"given3", "", "", "sendattu"},
       "", kRefused, 100, town::PortalPage},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    // SetUp runs once per case, not per row, so the loop resets things itself. Otherwise the 30
    // health lost to the police in one row would still be missing in the next.
    town::Town() = {};
    shell::Health = 100;
    ForgetScreens();
    town::State& state = town::Town();
    state.QuestFlag = move.before.quest;
    state.BeerParcelFlag = move.before.beer;
    state.MoneyFlag = move.before.money;
    state.SingleSentFlag = move.before.single;
    Scene next = Run(move.scene, move.keys);
    // A menu choice returns the scene of its own screen, which needs a second run on the keys left
    // over. With "2{enter}" the 2 picks the sending and the Enter leaves its screen; with "3" the
    // bank returns the square at once, and that must not be run.
    if (next.run != move.next) next = next.run();  // the option's own screen
    EXPECT_EQ(next.run, move.next);
    EXPECT_EQ(state.QuestFlag, move.after.quest);
    EXPECT_EQ(state.BeerParcelFlag, move.after.beer);
    EXPECT_EQ(state.MoneyFlag, move.after.money);
    EXPECT_EQ(state.SingleSentFlag, move.after.single);
    EXPECT_EQ(shell::Health, move.health_after);
    auto screens = AllScreens();
    // Index 5 is row 6, as the rows are stored from zero. When a scene draws a single screen,
    // front and back are the same one.
    EXPECT_TRUE(screens.front()[5].starts_with(move.first_line)) << screens.front()[5];
    EXPECT_TRUE(screens.back()[5].starts_with(move.last_line)) << screens.back()[5];
  }
}

TEST_F(QuestTest, TakingTheMoneyIsACrimeAndEveryLaterVisitCostsThirty) {
  ASSERT_EQ(Run(town::PostBank, "1{enter}").run(), Scene{town::TownSquare});
  EXPECT_EQ(town::Town().CrimeCount, 1);
  EXPECT_EQ(TrimmedRow(6), "Otat rahaa, vaikka tuskin tulet ikinä tarvitsemaan sitä mihinkään.");
  // With the request given a parcel would be due, but the money taken above brings the police
  // instead.
  town::Town().QuestFlag = "given";
  // Thirty off each time, starting from 100. A fourth visit would give -20, so the loop stops
  // while the hero is still alive.
  for (int16_t health : {70, 40, 10}) {
    EXPECT_EQ(Run(town::PostBank, "{enter}"), Scene{town::TownSquare});
    EXPECT_EQ(shell::Health, health);
  }
  // The line runs past its row; the padding puts its last word alone at the start of the next.
  EXPECT_EQ(Row(6), "Kytät olivat siellä ja pieksivät sinua pampuilla kunnolla, mutta pääsit silti   ");
  EXPECT_EQ(TrimmedRow(7), "pakoon.");
  EXPECT_EQ(town::Town().QuestFlag, "given");
  EXPECT_EQ(town::Town().BeerParcelFlag, "");
}

// The single ordered after the parcel came (the CD shop's move, made by hand here): the
// parcel comes once more, and sending it completes the episode at the next square.
TEST_F(QuestTest, SecondArrivalAfterTheSingleThenSendingCompletesAtTheSquare) {
  town::State& state = town::Town();
  ASSERT_EQ(Run(town::TrollDialogue, "{enter}"), Scene{town::TownSquare});
  ASSERT_EQ(Run(town::PostBank, "{enter}3"), Scene{town::TownSquare});
  EXPECT_EQ(state.BeerParcelFlag, "mukana");
  // With "given3" the bank announces the parcel again, even though it is already "mukana".
  state.QuestFlag = "given3";
  state.SingleSentFlag = "sendattu";
  ForgetScreens();
  // The first Enter closes the arrival, 2 sends the parcel and the next Enter leaves that screen.
  // The last two pass the congratulations and the farewell, after which the program ends with
  // status 0.
  EXPECT_EQ(RunUntilTheEnd(town::PostBank, "{enter}2{enter}{enter}{enter}"), 0);
  auto screens = AllScreens();
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(screens[0][5], kArrival);
  EXPECT_EQ(screens[1][5], kPostBank);
  EXPECT_EQ(screens[2][5], "Lähetät Rölli-Peikolle korillisen kaljaa. Kippis vaan, peikko!");
  EXPECT_EQ(screens[3][1], "         ONNEKSI OLKOON!!!");  // no town square in between
  // The second arrival moved this back from "given3"; sending the parcel leaves it alone.
  EXPECT_EQ(state.QuestFlag, "given2");
  EXPECT_EQ(state.BeerParcelFlag, "sendattu");
}

TEST_F(QuestTest, TheRequestMakesTheNextShopVisitRemarkOnTheBeerOnce) {
  ASSERT_EQ(Run(town::TrollDialogue, "{enter}"), Scene{town::TownSquare});
  // The request arms the remark with "juuh", and the shop visit that shows it moves the flag on to
  // "aikojasitten", so the visit after that greets as usual.
  EXPECT_EQ(town::Town().BeerRemarkFlag, "juuh");
  ASSERT_EQ(Run(town::Shop, "0"), Scene{town::TownSquare});
  EXPECT_EQ(TrimmedRow(6), "Rölli-Peikon kaljaa ei tästä kaupasta saa, sori vaan. Mitäs muuta otat?");
  // The remark takes the greeting's place on row 6, so the menu still starts on row 7.
  EXPECT_EQ(TrimmedRow(7), "1 = Ruokaa");
  EXPECT_EQ(town::Town().BeerRemarkFlag, "aikojasitten");
  ASSERT_EQ(Run(town::Shop, "0"), Scene{town::TownSquare});
  EXPECT_EQ(TrimmedRow(6), "No niin, kaupassa ollaan. Mitäs otat?");
}

}  // namespace
