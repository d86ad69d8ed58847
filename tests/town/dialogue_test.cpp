// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two timed dialogues: each line in its speaker's colour, and the pauses between them.
#include "town/town_fixture.h"

namespace {

using test_support::TownFixture;
using town::Scene;

class DialogueTest : public TownFixture {
 protected:
  // The recorded screen whose row 6 is `first_line`, with its cells.
  int RecordedScreen(const std::string& first_line) {
    for (size_t i = 0; i < sink.screens.size(); ++i) {
      if (sink.screens[i][5] == first_line) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no screen begins with " << first_line;
    return -1;
  }
  int Foreground(int screen, int row) {
    return sink.screen_cells[screen].cells[(row - 1) * 80].attribute & 0x0F;
  }
};

const std::string kMainTitle = "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█";
const std::string kTownTitle = "█" + std::string(23, ' ') + "Tolvio 2: Rymistely" + std::string(36, ' ') + "█";

TEST_F(DialogueTest, LinesAlternateInTheirSpeakersColoursWithTheirPauses) {
  constexpr int Y = shell::kYellow, G = shell::kLightGreen;
  struct Dialogue {
    const char* what;
    town::SceneProcedure entry;
    const char* keys;
    const char* first_line;
    const char* hero_prefix;
    const char* other_prefix;
    std::vector<int> colours;  // from row 8
    double seconds;
    std::string title;  // row 3 of the dialogue screen: the disco's is the main game's
    town::SceneProcedure next;
  };
  const Dialogue dialogues[] = {
      {"disco", town::DanceFloor, "1{enter}{enter}", "Käytte tällaisen keskustelun:", "Sinä: '", "P-M:  '",
       {Y, G, Y, G, Y, G, Y, G}, 10, kMainTitle, town::DanceFloor},
      {"troll forest", town::TrollDialogue, "x{enter}",
       "Laulat niin kovaa, että Rölli-Peikko tulee paikalle.", "Sinä: -", "Rölli: -",
       {G, Y, G, Y, G, Y, G, Y, G, Y}, 13, kTownTitle, town::TownSquare},
  };
  for (const Dialogue& d : dialogues) {
    SCOPED_TRACE(d.what);
    ForgetScreens();
    SetKeys(d.keys);
    Scene next{d.entry};
    // Up to the scene that holds the dialogue, then through it.
    if (d.entry == town::DanceFloor) next = next.run();
    double start = Seconds();
    next = next.run();
    EXPECT_EQ(Seconds() - start, d.seconds);
    EXPECT_EQ(next.run, d.next);
    int screen = RecordedScreen(d.first_line);
    ASSERT_GE(screen, 0);
    const std::vector<std::string>& rows = sink.screens[screen];
    EXPECT_EQ(rows[2], d.title);
    EXPECT_EQ(rows[6], "");
    for (size_t i = 0; i < d.colours.size(); ++i) {
      int row = 8 + static_cast<int>(i);
      EXPECT_EQ(Foreground(screen, row), d.colours[i]) << rows[row - 1];
      EXPECT_TRUE(rows[row - 1].starts_with(d.colours[i] == Y ? d.hero_prefix : d.other_prefix)) << rows[row - 1];
    }
    EXPECT_EQ(rows[8 + d.colours.size() - 1], "");
  }
}

}  // namespace
