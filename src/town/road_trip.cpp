// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The road trip in the Lada, and Terttu: her door, the wait, Vura's quiz and her answer.
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/endings.h"
#include "shell/screen.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

// Used only for the ride to Terttu. The other destinations take theirs from a separate constant in
// drives.cpp, so change both to keep the rides equally long.
constexpr int kDriveSeconds = 2;
constexpr float kTerttuWaitSteps = 10;

// The option text carries its own digit, which has to match its place in the array, since Ask
// finds the answer by the key pressed.
struct QuizAnswer {
  std::string_view option;
  bool right;
  std::string_view reaction;
  int pause_seconds;
};

struct QuizQuestion {
  std::string_view question;
  // Limits both what Ask prints and which keys it takes. With 2, the last two array slots stay
  // empty and must not be reachable.
  int answer_count;
  std::array<QuizAnswer, 4> answers;  // the first answer_count are on offer
  SceneProcedure next;                // after a right answer
};

// One wrong answer and the game is over.
// TRANSLATORS: Vura's quiz: the answers keep their digits; the right ones stay right.
const std::array<QuizQuestion, 3> kQuiz = {{
    {N_("Paljonko maksaa kilo gotleria Tampereen Prismassa?"),
     2,
     {{{N_("1 = Emmää tiedä"), true, N_("Rehellisyys maan perii. :)"), 1},
       {N_("2 = 26mk +alv"), false, N_("Niin varmaan, älä selitä paskaa hyvä mies!"), 2}}},
     QuizQuestion2},
    {N_("Ostat kilon gotleria, makso mitä makso. Mutta palana vai siivuna?"),
     2,
     {{{N_("1 = Palana"), true, N_("No palana tietenkin! Eihän sun persees mikään pajatso ole!"), 2},
       {N_("2 = Siivuna"), false, "Heh heh..NOT!!!", 1}}},
     QuizQuestion3},
    {N_("Kuka tekee aurinkokuntamme parhaat tekstiseikkailut?"),
     4,
     {{{"1 = Microsoft", false, N_("Niinpä niin..oot vähän yksinkertainen vai?"), 3},
       {"2 = Zivodeduziver", true, "Zivodeduziver likes your attitude. :)", 2},
       {"3 = 3D-realms", false, N_("Eikä. Vastasit väärin!"), 2},
       {"4 = Ryske Productions", false, N_("Kyllä varmaan, niin! :D"), 2}}},
     TerttuQuestion},
}};

Scene Ask(const QuizQuestion& quiz) {
  Preamble();
  platform::Print(platform::Tr(quiz.question));
  for (int i = 0; i < quiz.answer_count; ++i) platform::Print(platform::Tr(quiz.answers[i].option));
  int chosen = 0;
  // ReadChoice takes 1 to 4 for every question, so a digit beyond the answers on offer is read
  // again. With two answers, "3" gives 3 > 2 and repeats, while "2" leaves the loop and picks
  // answers[1].
  do {
    chosen = shell::ReadChoice({"1", "2", "3", "4"})[0] - '0';
  } while (chosen > quiz.answer_count);
  const QuizAnswer& answer = quiz.answers[chosen - 1];
  Preamble();
  platform::Print(platform::Tr(answer.reaction));
  shell::Pause(answer.pause_seconds);
  // Comes after the pause so that the reaction to a wrong answer is seen before the game ends.
  if (!answer.right) shell::GameOver();
  return {quiz.next};
}

// Terttu's two remark screens, each back to her menu on Enter.
Scene SillyRemark() {
  Preamble();
  platform::Print(platform::Tr("Sanot:"));
  platform::Print(platform::Tr("'Perunasäkkien kanto liian kirkkaassa auringossa on kaikkea muuta kuin typerää.'"));
  platform::Print("");
  platform::Print("");
  platform::Print(platform::Tr("Terttu näyttää olevan täsmälleen samaa mieltä."));
  shell::WaitForEnter();
  return {TerttuMenu};
}

Scene Conversation() {
  Preamble();
  platform::Print(platform::Tr("Terttu ei usko pystyvänsä kunnolliseen keskusteluun SINUN kanssasi."));
  shell::WaitForEnter();
  return {TerttuMenu};
}

Scene IndirectReply() {
  Preamble();
  platform::Print(platform::Tr("Terttu: 'Sinun pitäisi kysyä minulta, mitä sinun pitäisi tehdä."));
  platform::Print(platform::Tr("Mutta kun et sitä kuitenkaan tajua kysyä, niin kerron sen suoraan.'"));
  shell::WaitForEnter();
  return {TerttuAnswer};
}

}  // namespace

Scene CarMenu() {
  Preamble();
  platform::Print(platform::Tr("1 = Tertun luo"));
  platform::Print(platform::Tr("2 = Sampan luo"));
  platform::Print(platform::Tr("3 = Pielaveden keskustaan"));
  platform::Print(platform::Tr("4 = Järveen"));
  std::string key = shell::ReadChoice({"1", "2", "3", "4"});
  if (key == "2") return {SamppaPlace};
  if (key == "3") return {TownCentreDrive};
  if (key == "4") return {LakeDrive};
  // Only "1" is left here. The ride is played in this scene because TerttuDoor and TerttuBeating
  // do not play it themselves, unlike the scenes behind the other three keys.
  platform::Cls();
  PlayTownSound("autoajaa.wav");
  shell::Pause(kDriveSeconds);
  // The flag is set when Terttu's menu opens, not at her door, so a player who turned away at the
  // door can still come back. After the menu, a new visit leads to the beating.
  return {Town().TerttuFlag == "suoritettu" ? TerttuBeating : TerttuDoor};
}

Scene TerttuDoor() {
  Preamble();
  PlayTownSound("autoseis.wav");
  platform::Print(platform::Tr("Aina yhtä iloinen Terttu Tuulikki Hakkarainen on juuri nyt kalassa Kuusamossa."));
  platform::Print(platform::Tr("1 = Odota"));
  platform::Print(platform::Tr("2 = Pois"));
  if (shell::ReadChoice({"1", "2"}) == "1") return {TerttuWait};
  return {CarMenu};
}

Scene TerttuWait() {
  State& town = Town();
  Preamble();
  // Ten lines, one second apart, when the count starts at 0. The count lives in the town state and
  // the test is for inequality, so a start above 10 or a fractional value would never end the
  // loop.
  while (town.TerttuWaitCount != kTerttuWaitSteps) {
    town.TerttuWaitCount += 1;
    platform::Print(platform::Tr("Odotat..."));
    shell::Pause(1);
  }
  return {TerttuMenu};
}

Scene TerttuMenu() {
  // Marks the visit as done on entry. SillyRemark and Conversation return here and set it again,
  // which changes nothing; the quiz is the one way on from this menu.
  Town().TerttuFlag = "suoritettu";
  Preamble();
  platform::Print(platform::Tr("Terttu saapuu paikalle iso ämpärillinen ahvenia mukanaan."));
  platform::Print("");
  platform::Print(platform::Tr("1 = Kysy"));
  platform::Print(platform::Tr("2 = Väläytä jotain typerää"));
  platform::Print(platform::Tr("3 = Aloita keskustelu"));
  std::string key = shell::ReadChoice({"1", "2", "3"});
  if (key == "1") return {QuizIntro};
  if (key == "2") return {SillyRemark};
  return {Conversation};
}

Scene QuizIntro() {
  Preamble();
  platform::Print(platform::Tr("Olet juuri kysymässä Tertulta elämän tarkoitusta, kun Vura keskeyttää sinut:"));
  platform::Print(platform::Tr("'Hey man, mää hoidan täällä ne kysymykset, you know!'"));
  PlayTownSound("Hey.wav");
  shell::Pause(1);
  platform::Print("");
  platform::Print(platform::Tr("Niinpä päädyt kuumalle tuolille,"));
  platform::Print(platform::Tr("ja yksikin väärä vastaus maksaa henkesi!"));
  shell::WaitForEnter();
  return {QuizQuestion1};
}

// A scene takes no arguments, so these wrappers tie each table entry to a scene of its own. The
// order of play comes from the next fields in kQuiz, so moving an entry means changing the indexes
// here and checking the links there.
Scene QuizQuestion1() { return Ask(kQuiz[0]); }
Scene QuizQuestion2() { return Ask(kQuiz[1]); }
Scene QuizQuestion3() { return Ask(kQuiz[2]); }

Scene TerttuQuestion() {
  Preamble();
  platform::Print(platform::Tr("Yeah, onnistuit."));
  platform::Print(platform::Tr("Et siitä paljon hyötynyt, mutta Terttu lupaa vastata yhteen kysymykseesi."));
  platform::Print(platform::Tr("1 = 'Mitä minun pitäisi tehdä tänä päivänä?'"));
  platform::Print(platform::Tr("2 = 'Mitä minun pitäisi kysyä sinulta?'"));
  if (shell::ReadChoice({"1", "2"}) == "1") return {TerttuAnswer};
  return {IndirectReply};
}

Scene TerttuAnswer() {
  Preamble();
  platform::Print(platform::Tr("Terttu vastaa:"));
  platform::Print(platform::Tr("'Tänään voisit vaikka etsiä käsiisi Rölli-Peikon."));
  platform::Print(platform::Tr("Rölli-metsästä saattaisi löytyä jotain.'"));
  platform::Print(platform::Tr("1 = Rölli-metsään!"));
  platform::Print(platform::Tr("2 = Terttu pissii silmään, mennään Poliisi-asemalle."));
  if (shell::ReadChoice({"1", "2"}) == "1") return {TrollForest};
  // With crimes on record PoliceStation prints directly below this text without a Preamble, so
  // this screen has to be left as it is.
  return {PoliceStation};
}

Scene TerttuBeating() {
  Preamble();
  platform::Print(platform::Tr("Olet jo käynyt Tertun luona, eikä hän siedä liikoja vierailuja."));
  platform::Print(platform::Tr("Hän alkaa hakata sinua vasaralla naamaan!"));
  shell::WaitForEnter();
  // Health is lowered after Enter and not tested here. The town square's Preamble is the next
  // place where it can mean death.
  shell::Health -= 50;
  return {TownSquare};
}

}  // namespace town
