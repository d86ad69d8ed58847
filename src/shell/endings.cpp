// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/endings.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/data_files.h"
#include "shell/screen.h"
#include "sound/sound.h"
#include "town/state.h"

namespace shell {
namespace {

constexpr std::array<std::string_view, 20> kClosingWisdoms = {
    "Yhtään kissaa ei kidutettu tätä peliä tehdessä.",
    "Yhdenkään naisen arvoa ei alennettu tätä peliä tehdessä.",
    "Tämä peli on tehty hyvällä maulla.",
    "Perversioita ei ilmennyt tätä peliä tehdessä!",
    "Tämän pelin tekemiseen kului muutama litra Pepsiä.",
    "Tämä peli EI ole virolainen piraatti.",
    "Kukaan ei maksanut meille mitään tämän pelin tekemisestä, maksa sinä! :D",
    "Yksikään amerikkalainen ei pakottanut meitä tekemään tätä peliä!",
    "Yksikään muslimi ei pakottanut meitä tekemään tätä peliä!",
    "Vain dorka ajaa dokussa!",
    "Tästä pelistä et löydä yhtään makrosomista malfunktiota",
    "Diffuusit diatsepaamit aiheuttivat inseminaation!!!",
    "Pelipaja Pimeä Pörssi --> http://www.pimeaporssi.example.fi/",
    "Tolvio 2, intellektuellia ironiaa.",
    "PELASTATHAN PÄIVÄMME, JA LÄHETÄT PALJON PALAUTETTA TÄSTÄ PELISTÄ!!!",
    "Tämä on vain YKSI(1) 20:stä mahdollisesta loppuviisaudesta!",
    "Lue TOLVIO2.TXT.",
    "Pelaa myös Tolvio 1:tä ja meidän toista peliämme, Kurvikasta!",
    "Zivodeduziver - maan parasta koodikikkailua ja grafiikanvääntöä!",
    "Tämä peli on testattu PENTIUM 133/32/8/33.6/690C...että silleen.",
};

// The credits block, rows 8 to 17; the closing wisdom follows on row 18.
constexpr std::array<std::string_view, 10> kCredits = {
    "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
    "                                Zivodeduziver",
    "",
    "                       http://www.zivodeduziver.example.fi/",
    "",
    "                         tolvio@zivodeduziver.example.fi",
    "                         koodari@zivodeduziver.example.fi",
    "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
    "",
    "",
};
constexpr int kCreditsRow = 8;

constexpr std::string_view kIndent = "         ";  // nine blanks
constexpr std::string_view kCongratulations[] = {"ONNEKSI OLKOON!!!", "PÄÄSIT TÄMÄN OSUUDEN LÄPI!"};
constexpr std::string_view kAnimationLine =
    "Seuraavaksi tulee upea läpipääsy-animaatio, joka kannattaa katsoa.";
constexpr std::string_view kTownFarewell[] = {
    "Pääsit juuri läpi Tolvio 2:n 'Rymistely' -osuuden.",
    "Ellet ole jo pelannut 'Uni Horros' -osuutta läpi, tee se seuraavaksi.",
    "Ja lähetä meille palautetta Tolvio 2:sta:",
};
constexpr std::string_view kDreamFarewell[] = {
    "Pääsit juuri Tolvio 2:n 'Uni Horros' -osuuden läpi.",
    "Jos et ole pelannut 'Rymistely' -osuutta läpi, tee se nyt.",
    "Onneksi olkoon, ja lähetä palautetta e-mailitse.",
};
constexpr std::string_view kDeathText = "Sait turpaasi niin pahasti, että kuolit.";
constexpr std::string_view kFarewellSound = "illbebck.wav";
constexpr int kFarewellRate = 11025;
// Five rests of a ninth note at 120 quarters a minute: ten ninths of a second.
constexpr std::string_view kFarewellWait = "p9p9p9p9p9";

void PrintIndented(std::string_view text) { platform::Print(std::string(kIndent) + std::string(text)); }

// The congratulation screen of either episode, then the completion animation.
void Congratulate(int foreground, int background) {
  platform::Color(foreground, background);
  platform::Cls();
  platform::Print("");
  for (std::string_view line : kCongratulations) PrintIndented(line);
  for (int i = 0; i < 3; ++i) platform::Print("");
  platform::Print(kAnimationLine);
  WaitForEnter();
  PlayAnimation("gmethru.anm");
}

[[noreturn]] void EndAfterFarewell() {
  WaitForEnter();
  Cleanup();
  platform::EndProgram(0);
}

}  // namespace

void CheckTownGoal() {
  const town::State& town = town::Town();
  if (town.BeerParcelFlag == "sendattu" && town.SingleSentFlag == "sendattu") CompleteTown();
  ShowHealth();
}

void CompleteTown() {
  Congratulate(kGreen, kRed);
  FarewellTown();
}

void CompleteDream() {
  Congratulate(kYellow, kMagenta);
  FarewellDream();
}

void FarewellTown() {
  platform::Color(kGreen, kRed);
  platform::Cls();
  platform::Print("");
  PrintIndented(kTownFarewell[0]);
  PrintIndented(kTownFarewell[1]);
  platform::Print("");
  platform::Print("");
  PrintIndented(kTownFarewell[2]);
  EndAfterFarewell();
}

void FarewellDream() {
  platform::Color(kYellow, kMagenta);
  platform::Cls();
  platform::Print("");
  for (std::string_view line : kDreamFarewell) PrintIndented(line);
  EndAfterFarewell();
}

void DieOfInjuries() {
  DrawMainHeader();
  platform::Print(kDeathText);
  ShowHealth();
  WaitForEnter();
  GameOver();
}

void GameOver() {
  std::string_view wisdom = kClosingWisdoms[RollDie(static_cast<int>(kClosingWisdoms.size())) - 1];
  platform::Screen(platform::ScreenMode::kVga16);
  platform::Screen(platform::ScreenMode::kText);
  platform::Cls();
  PlayAnimation("gameover.anm");
  platform::Cls();
  Cleanup(kRestoreUnpackerName, kDeletePlayer);
  platform::Color(kYellow, kRed);
  platform::Cls();
  platform::Locate(kCreditsRow, 1);
  for (std::string_view line : kCredits) platform::Print(line);
  platform::Print(wisdom);
  sound::PlayWave(std::string(kFarewellSound), kFarewellRate);
  platform::PlayMusic(kFarewellWait);
  Cleanup(kDeleteSounds, kDeleteSounds);
  platform::EndProgram(0);
}

}  // namespace shell
