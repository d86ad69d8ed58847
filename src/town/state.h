#pragma once
// The town episode's state: flag words and counters, all starting empty.
#include <cstdint>
#include <string>

namespace town {

struct State {
  std::string WakeUpFlag;
  std::string DiscoKillFlag;
  std::string DiscoTalkFlag;
  std::string CdPlayerFlag;
  std::string QuestFlag;
  std::string BeerParcelFlag;
  std::string SingleSentFlag;
  std::string MoneyFlag;
  std::string TerttuFlag;
  int16_t CrimeCount = 0;
};

// The one town state of the run.
State& Town();

// Entered from the new-game sub-menu; never returns.
[[noreturn]] void RunTownEpisode();
// The wake-up animation, then the town square; the dream's aliens hand over here too.
[[noreturn]] void EpisodeStart();

}  // namespace town
