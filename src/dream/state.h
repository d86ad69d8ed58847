// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dream episode's state: flag words that start empty and never go back to empty.
// The episode runs at most once a run; only a restore, which starts the run again, resets it.
#include <string>
#include <string_view>

namespace dream {

struct State {
  std::string DreamNeedMagic;  // "vakava": the farm stays out of reach without magic
  std::string DreamMagic;      // "paikalla": Doderoz's Chulepacabra magic is with the hero
  std::string DreamPlague;     // "saatu": the Rupuli horse has been seen
  std::string DreamHouse;      // "palanut": the house in the farm yard has burnt
  std::string DreamBomb;       // "pum": the sink bomb has gone off
  std::string DreamLighter;    // "muassa": the lighter is in the hero's pocket
};

// The one dream state of the run.
State& Dream();
// The state as at the start of a run, the government building's last answers included.
void ResetDream();

// The oracle's ticket and the hut's keypad share it.
inline constexpr std::string_view kDoorCode = "407395";

// Entered from the new-game sub-menu; ends in CompleteDream, GameOver or the town episode.
[[noreturn]] void RunDreamEpisode();

}  // namespace dream
