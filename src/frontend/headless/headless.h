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

 private:
  // Types the next scripted key if it is due by `limit`; true when it did (or a final
  // hold has run out).
  bool TypeNextKey(machine::Machine& machine, machine::Micros limit);

  ScriptedKeys keys_;
};

}  // namespace frontend
