// The front-end interface's own code, apart from the choice of front end (frontend.cpp),
// so that a build without the terminal and the window (the browser's) has it too.
#include <algorithm>

#include "frontend/frontend.h"

namespace frontend {

void FrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  // A run cut short by a signal ends at once, as the terminal's does.
  if (!machine.blaster.Playing() || machine::PendingSignal() != 0) return;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), machine.clock.Now() + limit);
  machine.clock.AdvanceTo(until);
  machine.blaster.Advance(machine.clock.Now());
}

}  // namespace frontend
