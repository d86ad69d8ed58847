// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DOS environment: the host's, with BLASTER describing the emulated card when unset.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

inline constexpr std::string_view kDefaultBlaster = "A220 I7 D1 H5 T6";

class Environment {
 public:
  // Reads the host environment (names as DOS keeps them, upper case).
  static Environment FromHost();
  std::optional<std::string> Get(std::string_view name) const;
  void Set(std::string_view name, std::string_view value);
  void Unset(std::string_view name);

 private:
  std::map<std::string, std::string, std::less<>> vars_;
};

}  // namespace dos
