// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's top level.

namespace shell {

// Start-up and the main menu. Never returns: every way on ends the program.
[[noreturn]] void Main();

// Puts every global of the game back as it is when the program starts, the town's and
// the dream's states, the sound driver's and the unpacked files' included: a restore
// plays the game again from its start in the same process. The drive's files go first,
// through the game's own clean-up.
void ResetGame();

}  // namespace shell
