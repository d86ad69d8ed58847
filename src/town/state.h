// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
  // "juuh" once Rölli-Peikko has asked for his beer; the shop remarks on it once.
  std::string BeerRemarkFlag;
  int16_t CrimeCount = 0;

  // The shop's rolls and the texts they picked. ReactionText alone outlives its screen:
  // a reaction roll of 5 leaves it as it was.
  int16_t FoodRoll = 0;
  int16_t DrinkRoll = 0;
  int16_t MusicRoll = 0;
  int16_t ProgrammeRoll = 0;
  int16_t ReactionRoll = 0;
  std::string FoodText;
  std::string DrinkText;
  std::string MusicText;
  std::string ProgrammeText;
  std::string ReactionText;

  // Counts the wait at Terttu's door; never set back.
  float TerttuWaitCount = 0;

  // The web's draws.
  int16_t JokeRoll = 0;
  int16_t ChatNickRoll = 0;
  int16_t ChatLineRoll = 0;
  int16_t ChatPauseRoll = 0;
  int16_t ChatCapsRoll = 0;
  std::string ChatNick;
  std::string ChatLine;
  std::string SearchText;
  int16_t MatchCount = 0;
};

// The one town state of the run.
State& Town();
// The state as at the start of a run.
void ResetTown();

// Entered from the new-game sub-menu; never returns.
[[noreturn]] void RunTownEpisode();
// The wake-up animation, then the town square; the dream's aliens hand over here too.
[[noreturn]] void EpisodeStart();

}  // namespace town
