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

// The scenes west of the crossroads, each drawing its screen, reading a key and returning the next
// scene to the loop in RunDreamEpisode. The lobby and the lift are the hubs that the side scenes
// lead back to. Two file-level strings carry an answer from the scene that asks to the scene that
// replies, while DreamBomb and DreamLighter in Dream() remember what was done on the upper floors.
// The fourth floor can end in the town and the fifth in the completed dream, and neither of those
// endings returns a scene.
constexpr int kDeskNumberRange = 6;

// What the hero said to the lady, and which information he asked for: her answer
// comes on a screen of its own.
std::string LadyChoice;
std::string InformationChoice;

}  // namespace

// ResetDream calls this because the two answers live outside State, so assigning a fresh State
// there does not reach them.
void ForgetBuildingChoices() {
  LadyChoice.clear();
  InformationChoice.clear();
}

Scene D26NoInterest() {
  shell::DrawDreamHeader();
  Say({N_("Näet jonkin hallintorakennuksen, mutta virastot eivät sinua juuri innosta.")});
  shell::WaitForEnter();
  return Scene::kD3;
}

Scene D27EnterBuilding() {
  shell::DrawDreamHeader();
  Say({N_("Näet hallintorakennuksen ja tuumit, että sieltä voisit pelastaa tämän kuun."),
       N_("Niinpä marssit sisään.")});
  shell::WaitForEnter();
  return Scene::kD28;
}

Scene D28Lobby() {
  shell::DrawDreamHeader();
  Say({N_("Olet pohjakerroksen aulassa, josta pääsee muutamaan suuntaan:"),
       N_("1 = Hissiin"),
       N_("2 = Höpöttämään tädille tiskin takana"),
       N_("3 = Takaisin")});
  std::string key = shell::ReadChoice({"1", "2", "3"});
  if (key == "1") return Scene::kD33;
  // Whatever is neither "1" nor "2" falls through to the crossroads, so a new menu entry needs its
  // own test above the last return.
  if (key == "2") return Scene::kD29;
  return Scene::kD3;
}

Scene D29DeskLady() {
  shell::DrawDreamHeader();
  Say({N_("Nainen on kaunis. Hän katsoo sinua ja kysyy, mitä haluat."),
       N_("1 = 'Sinut, beibe!'"),
       N_("2 = 'Vodka Martini, sekoitettuna, ei ravistettuna'"),
       N_("3 = 'Tietoja'"),
       N_("4 = Et mitään")});
  // Kept at file level rather than in a local, since D30Retort runs as a separate call from the
  // loop and picks its reply by this answer.
  LadyChoice = shell::ReadChoice({"1", "2", "3", "4"});
  if (LadyChoice == "3") return Scene::kD31;
  if (LadyChoice == "4") return Scene::kD28;
  return Scene::kD30;
}

Scene D30Retort() {
  shell::DrawDreamHeader();
  // D29DeskLady sends only the answers other than "3" and "4" here, so what is not "1" is the
  // drink order.
  Say({N_("Pimu vastaa:"), LadyChoice == "1" ? N_("'Sori, mä oon varattu'") : N_("'Tää mikään kapakka oo!'")});
  shell::WaitForEnter();
  return Scene::kD29;
}

Scene D31Information() {
  shell::DrawDreamHeader();
  Say({N_("Mitäs tietoja haluat tältä pimazulta?"),
       N_("1 = Joku numero 1-6"),
       N_("2 = Pepsin ainesosat"),
       N_("3 = Mitä on korporativismi"),
       N_("4 = Takaisin")});
  InformationChoice = shell::ReadChoice({"1", "2", "3", "4"});
  // The answer is stored even when it is "4", but D32InformationGiven runs only after one of the
  // other three.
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
    Say({N_("-Vesi, sokeri, hiilidioksidi, väri E150, happamuudensäätöaine E338,"),
         N_("kofeiini, luontaiset aromit.")});
  } else {
    // Only "3" is left here, because "4" went back to the lady without passing through this scene.
    Say({N_("-Korporativismi on sitä, kun valtion valta hajautetaan ammattiliitoille.")});
  }
  shell::WaitForEnter();
  return Scene::kD29;
}

Scene D33Lift() {
  shell::DrawDreamHeader();
  Say({N_("Astut hissiin. Se on tyhjä, jos hissimusiikkia ei lasketa."),
       N_("Mihinkäs kerrokseen? (1 = aloituskerros)"),
       "1-6"});
  std::string key = shell::ReadChoice({"1", "2", "3", "4", "5", "6"});
  // Floor 1 is the lobby, so this is the way out of the building; the other floors all come back
  // to the lift.
  if (key == "1") return Scene::kD28;
  if (key == "2") return Scene::kD34;
  // Once the bomb has gone off, this floor leads to the militia instead of the washroom. The
  // toilet is reached only through D35ThirdFloor, so the bomb cannot be made a second time.
  if (key == "3") return Dream().DreamBomb == "pum" ? Scene::kD36 : Scene::kD35;
  if (key == "4") return Scene::kD39;
  if (key == "5") return Scene::kD41;
  return Scene::kD44;
}

Scene D34SecondFloor() {
  shell::DrawDreamHeader();
  Say({N_("Toisessa kerroksessa näyttää olevan jonkinlainen kidutuskammio."),
       N_("Käytävän päästä kuuluu huutoa ja kummallisia ääniä."),
       N_("Juokset kiljuen takaisin hissiin.")});
  shell::WaitForEnter();
  return Scene::kD33;
}

Scene D35ThirdFloor() {
  shell::DrawDreamHeader();
  Say({N_("Kerroksessa on vessat ja palosammutin. Siinäpä se."),
       N_("1 = Vessaan"),
       N_("2 = Hissiin")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD37 : Scene::kD33;
}

Scene D36Militia() {
  shell::DrawDreamHeader();
  Say({N_("Kerroksessa hyörii miliisejä tutkimassa jotain räjähdystä."), N_("Poistut paikalta...")});
  shell::WaitForEnter();
  return Scene::kD33;
}

Scene D37Toilet() {
  shell::DrawDreamHeader();
  Say({N_("Täällä haisee. Seinällä on kaksi peiliä ja lavuaari."),
       N_("Käytävällä seisoo yhä se vaahtosammutin."),
       N_("1 = Tee pommi lavuaariin käyttäen vaahtosammutinta ja kahta peiliä."),
       N_("2 = Hissiin")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD38 : Scene::kD33;
}

Scene D38SinkBomb() {
  shell::DrawDreamHeader();
  Say({N_("Tukit lavuaarin putket vessapaperilla ja täytät sen sammuttimen ponnekaasulla."),
       N_("Sitten asetat toisen peileistä 37½ asteen kulmaan ikkunasta paistavaan"),
       N_("auringonsäteeseen nähden."),
       N_("Säde kimpoaa toiseen peiliin, siitä kattolamppuun ja sieltä lavuaariin."),
       N_("Matkalla säde kuumenee niin paljon, että kaasu syttyy."),
       N_("PUM! Lavuaari räjähtää tuhannen päreiksi."),
       N_("Naurat onnellisena."),
       N_("Tunnet olevasi MacGyver.")});
  // The lift compares this exact word when floor 3 is chosen; a change here must be made there
  // too.
  Dream().DreamBomb = "pum";
  shell::WaitForEnter();
  return Scene::kD33;
}

Scene D39FourthFloor() {
  shell::DrawDreamHeader();
  Say({N_("Kerroksessa on kummallisia kaappeja täynnä papereita."),
       N_("1 = Katselepas tarkemmin niitä papereita"),
       N_("2 = Äläpäs katselekaan, vaan mene hissiin!")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD40 : Scene::kD33;
}

// Three screens, each with its own header and wait, lead out of the dream. There is no return
// statement, so the scene relies on the town's start never coming back to the loop.
Scene D40Aliens() {
  shell::DrawDreamHeader();
  Say({N_("Papereissa on pelkkiä hallituksen salaisia pöytäkirjoja"),
       N_("humanoidien vierailuista."),
       N_("Koska pidät humanoideista ja olet niiden hyvä kaveri,"),
       N_("päätät kutsua paikalle pari avaruusoliota.")});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({"'MAGAMAGAMAGAAA'",
       N_("Huudat sen kovaa ja tarmokkaasti."),
       N_("Kirkas valo häikäisee sinut, ja vaivut johonkin ihmeelliseen uneen.")});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({N_("Mutta koska olit jo valmiiksi unessa, nukahtaminen toimiikin toisin päin,"),
       N_("ja heräät!")});
  shell::WaitForEnter();
  // Awake: the town goes on with the dream's health and its own flags still empty.
  town::EpisodeStart();
}

Scene D41FifthFloor() {
  shell::DrawDreamHeader();
  Say({N_("Löydät papereita, joissa mainitaan Rupuli-hevonen. Tämä se on!"),
       N_("1 = Polta paperi"),
       N_("2 = Poistu")});
  // Leaving is tested first, so the lighter matters only to a hero who wants to burn the paper.
  if (shell::ReadChoice({"1", "2"}) == "2") return Scene::kD33;
  // Without the lighter D42NoLighter leads straight back to this menu; the hero has to leave by
  // the lift and fetch it from the sixth floor.
  return Dream().DreamLighter == "muassa" ? Scene::kD43 : Scene::kD42;
}

Scene D42NoLighter() {
  shell::DrawDreamHeader();
  Say({N_("Sinulla ei ole sytkäriä.")});
  shell::WaitForEnter();
  return Scene::kD41;
}

// The dream's winning end. Like the awakening on the fourth floor it returns no scene, so
// CompleteDream must not come back.
Scene D43PapersBurnt() {
  shell::DrawDreamHeader();
  Say({N_("Poltat paperin ja pelastat maailman.")});
  shell::WaitForEnter();
  shell::CompleteDream();
}

Scene D44SixthFloor() {
  shell::DrawDreamHeader();
  // The flag decides the text as well as the find: the first visit gives the lighter, and later
  // ones show an empty floor.
  if (Dream().DreamLighter == "muassa") {
    Say({N_("Täällä ei ole mitään!")});
  } else {
    Say({N_("Täällä ei ole mitään muuta kuin sytkäri."), N_("Otat sytkärin talteen.")});
    // D41FifthFloor looks for this same word before it lets the paper burn.
    Dream().DreamLighter = "muassa";
  }
  shell::WaitForEnter();
  return Scene::kD33;
}

}  // namespace dream
