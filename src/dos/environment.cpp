// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/environment.h"

#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace dos {
namespace {

std::string UpperName(std::string_view name) {
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper;
}

}  // namespace

Environment Environment::FromHost() {
  Environment environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    std::string_view name = text.substr(0, equals);
    std::string key = UpperName(name);
    // A host may hold "Path" and "PATH"; the one already in upper case wins.
    if (name != key && environment.vars_.count(key) != 0) continue;
    environment.vars_[key] = std::string(text.substr(equals + 1));
  }
  // The emulated card is always there; an empty BLASTER is the user's own choice.
  if (environment.vars_.count("BLASTER") == 0) environment.Set("BLASTER", kDefaultBlaster);
  return environment;
}

std::optional<std::string> Environment::Get(std::string_view name) const {
  auto found = vars_.find(UpperName(name));
  if (found == vars_.end()) return std::nullopt;
  return found->second;
}

void Environment::Set(std::string_view name, std::string_view value) {
  vars_[UpperName(name)] = std::string(value);
}

void Environment::Unset(std::string_view name) { vars_.erase(UpperName(name)); }

}  // namespace dos
