// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The town's scenes. Each one draws its screen, reads its key and returns the scene to
// show next; the episode loop runs them one after the other, so a long game never nests.
#include <string>
#include <string_view>

namespace town {

struct Scene;
using SceneProcedure = Scene (*)();
struct Scene {
  SceneProcedure run;
  bool operator==(const Scene&) const = default;
};

// Runs scenes from `first` on; the episode ends only through the endings.
[[noreturn]] void RunScenes(Scene first);

// Opens every town screen: the goal check, then the town's title box (or death).
void Preamble();
// The town's sounds all play at 11,025 Hz.
void PlayTownSound(std::string_view file);
// `text` followed by blanks up to `width` screen columns.
std::string PadToWidth(std::string_view text, int width);

// A web page's first line: the title in its field, then the browser's name.
void PrintTitleLine(std::string_view title, int width);

// The town square.
Scene TownSquare();

// The disco.
Scene DiscoEntry();
Scene DanceFloor();

// The post-bank.
Scene PostBank();

// The shop.
Scene Shop();

// The web.
Scene PortalPage();
Scene HomePage();
Scene MakersPage();
Scene NotFoundPage();
Scene JokesPage();
Scene ChatPage();
Scene SearchPage();
Scene SearchResultPage();
Scene CdShopPage();
Scene CdOrderPage();

// The road trip and Terttu.
Scene CarMenu();
Scene TerttuDoor();
Scene TerttuWait();
Scene TerttuMenu();
Scene QuizIntro();
Scene QuizQuestion1();
Scene QuizQuestion2();
Scene QuizQuestion3();
Scene TerttuQuestion();
Scene TerttuAnswer();
Scene TerttuBeating();

// Samppa, the town centre, the lake and the police.
Scene SamppaPlace();
Scene SamppaBeating();
Scene TownCentreDrive();
Scene LakeDrive();
Scene PoliceStation();

// The troll forest.
Scene TrollForest();
Scene PhantomShout();
Scene TrollShout();
Scene OwlKnock();
Scene TrollDialogue();

}  // namespace town
