#pragma once
// The --keys script: keys typed as they stand, {name} for named keys, {sleep N} to hold
// the next key back N seconds of machine time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace frontend {

struct ScriptKey {
  double hold_seconds = 0;               // from the moment the program first waits for it
  std::optional<machine::Key> key;       // none: a final hold with no key after it
};

// Parses a script; nullopt and a message in `error` when it is not one.
std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view script, std::string& error);

}  // namespace frontend
