// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the plain front end says for what the console prints: the game's own operations on
// a whole emulated PC, told line by line, with what the game waits for and the keys F2
// and F3 as a front end that tells the game brings them.
#include "frontend/common/narrator.h"

#include <functional>
#include <string>
#include <vector>

#include "shell/screen.h"
#include "support/game_fixture.h"

namespace {

using test_support::GameFixture;

// One scene: play runs the game's operations, keys are typed into it, and told is the whole output
// in order, blank lines included. Rows without input leave keys out.
struct Case {
  const char* name;
  std::function<void(frontend::PlainNarrator&)> play;
  std::vector<std::string> told;
  const char* keys = "";
};

// What the layers report, as the machine hands it on.
EventSink* g_reports = nullptr;
// The plays capture nothing, so they reach the events of the current case through this. The
// pointer is set just before a play runs and names a local of the test's loop: call it only from
// within a play.
EventSink& Reports() { return *g_reports; }

// The program waits a moment, as a pause does.
void Wait(frontend::PlainNarrator& narrator) { narrator.ProgramWaits(false); }

// The scripted keys' host, with the narrator told of each wait and F2 and F3 going to it,
// as the plain front end and the browser's do.
class NarratedHost : public machine::Host {
 public:
  // Keeps references only, so the scripted host and the narrator must both outlive it.
  NarratedHost(machine::Host& keys, frontend::PlainNarrator& narrator) : keys_(keys), narrator_(narrator) {}
  // The narrator comes first, so that the screen and what is waited for are told before a scripted
  // key can answer. Only a wait that requires a key is passed on as true; a timed one ends by
  // itself and gets no line.
  void Idle(machine::Machine& m, machine::Micros deadline, machine::KeyWait keys) override {
    narrator_.ProgramWaits(keys == machine::KeyWait::kRequired);
    keys_.Idle(m, deadline, keys);
  }
  // A poll does not stop for a key, so it is reported like a timed wait.
  void Poll(machine::Machine& m) override {
    narrator_.ProgramWaits(false);
    keys_.Poll(m);
  }
  // True keeps the key from the game. That is why F2 and F3 in the rows below never bring the "[ei
  // valinta: ...]" answer that other unwanted keys get. A key with a character is left to the game
  // whatever its scan code.
  bool ClaimKey(machine::Machine&, machine::Key key) override {
    if (key.character != 0) return false;
    if (key.scan == machine::FunctionKey(2).scan) narrator_.RepeatScreen();
    else if (key.scan == machine::FunctionKey(3).scan) narrator_.TellWhereAndHow();
    else return false;
    return true;
  }

 private:
  machine::Host& keys_;
  frontend::PlainNarrator& narrator_;
};

// 30 lines and the wait, then F2: the 25 that stay on the screen and the wait.
std::vector<std::string> Scrolled() {
  // On 25 rows, 30 lines leave numbers 5 to 29. The line end after 29 has not scrolled the screen
  // yet, or 5 would be gone too.
  std::vector<std::string> told;
  for (int i = 0; i < 30; ++i) told.push_back(std::to_string(i));
  told.insert(told.end(), {"[1]", ""});
  for (int i = 5; i < 30; ++i) told.push_back(std::to_string(i));
  told.push_back("[1]");
  return told;
}

// The rows do not build on each other: each gets a new narrator, so a picture counts as new again
// in every row.
const Case kCases[] = {
    {"a title box is its title; the scene's lines follow",
     [](auto&) {
       shell::DrawTownHeader();
       platform::Print("Where do you want to go today?");
     },
     {"Tolvio 2: Rymistely", "", "Where do you want to go today?"}},
    {"the health line is its words, blanks as one",
     [](auto&) {
       shell::Health = -20;
       shell::ShowHealth();
     },
     {"Terveytesi on -20 %"}},
    {"a cleared screen is one blank line, however often it is cleared",
     [](auto& n) {
       platform::Print("eka");
       // Without this wait "eka" would be cleared before it was told, as the health line is in the
       // next row.
       Wait(n);
       platform::Cls();
       platform::Screen(platform::ScreenMode::kVga256);
       platform::Screen(platform::ScreenMode::kText);
       platform::Print("toka");
     },
     {"eka", "", "toka"}},
    {"lines cleared before the player could see them are not told",
     [](auto& n) {
       platform::Print("eka");
       Wait(n);
       shell::ShowHealth();  // as every town screen's preamble does, just before the clear
       platform::Cls();
       platform::Print("toka");
     },
     {"eka", "", "toka"}},
    {"empty lines of the game stay, bars and blocks go",
     [](auto&) {
       platform::Print("eka");
       platform::Print("");
       // A row of bars leaves no blank line behind; the one expected below comes from the empty
       // Print above.
       platform::Print("▀▀▀▀▀▀▀▀");
       platform::Print("█ toka █");
     },
     {"eka", "", "toka"}},
    {"a menu's = and rules of dots or dashes are not read; every word is",
     [](auto&) {
       platform::Print("1 = Uusi peli");
       platform::Print("10 = Kymmenen");
       // The = goes only after a menu's leading number; here it is part of the text and stays.
       platform::Print("Hinta = 5 mk");
       platform::Print("..........");
       // Dots attached to a word and a single dash are kept, while the run of five dashes is
       // dropped.
       platform::Print("Odotat... - ----- x");
     },
     {"1 Uusi peli", "10 Kymmenen", "Hinta = 5 mk", "Odotat... - x"}},
    {"a print zone is a blank; code page 437 comes out as UTF-8, control glyphs too",
     [](auto&) {
       platform::PrintZone("Kivikuora>");
       platform::Print("Hyvää yötä, Ölli!");
       // In code page 437 these two bytes are the glyphs ← and ☺, so they are told as characters
       // and not passed on as control bytes.
       platform::Print(std::string("\x1b\x01", 2));
     },
     {"Kivikuora> Hyvää yötä, Ölli!", "←☺"}},
    {"a text longer than the row is one line; LOCATE starts a new one",
     [](auto&) {
       // The text fills one row of 80 and 20 columns of the next, yet it must not be told as two
       // lines.
       platform::Print(std::string(100, 'x'));
       platform::PrintNoBreak("eka");
       platform::Locate(10, 1);
       platform::PrintNoBreak("toka");
     },
     {std::string(100, 'x'), "eka", "toka"}},
    {"a prompt is a line of its own and the wait for a line is said; the typed line is the terminal's",
     [](auto&) {
       // The comma makes the first answer "a,b" invalid, hence "Redo from start" and a second
       // prompt and wait. Neither typed line is among those told.
       shell::ReadLine("Search: ");
       platform::Print("valmis");
     },
     {"Search:", "[kirjoita ja Enter]", "Redo from start", "Search:", "[kirjoita ja Enter]", "valmis"},
     "a,b{enter}  kissa {enter}"},
    {"what the game waits for, once, after its screen: keys, Enter, any key; a timed pause says nothing",
     [](auto&) {
       platform::Print("Mitä teet?");
       platform::Print("1 = Joo");
       platform::Print("2 = Ei");
       // This pause runs out by itself and adds no line; Pause(0) below needs a key and is told as
       // "[paina jotain]".
       shell::Pause(1);
       shell::ReadChoice({"1", "2"});
       platform::Print("Hyvä.");
       shell::WaitForEnter();
       shell::Pause(0);
       shell::ReadChoice({"1", "2"});  // takes the key that ended the pause at once
     },
     {"Mitä teet?", "1 Joo", "2 Ei", "[1–2]", "Hyvä.", "[Enter]", "[paina jotain]", "[1–2]"},
     "1{enter}2"},
    {"a key thrown away is answered, once for a row of them",
     [](auto&) {
       platform::Print("Valitse.");
       // 5, 9, Esc and Up are all refused but answered once, then 3 is taken.
       shell::ReadChoice({"1", "2", "3", "4"});
       platform::Print("Kuva.");
       shell::WaitForEnter();
       // Neighbouring choices are told as a range, and the missing 4 splits it: "0–3, 5". The 4
       // and the Enter typed here again share one answer.
       shell::ReadChoice({"0", "1", "2", "3", "5"});
     },
     {"Valitse.", "[1–4]", "[ei valinta: 1–4]", "Kuva.", "[Enter]", "[ei valinta: Enter]", "[0–3, 5]",
      "[ei valinta: 0–3, 5]"},
     "59{esc}{up}3x{enter}4{enter}5"},
    {"pictures and animations in words, sounds as a word in brackets",
     [](auto&) {
       Reports().Screenshot("menu");
       Reports().Screenshot("intro-first");
       // The end of the animation adds no line, and neither does opening the palette below.
       Reports().Screenshot("intro-last");
       Reports().Event("open menu.pal");
       Reports().Event("open MAKEDAY.WAV");
     },
     {"Kuva: valikko", "1 Uusi peli", "", "[Animaatio: intro]", "[herätyskello soi]"}},
    {"a picture in full the first time, then in one line; F2 says it in full, F3 in its line",
     [](auto&) {
       platform::Screen(platform::ScreenMode::kVga256);
       Reports().Screenshot("menu");
       // A sound is told when it is opened and is not part of the screen, so F2 below does not say
       // it again.
       Reports().Event("open McClane.wav");
       Reports().Screenshot("menu");
       shell::ReadChoice({"1"});
     },
     {"Kuva: valikko", "1 Uusi peli", "[tunnari]", "", "Valikko", "[1]", "", "Kuva: valikko", "1 Uusi peli", "[1]",
      "Valikko", "[1]"},
     "{f2}{f3}1"},
    {"an animation is told at its first frame, dark or not, not when it has played",
     [](auto&) {
       Reports().ScreenshotIfShowing("intro-first");
       platform::Print("kesken");
       Reports().Screenshot("intro-last");
     },
     {"[Animaatio: intro]", "kesken"}},
    {"the line under way is told before a sound, the rest after it",
     [](auto&) {
       // The open line has to come out before the sound to keep the order of events. What is
       // printed on the same row afterwards is told as a line without its leading blank.
       platform::PrintNoBreak("Auto");
       Reports().Event("open autoajaa.wav");
       platform::Print(" lähtee.");
     },
     {"Auto", "[auto lähtee]", "lähtee."}},
    {"F2 says the screen again from its top; F3 its title, its health line and the wait",
     [](auto&) {
       shell::DrawTownHeader();
       platform::Print("Missä olet?");
       platform::Print("1 = Kauppa");
       shell::ShowHealth();
       shell::ReadChoice({"1"});
     },
     {"Tolvio 2: Rymistely", "", "Missä olet?", "1 Kauppa", "", "Terveytesi on 100 %", "[1]",  // the screen
      "", "Tolvio 2: Rymistely", "", "Missä olet?", "1 Kauppa", "", "Terveytesi on 100 %", "[1]",  // F2
      "Tolvio 2: Rymistely", "Terveytesi on 100 %", "[1]"},  // F3
     "{f2}{f3}1"},
    {"F2 on a screen that scrolled says what it still shows",
     [](auto&) {
       for (int i = 0; i < 30; ++i) platform::Print(std::to_string(i));
       shell::ReadChoice({"1"});
     },
     Scrolled(),
     "{f2}1"},
    {"after a playback: the confirmation, then the screen it reached, but no sound it did not play",
     [](auto& n) {
       // While quiet, nothing printed or reported is told, and "eka" is cleared for good before
       // the sound comes back. The picture shown meanwhile does not count as heard, so it is told
       // in full at the end.
       n.SetQuiet(true);
       platform::Print("eka");
       Reports().Screenshot("menu");
       Wait(n);
       platform::Cls();
       platform::Print("toka");
       Reports().Event("open makeday.wav");  // the card is silent by now
       platform::Print("kolmas");
       Wait(n);
       // Called while the narrator is still quiet, and yet it is the first line told, ahead of the
       // screen.
       n.Aside("[Palautettu (1)]");
       n.SetQuiet(false);
       Reports().Screenshot("menu");  // first heard now: in full
     },
     {"[Palautettu (1)]", "", "toka", "kolmas", "", "Kuva: valikko", "1 Uusi peli"}},
};

class NarratorTest : public GameFixture {};

TEST_F(NarratorTest, TellsWhatTheConsolePrintsAndWhatTheGameWaitsFor) {
  for (const Case& c : kCases) {
    SetKeys(c.keys);
    std::vector<std::string> told;
    // The view is copied into a string, so the list does not depend on how long the narrator keeps
    // its text. The list is declared before the narrator that writes to it.
    frontend::PlainNarrator narrator([&](std::string_view line) { told.emplace_back(line); });
    narrator.SetMachine(&pc);
    narrator.SetDescriptions({{"menu", {{"Kuva: valikko", "1 Uusi peli"}, "Valikko"}}});
    // The local name hides the fixture's host, hence this->host for the scripted one it wraps.
    NarratedHost host(*this->host, narrator);
    pc.SetHost(host);
    // The fixture's own sink stays in the chain, so it gets the same events as the narrator.
    EventFanOut events;
    events.Add(sink);
    events.Add(narrator);
    pc.SetEvents(events);
    g_reports = &events;
    // Puts back what an earlier row changed, such as the -20 of the health row or a picture mode.
    // The narrator is already listening, but no row expects a blank line from this start.
    platform::Screen(platform::ScreenMode::kText);
    platform::Color(7, 0);
    shell::Health = 100;
    // A throw is recorded as a failure and the loop goes on, so the machine is still given back
    // its sink and host.
    EXPECT_NO_THROW(c.play(narrator)) << c.name;
    // Rows that end without a wait have lines not told yet; this brings them out before the
    // comparison.
    narrator.Finish();
    // The fan-out and the wrapping host end with this pass of the loop, so the machine gets the
    // fixture's own ones back first.
    pc.SetEvents(sink);
    pc.SetHost(*this->host);
    EXPECT_EQ(told, c.told) << c.name;
  }
}

}  // namespace
