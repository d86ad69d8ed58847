// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What main() hands the platform: the machine, the DOS layer and the console's state.
namespace machine {
class Machine;
}
namespace dos {
class Drive;
class Environment;
class CommandInterpreter;
}  // namespace dos

namespace platform {

struct Services {
  machine::Machine* machine = nullptr;
  dos::Drive* drive = nullptr;
  dos::Environment* environment = nullptr;
  dos::CommandInterpreter* interpreter = nullptr;
};

void Attach(const Services& services);
void Detach();
const Services& Attached();

// Puts what the platform keeps for a run back as it is when the program starts: the
// console's colours, the random generator, the game's clean-up. A restore plays the game
// again from its start in the same process.
void ResetRunState();
// The random generator's part of it (clock.cpp).
void ResetRandom();

}  // namespace platform
