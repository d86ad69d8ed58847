// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the plain front end says for what the console prints: the game's own operations on
// a whole emulated PC, told line by line.
#include "frontend/common/narrator.h"

#include <functional>
#include <string>
#include <vector>

#include "shell/screen.h"
#include "support/game_fixture.h"

namespace {

using test_support::GameFixture;

struct Case {
  const char* name;
  std::function<void(frontend::PlainNarrator&)> play;
  std::vector<std::string> told;
  const char* keys = "";
};

// What the layers report, as the machine hands it on.
EventSink* g_reports = nullptr;
EventSink& Reports() { return *g_reports; }

// The program waits a moment, as a pause does.
void Wait(frontend::PlainNarrator& narrator) { narrator.ProgramWaits(false); }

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
       platform::Print("▀▀▀▀▀▀▀▀");
       platform::Print("█ toka █");
     },
     {"eka", "", "toka"}},
    {"a print zone is a blank; code page 437 comes out as UTF-8, control glyphs too",
     [](auto&) {
       platform::PrintZone("Kivikuora>");
       platform::Print("Hyvää yötä, Ölli!");
       platform::Print(std::string("\x1b\x01", 2));
     },
     {"Kivikuora> Hyvää yötä, Ölli!", "←☺"}},
    {"a text longer than the row is one line; LOCATE starts a new one",
     [](auto&) {
       platform::Print(std::string(100, 'x'));
       platform::PrintNoBreak("eka");
       platform::Locate(10, 1);
       platform::PrintNoBreak("toka");
     },
     {std::string(100, 'x'), "eka", "toka"}},
    {"a prompt is a line of its own, the typed line is the player's terminal's to show",
     [](auto&) {
       shell::ReadLine("Search: ");
       platform::Print("valmis");
     },
     {"Search:", "Redo from start", "Search:", "valmis"},
     "a,b{enter}  kissa {enter}"},
    {"pictures and animations in words, sounds as a word in brackets",
     [](auto&) {
       Reports().Screenshot("menu");
       Reports().Screenshot("intro-first");
       Reports().Screenshot("intro-last");
       Reports().Event("open menu.pal");
       Reports().Event("open MAKEDAY.WAV");
     },
     {"Kuva: valikko", "1 = Uusi peli", "", "[Animaatio: intro]", "[herätyskello soi]"}},
    {"an animation is told at its first frame, dark or not, not when it has played",
     [](auto&) {
       Reports().ScreenshotIfShowing("intro-first");
       platform::Print("kesken");
       Reports().Screenshot("intro-last");
     },
     {"[Animaatio: intro]", "kesken"}},
    {"the line under way is told before a sound, the rest after it",
     [](auto&) {
       platform::PrintNoBreak("Auto");
       Reports().Event("open autoajaa.wav");
       platform::Print(" lähtee.");
     },
     {"Auto", "[auto lähtee liikkeelle]", "lähtee."}},
};

class NarratorTest : public GameFixture {};

TEST_F(NarratorTest, TellsWhatTheConsolePrints) {
  for (const Case& c : kCases) {
    SetKeys(c.keys);
    std::vector<std::string> told;
    frontend::PlainNarrator narrator([&](std::string_view line) { told.emplace_back(line); });
    narrator.SetMachine(&pc);
    narrator.SetDescriptions({{"menu", {"Kuva: valikko", "1 = Uusi peli"}}});
    EventFanOut events;
    events.Add(sink);
    events.Add(narrator);
    pc.SetEvents(events);
    g_reports = &events;
    platform::Screen(platform::ScreenMode::kText);
    platform::Color(7, 0);
    shell::Health = 100;
    EXPECT_NO_THROW(c.play(narrator)) << c.name;
    narrator.Finish();
    pc.SetEvents(sink);
    EXPECT_EQ(told, c.told) << c.name;
  }
}

}  // namespace
