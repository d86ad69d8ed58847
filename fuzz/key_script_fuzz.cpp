// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The --keys parser on any text: a script or a message, and holds and times that a clock can run.
#include <cmath>
#include <string>
#include <string_view>

#include "frontend/common/key_script.h"
#include "fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto keys = frontend::ParseKeyScript(script, error);
  if (!keys) {
    if (error.empty()) fuzz::Broken("refused without a message");
    return 0;
  }
  if (keys->size() > size) fuzz::Broken("more keys than characters");
  for (const frontend::ScriptKey& key : *keys) {
    if (!std::isfinite(key.hold_seconds) || key.hold_seconds < 0) fuzz::Broken("a hold no clock can run");
    if (key.at_seconds && (!std::isfinite(*key.at_seconds) || *key.at_seconds < 0)) {
      fuzz::Broken("a time no clock reaches");
    }
  }
  return 0;
}
