// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The town square, the hub most scenes come back to.
#include "platform/platform.h"
#include "shell/endings.h"
#include "shell/screen.h"
#include "sound/sound.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {

Scene TownSquare() {
  State& town = Town();
  Preamble();
  if (town.WakeUpFlag != "soitettu") {
    town.WakeUpFlag = "soitettu";
    PlayTownSound("makeday.wav");
    sound::WaitUntilPlayed();  // the menu comes when the hero is awake
  }
  if (town.DiscoKillFlag == "done") {
    platform::Print(platform::Tr("Vilkuilet ympärillesi: poliisit eivät ole enää kannoillasi. Huh, selvisit!"));
    town.DiscoKillFlag = "ok";
  }
  platform::Print("Where do you want to go today?");
  platform::Print("");
  platform::Print(platform::Tr("1 = K-lähikauppa"));
  platform::Print(platform::Tr("2 = Posti-pankki"));
  platform::Print(platform::Tr("3 = Disco"));
  platform::Print(platform::Tr("4 = Pois pelistä"));
  shell::ShowHealth();
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  if (key == "1") return {Shop};
  if (key == "2") return {PostBank};
  if (key == "3") return {DiscoEntry};
  shell::GameOver();
}

}  // namespace town
