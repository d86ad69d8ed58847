// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web played through the program: both orders to the end of the episode, the CD
// shop's refusals, the chat, the search and the title lines.
#include <regex>

#include "town/town_flow_support.h"

namespace {

using namespace town_flow;

// These tests play scripted visits to the web pages through the whole program and read the
// recorded screens and events afterwards. Pages are located by a text of their own, and the index
// found is then used to check the title row, the screen before or after, and the time between
// them. The accepted and refused order lines are shared by the tests of the quest and of the CD
// shop, which together cover when an order counts and when it is turned down.
const std::string kAccepted = "The Rosita Vaahtera -single will be sent to Rölli-Peikko.";
const std::string kRefused = "Sorry, your 'REASON'-box was left empty. Please try again.";
const std::string kFarewell = "         Pääsit juuri läpi Tolvio 2:n 'Rymistely' -osuuden.";

// Pads the title to a field of the given width and appends the browser's name. Width is counted in
// columns, not bytes: UTF-8 continuation bytes (10xxxxxx) are left out. "Sininen Eläintarha Chat"
// has 24 bytes but 23 columns, so a field of 27 gets 4 blanks. The title must not be wider than
// the field, or the blank count would turn negative.
std::string TitleLine(const std::string& title, int width) {
  int columns = 0;
  for (char c : title) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return title + std::string(width - columns, ' ') + "Microsoft Internet Explorer";
}

TEST(WebFlow, BothOrdersOfTheQuestCompleteTheEpisode) {
  for (const Order& order : kOrders) {
    SCOPED_TRACE(order.what);
    TownRun town = PlayTown(order.keys + "{enter}{enter}");
    ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
    int congratulations = town.ExpectInOrder({kAccepted, "         ONNEKSI OLKOON!!!", kFarewell});
    ASSERT_GE(congratulations, 0);
    int shown = town.Find("         ONNEKSI OLKOON!!!");
    // The congratulations must follow directly on the screen of the step that completed the quest,
    // and that step differs between the two orders.
    EXPECT_TRUE(town.shots[shown - 1].Has(order.last_screen));
    // The two texts are tested together, so a screen with just one of them is still accepted here.
    EXPECT_FALSE(town.shots[shown - 1].Has("Tolvio 2: Rymistely") && town.shots[shown - 1].Has("Mitäs otat?"));
    // Taking the last recorded screen also proves that nothing is shown after the farewell.
    const std::vector<std::string>& farewell = town.shots.back().rows;
    EXPECT_EQ(farewell[1], kFarewell);
    EXPECT_EQ(farewell[5], "         Ja lähetä meille palautetta Tolvio 2:sta:");
    EXPECT_EQ(town.CountEvents("command play gmethru.anm"), 1);
    EXPECT_EQ(town.CountEvents("command play gameover.anm"), 0);
    EXPECT_EQ(town.Count(kRefused), 0);
  }
}

TEST(WebFlow, TheCdShopRefusesBeforeTheRequestAndAfterAnAcceptedOrder) {
  TownRun early = PlayTown(kOrderTooEarly);
  ASSERT_EQ(early.run.status, 0) << early.run.stderr_text;
  int refused = early.Find(kRefused);
  ASSERT_GE(refused, 0);
  EXPECT_EQ(early.shots[refused].rows[5], kRefused);
  // One second of the page's own pause plus two for the refusal; an accepted order below takes 1 +
  // 3 instead.
  EXPECT_DOUBLE_EQ(early.shots[refused].t - early.shots[refused - 1].t, 1 + 2);
  EXPECT_EQ(early.Count(kAccepted), 0);

  TownRun twice = PlayTown(kOrderTwice);
  ASSERT_EQ(twice.run.status, 0) << twice.run.stderr_text;
  int accepted = twice.ExpectInOrder({kAccepted, kRefused});
  ASSERT_GE(accepted, 0);
  int first = twice.Find(kAccepted);
  EXPECT_DOUBLE_EQ(twice.shots[first].t - twice.shots[first - 1].t, 1 + 3);
  // The second order must not be accepted again, although the request has been made by then.
  EXPECT_EQ(twice.Count(kAccepted), 1);
  // Half the quest: no completion at the shop.
  EXPECT_EQ(twice.CountEvents("command play gmethru.anm"), 0);
}

// A chat row: the handle, blanks to column 15, the line.
bool IsChatRow(const std::string& row) {
  // The limits are 0-based: the mark must stand at index 0 to 9 and the line must begin at index
  // 14, which is column 15. With the mark at index 3, indexes 4 to 13 have to be blank. A row with
  // nothing after the mark fails too, since the search then finds no position equal to 14.
  size_t handle_end = row.find('>');
  if (handle_end == std::string::npos || handle_end >= 10 || row.size() <= 14) return false;
  return row.find_first_not_of(' ', handle_end + 1) == 14;
}

TEST(WebFlow, TheChatScrollsUntilEscAndAnExtendedKeyDoesNotLeave) {
  TownRun town = PlayTown(kChatScrolls);
  ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
  // The chat's screen is never cleared: the portal comes right after it.
  int chat = town.Find("MAINOSTAJAMME:") + 1;
  // If the portal was not found, -1 + 1 gives 0, so this check catches the missing portal as well.
  ASSERT_GT(chat, 0);
  ASSERT_EQ(town.Find("MAINOSTAJAMME:", chat), chat + 1);
  // It lasted past both holds: the extended key did not end it.
  EXPECT_GE(town.shots[chat].t - town.shots[chat - 1].t, 2 + 5 + 60);
  const std::vector<std::string>& rows = town.shots[chat].rows;
  // Scrolled: the title and the instructions are gone, chat rows fill the screen.
  EXPECT_NE(rows[0], TitleLine("Sininen Eläintarha Chat", 27));
  int chat_rows = 0;
  for (const std::string& row : rows) {
    if (row.empty()) continue;
    EXPECT_TRUE(IsChatRow(row)) << row;
    ++chat_rows;
  }
  // Without a minimum the loop above would also pass on an empty screen, because blank rows are
  // skipped.
  EXPECT_GE(chat_rows, 7);
}

TEST(WebFlow, EscAsTheFirstKeyLeavesTheChatAtOnce) {
  TownRun town = PlayTown(kChatLeftAtOnce);
  ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
  int chat = town.Find("Kuuntele chattia painamalla jotain nappia.");
  ASSERT_GE(chat, 0);
  const std::vector<std::string>& rows = town.shots[chat].rows;
  EXPECT_EQ(rows[0], TitleLine("Sininen Eläintarha Chat", 27));
  EXPECT_EQ(rows[5], "Paina esc poistuaksesi chatista.");
  // Empty rows below the instructions show that no chat line was printed before the key was taken.
  for (size_t i = 6; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << i;
  EXPECT_EQ(town.Find("MAINOSTAJAMME:", chat + 1), chat + 1);
  // The two seconds are the page's own pause, so leaving adds no time.
  EXPECT_DOUBLE_EQ(town.shots[chat].t - town.shots[chat - 1].t, 2);
}

TEST(WebFlow, SearchAsksAgainThenCountsMatchesWithoutReseeding) {
  std::vector<std::string> result_lines;
  // The same keys are played at different times of day. A generator seeded from the clock would be
  // likely to give different counts, which is why the result lines are kept and compared after the
  // loop.
  for (const char* time_of_day : kSearchTimes) {
    SCOPED_TRACE(time_of_day);
    TownRun town = PlayTown(kSearch, {"--time-of-day", time_of_day});
    ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
    int form = town.Find("Redo from start");
    ASSERT_GE(form, 0);
    const std::vector<std::string>& rows = town.shots[form].rows;
    EXPECT_EQ(rows[0], TitleLine("AltaVista", 32));
    // The comma splits the entry into two values where one is wanted, so the prompt rejects it and
    // asks again on the same screen.
    EXPECT_EQ(rows[7], "Search: a,b");
    EXPECT_EQ(rows[8], "Redo from start");
    EXPECT_EQ(rows[9], "Search:");  // the blank query, then a fresh form
    int again = town.Find("Search: \"tolvio\"", form + 1);
    ASSERT_EQ(again, form + 1);
    EXPECT_EQ(town.shots[again].rows[7], "Search: \"tolvio\"");
    int result = town.Find("documents match your query!");
    ASSERT_GT(result, again);
    const std::vector<std::string>& found = town.shots[result].rows;
    EXPECT_EQ(found[0], TitleLine("Altavista", 32));
    EXPECT_TRUE(std::regex_match(found[7], std::regex(" [0-9]+  documents match your query!"))) << found[7];
    // std::stoi skips the leading blank and stops at the first character that is not a digit, so
    // the rest of the line does no harm.
    EXPECT_LT(std::stoi(found[7]), 29475);
    EXPECT_EQ(found[8], "");
    EXPECT_EQ(found[9], "Error! Unable to connect 192.0.2.74");
    EXPECT_EQ(found[10], "Broken pipe..");
    result_lines.push_back(found[7]);
  }
  // Nothing reseeded on the way: the count comes from the generator's fixed start.
  EXPECT_EQ(result_lines[0], result_lines[1]);
}

TEST(WebFlow, EveryPageShowsItsTitleLineAtItsFieldWidth) {
  TownRun town = PlayTown(kEveryPage);
  ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
  // Each page by a line of its own, in the order visited.
  const std::pair<std::string, std::string> pages[] = {
      {"MAINOSTAJAMME:", TitleLine("iNET keskuskatu", 27)},
      {"Tervetuloa maailmanlaajuisen verkon", TitleLine("Jalo Haapsan virallinen kotisivu", 43)},
      {"Zivodeduziver on paras!", TitleLine("Zivodeduziver in WEB", 43)},
      {"Error 404", TitleLine("File not found", 43)},
      {"Tervetuloa maailmanlaajuisen verkon", TitleLine("Jalo Haapsan virallinen kotisivu", 43)},
      {"Pampes Best Jokes", TitleLine("Pampes Best Jokes Of 'Em All", 43)},
      {"Paina esc poistuaksesi chatista.", TitleLine("Sininen Eläintarha Chat", 27)},
      {"Search: haku", TitleLine("AltaVista", 32)},
      {"documents match your query!", TitleLine("Altavista", 32)},
      {"Buy any CD at all!", TitleLine("CD-HEAVEN", 29)},
  };
  int at = 0;
  for (const auto& [text, title] : pages) {
    // Each search starts at the page found last. That is how the home page can be listed twice:
    // the second search begins at the error page and cannot fall back to the first visit.
    at = town.Find(text, at);
    ASSERT_GE(at, 0) << text;
    EXPECT_EQ(town.shots[at].rows[0], title);
  }
  // Guards the helper itself: the browser's name has 27 characters, so the fields of 27 and 43
  // give 54 and 70.
  EXPECT_EQ(TitleLine("iNET keskuskatu", 27).size(), 54u);
  EXPECT_EQ(TitleLine("Jalo Haapsan virallinen kotisivu", 43).size(), 70u);
}

}  // namespace
