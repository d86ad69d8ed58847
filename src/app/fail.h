// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run that cannot start or go on says why on standard error, in the program's name.
#include <cstdio>
#include <string>

namespace app {

// Says `message` and gives back the exit status to end with.
inline int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "tolvio2: %s\n", message.c_str());
  return status;
}

}  // namespace app
