// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// East: the forest, its one tall tree and the oracle in the cave.
#include <string>

#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace dream {

Scene D12ForestEdge() {
  shell::DrawDreamHeader();
  Say({"Idässä näet metsän ja päätät rohkeasti mennä sisälle."});
  shell::WaitForEnter();
  return Scene::kD13;
}

Scene D13Forest() {
  shell::DrawDreamHeader();
  Say({"Ympärilläsi on parisataa puuta, ja suoraan edessäsi on jonkinlainen luola.",
       "1 = Kiipeä puuhun",
       "2 = Mene luolaan",
       "3 = Käänny takaisin"});
  std::string key = shell::ReadChoice({"1", "2", "3"});
  if (key == "1") return Scene::kD14;
  if (key == "2") return Scene::kD15;
  return Scene::kD3;
}

Scene D14Tree() {
  shell::DrawDreamHeader();
  Say({"Kiipeät korkeimpaan löytämääsi puuhun katsellaksesi ympärillesi.",
       "Puu on kuitenkin niin pieni, että olisit yhtä hyvin voinut nousta varpaillesi.",
       "Eikä sekään olisi auttanut yhtään."});
  shell::WaitForEnter();
  return Scene::kD13;
}

Scene D15Cave() {
  shell::DrawDreamHeader();
  Say({"Astut pimeään luolaan, ja yhtäkkiä syttyvät tosi kirkkaat valot.",
       "Edessäsi on oraakkelin pää.",
       "1 = Oraakkelin pään luokse",
       "2 = Taakse poistu!"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD16 : Scene::kD13;
}

Scene D16Oracle() {
  shell::DrawDreamHeader();
  Say({"Oraakkeli sanoo:",
       "'Tohtori Doderoz ottaa teidät kohta vastaan. Ottakaa vuoronumero, kiitos.'",
       "Oraakkeli sylkäisee suustaan lipukkeen, ja katsot sitä tarkemmin,"});
  platform::Print("ja siinä lukee: '" + std::string(kDoorCode) + "'");
  Say({"",
       "Hmm..mielenkiintoista!",
       "1 = Joo, takasin."});
  shell::ReadChoice({"1"});
  return Scene::kD13;
}

}  // namespace dream
