#pragma once
// The --keys script as it is played: each key is offered when the program waits for the
// keyboard with an empty buffer, once its hold has run from the first such wait.
// The headless host and the window type their scripted keys through this.
#include <optional>
#include <vector>

#include "frontend/key_script.h"
#include "machine/clock.h"
#include "machine/machine.h"

namespace frontend {

class ScriptedKeys {
 public:
  explicit ScriptedKeys(std::vector<ScriptKey> keys) : keys_(std::move(keys)) {}

  bool Left() const { return next_ < keys_.size(); }
  // The program waits for the keyboard, with nothing in the buffer, at `now`: when the
  // next key is due. Its hold runs from the first of these waits. None when none is left.
  std::optional<machine::Micros> Due(machine::Micros now);
  // Its hold has run: the next key is pressed (a final hold types nothing).
  void TypeNext(machine::Machine& machine);

 private:
  std::vector<ScriptKey> keys_;
  size_t next_ = 0;
  std::optional<machine::Micros> first_wait_;
};

}  // namespace frontend
