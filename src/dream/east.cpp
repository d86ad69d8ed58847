// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// East: the forest, its one tall tree and the oracle in the cave.
#include <string>

#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace dream {

// The forest scenes east of the crossroads, with D13Forest as the hub between the tree, the cave
// and the way back. They set no flags and can be walked any number of times. What the hero takes
// from here is the number on the oracle's ticket, which the player has to remember and type at the
// hut's keypad in the south.
Scene D12ForestEdge() {
  shell::DrawDreamHeader();
  Say({N_("Idässä näet metsän ja päätät rohkeasti mennä sisälle.")});
  shell::WaitForEnter();
  return Scene::kD13;
}

Scene D13Forest() {
  shell::DrawDreamHeader();
  Say({N_("Ympärilläsi on parisataa puuta, ja suoraan edessäsi on jonkinlainen luola."),
       N_("1 = Kiipeä puuhun"),
       N_("2 = Mene luolaan"),
       N_("3 = Käänny takaisin")});
  std::string key = shell::ReadChoice({"1", "2", "3"});
  if (key == "1") return Scene::kD14;
  if (key == "2") return Scene::kD15;
  return Scene::kD3;
}

Scene D14Tree() {
  shell::DrawDreamHeader();
  Say({N_("Kiipeät korkeimpaan löytämääsi puuhun katsellaksesi ympärillesi."),
       N_("Puu on kuitenkin niin pieni, että olisit yhtä hyvin voinut nousta varpaillesi."),
       N_("Eikä sekään olisi auttanut yhtään.")});
  shell::WaitForEnter();
  return Scene::kD13;
}

Scene D15Cave() {
  shell::DrawDreamHeader();
  Say({N_("Astut pimeään luolaan, ja yhtäkkiä syttyvät tosi kirkkaat valot."),
       N_("Edessäsi on oraakkelin pää."),
       N_("1 = Oraakkelin pään luokse"),
       N_("2 = Taakse poistu!")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD16 : Scene::kD13;
}

Scene D16Oracle() {
  shell::DrawDreamHeader();
  // The last of these lines ends in a comma because the ticket's number, printed next, finishes
  // the sentence. It comes from kDoorCode, the constant D19Keypad compares with, so the clue and
  // the lock cannot drift apart.
  Say({N_("Oraakkeli sanoo:"),
       N_("'Tohtori Doderoz ottaa teidät kohta vastaan. Ottakaa vuoronumero, kiitos.'"),
       N_("Oraakkeli sylkäisee suustaan lipukkeen, ja katsot sitä tarkemmin,")});
  // TRANSLATORS: the ticket's number follows, in single quotes.
  platform::Print(platform::Tr("ja siinä lukee: '") + std::string(kDoorCode) + "'");
  Say({"",
       N_("Hmm..mielenkiintoista!"),
       N_("1 = Joo, takasin.")});
  // The result is dropped, as one key is all the menu offers; the call just holds the screen until
  // it is pressed.
  shell::ReadChoice({"1"});
  return Scene::kD13;
}

}  // namespace dream
