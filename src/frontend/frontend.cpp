#include "frontend/frontend.h"

#include <algorithm>

#include "frontend/headless.h"

namespace frontend {

void FrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  if (!machine.blaster.Playing()) return;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), machine.clock.Now() + limit);
  machine.clock.AdvanceTo(until);
  machine.blaster.Advance(machine.clock.Now());
}

std::unique_ptr<FrontEnd> MakeFrontEnd(const Options& options, std::string& error) {
  std::string name = options.frontend;
  if (name == "auto") name = "headless";
  if (name == "headless") {
    std::vector<ScriptKey> keys;
    if (options.keys) {
      std::optional<std::vector<ScriptKey>> script = ParseKeyScript(*options.keys, error);
      if (!script) return nullptr;
      keys = std::move(*script);
    }
    return std::make_unique<HeadlessHost>(std::move(keys));
  }
  error = "the " + name + " front end is not in this build";
  return nullptr;
}

}  // namespace frontend
