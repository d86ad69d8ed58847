// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// South: doctor Doderoz's styrofoam hut, its keypad and the magic.
#include <string>

#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace dream {

Scene D17SunnySouth() {
  shell::DrawDreamHeader();
  Say({"Etelässä paistaa aurinko. Ihan kivaa vaihteeksi.",
       "Edessäsi on pieni mökki, joka on rakennettu jostain styroksin näköisestä.",
       "1 = Mökkiin",
       "2 = Takaisin risteykseen"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD18 : Scene::kD3;
}

Scene D18HutDoor() {
  shell::DrawDreamHeader();
  Say({"Tulet mökin ovelle, jossa lukee isoin kirjaimin:",
       "'Tohtori Doderoz'",
       "",
       "Oven lukkona toimii numeronäppäimistö, eikä mitään ovikelloa näy.",
       "Sisään haluavan on näpyteltävä siihen oikea luku.",
       "1 = Kokeilepas nakutella",
       "2 = Ääh, mitä turhia"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD19 : Scene::kD3;
}

Scene D19Keypad() {
  shell::DrawDreamHeader();
  Say({"Mikähän on oikea luku?", ""});
  std::string TypedCode = shell::ReadLine("_");
  return TypedCode == kDoorCode ? Scene::kD20 : Scene::kD21;
}

Scene D20DoorOpens() {
  shell::DrawDreamHeader();
  shell::Pause(2);
  Say({"Oikein!!!", "Ovi avautuu ja astut sisälle..."});
  shell::WaitForEnter();
  return Scene::kD22;
}

Scene D21WrongCode() {
  shell::DrawDreamHeader();
  shell::Pause(2);
  Say({"väärin."});
  shell::WaitForEnter();
  return Scene::kD18;
}

Scene D22InsideHut() {
  shell::DrawDreamHeader();
  Say({"Seinillä roikkuu rumia tauluja. Joku on ilmeisesti maksanut niistä rahaa.",
       "Nurkassa istuu pirullisen näköinen mies, Dr. Doderoz.",
       "1 = Juttele Doderozlle",
       "2 = Menepäs takaisin risteykseen"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD23 : Scene::kD3;
}

Scene D23TalkDoderoz() {
  shell::DrawDreamHeader();
  Say({"Sanot Doderozlle päivää", "Doderoz sanoo takaisin.", "", "Lähtipäs hyvin liikkeelle!"});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({"Yhtäkkiä sinulle välähtää ajatus, ja kysyt Doderozlta:",
       "'Sattuisiko sinulla olemaan jotain taikaa minulle?'"});
  shell::WaitForEnter();
  return Dream().DreamNeedMagic == "vakava" ? Scene::kD24 : Scene::kD25;
}

Scene D24MagicGiven() {
  shell::DrawDreamHeader();
  Say({"'Aivan niin. Tarvitset varmasti tätä taikaa, jota kutsun Chulepacabraksi.'",
       "",
       "Doderoz ojentaa taian sinulle, ja tunnet olevasi voittamaton."});
  Dream().DreamMagic = "paikalla";
  shell::WaitForEnter();
  return Scene::kD3;
}

Scene D25NoMagic() {
  shell::DrawDreamHeader();
  Say({"'Taikoja kyllä on, mutta sinä et tarvitse niistä ainuttakaan.'",
       "",
       "Hyväksyt vastauksen mukisematta ja hölkkäät takaisin risteykseen."});
  shell::WaitForEnter();
  return Scene::kD3;
}

}  // namespace dream
