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

constexpr std::array<std::string_view, 60> kChatLines = {
    // greetings
    "moi kaikille",
    "terve",
    "moro moro",
    "heippa taas",
    "iltaa vaan kaikille!",
    "no moikka",
    // one-word replies
    "joo",
    "ei",
    "kai",
    "ok",
    "jep",
    "no niin",
    "hmm",
    "heh heh",
    // questions into the room
    "onko ketään paikalla?",
    "mitä kuuluu?",
    "kuka tääl on tampereelta?",
    "mikä on paras bändi?",
    "onks täällä yhtään tyttöä?",
    "mihin aikaan se ohjelma alkaa?",
    "tietääks joku hyviä pelisivuja?",
    "mitä te teette?",
    "ikä ja paikkakunta?",
    "kuunteleeks kukaan tätä radiota?",
    // teasing
    "turpa kiinni",
    "oot tyhmä",
    "ite oot",
    "lopeta toi spämmäys",
    "mee nukkumaan",
    "nörtti!",
    "häivy täältä",
    "sun mutsis",
    // emoticons
    ":)",
    ":(",
    ";)",
    // catchphrases and a proverb
    "Hasta la vista, baby!",
    "ei oo totta",
    "siistii",
    "ihan sama",
    "täh?",
    "mahtavaa",
    "Hiljaa hyvä tulee.",
    // shouts
    "HALOOOO!",
    "KUULEEKO KUKAAN???",
    "MOIIIII!!!",
    "APUAAAA",
    // keyboard mashing
    "asdfasdf",
    "ertyuzxzxcvzxcsdfghwerlsdfnmbnmfgmuiozxcvmfghjlzxcopioptyufg",
    // advertising
    "kattokaa http://www.zivodeduziver.example.fi/ !!!",
    "halvat puhelut: http://www.soitahalvalla.example.fi/",
    // the rest of the chatter
    "mulla on uus modeemi",
    "kuka haluu jutella?",
    "pakko lähtee syömään",
    "brb",
    "takas",
    "hyvää yötä kaikille",
    "tylsää",
    "kiva ilma tänään",
    "ei kukaan vastaa :/",
    "joku tuli",
};

// An entry left out would print as nothing.
constexpr bool NoneEmpty(const auto& table) {
  return std::none_of(std::begin(table), std::end(table), [](std::string_view text) { return text.empty(); });
}
static_assert(NoneEmpty(kChatNicks) && NoneEmpty(kChatLines));

// About one line in ten is this user's, whatever was drawn.
constexpr int kChatCapsRange = 10;
constexpr int kShoutingRoll = 5;
constexpr std::string_view kShoutingNick = "HUUTAJA:>";
constexpr std::string_view kShoutingLine = "CAPS LOCK ON PARAS NAPPI IKINÄ!!! KAIKKI ISOLLA NIIN KUULUU!!!";
constexpr int kChatPauseRange = 4;

// 1 + the whole part of a fraction times n, from the generator as it stands.
int16_t Draw(int n) { return static_cast<int16_t>(std::floor(platform::Rnd() * n)) + 1; }

}  // namespace

Scene ChatPage() {
  platform::Cls();
  shell::Pause(1);
  PrintTitleLine("Sininen Eläintarha Chat", kChatTitleWidth);
  shell::Pause(1);
  for (int i = 0; i < 3; ++i) platform::Print("");
  platform::Print("Kuuntele chattia painamalla jotain nappia.");
  platform::Print("Paina esc poistuaksesi chatista.");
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
    platform::PrintZone(town.ChatNick);
    platform::Print(town.ChatLine);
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
  platform::Print("1 = Clickaa buttonia");
  platform::Print("2 = Älä clickaa buttonia");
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
