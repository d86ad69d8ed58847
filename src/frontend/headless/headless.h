#pragma once
// The headless front end: keys from a script, time from the clock, records only.
#include <vector>

#include "frontend/frontend.h"
#include "frontend/key_script.h"
#include "frontend/scripted_keys.h"
#include "machine/machine.h"

namespace frontend {

class HeadlessHost : public FrontEnd {
 public:
  explicit HeadlessHost(std::vector<ScriptKey> keys) : keys_(std::move(keys)) {}
  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) override;
  void Poll(machine::Machine& machine) override;
  // Timed keys come while the program is busy too.
  void Busy(machine::Machine& machine) override;

 private:
  ScriptedKeys keys_;
};

}  // namespace frontend
