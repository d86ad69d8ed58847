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

}  // namespace

Scene D4HorseFarm() {
  shell::DrawDreamHeader();
  Say({"Pohjoisessa siintää hevosfarmi. Kuulostaa lupaavalta.",
       "1 = Mene lähemmäs",
       "2 = Takaisin"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD5 : Scene::kD3;
}

Scene D5Approach() {
  shell::DrawDreamHeader();
  Say({"Mitä lähemmäs menet, sitä ohuemmaksi ilma käy. Joku lähestyy sinua!",
       "Tulija näyttää aika isolta. Siis niinku tosi isolta.",
       "1 = Odota lähestyjää",
       "2 = Juokse karkuun"});
  return shell::ReadChoice({"1", "2"}) == "1" ? Scene::kD6 : Scene::kD3;
}

Scene D6Stranger() {
  // The sound starts while the approach is still on the screen.
  PlayScarySound();
  shell::DrawDreamHeader();
  Say({"Jäät odottamaan tulijaa, mutta yhtäkkiä se häviää kuin pieru Saharaan.",
       "Alkaa vähän pelottaa. Onkohan tämä sittenkin painajainen?"});
  shell::Pause(3);
  Say({"1 = Jatka matkaa hevosfarmin pihaan",
       "2 = Juokse takaisin risteykseen"});
  if (shell::ReadChoice({"1", "2"}) == "2") return Scene::kD3;
  return Dream().DreamMagic == "paikalla" ? Scene::kD8 : Scene::kD7;
}

Scene D7OutOfReach() {
  shell::DrawDreamHeader();
  PlayScarySound();
  Say({"Matkasi kohti farmia jatkuu, mutta tuntuu kuin polkisit paikallasi.",
       "Maisemat kyllä liikkuvat, mutta farmi ei tule pätkääkään lähemmäs.",
       "Päästäksesi perille tarvitset ilmeisesti tohtori Doderozin taikaa."});
  shell::Pause(3);
  Say({"1 = Lähde pois"});
  Dream().DreamNeedMagic = "vakava";
  shell::ReadChoice({"1"});
  return Scene::kD3;
}

Scene D8FarmYard() {
  // The yard opens with the town's preamble, title box and all.
  shell::CheckTownGoal();
  shell::DrawTownHeader();
  Say({"Chulepacabra-taian voimalla pääset eteenpäin ja saavut hevosfarmin pihaan.",
       "Jostain kuuluu naurua, laulua ja veden loisketta.",
       "Vasemmalla kauniit neidot tanssivat diskomusiikin tahdissa.",
       "Oikealla on ravit"});
  platform::PrintNoBreak("Edessäsi on ");
  platform::PrintNoBreak(Dream().DreamHouse);
  platform::Print(" talo");
  Say({"1 = Vasen",
       "2 = Oikea",
       "3 = Eteen",
       "4 = Taakse"});
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  if (key == "1") return Scene::kD9;
  if (key == "2") return Scene::kD10;
  if (key == "3") return Scene::kD11;
  return Scene::kD3;
}

Scene D9Maidens() {
  shell::DrawDreamHeader();
  Say({"Lähestyt neitoja kädet levällään, mutta he katoavat kuin tuhka tuuleen.",
       "Outoa...",
       "Tarkemmin katsoessasi huomaat maassa lapun ja päätät lukea sen."});
  shell::WaitForEnter();
  Say({"Lapussa lukee:",
       kNote,
       "Mietit lappua pitkään, mutta et saa siitä mitään tolkkua.",
       "Laitat lapun takaisin maahan, ja neidot ilmestyvät taas tanssimaan.",
       "Hieman pöllämystyneenä lähdet pois."});
  shell::WaitForEnter();
  return Scene::kD8;
}

Scene D10Races() {
  shell::DrawDreamHeader();
  Say({"Saavut raviradalle ja näet hevosen. Kauhistut!",
       "Se ei ole mikään tavallinen hevonen, vaan Rupuli-hevonen!"});
  shell::WaitForEnter();
  shell::DrawDreamHeader();
  Say({"Ei sinulla mitään hevosia vastaan ole, mutta tämä menee jo liian pitkälle.",
       "Täällä kuussa on selvästi käytetty geenimanipulaatiota väärin.",
       "Rupuli-hevoset levittävät ilkeää tautia, ja se on nyt pysäytettävä.",
       "Sinun on pelastettava tämä maailma RUTOLTA!"});
  Dream().DreamPlague = "saatu";
  shell::WaitForEnter();
  return Scene::kD8;
}

Scene D11House() {
  shell::DrawDreamHeader();
  if (Dream().DreamHouse == "palanut") {
    Say({"Talosta on jäljellä enää tuhkat. Eipä paljon naurata."});
    shell::WaitForEnter();
    return Scene::kD8;
  }
  Say({"Heti kun lähestyt taloa, se leimahtaa ilmiliekkeihin. Hups.",
       "Mitään kiinnostavaa ei jäänyt jäljelle, joten palaat takaisin."});
  shell::WaitForEnter();
  Dream().DreamHouse = "palanut";
  return Scene::kD8;
}

}  // namespace dream
