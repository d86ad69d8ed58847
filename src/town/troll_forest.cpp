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

struct DialogueLine {
  int colour;
  std::string_view text;
  int pause_after;  // seconds; 0 waits for a key, which stays for the next read
};

// Rölli-Peikko in light green, the hero in yellow.
constexpr std::array<DialogueLine, 10> kTrollDialogue = {{
    {shell::kLightGreen, "Rölli: -Mä oon Rölli, hirmuinen peikko! Hihihihii!", 2},
    {shell::kYellow, "Sinä: -Päivää. Minä olen Tolvio Tolvanen, Pielavedeltä.", 1},
    {shell::kLightGreen, "Rölli: -Rölli-Peikolla on metsässä tölli!", 1},
    {shell::kYellow, "Sinä: -Joo joo, ja mulla on kesämökki järven rannalla.", 2},
    {shell::kLightGreen, "Rölli: -Hih.", 1},
    {shell::kYellow, "Sinä: -Niinpä. Mutta tulin tänne myös asioille.", 1},
    {shell::kLightGreen, "Rölli: -No, mikäs se asia sitten on?", 1},
    {shell::kYellow, "Sinä: -Mitä minun pitäisi tehdä?", 1},
    {shell::kLightGreen, "Rölli: -Lähetä mulle pullo kaljaa ja Rosita Vaahteran uusin sinkku!", 2},
    {shell::kYellow, "Sinä: -Selvä. Odota hetki, niin tuo käyttäjä painaa jotain nappia.", 0},
}};

}  // namespace

Scene TrollForest() {
  Preamble();
  platform::Print("Pitkän matkan jälkeen pääset vihdoin Rölli-metsän syvyyksiin.");
  platform::Print("Mitä teet?");
  platform::Print("1 = Huuda Mustanaamiota");
  platform::Print("2 = Huuda Rölli-Peikkoa");
  platform::Print("3 = Laula 'YES SIR, I CAN BOOGIE' takaperin Kalle Kaarna -äänellä");
  platform::Print("4 = Mene Pielaveden keskustaan");
  shell::ShowHealth();
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  if (key == "1") return {PhantomShout};
  if (key == "2") return {TrollShout};
  if (key == "3") return {TrollDialogue};
  return {TownSquare};
}

Scene PhantomShout() {
  Preamble();
  platform::Print("Huudat Mustanaamiota, mutta hän ei kuule. Eivät edes pygmit ole kuulemassa.");
  platform::Print("Vain Llongo-heimo kävelee ohi ja nauraa sinulle.");
  shell::WaitForEnter();
  return {TrollForest};
}

Scene TrollShout() {
  Preamble();
  platform::Print("'RÖÖÖLLIIII-PEEEIIIKKOOOO!'");
  platform::Print("Huudat ja huudat, mutta peikkoa ei näy missään.");
  platform::Print("");
  platform::Print("1 = Huuda uudestaan");
  platform::Print("2 = Luovuta");
  if (shell::ReadChoice({"1", "2"}) == "1") return {OwlKnock};
  return {TrollForest};
}

Scene OwlKnock() {
  Preamble();
  platform::Print("Huudat lisää, mutta saat vain yhden pöllön suuttumaan.");
  platform::Print("Pöllö koputtaa sinua otsaan. :(");
  shell::WaitForEnter();
  shell::Health -= 10;
  return {TrollForest};
}

Scene TrollDialogue() {
  Preamble();
  platform::Print("Laulat niin kovaa, että Rölli-Peikko tulee paikalle.");
  shell::Pause(1);
  platform::Color(shell::kLightGreen);
  platform::Print("");
  for (const DialogueLine& line : kTrollDialogue) {
    platform::Color(line.colour);
    platform::Print(line.text);
    shell::Pause(line.pause_after);
  }
  Preamble();
  platform::Print("Nyt tiedät, mitä sinun pitää tehdä:");
  platform::Print("hankkia Rölli-Peikolle pullo kaljaa ja Rosita Vaahteran sinkku.");
  shell::WaitForEnter();
  State& town = Town();
  town.QuestFlag = "given";
  // The shop says a word about the beer on the next visit.
  if (town.BeerRemarkFlag.empty()) town.BeerRemarkFlag = "juuh";
  return {TownSquare};
}

}  // namespace town
