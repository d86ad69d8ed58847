// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Falling asleep, the moon and the crossroads at the middle of it.
#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/endings.h"
#include "shell/screen.h"

namespace dream {

Scene D1Sleep() {
  shell::DrawDreamHeader();
  Say({N_("Vaivut entistäkin syvempään REM-uneen.")});
  shell::Pause(1);
  Say({N_("Vajoat...")});
  shell::Pause(1);
  Say({N_("Vajoat vain edelleen..")});
  shell::Pause(1);
  Say({N_("Nukut nyt niin sikeästi, ettei mikään maailmassa saa sinua enää hereille.")});
  // The key that ends the wait stays for the moon's menu.
  shell::Pause(0);
  return Scene::kD2;
}

Scene D2Moon() {
  shell::DrawDreamHeader();
  Say({N_("Huomaat näkeväsi unta Venuksen kolmannesta kuusta. Jännää!"),
       N_("1 = Tutki tätä kuuta"),
       N_("2 = Lopeta peli")});
  if (shell::ReadChoice({"1", "2"}) == "2") shell::GameOver();
  return Scene::kD3;
}

Scene D3Crossroads() {
  shell::DrawDreamHeader();
  Say({N_("Kuuta tutkiessasi huomaat, että vaihtoehtoja on peräti viisi:"),
       N_("1 = Pohjoiseen"),
       N_("2 = Itään"),
       N_("3 = Etelään"),
       N_("4 = Länteen"),
       N_("5 = Lopeta peli")});
  std::string key = shell::ReadChoice({"1", "2", "3", "4", "5"});
  if (key == "1") return Scene::kD4;
  if (key == "2") return Scene::kD12;
  if (key == "3") return Scene::kD17;
  if (key == "4") return Dream().DreamPlague == "saatu" ? Scene::kD27 : Scene::kD26;
  shell::GameOver();
}

}  // namespace dream
