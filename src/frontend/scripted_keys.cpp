#include "frontend/scripted_keys.h"

#include <cmath>

namespace frontend {

std::optional<machine::Micros> ScriptedKeys::Due(machine::Micros now) {
  if (!Left()) return std::nullopt;
  if (!first_wait_) first_wait_ = now;
  return *first_wait_ + std::llround(keys_[next_].hold_seconds * 1e6);
}

void ScriptedKeys::TypeNext(machine::Machine& machine) {
  if (!Left()) return;
  std::optional<machine::Key> key = keys_[next_].key;
  ++next_;
  first_wait_.reset();
  // A front-end key may start the game again from here on.
  if (key) machine.PressKey(*key);
}

}  // namespace frontend
