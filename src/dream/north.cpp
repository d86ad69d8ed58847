// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// North: the horse farm, out of reach without magic, and its yard.
#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/endings.h"
#include "shell/screen.h"

namespace dream {
namespace {

// Letters in turn upper and lower case, so the maidens' note looks like it should.
constexpr std::string_view kNote = "'ThE sNeEzInG hOrSe FeArS tHe FiFtH fIrE'";
// The house's flag word is said on the yard's screen.
constexpr std::string_view kBurntHouse = N_("palanut");

}  // namespace

Scene D4HorseFarm() {
  shell::DrawDreamHeader();
  Say({N_("Pohjoisessa siintää hevosfarmi. Kuulostaa lupaavalta."),
       N_("1 = Mene lähemmäs"),
       N_("2 = Takaisin")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD5 : Scene::kD3;
}

Scene D5Approach() {
  shell::DrawDreamHeader();
  Say({N_("Mitä lähemmäs menet, sitä ohuemmaksi ilma käy. Joku lähestyy sinua!"),
       N_("Tulija näyttää aika isolta. Siis niinku tosi isolta."),
       N_("1 = Odota lähestyjää"),
       N_("2 = Juokse karkuun")});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD6 : Scene::kD3;
}

Scene D6Stranger() {
  // The sound starts while the approach is still on the screen.
  PlayScarySound();
  shell::DrawDreamHeader();
  Say({N_("Jäät odottamaan tulijaa, mutta yhtäkkiä se häviää kuin pieru Saharaan."),
       N_("Alkaa vähän pelottaa. Onkohan tämä sittenkin painajainen?")});
  shell::Pause(3);
  Say({N_("1 = Jatka matkaa hevosfarmin pihaan"),
       N_("2 = Juokse takaisin risteykseen")});
  if (shell::ReadChoice({"1", "2"}) == "2") return Scene::kD3;
  return Dream().DreamMagic == "paikalla" ? Scene::kD8 : Scene::kD7;
}

Scene D7OutOfReach() {
  shell::DrawDreamHeader();
  PlayScarySound();
  Say({N_("Matkasi kohti farmia jatkuu, mutta tuntuu kuin polkisit paikallasi."),
       N_("Maisemat kyllä liikkuvat, mutta farmi ei tule pätkääkään lähemmäs."),
       N_("Päästäksesi perille tarvitset ilmeisesti tohtori Doderozin taikaa.")});
  shell::Pause(3);
  Say({N_("1 = Lähde pois")});
  Dream().DreamNeedMagic = "vakava";
  shell::ReadChoice({"1"});
  return Scene::kD3;
}

Scene D8FarmYard() {
  // The yard opens with the town's preamble, title box and all.
  shell::CheckTownGoal();
  shell::DrawTownHeader();
  Say({N_("Chulepacabra-taian voimalla pääset eteenpäin ja saavut hevosfarmin pihaan."),
       N_("Jostain kuuluu naurua, laulua ja veden loisketta."),
       N_("Vasemmalla kauniit neidot tanssivat diskomusiikin tahdissa."),
       N_("Oikealla on ravit")});
  // TRANSLATORS: one line: "Edessäsi on " + "palanut" (the house has burnt) or nothing +
  // " talo" (house); keep the blanks at the ends.
  platform::PrintNoBreak(platform::Tr("Edessäsi on "));
  platform::PrintNoBreak(platform::Tr(Dream().DreamHouse));
  platform::Print(platform::Tr(" talo"));
  Say({N_("1 = Vasen"),
       N_("2 = Oikea"),
       N_("3 = Eteen"),
       N_("4 = Taakse")});
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  if (key == "1") return Scene::kD9;
  if (key == "2") return Scene::kD10;
  if (key == "3") return Scene::kD11;
  return Scene::kD3;
}

Scene D9Maidens() {
  shell::DrawDreamHeader();
  Say({N_("Lähestyt neitoja kädet levällään, mutta he katoavat kuin tuhka tuuleen."),
       N_("Outoa..."),
       N_("Tarkemmin katsoessasi huomaat maassa lapun ja päätät lukea sen.")});
  shell::WaitForEnter();
  Say({N_("Lapussa lukee:"),
       kNote,
       N_("Mietit lappua pitkään, mutta et saa siitä mitään tolkkua."),
       N_("Laitat lapun takaisin maahan, ja neidot ilmestyvät taas tanssimaan."),
       N_("Hieman pöllämystyneenä lähdet pois.")});
  shell::WaitForEnter();
  return Scene::kD8;
}

Scene D10Races() {
  shell::DrawDreamHeader();
  Say({N_("Saavut raviradalle ja näet hevosen. Kauhistut!"),
       N_("Se ei ole mikään tavallinen hevonen, vaan Rupuli-hevonen!")});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({N_("Ei sinulla mitään hevosia vastaan ole, mutta tämä menee jo liian pitkälle."),
       N_("Täällä kuussa on selvästi käytetty geenimanipulaatiota väärin."),
       N_("Rupuli-hevoset levittävät ilkeää tautia, ja se on nyt pysäytettävä."),
       N_("Sinun on pelastettava tämä maailma RUTOLTA!")});
  Dream().DreamPlague = "saatu";
  shell::WaitForEnter();
  return Scene::kD8;
}

Scene D11House() {
  shell::DrawDreamHeader();
  if (Dream().DreamHouse == kBurntHouse) {
    Say({N_("Talosta on jäljellä enää tuhkat. Eipä paljon naurata.")});
    shell::WaitForEnter();
    return Scene::kD8;
  }
  Say({N_("Heti kun lähestyt taloa, se leimahtaa ilmiliekkeihin. Hups."),
       N_("Mitään kiinnostavaa ei jäänyt jäljelle, joten palaat takaisin.")});
  shell::WaitForEnter();
  Dream().DreamHouse = kBurntHouse;
  return Scene::kD8;
}

}  // namespace dream
