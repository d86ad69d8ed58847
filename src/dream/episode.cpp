// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dream as a loop over its current scene, so a long night never nests deeper.
#include <iterator>

#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "sound/sound.h"

namespace dream {
namespace {

// Drives the dream from a table that pairs each scene's number with the function that shows it.
// RunDreamEpisode calls the current scene's function, takes the number it returns and looks up the
// next, so scenes never call each other. The table's order is checked while compiling, and Say and
// PlayScarySound are the helpers the scenes share.
struct SceneEntry {
  Scene scene;
  Scene (*run)();
};

// A new scene needs its enumerator and its row at the same position; one added after kD44 also has
// to move kSceneCount.
constexpr SceneEntry kScenes[] = {
    {Scene::kD1, D1Sleep},
    {Scene::kD2, D2Moon},
    {Scene::kD3, D3Crossroads},
    {Scene::kD4, D4HorseFarm},
    {Scene::kD5, D5Approach},
    {Scene::kD6, D6Stranger},
    {Scene::kD7, D7OutOfReach},
    {Scene::kD8, D8FarmYard},
    {Scene::kD9, D9Maidens},
    {Scene::kD10, D10Races},
    {Scene::kD11, D11House},
    {Scene::kD12, D12ForestEdge},
    {Scene::kD13, D13Forest},
    {Scene::kD14, D14Tree},
    {Scene::kD15, D15Cave},
    {Scene::kD16, D16Oracle},
    {Scene::kD17, D17SunnySouth},
    {Scene::kD18, D18HutDoor},
    {Scene::kD19, D19Keypad},
    {Scene::kD20, D20DoorOpens},
    {Scene::kD21, D21WrongCode},
    {Scene::kD22, D22InsideHut},
    {Scene::kD23, D23TalkDoderoz},
    {Scene::kD24, D24MagicGiven},
    {Scene::kD25, D25NoMagic},
    {Scene::kD26, D26NoInterest},
    {Scene::kD27, D27EnterBuilding},
    {Scene::kD28, D28Lobby},
    {Scene::kD29, D29DeskLady},
    {Scene::kD30, D30Retort},
    {Scene::kD31, D31Information},
    {Scene::kD32, D32InformationGiven},
    {Scene::kD33, D33Lift},
    {Scene::kD34, D34SecondFloor},
    {Scene::kD35, D35ThirdFloor},
    {Scene::kD36, D36Militia},
    {Scene::kD37, D37Toilet},
    {Scene::kD38, D38SinkBomb},
    {Scene::kD39, D39FourthFloor},
    {Scene::kD40, D40Aliens},
    {Scene::kD41, D41FifthFloor},
    {Scene::kD42, D42NoLighter},
    {Scene::kD43, D43PapersBurnt},
    {Scene::kD44, D44SixthFloor},
};

// The loop looks a scene up by its number, so the table must stay in order.
constexpr bool InOrder() {
  for (int i = 0; i < kSceneCount; ++i) {
    if (static_cast<int>(kScenes[i].scene) != i) return false;
  }
  // The loop above checks only the first kSceneCount rows, so this catches surplus ones at the
  // end.
  return std::size(kScenes) == kSceneCount;
}
static_assert(InOrder());

constexpr std::string_view kScarySound = "kauhu.wav";
constexpr int kScarySoundRate = 6000;

}  // namespace

void Say(std::initializer_list<std::string_view> lines) {
  // The scenes mark their texts with N_ and hand them over untranslated; the lookup happens here,
  // line by line, as they are printed.
  for (std::string_view line : lines) platform::Print(platform::Tr(line));
}

void PlayScarySound() { sound::PlayWave(kScarySound, kScarySoundRate); }

void RunDreamEpisode() {
  Scene scene = Scene::kD1;
  // kD1 has the value 0, so kD3 is 2 and picks the third row, D3Crossroads. The loop has no exit
  // of its own: the episode ends inside a scene that does not return.
  for (;;) scene = kScenes[static_cast<int>(scene)].run();
}

}  // namespace dream
