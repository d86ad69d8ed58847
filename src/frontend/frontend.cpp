#include "frontend/frontend.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/headless.h"
#include "frontend/terminal.h"

namespace frontend {

void FrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  // A run cut short by a signal ends at once, as the terminal's does.
  if (!machine.blaster.Playing() || machine::PendingSignal() != 0) return;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), machine.clock.Now() + limit);
  machine.clock.AdvanceTo(until);
  machine.blaster.Advance(machine.clock.Now());
}

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::string AutoFrontEnd() {
  bool on_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (on_terminal && !HasDisplay()) return "terminal";
  return "headless";
}

}  // namespace

std::unique_ptr<FrontEnd> MakeFrontEnd(const Options& options, std::string& error) {
  std::string name = options.frontend;
  if (name == "auto") name = AutoFrontEnd();
  if (name == "terminal") return std::make_unique<TerminalFrontEnd>(options.audio);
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
