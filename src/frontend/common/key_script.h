// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The --keys script: keys typed as they stand, {name} for named keys, {sleep N} to hold
// the next key back N seconds of machine time, {at S} to press the keys after it at
// machine time S, whether or not the program waits for them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace frontend {

struct ScriptKey {
  double hold_seconds = 0;               // from the moment the program first waits for it
  std::optional<double> at_seconds;      // a timed key: pressed at this machine time
  std::optional<machine::Key> key;       // none: a final hold or time with no key after it
};

// Parses a script; nullopt and a message in `error` when it is not one.
std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view script, std::string& error);

}  // namespace frontend
