// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The shop: the fixed gags, the random tables, the TV's lasting reaction and the CD's player.
#include <set>

#include "town/town_fixture.h"

namespace {

using test_support::TownFixture;
using town::Scene;

// Buys from the shop's menu over and over and compares the lines drawn with the rolls and texts
// left in the town's state. Fixed items are checked one by one, while the random ones are repeated
// until every entry has had ample chance to come up. The TV gets cases of its own, because its
// reaction outlives the visit that rolled it.
class ShopTest : public TownFixture {};

TEST_F(ShopTest, ItemsInTurnShowTheirLinesAndLeadOn) {
  struct Visit {
    const char* keys;
    std::vector<std::string> lines;  // from row 6
    town::SceneProcedure next;
  };
  // The order matters, as the visits share one state: the CD is refused while there is no player,
  // the first 7 buys one, and the second 7 finds it already owned.
  const Visit visits[] = {
      {"3{enter}",
       {"Valitset mielestäsi hyvän vaihtoehdon, Lada Nivan, ja lähdet ajelemaan."},
       town::CarMenu},
      {"4{enter}", {"Milloin SINÄ oikein TAJUAT, että TOLVIO EI TANSSI?!?"}, town::Shop},
      {"5{enter}",
       {"Luet kirjan ja naurat sen hauskoille tarinoille.", "Esimerkiksi tämä:", "",
        "'Herra YKSI on menossa kylään herra KAHDEN luo.", "", "Nyt heitä on KOLME!'"},
       town::Shop},
      {"6{enter}", {"Et omista CD-soitinta!"}, town::Shop},
      {"7{enter}", {"Nyt sinulla on CD-soitin"}, town::Shop},
      {"7{enter}", {"Sinulla on jo CD-soitin!"}, town::Shop},
      {"9{enter}",
       {"300 MHz:n Pentium II:lla ja ISDN-linjalla lähdet surffailemaan internettiin."},
       town::PortalPage},
      {"x{esc}{enter}0", {"No niin, kaupassa ollaan. Mitäs otat?"}, town::TownSquare},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.keys);
    Scene next = Run(town::Shop, visit.keys);
    if (next.run != visit.next) next = next.run();  // the item's own screen
    EXPECT_EQ(next.run, visit.next);
    for (size_t i = 0; i < visit.lines.size(); ++i) EXPECT_EQ(TrimmedRow(6 + i), visit.lines[i]);
  }
  EXPECT_EQ(town::Town().CdPlayerFlag, "joo");
  // The last visit left from the menu itself, so the menu is still on show here.
  EXPECT_EQ(Rows(7, 17), (std::vector<std::string>{
                             "1 = Ruokaa", "2 = Juomaa", "3 = Auton", "4 = Tanssin aakkoset -opaskirjan",
                             "5 = Matematiikka hauskaksi lapsille -kirjan", "6 = Musiikki CD:n",
                             "7 = CD-soitin", "8 = TV", "9 = Tietokone", "0 = pois kaupasta", ""}));
  EXPECT_EQ(TrimmedRow(22), "");  // no health line in the shop
}

TEST_F(ShopTest, EveryEntryOfEachRandomTableComesUpAfterItsVerb) {
  struct Table {
    const char* key;
    const char* verb;
    // Pointers to members let one loop read whichever roll and text belong to the item.
    int16_t town::State::*roll;
    std::string town::State::*text;
    int entries;
  };
  const Table tables[] = {
      {"1", "Syöt ", &town::State::FoodRoll, &town::State::FoodText, 5},
      {"2", "Juot ", &town::State::DrinkRoll, &town::State::DrinkText, 5},
      {"6", "Kuuntelet ", &town::State::MusicRoll, &town::State::MusicText, 10},
      {"8", "Katsot ", &town::State::ProgrammeRoll, &town::State::ProgrammeText, 5},
  };
  // Without the player, key 6 would give the refusal and roll no music.
  town::Town().CdPlayerFlag = "joo";
  for (const Table& table : tables) {
    SCOPED_TRACE(table.verb);
    std::set<int> rolls;
    std::set<std::string> texts;
    // Thirty visits per entry make a missed one very unlikely: with even rolls over 10 entries,
    // one stays out of 300 visits with a chance of 0.9^300, about 2 in 10^14.
    for (int visit = 0; visit < 30 * table.entries; ++visit) {
      ASSERT_EQ(Run(town::Shop, std::string(table.key) + "{enter}").run(), Scene{town::Shop});
      const town::State& state = town::Town();
      int roll = state.*table.roll;
      ASSERT_GE(roll, 1);
      ASSERT_LE(roll, table.entries);
      rolls.insert(roll);
      texts.insert(state.*table.text);
      // A prefix is enough, since the TV's line goes on with the reaction.
      EXPECT_TRUE(TrimmedRow(6).starts_with(table.verb + state.*table.text)) << TrimmedRow(6);
    }
    EXPECT_EQ(static_cast<int>(rolls.size()), table.entries);
    // As many texts as rolls means that no two entries share a text.
    EXPECT_EQ(static_cast<int>(texts.size()), table.entries);
  }
}

TEST_F(ShopTest, AFifthReactionRollRepeatsTheLastReaction) {
  std::string last_reaction;
  int fives = 0;
  std::set<std::string> reactions;
  for (int visit = 0; visit < 80; ++visit) {
    ASSERT_EQ(Run(town::Shop, "8{enter}").run(), Scene{town::Shop});
    const town::State& state = town::Town();
    ASSERT_GE(state.ReactionRoll, 1);
    ASSERT_LE(state.ReactionRoll, 5);
    if (state.ReactionRoll == 5) {
      ++fives;
      // A 5 leaves the stored text as it was. On the very first visit both sides are empty, so a 5
      // there passes too.
      EXPECT_EQ(state.ReactionText, last_reaction);
    } else {
      reactions.insert(state.ReactionText);
    }
    EXPECT_TRUE(state.ProgrammeText.ends_with(" "));
    // The 7 is the length of "Katsot " with its space. The untrimmed row is used because the
    // programme's text ends in a blank.
    EXPECT_EQ(Row(6).substr(0, 7 + state.ProgrammeText.size() + state.ReactionText.size()),
              "Katsot " + state.ProgrammeText + state.ReactionText);
    last_reaction = state.ReactionText;
  }
  // Makes sure that the repeat branch above was really taken.
  EXPECT_GT(fives, 0);
  EXPECT_EQ(reactions.size(), 4u);
}

TEST_F(ShopTest, TheFirstTvWithAFifthRollHasNoReaction) {
  // Find a time of day whose first reaction roll is a 5, then watch from a fresh state.
  for (int attempt = 0; attempt < 200; ++attempt) {
    // Emptying the state forgets the last reaction but does not turn the clock back, so the next
    // attempt can roll differently.
    town::Town() = {};
    ASSERT_EQ(Run(town::Shop, "8{enter}").run(), Scene{town::Shop});
    if (town::Town().ReactionRoll != 5) continue;
    EXPECT_EQ(town::Town().ReactionText, "");
    // Trimming the row removed the blank that ends the programme's text; it is put back for the
    // comparison.
    EXPECT_EQ(TrimmedRow(6) + " ", "Katsot " + town::Town().ProgrammeText);
    return;
  }
  FAIL() << "no fifth reaction roll came up";
}

// In English each drawn line is the verb's translation and the entry's, and the longest of
// them (a programme and a reaction together) still fits its row.
TEST_F(ShopTest, EveryDrawnLineFitsItsRowInEnglish) {
  texts::UseLanguage(texts::Language::kEnglish, &test_support::EnglishCatalog());
  town::Town().CdPlayerFlag = "joo";
  for (const char* key : {"1", "2", "6", "8"}) {
    SCOPED_TRACE(key);
    for (int visit = 0; visit < 150; ++visit) {
      ASSERT_EQ(Run(town::Shop, std::string(key) + "{enter}").run(), Scene{town::Shop});
      const town::State& state = town::Town();
      // The key is a plain char pointer, so one side is made a std::string to compare characters
      // and not addresses.
      const std::string line = key == std::string("1")   ? texts::Tr("Syöt ") + texts::Tr(state.FoodText)
                               : key == std::string("2") ? texts::Tr("Juot ") + texts::Tr(state.DrinkText)
                               : key == std::string("6") ? texts::Tr("Kuuntelet ") + texts::Tr(state.MusicText)
                                                         : texts::Tr("Katsot ") + texts::Tr(state.ProgrammeText) +
                                                               texts::Tr(state.ReactionText);
      // The expected line is trimmed like the row, as with no reaction yet it ends in the
      // programme's blank.
      EXPECT_EQ(TrimmedRow(6), line.substr(0, line.find_last_not_of(' ') + 1));
      // Text on row 7 would mean that the line had wrapped.
      EXPECT_EQ(TrimmedRow(7), "") << line;
    }
  }
}

}  // namespace
