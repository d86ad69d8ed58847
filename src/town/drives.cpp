// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The road trip's short stops: Samppa, the town centre, the lake; and the police station.
#include <string>

#include "platform/platform.h"
#include "shell/endings.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

constexpr int kDriveSeconds = 2;
constexpr int kSinkSeconds = 2;

// The Lada on its way: an empty screen while the engine runs.
void Drive() {
  platform::Cls();
  PlayTownSound("autoajaa.wav");
  shell::Pause(kDriveSeconds);
}

}  // namespace

Scene SamppaPlace() {
  Drive();
  Preamble();
  PlayTownSound("autoseis.wav");
  platform::Print(platform::Tr("Huumeista pöllämystynyt Samppa ei oikein tajua mitään, mitä hänelle sanot."));
  platform::Print(platform::Tr("1 = Lyö Samppaa turpaan!"));
  platform::Print(platform::Tr("2 = Mene pois."));
  if (shell::ReadChoice({"1", "2"}) == "1") return {SamppaBeating};
  return {CarMenu};
}

Scene SamppaBeating() {
  Preamble();
  platform::Print(platform::Tr("Pöllämystynyt Samppa osoittautuu kovemmaksi vastukseksi kuin miltä näyttää,"));
  platform::Print(platform::Tr("mutta hakkaat hänet silti."));
  shell::WaitForEnter();
  shell::Health -= 10;
  return {TownSquare};
}

Scene TownCentreDrive() {
  Drive();
  return {TownSquare};
}

Scene LakeDrive() {
  Drive();
  PlayTownSound("uppoo.wav");
  shell::Pause(kSinkSeconds);
  shell::GameOver();
}

Scene PoliceStation() {
  if (Town().CrimeCount > 0) {
    // Straight under Terttu's answer, on the same screen.
    platform::Print(platform::Tr("Poliisit laittavat sinut sähkötuoliin liiallisesta lainrikkomisesta."));
    shell::WaitForEnter();
    shell::GameOver();
  }
  Preamble();
  platform::Print(platform::Tr("Sanot poliiseille hyvää päivää, ja he sanovat sinulle hyvää päivää takaisin."));
  shell::WaitForEnter();
  return {TownSquare};
}

}  // namespace town
