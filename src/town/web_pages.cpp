// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web the shop's computer surfs: the portal, Jalo Haapsa's home page and its pages.
// No page runs the town's checks; they come back at the shop.
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

constexpr std::string_view kBrowserName = "Microsoft Internet Explorer";
constexpr int kPortalTitleWidth = 27;
constexpr int kHomeTitleWidth = 43;  // the home page and its three pages

// The portal's links, in the order of its keys 1 to 4.
constexpr std::string_view kMakersAddress = "http://www.pielavesi.example.fi/~jhaapsa/";
constexpr std::string_view kChatAddress = "http://www.radiosininen.example.fi/elaintarha/chat.html";
constexpr std::string_view kSearchAddress = "http://www.altavista.example.com/";
constexpr std::string_view kCdShopAddress = "http://www.cd-heaven.example.com/";

// Question first; the answers begin with a dash. Two or three lines each.
// TRANSLATORS: jokes of a 1999 home page, in bad taste on purpose: translate each for its
// punchline (a pun may become another pun), at most 80 characters a line.
using Joke = std::array<std::string_view, 3>;
constexpr std::array<Joke, 7> kJokes = {{
    {N_("Miten sovinisti vaihtaa hehkulampun?"), N_("-Ei mitenkään. Kyllä se akka osaa siivota pimeässäkin.")},
    {N_("Montako feministiä tarvitaan vaihtamaan palanut hehkulamppu?"),
     N_("-Seitsemän: yksi vaihtaa lampun ja kuusi on tukiryhmänä.")},
    {N_("Mitä ydinfyysikko sanoi, kun poliisi pysäytti hänet ylinopeudesta?"), N_("-Hiukkasen kiihdytin.")},
    {N_("Hitler oli huonompi golfaaja kuin minä."), "-???", N_("-No kun se jäi sinne bunkkeriin.")},
    // xgettext:no-c-format
    {N_("Miksi blondeille annettiin 2% enemmän aivoja kuin hevosille?"),
     N_("-Etteivät ne paskantaisi kaduille paraateissa.")},
    {N_("Miksi blondi heittelee leivänmuruja vessanpönttöön?"), N_("-Hän ruokkii WC-Ankkaa.")},
    {N_("Fiat ja Skoda perustivat yhteisen autotehtaan."), N_("-Ensimmäisen mallin nimeksi tuli Fiasko.")},
}};

}  // namespace

void PrintTitleLine(std::string_view title, int width) {
  platform::Print(PadToWidth(title, width) + std::string(kBrowserName));
}

Scene PortalPage() {
  // The browser's colours, once; every later page just clears in them.
  platform::Color(shell::kBlack, shell::kWhite);
  platform::Cls();
  shell::Pause(1);
  // TRANSLATORS: a web page's title, then the browser's name: at most 26 characters.
  PrintTitleLine(platform::Tr("iNET keskuskatu"), kPortalTitleWidth);
  shell::Pause(1);
  platform::Print("");
  platform::Print("");
  platform::Print(platform::Tr("MAINOSTAJAMME:"));
  platform::Print("");
  platform::Print("");
  platform::Print("");
  shell::Pause(1);
  platform::Print("1 = " + std::string(kMakersAddress));
  platform::Print("2 = " + std::string(kChatAddress));
  shell::Pause(1);
  platform::Print("3 = " + std::string(kSearchAddress));
  shell::Pause(1);
  platform::Print("4 = " + std::string(kCdShopAddress));
  shell::Pause(1);
  platform::Print(platform::Tr("5 = Pois netistä"));
  constexpr SceneProcedure kLinks[] = {HomePage, ChatPage, SearchPage, CdShopPage, Shop};
  std::string key = shell::ReadChoice({"1", "2", "3", "4", "5"});
  return {kLinks[key[0] - '1']};
}

Scene HomePage() {
  platform::Cls();
  shell::Pause(1);
  // TRANSLATORS: a web page's title, then the browser's name: at most 42 characters.
  PrintTitleLine(platform::Tr("Jalo Haapsan virallinen kotisivu"), kHomeTitleWidth);
  for (int i = 0; i < 6; ++i) platform::Print("");
  shell::Pause(1);
  platform::Print(platform::Tr("Tervetuloa maailmanlaajuisen verkon parhaimmille sivuille!"));
  shell::Pause(1);
  platform::Print("1 = Zivodeduziver");
  platform::Print(platform::Tr("2 = Jalo Haapsa -kuka hän on?"));
  shell::Pause(1);
  platform::Print(platform::Tr("3 = Pampen vitsit"));
  shell::Pause(2);
  platform::Print(platform::Tr("4 = Linkki iNET-keskuskadulle"));
  constexpr SceneProcedure kLinks[] = {MakersPage, NotFoundPage, JokesPage, PortalPage};
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  return {kLinks[key[0] - '1']};
}

Scene MakersPage() {
  platform::Cls();
  shell::Pause(1);
  PrintTitleLine("Zivodeduziver in WEB", kHomeTitleWidth);
  for (int i = 0; i < 6; ++i) platform::Print("");
  shell::Pause(1);
  platform::Print(platform::Tr("Zivodeduziver on paras!"));
  shell::WaitForEnter();
  return {HomePage};
}

// Who Jalo Haapsa is stays a secret of the server's.
Scene NotFoundPage() {
  platform::Cls();
  shell::Pause(1);
  PrintTitleLine("File not found", kHomeTitleWidth);
  shell::Pause(1);
  for (int i = 0; i < 3; ++i) platform::Print("");
  platform::Print("Error 404");
  platform::Print("Requested file not found from the server");
  shell::WaitForEnter();
  return {HomePage};
}

Scene JokesPage() {
  platform::Cls();
  shell::Pause(1);
  PrintTitleLine("Pampes Best Jokes Of 'Em All", kHomeTitleWidth);
  shell::Pause(1);
  for (int i = 0; i < 3; ++i) platform::Print("");
  State& town = Town();
  town.JokeRoll = static_cast<int16_t>(shell::RollDie(static_cast<int>(kJokes.size())));
  for (std::string_view line : kJokes[town.JokeRoll - 1]) {
    if (!line.empty()) platform::Print(platform::Tr(line));
  }
  shell::WaitForEnter();
  return {HomePage};
}

}  // namespace town
