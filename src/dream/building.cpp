// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// West: the government building, its desk lady and the lift to six floors.
#include <cmath>
#include <cstdint>
#include <string>

#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/endings.h"
#include "shell/screen.h"
#include "town/state.h"

namespace dream {
namespace {

constexpr int kDeskNumberRange = 6;

// What the hero said to the lady, and which information he asked for: her answer
// comes on a screen of its own.
std::string LadyChoice;
std::string InformationChoice;

}  // namespace

void ForgetBuildingChoices() {
  LadyChoice.clear();
  InformationChoice.clear();
}

Scene D26NoInterest() {
  shell::DrawDreamHeader();
  Say({"Näet jonkin hallintorakennuksen, mutta virastot eivät sinua juuri innosta."});
  shell::WaitForEnter();
  return Scene::kD3;
}

Scene D27EnterBuilding() {
  shell::DrawDreamHeader();
  Say({"Näet hallintorakennuksen ja tuumit, että sieltä voisit pelastaa tämän kuun.",
       "Niinpä marssit sisään."});
  shell::WaitForEnter();
  return Scene::kD28;
}

Scene D28Lobby() {
  shell::DrawDreamHeader();
  Say({"Olet pohjakerroksen aulassa, josta pääsee muutamaan suuntaan:",
       "1 = Hissiin",
       "2 = Höpöttämään tädille tiskin takana",
       "3 = Takaisin"});
  std::string key = shell::ReadChoice({"1", "2", "3"});
  if (key == "1") return Scene::kD33;
  if (key == "2") return Scene::kD29;
  return Scene::kD3;
}

Scene D29DeskLady() {
  shell::DrawDreamHeader();
  Say({"Nainen on kaunis. Hän katsoo sinua ja kysyy, mitä haluat.",
       "1 = 'Sinut, beibe!'",
       "2 = 'Vodka Martini, sekoitettuna, ei ravistettuna'",
       "3 = 'Tietoja'",
       "4 = Et mitään"});
  LadyChoice = shell::ReadChoice({"1", "2", "3", "4"});
  if (LadyChoice == "3") return Scene::kD31;
  if (LadyChoice == "4") return Scene::kD28;
  return Scene::kD30;
}

Scene D30Retort() {
  shell::DrawDreamHeader();
  Say({"Pimu vastaa:", LadyChoice == "1" ? "'Sori, mä oon varattu'" : "'Tää mikään kapakka oo!'"});
  shell::WaitForEnter();
  return Scene::kD29;
}

Scene D31Information() {
  shell::DrawDreamHeader();
  Say({"Mitäs tietoja haluat tältä pimazulta?",
       "1 = Joku numero 1-6",
       "2 = Pepsin ainesosat",
       "3 = Mitä on korporativismi",
       "4 = Takaisin"});
  InformationChoice = shell::ReadChoice({"1", "2", "3", "4"});
  return InformationChoice == "4" ? Scene::kD29 : Scene::kD32;
}

Scene D32InformationGiven() {
  shell::DrawDreamHeader();
  if (InformationChoice == "1") {
    // No reseeding here: every fresh run hears the same numbers.
    int16_t DeskNumber = static_cast<int16_t>(std::floor(platform::Rnd() * kDeskNumberRange) + 1);
    platform::PrintNoBreak("-");
    platform::Print(platform::FormatNumber(DeskNumber));
  } else if (InformationChoice == "2") {
    Say({"-Vesi, sokeri, hiilidioksidi, väri E150, happamuudensäätöaine E338,",
         "kofeiini, luontaiset aromit."});
  } else {
    Say({"-Korporativismi on sitä, kun valtion valta hajautetaan ammattiliitoille."});
  }
  shell::WaitForEnter();
  return Scene::kD29;
}

Scene D33Lift() {
  shell::DrawDreamHeader();
  Say({"Astut hissiin. Se on tyhjä, jos hissimusiikkia ei lasketa.",
       "Mihinkäs kerrokseen? (1 = aloituskerros)",
       "1-6"});
  std::string key = shell::ReadChoice({"1", "2", "3", "4", "5", "6"});
  if (key == "1") return Scene::kD28;
  if (key == "2") return Scene::kD34;
  if (key == "3") return Dream().DreamBomb == "pum" ? Scene::kD36 : Scene::kD35;
  if (key == "4") return Scene::kD39;
  if (key == "5") return Scene::kD41;
  return Scene::kD44;
}

Scene D34SecondFloor() {
  shell::DrawDreamHeader();
  Say({"Toisessa kerroksessa näyttää olevan jonkinlainen kidutuskammio.",
       "Käytävän päästä kuuluu huutoa ja kummallisia ääniä.",
       "Juokset kiljuen takaisin hissiin."});
  shell::WaitForEnter();
  return Scene::kD33;
}

Scene D35ThirdFloor() {
  shell::DrawDreamHeader();
  Say({"Kerroksessa on vessat ja palosammutin. Siinäpä se.",
       "1 = Vessaan",
       "2 = Hissiin"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD37 : Scene::kD33;
}

Scene D36Militia() {
  shell::DrawDreamHeader();
  Say({"Kerroksessa hyörii miliisejä tutkimassa jotain räjähdystä.", "Poistut paikalta..."});
  shell::WaitForEnter();
  return Scene::kD33;
}

Scene D37Toilet() {
  shell::DrawDreamHeader();
  Say({"Täällä haisee. Seinällä on kaksi peiliä ja lavuaari.",
       "Käytävällä seisoo yhä se vaahtosammutin.",
       "1 = Tee pommi lavuaariin käyttäen vaahtosammutinta ja kahta peiliä.",
       "2 = Hissiin"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD38 : Scene::kD33;
}

Scene D38SinkBomb() {
  shell::DrawDreamHeader();
  Say({"Tukit lavuaarin putket vessapaperilla ja täytät sen sammuttimen ponnekaasulla.",
       "Sitten asetat toisen peileistä 37½ asteen kulmaan ikkunasta paistavaan",
       "auringonsäteeseen nähden.",
       "Säde kimpoaa toiseen peiliin, siitä kattolamppuun ja sieltä lavuaariin.",
       "Matkalla säde kuumenee niin paljon, että kaasu syttyy.",
       "PUM! Lavuaari räjähtää tuhannen päreiksi.",
       "Naurat onnellisena.",
       "Tunnet olevasi MacGyver."});
  Dream().DreamBomb = "pum";
  shell::WaitForEnter();
  return Scene::kD33;
}

Scene D39FourthFloor() {
  shell::DrawDreamHeader();
  Say({"Kerroksessa on kummallisia kaappeja täynnä papereita.",
       "1 = Katselepas tarkemmin niitä papereita",
       "2 = Äläpäs katselekaan, vaan mene hissiin!"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD40 : Scene::kD33;
}

Scene D40Aliens() {
  shell::DrawDreamHeader();
  Say({"Papereissa on pelkkiä hallituksen salaisia pöytäkirjoja",
       "humanoidien vierailuista.",
       "Koska pidät humanoideista ja olet niiden hyvä kaveri,",
       "päätät kutsua paikalle pari avaruusoliota."});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({"'MAGAMAGAMAGAAA'",
       "Huudat sen kovaa ja tarmokkaasti.",
       "Kirkas valo häikäisee sinut, ja vaivut johonkin ihmeelliseen uneen."});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({"Mutta koska olit jo valmiiksi unessa, nukahtaminen toimiikin toisin päin,",
       "ja heräät!"});
  shell::WaitForEnter();
  // Awake: the town goes on with the dream's health and its own flags still empty.
  town::EpisodeStart();
}

Scene D41FifthFloor() {
  shell::DrawDreamHeader();
  Say({"Löydät papereita, joissa mainitaan Rupuli-hevonen. Tämä se on!",
       "1 = Polta paperi",
       "2 = Poistu"});
  if (shell::ReadChoice({"1", "2"}) == "2") return Scene::kD33;
  return Dream().DreamLighter == "muassa" ? Scene::kD43 : Scene::kD42;
}

Scene D42NoLighter() {
  shell::DrawDreamHeader();
  Say({"Sinulla ei ole sytkäriä."});
  shell::WaitForEnter();
  return Scene::kD41;
}

Scene D43PapersBurnt() {
  shell::DrawDreamHeader();
  Say({"Poltat paperin ja pelastat maailman."});
  shell::WaitForEnter();
  shell::CompleteDream();
}

Scene D44SixthFloor() {
  shell::DrawDreamHeader();
  if (Dream().DreamLighter == "muassa") {
    Say({"Täällä ei ole mitään!"});
  } else {
    Say({"Täällä ei ole mitään muuta kuin sytkäri.", "Otat sytkärin talteen."});
    Dream().DreamLighter = "muassa";
  }
  shell::WaitForEnter();
  return Scene::kD33;
}

}  // namespace dream
