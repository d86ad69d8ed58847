// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dream's scenes. Each one is a screen that returns the scene to go to next;
// the ones that end the episode never return.
#include <initializer_list>
#include <string_view>

namespace dream {

enum class Scene : int {
  kD1, kD2, kD3, kD4, kD5, kD6, kD7, kD8, kD9, kD10, kD11,
  kD12, kD13, kD14, kD15, kD16,
  kD17, kD18, kD19, kD20, kD21, kD22, kD23, kD24, kD25,
  kD26, kD27, kD28, kD29, kD30, kD31, kD32, kD33, kD34, kD35,
  kD36, kD37, kD38, kD39, kD40, kD41, kD42, kD43, kD44,
};
inline constexpr int kSceneCount = static_cast<int>(Scene::kD44) + 1;

// The government building keeps the last answers to its two questions.
void ForgetBuildingChoices();

// The moon and its crossroads.
Scene D1Sleep();
Scene D2Moon();
Scene D3Crossroads();
// North: the horse farm.
Scene D4HorseFarm();
Scene D5Approach();
Scene D6Stranger();
Scene D7OutOfReach();
Scene D8FarmYard();
Scene D9Maidens();
Scene D10Races();
Scene D11House();
// East: the forest and the oracle.
Scene D12ForestEdge();
Scene D13Forest();
Scene D14Tree();
Scene D15Cave();
Scene D16Oracle();
// South: doctor Doderoz's hut.
Scene D17SunnySouth();
Scene D18HutDoor();
Scene D19Keypad();
Scene D20DoorOpens();
Scene D21WrongCode();
Scene D22InsideHut();
Scene D23TalkDoderoz();
Scene D24MagicGiven();
Scene D25NoMagic();
// West: the government building.
Scene D26NoInterest();
Scene D27EnterBuilding();
Scene D28Lobby();
Scene D29DeskLady();
Scene D30Retort();
Scene D31Information();
Scene D32InformationGiven();
Scene D33Lift();
Scene D34SecondFloor();
Scene D35ThirdFloor();
Scene D36Militia();
Scene D37Toilet();
Scene D38SinkBomb();
Scene D39FourthFloor();
Scene D40Aliens();
Scene D41FifthFloor();
Scene D42NoLighter();
Scene D43PapersBurnt();
Scene D44SixthFloor();

// Prints each line, in the player's language, with a line break.
void Say(std::initializer_list<std::string_view> lines);

// The dream's spooky sound, at its own low rate.
void PlayScarySound();

}  // namespace dream
