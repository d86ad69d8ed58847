// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tolvio 2: the emulated PC, its DOS and the game on it, shown by a front end.
#include <string>
#include <vector>

#include "app/program.h"

int main(int argc, char** argv) { return app::RunProgram(std::vector<std::string>(argv + 1, argv + argc)); }
