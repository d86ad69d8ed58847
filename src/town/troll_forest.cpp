// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The troll forest, where Rölli-Peikko asks for his beer and his single.
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

// One spoken line: its colour is set before printing and pause_after runs after it. In
// kTrollDialogue the pauses of the first nine lines add up to 12 seconds; the tenth has 0 and
// holds the screen until a key is pressed.
struct DialogueLine {
  int colour;
  std::string_view text;
  int pause_after;  // seconds; 0 waits for a key, which stays for the next read
};

// Rölli-Peikko in light green, the hero in yellow.
// TRANSLATORS: Rölli speaks in rhymes and giggles; the last line speaks of the player.
constexpr std::array<DialogueLine, 10> kTrollDialogue = {{
    {shell::kLightGreen, N_("Rölli: -Mä oon Rölli, hirmuinen peikko! Hihihihii!"), 2},
    {shell::kYellow, N_("Sinä: -Päivää. Minä olen Tolvio Tolvanen, Pielavedeltä."), 1},
    {shell::kLightGreen, N_("Rölli: -Rölli-Peikolla on metsässä tölli!"), 1},
    {shell::kYellow, N_("Sinä: -Joo joo, ja mulla on kesämökki järven rannalla."), 2},
    {shell::kLightGreen, N_("Rölli: -Hih."), 1},
    {shell::kYellow, N_("Sinä: -Niinpä. Mutta tulin tänne myös asioille."), 1},
    {shell::kLightGreen, N_("Rölli: -No, mikäs se asia sitten on?"), 1},
    {shell::kYellow, N_("Sinä: -Mitä minun pitäisi tehdä?"), 1},
    {shell::kLightGreen, N_("Rölli: -Lähetä mulle pullo kaljaa ja Rosita Vaahteran uusin sinkku!"), 2},
    {shell::kYellow, N_("Sinä: -Selvä. Odota hetki, niin tuo käyttäjä painaa jotain nappia."), 0},
}};

}  // namespace

Scene TrollForest() {
  Preamble();
  platform::Print(platform::Tr("Pitkän matkan jälkeen pääset vihdoin Rölli-metsän syvyyksiin."));
  platform::Print(platform::Tr("Mitä teet?"));
  platform::Print(platform::Tr("1 = Huuda Mustanaamiota"));
  platform::Print(platform::Tr("2 = Huuda Rölli-Peikkoa"));
  platform::Print(platform::Tr("3 = Laula 'YES SIR, I CAN BOOGIE' takaperin Kalle Kaarna -äänellä"));
  platform::Print(platform::Tr("4 = Mene Pielaveden keskustaan"));
  shell::ShowHealth();
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  if (key == "1") return {PhantomShout};
  if (key == "2") return {TrollShout};
  // Singing is the one choice that brings the troll and the quest. The two shouts lead back to
  // this menu.
  if (key == "3") return {TrollDialogue};
  return {TownSquare};
}

Scene PhantomShout() {
  Preamble();
  platform::Print(platform::Tr("Huudat Mustanaamiota, mutta hän ei kuule. Eivät edes pygmit ole kuulemassa."));
  platform::Print(platform::Tr("Vain Llongo-heimo kävelee ohi ja nauraa sinulle."));
  shell::WaitForEnter();
  return {TrollForest};
}

Scene TrollShout() {
  Preamble();
  platform::Print("'RÖÖÖLLIIII-PEEEIIIKKOOOO!'");
  platform::Print(platform::Tr("Huudat ja huudat, mutta peikkoa ei näy missään."));
  platform::Print("");
  platform::Print(platform::Tr("1 = Huuda uudestaan"));
  platform::Print(platform::Tr("2 = Luovuta"));
  // Shouting again costs 10 health through OwlKnock; giving up costs nothing.
  if (shell::ReadChoice({"1", "2"}) == "1") return {OwlKnock};
  return {TrollForest};
}

Scene OwlKnock() {
  Preamble();
  platform::Print(platform::Tr("Huudat lisää, mutta saat vain yhden pöllön suuttumaan."));
  platform::Print(platform::Tr("Pöllö koputtaa sinua otsaan. :("));
  shell::WaitForEnter();
  // Taken after Enter and not tested here: TrollForest's Preamble, run next, does the check. Three
  // rounds of shouting again cost 30.
  shell::Health -= 10;
  return {TrollForest};
}

Scene TrollDialogue() {
  Preamble();
  platform::Print(platform::Tr("Laulat niin kovaa, että Rölli-Peikko tulee paikalle."));
  shell::Pause(1);
  platform::Color(shell::kLightGreen);
  platform::Print("");
  for (const DialogueLine& line : kTrollDialogue) {
    platform::Color(line.colour);
    platform::Print(platform::Tr(line.text));
    shell::Pause(line.pause_after);
  }
  // The key that ended the last spoken line is still waiting to be read when this screen opens.
  Preamble();
  platform::Print(platform::Tr("Nyt tiedät, mitä sinun pitää tehdä:"));
  platform::Print(platform::Tr("hankkia Rölli-Peikolle pullo kaljaa ja Rosita Vaahteran sinkku."));
  shell::WaitForEnter();
  // The flags change only after Enter. BeerRemarkFlag is set only while empty: once Shop has
  // replaced it with another word, a second meeting does not bring the remark back.
  State& town = Town();
  // Set whatever the flag held before, so singing again reopens both errands. PostBank takes
  // "given" or "given3" and writes "given2"; CdOrderPage takes "given" or "given2" and writes
  // "given3". The two can thus be done in either order, for example "given", "given2", "given3".
  town.QuestFlag = "given";
  // The shop says a word about the beer on the next visit.
  if (town.BeerRemarkFlag.empty()) town.BeerRemarkFlag = "juuh";
  return {TownSquare};
}

}  // namespace town
