/*
 * Types a script of timed keys into the machine as the program waits or polls, and throws
 * ProgramEnd when a key is wanted after the script has run out.
 */
#include "frontend/headless.h"

#include <cmath>

#include "common/program_end.h"

namespace frontend {

bool HeadlessHost::TypeNextKey(machine::Machine& machine, machine::Micros limit) {
  if (!KeysLeft() || !machine.keyboard.Empty()) return false;
  machine::Clock& clock = machine.clock;
  // The hold counts from the first wait on an empty keyboard: a wait begun at 2000000 with a hold
  // of 0.5 is due at 2500000.
  if (!first_wait_) first_wait_ = clock.Now();
  const ScriptKey& next = keys_[next_];
  machine::Micros due = *first_wait_ + std::llround(next.hold_seconds * 1e6);
  // first_wait_ stays set here, so a later call goes on with the same hold instead of starting it
  // again.
  if (due > limit) return false;
  clock.AdvanceTo(due);
  if (clock.Now() < due) return false;  // a signal woke the sleep; the machine acts on it
  if (next.key) machine.keyboard.Push(*next.key);
  ++next_;
  first_wait_.reset();
  return true;
}

void HeadlessHost::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  bool offered = keys == machine::KeyWait::kOffered || keys == machine::KeyWait::kRequired;
  if (offered && TypeNextKey(machine, deadline)) return;
  if (keys == machine::KeyWait::kRequired && !KeysLeft() && machine.keyboard.Empty()) {
    throw ProgramEnd{exit_status::kKeysUsedUp};
  }
  if (deadline == machine::kForever) return;  // a final hold still running: the loop comes back
  machine.clock.AdvanceTo(deadline);
}

void HeadlessHost::Poll(machine::Machine& machine) {
  if (!KeysLeft()) throw ProgramEnd{exit_status::kKeysUsedUp};
  TypeNextKey(machine, machine.clock.Now());
}

}  // namespace frontend
