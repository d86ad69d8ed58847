// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ends of a run: completion, death, game over. None of them returns but CheckTownGoal.

namespace shell {

// Opens every town screen: completes the episode once both parcels are on their way.
void CheckTownGoal();
[[noreturn]] void CompleteTown();
[[noreturn]] void CompleteDream();
[[noreturn]] void FarewellTown();
[[noreturn]] void FarewellDream();
[[noreturn]] void DieOfInjuries();
[[noreturn]] void GameOver();

}  // namespace shell
