// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// South: doctor Doderoz's styrofoam hut, its keypad and the magic.
#include <string>

#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace dream {

// The southern scenes lead from the crossroads through the hut's keypad to Doderoz, who gives the
// magic that opens the farm in the north. Two things from elsewhere matter: the code on the
// oracle's ticket, and DreamNeedMagic, set when the farm stays out of reach. Nothing remembers an
// opened door, so each visit from the crossroads asks for the code again.
Scene D17SunnySouth() {
  shell::DrawDreamHeader();
  Say({N_("Etelässä paistaa aurinko. Ihan kivaa vaihteeksi."),
       N_("Edessäsi on pieni mökki, joka on rakennettu jostain styroksin näköisestä."),
       N_("1 = Mökkiin"),
       N_("2 = Takaisin risteykseen")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD18 : Scene::kD3;
}

Scene D18HutDoor() {
  shell::DrawDreamHeader();
  Say({N_("Tulet mökin ovelle, jossa lukee isoin kirjaimin:"),
       N_("'Tohtori Doderoz'"),
       "",
       N_("Oven lukkona toimii numeronäppäimistö, eikä mitään ovikelloa näy."),
       N_("Sisään haluavan on näpyteltävä siihen oikea luku."),
       N_("1 = Kokeilepas nakutella"),
       N_("2 = Ääh, mitä turhia")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD19 : Scene::kD3;
}

Scene D19Keypad() {
  shell::DrawDreamHeader();
  Say({N_("Mikähän on oikea luku?"), ""});
  std::string TypedCode = shell::ReadLine("_");
  // The code is compared as text, not as a number, so a leading zero or any other extra character
  // in the line makes it wrong.
  return TypedCode == kDoorCode ? Scene::kD20 : Scene::kD21;
}

Scene D20DoorOpens() {
  shell::DrawDreamHeader();
  // D21WrongCode pauses for the same time, so the wait does not give the result away before the
  // text does.
  shell::Pause(2);
  Say({N_("Oikein!!!"), N_("Ovi avautuu ja astut sisälle...")});
  shell::WaitForEnter();
  return Scene::kD22;
}

Scene D21WrongCode() {
  shell::DrawDreamHeader();
  shell::Pause(2);
  Say({N_("väärin.")});
  shell::WaitForEnter();
  // Back to the door, not the crossroads; tries are not counted, so the hero may go on guessing.
  return Scene::kD18;
}

Scene D22InsideHut() {
  shell::DrawDreamHeader();
  Say({N_("Seinillä roikkuu rumia tauluja. Joku on ilmeisesti maksanut niistä rahaa."),
       N_("Nurkassa istuu pirullisen näköinen mies, Dr. Doderoz."),
       N_("1 = Juttele Doderozlle"),
       N_("2 = Menepäs takaisin risteykseen")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD23 : Scene::kD3;
}

Scene D23TalkDoderoz() {
  shell::DrawDreamHeader();
  Say({N_("Sanot Doderozlle päivää"), N_("Doderoz sanoo takaisin."), "", N_("Lähtipäs hyvin liikkeelle!")});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({N_("Yhtäkkiä sinulle välähtää ajatus, ja kysyt Doderozlta:"),
       N_("'Sattuisiko sinulla olemaan jotain taikaa minulle?'")});
  shell::WaitForEnter();
  // D7OutOfReach sets this word, so a hero who has not yet failed to reach the farm gets no magic,
  // even with the right code.
  return Dream().DreamNeedMagic == "vakava" ? Scene::kD24 : Scene::kD25;
}

Scene D24MagicGiven() {
  shell::DrawDreamHeader();
  Say({N_("'Aivan niin. Tarvitset varmasti tätä taikaa, jota kutsun Chulepacabraksi.'"),
       "",
       N_("Doderoz ojentaa taian sinulle, ja tunnet olevasi voittamaton.")});
  // D6Stranger checks this word to let the hero into the farm yard instead of D7OutOfReach.
  Dream().DreamMagic = "paikalla";
  shell::WaitForEnter();
  return Scene::kD3;
}

// Changes no state, so the hero can come back and get the magic once he has been turned away from
// the farm.
Scene D25NoMagic() {
  shell::DrawDreamHeader();
  Say({N_("'Taikoja kyllä on, mutta sinä et tarvitse niistä ainuttakaan.'"),
       "",
       N_("Hyväksyt vastauksen mukisematta ja hölkkäät takaisin risteykseen.")});
  shell::WaitForEnter();
  return Scene::kD3;
}

}  // namespace dream
