// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The village shop: ten things on sale, each a gag of its own; the car and the computer
// lead on to the road trip and the web.
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

// Each entry follows its verb on the same line: "Syöt ", "Juot ", "Kuuntelet ", "Katsot ".
// TRANSLATORS: the verb and its entry make one line of at most 80 characters.
constexpr std::array<std::string_view, 5> kFoods = {
    N_("kinkkua."),
    N_("juustoa."),
    N_("makaronia."),
    N_("jotain tosi pahaa. Yök!"),
    N_("jotain hyvää. Nam!"),
};
constexpr std::array<std::string_view, 5> kDrinks = {
    N_("Pepsiä."),
    N_("Jaffaa."),
    N_("cappuccinoa."),
    N_("lehmän verta!!!"),
    N_("maitoa."),
};
constexpr std::array<std::string_view, 10> kMusic = {
    N_("Aerosmithia."),
    N_("Rolling Stonesia."),
    N_("vahingossa jotain teknoroskaa."),
    N_("vahingossa 70-luvun hippimusiikkia."),
    N_("XL5:ttä, jotta pääsisit tappotunnelmaan."),
    N_("Kikkaa."),
    N_("Backstreet Boysia, ja alat oksentaa."),
    N_("Take Thatia, ja naurat ilosta, koska bändi hajosi."),
    N_("MacGyverin tunnaria, ja sinun alkaa tehdä mieli linkkuveistä..."),
    N_("Metallicaa."),
};
// The reaction follows the programme directly, so every programme ends with a blank.
// TRANSLATORS: "You watch " + a programme + a reaction is one line: keep each programme's
// last blank (or comma and blank).
constexpr std::array<std::string_view, 5> kProgrammes = {
    N_("Karpoa "),
    N_("puolenpäivän uutisia "),
    N_("musiikkivideoita "),
    N_("Simpsoneita "),
    N_("toimintaelokuvaa, "),
};
// The reaction roll runs one past the table: a fifth roll keeps the last reaction.
constexpr int kReactionRollRange = 5;
constexpr std::array<std::string_view, 4> kReactions = {
    N_("samalla kun ajattelet likaisia päähenkilöistä..."),
    N_("ja ajattelusi lamaantuu ohjelman ajaksi."),
    N_("ja käytöksesi muuttuu 1% väkivaltaisemmaksi."),
    N_("ja haluat tulla päähenkilön kaltaiseksi!"),
};

// Draws a roll over the whole table and returns its entry.
template <size_t N>
std::string_view Draw(const std::array<std::string_view, N>& table, int16_t& roll) {
  roll = static_cast<int16_t>(shell::RollDie(static_cast<int>(N)));
  return table[roll - 1];
}

// One line, then Enter back to the shop.
Scene ItemLine(std::string_view line) {
  Preamble();
  platform::Print(line);
  shell::WaitForEnter();
  return {Shop};
}

Scene Food() {
  State& town = Town();
  town.FoodText = Draw(kFoods, town.FoodRoll);
  return ItemLine(platform::Tr("Syöt ") + platform::Tr(town.FoodText));
}

Scene Drink() {
  State& town = Town();
  town.DrinkText = Draw(kDrinks, town.DrinkRoll);
  return ItemLine(platform::Tr("Juot ") + platform::Tr(town.DrinkText));
}

Scene Car() {
  Preamble();
  platform::Print(platform::Tr("Valitset mielestäsi hyvän vaihtoehdon, Lada Nivan, ja lähdet ajelemaan."));
  shell::WaitForEnter();
  return {CarMenu};
}

Scene DanceGuide() { return ItemLine(platform::Tr("Milloin SINÄ oikein TAJUAT, että TOLVIO EI TANSSI?!?")); }

Scene ArithmeticBook() {
  Preamble();
  platform::Print(platform::Tr("Luet kirjan ja naurat sen hauskoille tarinoille."));
  platform::Print(platform::Tr("Esimerkiksi tämä:"));
  platform::Print("");
  platform::Print(platform::Tr("'Herra YKSI on menossa kylään herra KAHDEN luo."));
  platform::Print("");
  platform::Print(platform::Tr("Nyt heitä on KOLME!'"));
  shell::WaitForEnter();
  return {Shop};
}

Scene MusicCd() {
  State& town = Town();
  if (town.CdPlayerFlag != "joo") return ItemLine(platform::Tr("Et omista CD-soitinta!"));
  town.MusicText = Draw(kMusic, town.MusicRoll);
  return ItemLine(platform::Tr("Kuuntelet ") + platform::Tr(town.MusicText));
}

Scene CdPlayer() {
  State& town = Town();
  if (town.CdPlayerFlag == "joo") return ItemLine(platform::Tr("Sinulla on jo CD-soitin!"));
  town.CdPlayerFlag = "joo";
  return ItemLine(platform::Tr("Nyt sinulla on CD-soitin"));
}

Scene Tv() {
  State& town = Town();
  town.ProgrammeText = Draw(kProgrammes, town.ProgrammeRoll);
  town.ReactionRoll = static_cast<int16_t>(shell::RollDie(kReactionRollRange));
  if (town.ReactionRoll <= static_cast<int>(kReactions.size())) {
    town.ReactionText = kReactions[town.ReactionRoll - 1];
  }
  return ItemLine(platform::Tr("Katsot ") + platform::Tr(town.ProgrammeText) + platform::Tr(town.ReactionText));
}

Scene Computer() {
  Preamble();
  platform::Print(platform::Tr("300 MHz:n Pentium II:lla ja ISDN-linjalla lähdet surffailemaan internettiin."));
  shell::WaitForEnter();
  return {PortalPage};
}

// The shop's greeting, or once after Rölli-Peikko's request the word about his beer.
void Greet() {
  State& town = Town();
  if (town.BeerRemarkFlag == "juuh") {
    platform::Print(platform::Tr("Rölli-Peikon kaljaa ei tästä kaupasta saa, sori vaan. Mitäs muuta otat?"));
    town.BeerRemarkFlag = "aikojasitten";
    return;
  }
  platform::Print(platform::Tr("No niin, kaupassa ollaan. Mitäs otat?"));
}

}  // namespace

Scene Shop() {
  Preamble();
  Greet();
  platform::Print(platform::Tr("1 = Ruokaa"));
  platform::Print(platform::Tr("2 = Juomaa"));
  platform::Print(platform::Tr("3 = Auton"));
  platform::Print(platform::Tr("4 = Tanssin aakkoset -opaskirjan"));
  platform::Print(platform::Tr("5 = Matematiikka hauskaksi lapsille -kirjan"));
  platform::Print(platform::Tr("6 = Musiikki CD:n"));
  platform::Print(platform::Tr("7 = CD-soitin"));
  platform::Print(platform::Tr("8 = TV"));
  platform::Print(platform::Tr("9 = Tietokone"));
  platform::Print(platform::Tr("0 = pois kaupasta"));
  constexpr SceneProcedure kItems[] = {TownSquare, Food, Drink, Car, DanceGuide, ArithmeticBook,
                                       MusicCd, CdPlayer, Tv, Computer};
  std::string key = shell::ReadChoice({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  return {kItems[key[0] - '0']};
}

}  // namespace town
