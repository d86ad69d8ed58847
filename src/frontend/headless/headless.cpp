#include "frontend/headless/headless.h"

#include "common/program_end.h"

namespace frontend {

bool HeadlessHost::TypeNextKey(machine::Machine& machine, machine::Micros limit) {
  if (!keys_.Left() || !machine.keyboard.Empty()) return false;
  machine::Clock& clock = machine.clock;
  machine::Micros due = *keys_.Due(clock.Now());
  if (due > limit) return false;
  clock.AdvanceTo(due);
  if (clock.Now() < due) return false;  // a signal woke the sleep; the machine acts on it
  keys_.TypeNext(machine);
  return true;
}

void HeadlessHost::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  bool offered = keys == machine::KeyWait::kOffered || keys == machine::KeyWait::kRequired;
  if (offered && TypeNextKey(machine, deadline)) return;
  if (keys == machine::KeyWait::kRequired && !keys_.Left() && machine.keyboard.Empty()) {
    throw ProgramEnd{exit_status::kKeysUsedUp};
  }
  if (deadline == machine::kForever) return;  // a final hold still running: the loop comes back
  machine.clock.AdvanceTo(deadline);
}

void HeadlessHost::Poll(machine::Machine& machine) {
  if (!keys_.Left()) throw ProgramEnd{exit_status::kKeysUsedUp};
  TypeNextKey(machine, machine.clock.Now());
}

}  // namespace frontend
