// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The town episode played through the program: the quest's beer half, every death, the
// quiz, the police, the lake and the disco.
#include "town/town_flow_support.h"

namespace {

using namespace town_flow;

// Each test hands a whole key script to PlayTown and examines the TownRun it gets back: the exit
// status, the recorded screens with their times, and the events such as sounds, animations and
// mode changes. The status is asserted first, because the recordings mean little if the program
// failed. Find and ExpectInOrder turn a text into a screen index, and that index anchors the later
// checks of rows, neighbouring screens and event times. An index is asserted before it is used as
// a subscript, since a text not found gives -1.
const std::string kDeathText = "Sait turpaasi niin pahasti, että kuolit.";
// One full 80-column row: a border block, 33 blanks, the 8 characters of the name, 37 blanks and a
// second block (1 + 33 + 8 + 37 + 1).
const std::string kMainTitle = "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█";
const std::string kSquareMenu = "Where do you want to go today?";
const std::string kEscapeLine = "Vilkuilet ympärillesi: poliisit eivät ole enää kannoillasi. Huh, selvisit!";

TEST(TownFlow, BeerHalfOfTheQuestFromWakingUpToTheSentParcel) {
  TownRun town = PlayTown(kBeerHalf);
  ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;

  // Waking up: the animation, a clean text screen, the square with its sound once.
  EXPECT_EQ(town.CountEvents("open makeday.wav"), 1);
  int square = town.Find(kSquareMenu);
  ASSERT_GE(square, 0);
  std::vector<std::string> start;
  // Walks back from the event position stored with the square's screen. The test i-- > 0 steps
  // down before the body runs, so the event at that position is left out and event 0 can still be
  // reached. Entries named "screen" are skipped, and inserting at the front puts the seven
  // collected events back in playing order.
  for (size_t i = town.shots[square].event; i-- > 0 && start.size() < 7;) {
    if (town.events[i].text != "screen") start.insert(start.begin(), town.events[i].text);
  }
  EXPECT_EQ(start, (std::vector<std::string>{"command play wakeup.anm", "open wakeup.anm", "mode vga256",
                                             "mode text", "mode vga16", "mode text", "open makeday.wav"}));
  EXPECT_EQ(town.shots[square].rows[5], kSquareMenu);
  EXPECT_EQ(town.shots[square].rows[21], "Terveytesi on  100 %");

  // Terttu: the door, ten seconds of waiting, her menu, the quiz and her answer.
  int door = town.ExpectInOrder({"Valitset mielestäsi hyvän vaihtoehdon, Lada Nivan",
                                 "kalassa Kuusamossa."});
  ASSERT_GE(door, 0);
  // ExpectInOrder returns the screen of the last text in its list, so the next index is the screen
  // that followed the door.
  int wait = door + 1;
  // Rows 5 to 15, eleven in number: ten waiting lines and then an empty one, which shows that no
  // eleventh wait was printed.
  std::vector<std::string> waited(town.shots[wait].rows.begin() + 5, town.shots[wait].rows.begin() + 16);
  std::vector<std::string> ten_waits(10, "Odotat...");
  ten_waits.push_back("");
  EXPECT_EQ(waited, ten_waits);
  EXPECT_DOUBLE_EQ(town.shots[wait].t - town.shots[door].t, 10);
  int answer = town.ExpectInOrder({"Terttu saapuu paikalle", "kun Vura keskeyttää sinut:",
                                   "Rehellisyys maan perii. :)", "No palana tietenkin!",
                                   "Zivodeduziver likes your attitude. :)", "Yeah, onnistuit.", "Terttu vastaa:"},
                                  wait);
  ASSERT_GE(answer, 0);
  int car_menu = town.Find("4 = Järveen");
  ASSERT_GE(car_menu, 0);
  // The driving sound must open two seconds before the stopping sound. Both searches start at the
  // car menu, so sounds from earlier in the run cannot match.
  EXPECT_NEAR(town.TimeOf("open autoajaa.wav", car_menu) + 2, town.TimeOf("open autoseis.wav", car_menu), 1e-6);
  EXPECT_GT(town.TimeOf("open Hey.wav", wait), 0);

  // The forest with the health lines, the dialogue and the request.
  int forest = town.ExpectInOrder({"Mitä teet?"}, answer);
  ASSERT_GE(forest, 0);
  EXPECT_EQ(town.shots[forest].rows[21], "Terveytesi on  100 %");
  // Starting from the forest matters for the last text: the square's menu was already shown after
  // waking up, and a search from the beginning could accept that one.
  int request = town.ExpectInOrder({"Rölli: -Lähetä mulle pullo kaljaa ja Rosita Vaahteran uusin sinkku!",
                                    "Nyt tiedät, mitä sinun pitää tehdä:", kSquareMenu},
                                   forest);
  ASSERT_GE(request, 0);

  // The shop says its word about the beer once; then the parcel comes and goes.
  int sent = town.ExpectInOrder({"Rölli-Peikon kaljaa ei tästä kaupasta saa", "No niin, kaupassa ollaan.",
                                 "Sinulle on tullut paketti: ilmaisnäyte kaljaa!", "Olet posti-pankissa.",
                                 "Lähetät Rölli-Peikolle korillisen kaljaa.", kSquareMenu, "Olet posti-pankissa.",
                                 "Ei sinulla ole mitään mitä lähettää kellekkään!", kSquareMenu},
                                request);
  ASSERT_GE(sent, 0);
  // The ordered search above would also pass if these lines came up again later, so the counts pin
  // each of them to a single showing.
  EXPECT_EQ(town.Count("Sinulle on tullut paketti"), 1);
  EXPECT_EQ(town.Count("Rölli-Peikon kaljaa ei tästä kaupasta saa"), 1);
  // Half the quest is no completion: the square's "4" ends in game over.
  EXPECT_EQ(town.CountEvents("command play gmethru.anm"), 0);
  EXPECT_EQ(town.CountEvents("command play gameover.anm"), 1);
}

TEST(TownFlow, EveryDeathShowsTheDeathScreenWithTheKillingHealth) {
  for (const Death& death : kDeaths) {
    SCOPED_TRACE(death.what);
    TownRun town = PlayTown(death.keys + "{enter}");
    ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
    int dead = town.Find(kDeathText);
    // Must be greater than 0, not merely found, because the screen before this one is read below.
    ASSERT_GT(dead, 0);
    const std::vector<std::string>& rows = town.shots[dead].rows;
    EXPECT_EQ(rows[2], kMainTitle);
    EXPECT_EQ(rows[5], kDeathText);
    // The health row differs from death to death, so it comes from the table together with the
    // keys and the last blow.
    EXPECT_EQ(rows[21], death.health_row);
    // Death comes at the next screen after the blow, before anything else is drawn.
    EXPECT_TRUE(town.shots[dead - 1].Has(death.last_blow));
    EXPECT_GT(town.TimeOf("command play gameover.anm", dead), 0);
  }
}

TEST(TownFlow, EveryWrongQuizAnswerEndsTheGameAfterItsReaction) {
  for (const WrongAnswer& wrong : kWrongAnswers) {
    SCOPED_TRACE(wrong.reaction);
    TownRun town = PlayTown(kToQuiz + wrong.answers);
    ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
    int reaction = town.Find(wrong.reaction);
    ASSERT_GT(reaction, 0);
    EXPECT_EQ(town.shots[reaction].rows[5], wrong.reaction);
    // The time between two neighbouring screens is how long the reaction was held, and each wrong
    // answer has its own length in the table.
    EXPECT_DOUBLE_EQ(town.shots[reaction].t - town.shots[reaction - 1].t, wrong.pause);
    // The mode change falls at the very moment the reaction screen ends, so no further wait or
    // screen fits between the reaction and the game-over sequence.
    EXPECT_EQ(town.TimeOf("mode vga16", reaction - 1), town.shots[reaction].t);
    // This line belongs to the right answers, as the beer half shows; -1 means that it was not
    // found on any screen.
    EXPECT_EQ(town.Find("Yeah, onnistuit."), -1);
    EXPECT_EQ(town.CountEvents("command play gameover.anm"), 1);
  }
}

TEST(TownFlow, PoliceStationGreetsTheInnocentAndFriesTheGuilty) {
  // Leaving Terttu's door and coming back finds the door again; no crime: a greeting.
  TownRun innocent = PlayTown(kInnocentAtThePolice);
  ASSERT_EQ(innocent.run.status, 0) << innocent.run.stderr_text;
  EXPECT_EQ(innocent.Count("kalassa Kuusamossa."), 2);
  int greeting = innocent.Find("Sanot poliiseille hyvää päivää");
  ASSERT_GT(greeting, 0);
  EXPECT_EQ(innocent.shots[greeting].rows[5],
            "Sanot poliiseille hyvää päivää, ja he sanovat sinulle hyvää päivää takaisin.");
  // The search starts one screen after the greeting, so it proves that the innocent player is let
  // back to the square.
  EXPECT_GE(innocent.Find(kSquareMenu, greeting + 1), 0);

  // One shot-up disco earlier: the chair, printed under Terttu's answer on the same screen.
  TownRun guilty = PlayTown(kGuiltyAtThePolice);
  ASSERT_EQ(guilty.run.status, 0) << guilty.run.stderr_text;
  int answer = guilty.Find("Terttu vastaa:");
  ASSERT_GE(answer, 0);
  const std::vector<std::string>& rows = guilty.shots[answer].rows;
  EXPECT_EQ(rows[9], "2 = Terttu pissii silmään, mennään Poliisi-asemalle.");
  EXPECT_EQ(rows[10], "Poliisit laittavat sinut sähkötuoliin liiallisesta lainrikkomisesta.");
  // The guilty player must not get the greeting as well: the two outcomes exclude each other.
  EXPECT_EQ(guilty.Find("Sanot poliiseille"), -1);
  EXPECT_EQ(guilty.CountEvents("command play gameover.anm"), 1);
}

TEST(TownFlow, DrivingIntoTheLakeEndsTheGameWithNoTextOfItsOwn) {
  TownRun town = PlayTown(kIntoTheLake);
  ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
  int menu = town.Find("4 = Järveen");
  ASSERT_GE(menu, 0);
  double left = town.shots[menu].t;
  double drive = town.TimeOf("open autoajaa.wav", menu);
  double sink = town.TimeOf("open uppoo.wav", menu);
  double over = town.TimeOf("mode vga16", menu);
  // A screen's time is the moment it was left, so equality here means that the car starts with the
  // key press, without delay. The sinking follows about 2 seconds later and the mode change about
  // 2 seconds after that, some 4 seconds in total.
  EXPECT_EQ(drive, left);
  EXPECT_NEAR(sink - drive, 2, 0.1);
  EXPECT_NEAR(over - sink, 2, 0.1);
  // Nothing drawn between the car menu and the game-over sequence.
  ASSERT_LT(menu + 1, static_cast<int>(town.shots.size()));
  // The next recorded screen is no earlier than the mode change, so nothing was shown during the
  // drive or the sinking.
  EXPECT_GE(town.shots[menu + 1].t, over);
}

TEST(TownFlow, AfterTheKillingTheEscapeLineShowsOnceAndTheDiscoStaysBarred) {
  TownRun town = PlayTown(kKillingInTheDisco);
  ASSERT_EQ(town.run.status, 0) << town.run.stderr_text;
  int attack = town.ExpectInOrder({"Käytte tällaisen keskustelun:", "Tapaaminen meni juuri niin kuin",
                                   "Rerare-Dozar iskee parhaillaan tyttöjä", "paff", "kriiks", "strunts strunts",
                                   "Olet murhannut hyvän ystäväsi!"});
  ASSERT_GE(attack, 0);
  EXPECT_DOUBLE_EQ(town.shots[attack - 1].t - town.shots[attack - 2].t, 1);
  const std::vector<std::string>& square = town.shots[attack + 1].rows;
  // The escape line takes row 5, where the menu's question normally stands, and pushes the
  // question down to row 6. After the barred visit below, the question is back on row 5.
  EXPECT_EQ(square[5], kEscapeLine);
  EXPECT_EQ(square[6], kSquareMenu);
  EXPECT_EQ(square[21], "Terveytesi on  90 %");
  int barred = town.Find("Et uskalla mennä enää takaisin rikospaikalle!", attack);
  ASSERT_GT(barred, attack);
  EXPECT_EQ(town.shots[barred + 1].rows[5], kSquareMenu);
  EXPECT_EQ(town.Count(kEscapeLine), 1);
  // The disco is tried twice but offers its question once: the second try meets the refusal
  // instead.
  EXPECT_EQ(town.Count("Mutta, haluatko mennä muuten vain Discoon?"), 1);
}

}  // namespace
