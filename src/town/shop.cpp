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
constexpr std::array<std::string_view, 5> kFoods = {
    "kinkkua.",
    "juustoa.",
    "makaronia.",
    "jotain tosi pahaa. Yök!",
    "jotain hyvää. Nam!",
};
constexpr std::array<std::string_view, 5> kDrinks = {
    "Pepsiä.",
    "Jaffaa.",
    "cappuccinoa.",
    "lehmän verta!!!",
    "maitoa.",
};
constexpr std::array<std::string_view, 10> kMusic = {
    "Aerosmithia.",
    "Rolling Stonesia.",
    "vahingossa jotain teknoroskaa.",
    "vahingossa 70-luvun hippimusiikkia.",
    "XL5:ttä, jotta pääsisit tappotunnelmaan.",
    "Kikkaa.",
    "Backstreet Boysia, ja alat oksentaa.",
    "Take Thatia, ja naurat ilosta, koska bändi hajosi.",
    "MacGyverin tunnaria, ja sinun alkaa tehdä mieli linkkuveistä...",
    "Metallicaa.",
};
// The reaction follows the programme directly, so every programme ends with a blank.
constexpr std::array<std::string_view, 5> kProgrammes = {
    "Karpoa ",
    "puolenpäivän uutisia ",
    "musiikkivideoita ",
    "Simpsoneita ",
    "toimintaelokuvaa, ",
};
// The reaction roll runs one past the table: a fifth roll keeps the last reaction.
constexpr int kReactionRollRange = 5;
constexpr std::array<std::string_view, 4> kReactions = {
    "samalla kun ajattelet likaisia päähenkilöistä...",
    "ja ajattelusi lamaantuu ohjelman ajaksi.",
    "ja käytöksesi muuttuu 1% väkivaltaisemmaksi.",
    "ja haluat tulla päähenkilön kaltaiseksi!",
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
  return ItemLine("Syöt " + town.FoodText);
}

Scene Drink() {
  State& town = Town();
  town.DrinkText = Draw(kDrinks, town.DrinkRoll);
  return ItemLine("Juot " + town.DrinkText);
}

Scene Car() {
  Preamble();
  platform::Print("Valitset mielestäsi hyvän vaihtoehdon, Lada Nivan, ja lähdet ajelemaan.");
  shell::WaitForEnter();
  return {CarMenu};
}

Scene DanceGuide() { return ItemLine("Milloin SINÄ oikein TAJUAT, että TOLVIO EI TANSSI?!?"); }

Scene ArithmeticBook() {
  Preamble();
  platform::Print("Luet kirjan ja naurat sen hauskoille tarinoille.");
  platform::Print("Esimerkiksi tämä:");
  platform::Print("");
  platform::Print("'Herra YKSI on menossa kylään herra KAHDEN luo.");
  platform::Print("");
  platform::Print("Nyt heitä on KOLME!'");
  shell::WaitForEnter();
  return {Shop};
}

Scene MusicCd() {
  State& town = Town();
  if (town.CdPlayerFlag != "joo") return ItemLine("Et omista CD-soitinta!");
  town.MusicText = Draw(kMusic, town.MusicRoll);
  return ItemLine("Kuuntelet " + town.MusicText);
}

Scene CdPlayer() {
  State& town = Town();
  if (town.CdPlayerFlag == "joo") return ItemLine("Sinulla on jo CD-soitin!");
  town.CdPlayerFlag = "joo";
  return ItemLine("Nyt sinulla on CD-soitin");
}

Scene Tv() {
  State& town = Town();
  town.ProgrammeText = Draw(kProgrammes, town.ProgrammeRoll);
  town.ReactionRoll = static_cast<int16_t>(shell::RollDie(kReactionRollRange));
  if (town.ReactionRoll <= static_cast<int>(kReactions.size())) {
    town.ReactionText = kReactions[town.ReactionRoll - 1];
  }
  return ItemLine("Katsot " + town.ProgrammeText + town.ReactionText);
}

Scene Computer() {
  Preamble();
  platform::Print("300 MHz:n Pentium II:lla ja ISDN-linjalla lähdet surffailemaan internettiin.");
  shell::WaitForEnter();
  return {PortalPage};
}

// The shop's greeting, or once after Rölli-Peikko's request the word about his beer.
void Greet() {
  State& town = Town();
  if (town.BeerRemarkFlag == "juuh") {
    platform::Print("Rölli-Peikon kaljaa ei tästä kaupasta saa, sori vaan. Mitäs muuta otat?");
    town.BeerRemarkFlag = "aikojasitten";
    return;
  }
  platform::Print("No niin, kaupassa ollaan. Mitäs otat?");
}

}  // namespace

Scene Shop() {
  Preamble();
  Greet();
  platform::Print("1 = Ruokaa");
  platform::Print("2 = Juomaa");
  platform::Print("3 = Auton");
  platform::Print("4 = Tanssin aakkoset -opaskirjan");
  platform::Print("5 = Matematiikka hauskaksi lapsille -kirjan");
  platform::Print("6 = Musiikki CD:n");
  platform::Print("7 = CD-soitin");
  platform::Print("8 = TV");
  platform::Print("9 = Tietokone");
  platform::Print("0 = pois kaupasta");
  constexpr SceneProcedure kItems[] = {TownSquare, Food, Drink, Car, DanceGuide, ArithmeticBook,
                                       MusicCd, CdPlayer, Tv, Computer};
  std::string key = shell::ReadChoice({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  return {kItems[key[0] - '0']};
}

}  // namespace town
