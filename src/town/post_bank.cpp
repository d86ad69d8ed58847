// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The post-bank: the beer parcel for Rölli-Peikko, and money that brings the police.
#include <string>

#include "platform/platform.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

constexpr int kScreenWidth = 80;

// Too long for one row: the last word is pushed to the start of the next one.
std::string PoliceBeatingLine() {
  // TRANSLATORS: one sentence in two parts: the first fills row 1 (at most 80 characters),
  // the last word or two start row 2.
  return PadToWidth(platform::Tr("Kytät olivat siellä ja pieksivät sinua pampuilla kunnolla, mutta pääsit silti "),
                    kScreenWidth) +
         platform::Tr("pakoon.");
}

Scene TakeMoney() {
  State& town = Town();
  ++town.CrimeCount;
  town.MoneyFlag = "otettu";
  Preamble();
  platform::Print(platform::Tr("Otat rahaa, vaikka tuskin tulet ikinä tarvitsemaan sitä mihinkään."));
  shell::WaitForEnter();
  return {TownSquare};
}

Scene SendParcel() {
  State& town = Town();
  Preamble();
  if (town.BeerParcelFlag != "mukana") {
    platform::Print(platform::Tr("Ei sinulla ole mitään mitä lähettää kellekkään!"));
    shell::WaitForEnter();
    return {TownSquare};
  }
  platform::Print(platform::Tr("Lähetät Rölli-Peikolle korillisen kaljaa. Kippis vaan, peikko!"));
  shell::WaitForEnter();
  town.BeerParcelFlag = "sendattu";
  return {TownSquare};
}

}  // namespace

Scene PostBank() {
  State& town = Town();
  if (town.MoneyFlag == "otettu") {
    Preamble();
    platform::Print(PoliceBeatingLine());
    shell::WaitForEnter();
    shell::Health -= 30;
    return {TownSquare};
  }
  if (town.QuestFlag == "given" || town.QuestFlag == "given3") {
    Preamble();
    platform::Print(platform::Tr("Sinulle on tullut paketti: ilmaisnäyte kaljaa!"));
    town.BeerParcelFlag = "mukana";
    town.QuestFlag = "given2";
    shell::WaitForEnter();
  }
  Preamble();
  platform::Print(platform::Tr("Olet posti-pankissa."));
  platform::Print(platform::Tr("1 = Ota rahaa"));
  platform::Print(platform::Tr("2 = Lähetä paketti"));
  platform::Print(platform::Tr("3 = Poistu"));
  std::string key = shell::ReadChoice({"1", "2", "3"});
  if (key == "1") return {TakeMoney};
  if (key == "2") return {SendParcel};
  return {TownSquare};
}

}  // namespace town
