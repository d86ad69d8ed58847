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
  Say({"Vaivut entistäkin syvempään REM-uneen."});
  shell::Pause(1);
  Say({"Vajoat..."});
  shell::Pause(1);
  Say({"Vajoat vain edelleen.."});
  shell::Pause(1);
  Say({"Nukut nyt niin sikeästi, ettei mikään maailmassa saa sinua enää hereille."});
  // The key that ends the wait stays for the moon's menu.
  shell::Pause(0);
  return Scene::kD2;
}

Scene D2Moon() {
  shell::DrawDreamHeader();
  Say({"Huomaat näkeväsi unta Venuksen kolmannesta kuusta. Jännää!",
       "1 = Tutki tätä kuuta",
       "2 = Lopeta peli"});
  if (shell::ReadChoice({"1", "2"}) == "2") shell::GameOver();
  return Scene::kD3;
}

Scene D3Crossroads() {
  shell::DrawDreamHeader();
  Say({"Kuuta tutkiessasi huomaat, että vaihtoehtoja on peräti viisi:",
       "1 = Pohjoiseen",
       "2 = Itään",
       "3 = Etelään",
       "4 = Länteen",
       "5 = Lopeta peli"});
  std::string key = shell::ReadChoice({"1", "2", "3", "4", "5"});
  if (key == "1") return Scene::kD4;
  if (key == "2") return Scene::kD12;
  if (key == "3") return Scene::kD17;
  if (key == "4") return Dream().DreamPlague == "saatu" ? Scene::kD27 : Scene::kD26;
  shell::GameOver();
}

}  // namespace dream
