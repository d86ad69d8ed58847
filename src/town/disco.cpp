// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The disco: the talk with Rerare-Dozar, the attack on him, dancing and the shotgun.
#include <array>
#include <string_view>

#include "platform/platform.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

// One line of a scripted talk. The text is kept in Finnish and goes through Tr only when it is
// printed, so the table can be constexpr.
struct DialogueLine {
  int colour;
  std::string_view text;
  int pause_after;  // seconds; -1: none
};

// A value of its own, since 0 would not mean "no pause": shell::Pause(0) waits for a key. The last
// line of the talk uses it because WaitForEnter follows straight after.
constexpr int kNoPause = -1;

// The hero in yellow, Rerare-Dozar ("P-M") in light green.
// TRANSLATORS: the speakers' names take six columns, so the lines start together.
constexpr std::array<DialogueLine, 8> kSmallTalk = {{
    {shell::kYellow, N_("Sinä: 'Moro, Rerare-Dozar!'"), 1},
    {shell::kLightGreen, N_("P-M:  'No mutta moro, Tolvio!'"), 1},
    {shell::kYellow, N_("Sinä: 'Pitkästä aikaa, vai mitä?'"), 1},
    {shell::kLightGreen, N_("P-M:  'Joo... kai.'"), 2},
    {shell::kYellow, N_("Sinä: 'No, pidä hauskaa sitten.'"), 2},
    {shell::kLightGreen, N_("P-M:  'Kiitti, pidän. Pidä sinäkin!'"), 1},
    {shell::kYellow, N_("Sinä: 'Joo joo, moikka sitten.'"), 1},
    {shell::kLightGreen, N_("P-M:  'Moi moi.'"), kNoPause},
}};

// The sounds of the attack, one screen each.
// TRANSLATORS: the sounds of a beating, one screen each.
constexpr std::array<std::string_view, 3> kAttackSounds = {N_("paff"), N_("kriiks"), N_("strunts strunts")};

// Like the other scenes here, it names its successor in the returned Scene instead of calling it,
// so going back and forth to the dance floor does not nest calls.
Scene FirstTalk() {
  // Makes DanceFloor choose LaterTalk from now on, so this talk is heard once and the attack,
  // offered only by LaterTalk, comes within reach.
  Town().DiscoTalkFlag = "visited";
  shell::DrawMainHeader();
  platform::Print(platform::Tr("Käytte tällaisen keskustelun:"));
  platform::Print("");
  shell::Pause(1);
  for (const DialogueLine& line : kSmallTalk) {
    platform::Color(line.colour);
    platform::Print(platform::Tr(line.text));
    if (line.pause_after != kNoPause) shell::Pause(line.pause_after);
  }
  // Keys that cut the pauses short stay in the buffer. Other keys are dropped here, but an Enter
  // among them closes the screen at once.
  shell::WaitForEnter();
  Preamble();
  platform::Color(shell::kGreen);
  platform::Print(platform::Tr("Tapaaminen meni juuri niin kuin arvelitkin: latteasti."));
  shell::WaitForEnter();
  return {DanceFloor};
}

// Reached only through LaterTalk. It leaves for the town square, not the dance floor, and the flag
// it sets makes DiscoEntry turn the hero away from then on.
Scene Attack() {
  for (std::string_view sound : kAttackSounds) {
    Preamble();
    platform::Print(platform::Tr(sound));
    shell::Pause(1);
  }
  Preamble();
  platform::Print(platform::Tr("Rerare-Dozar makaa hengettömänä lattialla tanssijoiden tuijottaessa ympärillä."));
  platform::Print("");
  platform::Print(platform::Tr("Olet murhannut hyvän ystäväsi!"));
  platform::Print(platform::Tr("Sait pari mustelmaa itsekin."));
  platform::Print(platform::Tr("Kuulet poliisisireenit ja lähdet pakoon!"));
  State& town = Town();
  town.DiscoKillFlag = "done";
  ++town.CrimeCount;
  // Not clamped and not checked here: a hero at 10 leaves with 0, and the run ends when
  // DrawTownHeader next looks at Health.
  shell::Health -= 10;
  shell::WaitForEnter();
  return {TownSquare};
}

Scene LaterTalk() {
  Preamble();
  platform::Print(platform::Tr("Rerare-Dozar iskee parhaillaan tyttöjä, eikä hänellä ole enää aikaa sinulle."));
  platform::Print(platform::Tr("1 = Iske Rerare-Mauria jääpuikolla silmään"));
  platform::Print(platform::Tr("2 = Poistu takavasemmalle"));
  if (shell::ReadChoice({"1", "2"}) == "1") return {Attack};
  return {DanceFloor};
}

Scene Dance() {
  Preamble();
  platform::Print(platform::Tr("Eikä pirussa tanssita!"));
  shell::WaitForEnter();
  return {DanceFloor};
}

// Unlike Attack, this sets no flag, so DiscoEntry lets the hero in again and the scene can be
// repeated, with one more crime and 30 less health each time. Starting from 100 and with no other
// losses, three rounds leave 10 and a fourth leaves -20, which DrawTownHeader treats as death.
Scene Shooting() {
  Preamble();
  platform::Print(platform::Tr("Kaivat esiin katkaistun haulikon ja ammut savukoneen tohjoksi."));
  platform::Print(platform::Tr("Hädissäsi ehdit vielä puukottaa DJ:tä, ennen kuin sinut kannetaan väkisin ulos."));
  platform::Print(platform::Tr("Ihme kyllä, pääset karkuun."));
  ++Town().CrimeCount;
  shell::Health -= 30;
  shell::WaitForEnter();
  return {TownSquare};
}

}  // namespace

// The way in from town, and the place where the killing is remembered: DanceFloor itself does not
// look at DiscoKillFlag, so a path that skipped this scene would skip the ban too.
Scene DiscoEntry() {
  const State& town = Town();
  // Attack sets "done"; "ok" keeps the hero out just the same.
  if (town.DiscoKillFlag == "done" || town.DiscoKillFlag == "ok") {
    Preamble();
    platform::Print(platform::Tr("Et uskalla mennä enää takaisin rikospaikalle!"));
    shell::WaitForEnter();
    return {TownSquare};
  }
  Preamble();
  platform::Print(platform::Tr("Hei, eihän Tolvio tanssi! Ei ikinä, ei ikimaailmassa!"));
  shell::Pause(2);
  platform::Print(platform::Tr("Mutta, haluatko mennä muuten vain Discoon?"));
  // A key pressed during these pauses cuts them short but stays in the buffer, so an early 1 or 2
  // still reaches ReadChoice below.
  shell::Pause(1);
  platform::Print(platform::Tr("1 = Joo, diseen!"));
  shell::Pause(1);
  platform::Print(platform::Tr("2 = Ääh, disco sucks!"));
  if (shell::ReadChoice({"1", "2"}) == "1") return {DanceFloor};
  return {TownSquare};
}

// The hub of the disco: both talks and the dance can lead back here, while the attack, the
// shooting and choice 4 go to the town square.
Scene DanceFloor() {
  // The main game's title box here, and neither the goal check nor the death check.
  shell::DrawMainHeader();
  platform::Print(platform::Tr("Olet discossa, ja korviisi kantautuu aivan järjetön jumputus."));
  platform::Print(platform::Tr("Näet myös vanhan tuttusi, Dodidu-Ridez Areduraredurerin."));
  platform::Print(platform::Tr("1 = Jutellaan Rerare-Maurille"));
  platform::Print(platform::Tr("2 = Tanssitaan"));
  platform::Print(platform::Tr("3 = Laitetaan disco pakettiin!"));
  platform::Print(platform::Tr("4 = Lähdetään pois"));
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  // Any value other than "visited" counts as not having talked yet.
  if (key == "1") return {Town().DiscoTalkFlag == "visited" ? LaterTalk : FirstTalk};
  if (key == "2") return {Dance};
  if (key == "3") return {Shooting};
  // Only "4" gets this far, as ReadChoice lets no other key through.
  return {TownSquare};
}

}  // namespace town
