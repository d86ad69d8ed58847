// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Three pages off the portal: the radio's chat, the search engine and the CD shop, where
// Rölli-Peikko's single is ordered.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

constexpr int kChatTitleWidth = 27;
constexpr int kSearchTitleWidth = 32;
constexpr int kCdShopTitleWidth = 29;
constexpr std::string_view kEsc = "\x1b";
constexpr int kSearchBlankLines = 6;
constexpr int kMatchCountRange = 29475;

// The first is the makers' own group.
constexpr std::array<std::string_view, 12> kChatNicks = {
    "Kivikuora>", "Pupu>",  "Jarppi>", "Neo>",    "Kaapo>", "SusuMusu>",
    "Maikki>",    "Tepa>",  "Herkko>", "Ninnu>",  "Jartsa>", "Pekkis>",
};

// TRANSLATORS: chat lines, after the handle at column 15: at most 66 characters, typed the
// way teenagers chatted in 1999.
constexpr std::array<std::string_view, 60> kChatLines = {
    // greetings
    N_("moi kaikille"),
    N_("terve"),
    N_("moro moro"),
    N_("heippa taas"),
    N_("iltaa vaan kaikille!"),
    N_("no moikka"),
    // one-word replies
    N_("joo"),
    N_("ei"),
    N_("kai"),
    "ok",
    N_("jep"),
    N_("no niin"),
    "hmm",
    "heh heh",
    // questions into the room
    N_("onko ketään paikalla?"),
    N_("mitä kuuluu?"),
    N_("kuka tääl on tampereelta?"),
    N_("mikä on paras bändi?"),
    N_("onks täällä yhtään tyttöä?"),
    N_("mihin aikaan se ohjelma alkaa?"),
    N_("tietääks joku hyviä pelisivuja?"),
    N_("mitä te teette?"),
    N_("ikä ja paikkakunta?"),
    N_("kuunteleeks kukaan tätä radiota?"),
    // teasing
    N_("turpa kiinni"),
    N_("oot tyhmä"),
    N_("ite oot"),
    N_("lopeta toi spämmäys"),
    N_("mee nukkumaan"),
    N_("nörtti!"),
    N_("häivy täältä"),
    N_("sun mutsis"),
    // emoticons
    ":)",
    ":(",
    ";)",
    // catchphrases and a proverb
    "Hasta la vista, baby!",
    N_("ei oo totta"),
    N_("siistii"),
    N_("ihan sama"),
    N_("täh?"),
    N_("mahtavaa"),
    N_("Hiljaa hyvä tulee."),
    // shouts
    N_("HALOOOO!"),
    N_("KUULEEKO KUKAAN???"),
    N_("MOIIIII!!!"),
    N_("APUAAAA"),
    // keyboard mashing
    "asdfasdf",
    "ertyuzxzxcvzxcsdfghwerlsdfnmbnmfgmuiozxcvmfghjlzxcopioptyufg",
    // advertising
    N_("kattokaa http://www.zivodeduziver.example.fi/ !!!"),
    N_("halvat puhelut: http://www.soitahalvalla.example.fi/"),
    // the rest of the chatter
    N_("mulla on uus modeemi"),
    N_("kuka haluu jutella?"),
    N_("pakko lähtee syömään"),
    "brb",
    N_("takas"),
    N_("hyvää yötä kaikille"),
    N_("tylsää"),
    N_("kiva ilma tänään"),
    N_("ei kukaan vastaa :/"),
    N_("joku tuli"),
};

// An entry left out would print as nothing.
constexpr bool NoneEmpty(const auto& table) {
  return std::none_of(std::begin(table), std::end(table), [](std::string_view text) { return text.empty(); });
}
static_assert(NoneEmpty(kChatNicks) && NoneEmpty(kChatLines));

// About one line in ten is this user's, whatever was drawn.
constexpr int kChatCapsRange = 10;
constexpr int kShoutingRoll = 5;
// TRANSLATORS: the chat's handle: at most 13 characters, ending in ">".
constexpr std::string_view kShoutingNick = N_("HUUTAJA:>");
constexpr std::string_view kShoutingLine = N_("CAPS LOCK ON PARAS NAPPI IKINÄ!!! KAIKKI ISOLLA NIIN KUULUU!!!");
constexpr int kChatPauseRange = 4;

// 1 + the whole part of a fraction times n, from the generator as it stands.
int16_t Draw(int n) { return static_cast<int16_t>(std::floor(platform::Rnd() * n)) + 1; }

}  // namespace

Scene ChatPage() {
  platform::Cls();
  shell::Pause(1);
  // TRANSLATORS: a web page's title, then the browser's name: at most 26 characters.
  PrintTitleLine(platform::Tr("Sininen Eläintarha Chat"), kChatTitleWidth);
  shell::Pause(1);
  for (int i = 0; i < 3; ++i) platform::Print("");
  platform::Print(platform::Tr("Kuuntele chattia painamalla jotain nappia."));
  platform::Print(platform::Tr("Paina esc poistuaksesi chatista."));
  shell::Pause(0);
  State& town = Town();
  for (;;) {
    // An extended key is two characters, never Esc: the chat goes on.
    if (platform::InKey() == kEsc) return {PortalPage};
    platform::Randomize();
    town.ChatNickRoll = Draw(static_cast<int>(kChatNicks.size()));
    town.ChatLineRoll = Draw(static_cast<int>(kChatLines.size()));
    town.ChatPauseRoll = Draw(kChatPauseRange);
    town.ChatCapsRoll = Draw(kChatCapsRange);
    town.ChatNick = kChatNicks[town.ChatNickRoll - 1];
    town.ChatLine = kChatLines[town.ChatLineRoll - 1];
    if (town.ChatCapsRoll == kShoutingRoll) {
      town.ChatNick = kShoutingNick;
      town.ChatLine = kShoutingLine;
    }
    platform::Print("");
    platform::Print("");
    platform::PrintZone(platform::Tr(town.ChatNick));
    platform::Print(platform::Tr(town.ChatLine));
    shell::Pause(town.ChatPauseRoll);
  }
}

Scene SearchPage() {
  shell::Pause(1);
  State& town = Town();
  // A blank query draws the form again.
  do {
    platform::Cls();
    shell::Pause(1);
    PrintTitleLine("AltaVista", kSearchTitleWidth);
    for (int i = 0; i < kSearchBlankLines; ++i) platform::Print("");
    town.SearchText = shell::ReadLine("Search: ");
  } while (town.SearchText.empty());
  return {SearchResultPage};
}

Scene SearchResultPage() {
  shell::Pause(1);
  platform::Cls();
  shell::Pause(1);
  PrintTitleLine("Altavista", kSearchTitleWidth);
  for (int i = 0; i < kSearchBlankLines; ++i) platform::Print("");
  // No reseeding: the count goes on from whatever the last reseed started.
  State& town = Town();
  town.MatchCount = static_cast<int16_t>(std::floor(platform::Rnd() * kMatchCountRange));
  platform::PrintNoBreak(platform::FormatNumber(town.MatchCount));
  platform::Print(" documents match your query!");
  platform::Print("");
  platform::Print("Error! Unable to connect 192.0.2.74");
  platform::Print("Broken pipe..");
  shell::WaitForEnter();
  return {PortalPage};
}

Scene CdShopPage() {
  platform::Cls();
  shell::Pause(1);
  PrintTitleLine("CD-HEAVEN", kCdShopTitleWidth);
  for (int i = 0; i < 6; ++i) platform::Print("");
  platform::Print("Buy any CD at all!");
  platform::Print("");
  platform::Print("New, Rosita Vaahtera now available!!!");
  platform::Print("Buy Rosita Vaahteras latest single by clicking here.");
  platform::Print("");
  // TRANSLATORS: the Finnish is half English ("clickaa buttonia"): keep it clumsy.
  platform::Print(platform::Tr("1 = Clickaa buttonia"));
  platform::Print(platform::Tr("2 = Älä clickaa buttonia"));
  if (shell::ReadChoice({"1", "2"}) == "1") return {CdOrderPage};
  return {PortalPage};
}

Scene CdOrderPage() {
  platform::Cls();
  shell::Pause(1);
  PrintTitleLine("CD-HEAVEN", kCdShopTitleWidth);
  for (int i = 0; i < 4; ++i) platform::Print("");
  State& town = Town();
  if (town.QuestFlag == "given" || town.QuestFlag == "given2") {
    platform::Print("The Rosita Vaahtera -single will be sent to Rölli-Peikko.");
    town.SingleSentFlag = "sendattu";
    town.QuestFlag = "given3";
    shell::Pause(3);
  } else {
    platform::Print("Sorry, your 'REASON'-box was left empty. Please try again.");
    shell::Pause(2);
  }
  return {PortalPage};
}

}  // namespace town
