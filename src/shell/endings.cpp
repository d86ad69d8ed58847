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

// TRANSLATORS: the closing wisdoms, row 18 of the credits: each at most 80 characters.
constexpr std::array<std::string_view, 20> kClosingWisdoms = {
    N_("Yhtään kissaa ei kidutettu tätä peliä tehdessä."),
    N_("Yhdenkään naisen arvoa ei alennettu tätä peliä tehdessä."),
    N_("Tämä peli on tehty hyvällä maulla."),
    N_("Perversioita ei ilmennyt tätä peliä tehdessä!"),
    N_("Tämän pelin tekemiseen kului muutama litra Pepsiä."),
    N_("Tämä peli EI ole virolainen piraatti."),
    N_("Kukaan ei maksanut meille mitään tämän pelin tekemisestä, maksa sinä! :D"),
    N_("Yksikään amerikkalainen ei pakottanut meitä tekemään tätä peliä!"),
    N_("Yksikään muslimi ei pakottanut meitä tekemään tätä peliä!"),
    // TRANSLATORS: a road-safety slogan: only a dork (dorka) drives drunk (dokussa); keep
    // the sounds alike.
    N_("Vain dorka ajaa dokussa!"),
    // TRANSLATORS: learned-sounding nonsense, as is the next one.
    N_("Tästä pelistä et löydä yhtään makrosomista malfunktiota"),
    N_("Diffuusit diatsepaamit aiheuttivat inseminaation!!!"),
    // TRANSLATORS: a friendly game group's advertisement; the name stays, the address too.
    N_("Pelipaja Pimeä Pörssi --> http://www.pimeaporssi.example.fi/"),
    N_("Tolvio 2, intellektuellia ironiaa."),
    N_("PELASTATHAN PÄIVÄMME, JA LÄHETÄT PALJON PALAUTETTA TÄSTÄ PELISTÄ!!!"),
    // TRANSLATORS: there are 20 wisdoms.
    N_("Tämä on vain YKSI(1) 20:stä mahdollisesta loppuviisaudesta!"),
    // TRANSLATORS: the read-me's file name stays.
    N_("Lue TOLVIO2.TXT."),
    N_("Pelaa myös Tolvio 1:tä ja meidän toista peliämme, Kurvikasta!"),
    N_("Zivodeduziver - maan parasta koodikikkailua ja grafiikanvääntöä!"),
    // TRANSLATORS: the tester's PC, specs and all (CPU MHz/RAM MB/cache/modem/printer).
    N_("Tämä peli on testattu PENTIUM 133/32/8/33.6/690C...että silleen."),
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
// TRANSLATORS: the completion screens' lines follow nine blanks: at most 71 characters.
constexpr std::string_view kCongratulations[] = {N_("ONNEKSI OLKOON!!!"), N_("PÄÄSIT TÄMÄN OSUUDEN LÄPI!")};
constexpr std::string_view kAnimationLine =
    N_("Seuraavaksi tulee upea läpipääsy-animaatio, joka kannattaa katsoa.");
constexpr std::string_view kTownFarewell[] = {
    N_("Pääsit juuri läpi Tolvio 2:n 'Rymistely' -osuuden."),
    N_("Ellet ole jo pelannut 'Uni Horros' -osuutta läpi, tee se seuraavaksi."),
    N_("Ja lähetä meille palautetta Tolvio 2:sta:"),
};
constexpr std::string_view kDreamFarewell[] = {
    N_("Pääsit juuri Tolvio 2:n 'Uni Horros' -osuuden läpi."),
    N_("Jos et ole pelannut 'Rymistely' -osuutta läpi, tee se nyt."),
    N_("Onneksi olkoon, ja lähetä palautetta e-mailitse."),
};
constexpr std::string_view kDeathText = N_("Sait turpaasi niin pahasti, että kuolit.");
constexpr std::string_view kFarewellSound = "illbebck.wav";
constexpr int kFarewellRate = 11025;
// Five rests of a ninth note at 120 quarters a minute: ten ninths of a second.
constexpr std::string_view kFarewellWait = "p9p9p9p9p9";

void PrintIndented(std::string_view text) { platform::Print(std::string(kIndent) + platform::Tr(text)); }

// The congratulation screen of either episode, then the completion animation.
void Congratulate(int foreground, int background) {
  platform::Color(foreground, background);
  platform::Cls();
  platform::Print("");
  for (std::string_view line : kCongratulations) PrintIndented(line);
  for (int i = 0; i < 3; ++i) platform::Print("");
  platform::Print(platform::Tr(kAnimationLine));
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
  platform::Print(platform::Tr(kDeathText));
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
  platform::Print(platform::Tr(wisdom));
  sound::PlayWave(std::string(kFarewellSound), kFarewellRate);
  platform::PlayMusic(kFarewellWait);
  Cleanup(kDeleteSounds, kDeleteSounds);
  platform::EndProgram(0);
}

}  // namespace shell
