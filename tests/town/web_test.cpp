// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web in-process: each page's title line, pauses and way on; the browser's colours;
// the jokes.
#include <set>

#include "town/town_fixture.h"

namespace {

using test_support::TownFixture;
using town::Scene;

// The web pages are called directly here, one at a time, without playing the way to them. Run
// gives a page its keys and returns the scene that follows, while the fixture's clock, text rows
// and cell attributes show what the page did. The machine's state carries over from one Run to the
// next within a test, and the colour test depends on this.
class WebTest : public TownFixture {};

// Blanks fill the columns left over in the field: "AltaVista" has 9, so a width of 32 adds 23
// before the browser's name. Continuation bytes of UTF-8 are not counted, which keeps titles with
// letters such as ä aligned.
std::string TitleLine(const std::string& title, int width) {
  int columns = 0;
  for (char c : title) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return title + std::string(width - columns, ' ') + "Microsoft Internet Explorer";
}

TEST_F(WebTest, EveryPageHasItsTitleLinePausesAndWayOn) {
  // One visit: the page to call, the keys that leave it, and what must be true afterwards. Pages
  // with several ways out appear once for each way tested.
  struct Page {
    town::SceneProcedure page;
    const char* keys;
    std::string title_line;  // row 1
    double seconds;          // of pauses while the page is drawn and left
    town::SceneProcedure next;
  };
  const Page pages[] = {
      {town::PortalPage, "1", TitleLine("iNET keskuskatu", 27), 6, town::HomePage},
      {town::PortalPage, "5", TitleLine("iNET keskuskatu", 27), 6, town::Shop},
      {town::HomePage, "1", TitleLine("Jalo Haapsan virallinen kotisivu", 43), 6, town::MakersPage},
      {town::HomePage, "4", TitleLine("Jalo Haapsan virallinen kotisivu", 43), 6, town::PortalPage},
      {town::MakersPage, "{enter}", TitleLine("Zivodeduziver in WEB", 43), 2, town::HomePage},
      {town::NotFoundPage, "{enter}", TitleLine("File not found", 43), 2, town::HomePage},
      {town::JokesPage, "{enter}", TitleLine("Pampes Best Jokes Of 'Em All", 43), 2, town::HomePage},
      {town::ChatPage, "{esc}", TitleLine("Sininen Eläintarha Chat", 27), 2, town::PortalPage},
      {town::SearchPage, "haku{enter}", TitleLine("AltaVista", 32), 2, town::SearchResultPage},
      {town::SearchResultPage, "{enter}", TitleLine("Altavista", 32), 2, town::PortalPage},
      {town::CdShopPage, "2", TitleLine("CD-HEAVEN", 29), 1, town::PortalPage},
      {town::CdShopPage, "1", TitleLine("CD-HEAVEN", 29), 1, town::CdOrderPage},
      {town::CdOrderPage, "", TitleLine("CD-HEAVEN", 29), 3, town::PortalPage},  // refused: 1 + 2
  };
  platform::Color(shell::kBlack, shell::kWhite);
  for (const Page& page : pages) {
    SCOPED_TRACE(page.title_line);
    // The clock runs on through the table, so each page is measured from its own start.
    double start = Seconds();
    EXPECT_EQ(Run(page.page, page.keys).run, page.next);
    // Compared without tolerance: a page may spend its listed pauses and no other time on the
    // clock.
    EXPECT_EQ(Seconds() - start, page.seconds);
    EXPECT_EQ(TrimmedRow(1), page.title_line);
  }
  EXPECT_EQ(TitleLine("iNET keskuskatu", 27).size(), 54u);
  EXPECT_EQ(TitleLine("Jalo Haapsan virallinen kotisivu", 43).size(), 70u);
}

TEST_F(WebTest, ThePortalSetsTheBrowsersColoursAndTheShopTakesThemBack) {
  platform::Color(shell::kGreen, shell::kBlack);
  ASSERT_EQ(Run(town::PortalPage, "3"), Scene{town::SearchPage});
  // The high half of an attribute is the background and the low half the foreground, so 0xF0 is
  // black on bright white. The opposite corner is checked as well, to show that the colours cover
  // the whole screen.
  EXPECT_EQ(CellAt(1, 1).attribute, 0xF0);
  EXPECT_EQ(CellAt(25, 80).attribute, 0xF0);
  EXPECT_EQ(Rows(2, 12), (std::vector<std::string>{"", "", "MAINOSTAJAMME:", "", "", "",
                                                   "1 = http://www.pielavesi.example.fi/~jhaapsa/",
                                                   "2 = http://www.radiosininen.example.fi/elaintarha/chat.html",
                                                   "3 = http://www.altavista.example.com/",
                                                   "4 = http://www.cd-heaven.example.com/", "5 = Pois netistä"}));
  // Later pages only clear, in the same colours.
  ASSERT_EQ(Run(town::CdShopPage, "2"), Scene{town::PortalPage});
  EXPECT_EQ(CellAt(25, 80).attribute, 0xF0);
  ASSERT_EQ(Run(town::Shop, "0"), Scene{town::TownSquare});
  // The background is black again: 0x0E is yellow on black, and 0x02 in the text below is green on
  // black.
  EXPECT_EQ(CellAt(25, 80).attribute, 0x0E);
  EXPECT_EQ(CellAt(6, 1).attribute, 0x02);
}

TEST_F(WebTest, EachJokesPageReseedsAndShowsOneOfTheSevenJokes) {
  std::set<int> rolls;
  std::set<std::string> questions;
  // With even rolls, a given joke would be missed in a hundred visits about twice in ten million,
  // (6/7) to the power of 100.
  for (int visit = 0; visit < 100; ++visit) {
    ASSERT_EQ(Run(town::JokesPage, "{enter}"), Scene{town::HomePage});
    rolls.insert(town::Town().JokeRoll);
    questions.insert(TrimmedRow(5));
    EXPECT_EQ(Rows(2, 4), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(TrimmedRow(6).starts_with("-")) << TrimmedRow(6);
    bool three_lines = TrimmedRow(6) == "-???";
    EXPECT_EQ(TrimmedRow(7).starts_with("-"), three_lines);
    EXPECT_EQ(TrimmedRow(three_lines ? 8 : 7), "");
  }
  // Comparing the whole set also rules out a roll outside 1 to 7. Seven different questions then
  // show that no two rolls share a joke.
  EXPECT_EQ(rolls, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(questions.size(), 7u);
}

}  // namespace
