// The dream as a loop over its current scene, so a long night never nests deeper.
#include <array>

#include "dream/scenes.h"
#include "dream/state.h"
#include "platform/platform.h"
#include "sound/sound.h"

namespace dream {
namespace {

using SceneProcedure = Scene (*)();

// In the order of the Scene values.
constexpr std::array<SceneProcedure, kSceneCount> kScenes = {
    D1Sleep,         D2Moon,          D3Crossroads,     D4HorseFarm,    D5Approach,
    D6Stranger,      D7OutOfReach,    D8FarmYard,       D9Maidens,      D10Races,
    D11House,        D12ForestEdge,   D13Forest,        D14Tree,        D15Cave,
    D16Oracle,       D17SunnySouth,   D18HutDoor,       D19Keypad,      D20DoorOpens,
    D21WrongCode,    D22InsideHut,    D23TalkDoderoz,   D24MagicGiven,  D25NoMagic,
    D26NoInterest,   D27EnterBuilding, D28Lobby,        D29DeskLady,    D30Retort,
    D31Information,  D32InformationGiven, D33Lift,      D34SecondFloor, D35ThirdFloor,
    D36Militia,      D37Toilet,       D38SinkBomb,      D39FourthFloor, D40Aliens,
    D41FifthFloor,   D42NoLighter,    D43PapersBurnt,   D44SixthFloor,
};

constexpr std::string_view kScarySound = "kauhu.wav";
constexpr int kScarySoundRate = 6000;

}  // namespace

void Say(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) platform::Print(line);
}

void PlayScarySound() { sound::PlayWave(kScarySound, kScarySoundRate); }

void RunDreamEpisode() {
  Scene scene = Scene::kD1;
  for (;;) scene = kScenes[static_cast<int>(scene)]();
}

}  // namespace dream
