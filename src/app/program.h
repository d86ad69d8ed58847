// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program, from its arguments to its exit status: the native one (program.cpp)
// or the browser's (browser_program.cpp), whichever the build makes.
#include <string>
#include <vector>

namespace app {

int RunProgram(const std::vector<std::string>& args);

}  // namespace app
