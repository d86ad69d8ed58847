// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A flow of the flow tests: its keys from the start of the program, and the time of day it
// starts at when that matters to it. Each area's flow header lists its own; the test that
// plays the game in both languages plays every one of them.
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

struct Flow {
  std::string name;
  std::string keys;
  std::string time_of_day = "12:00:00";
};

// Its name, where a test says which flow failed.
inline void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }

}  // namespace test_support
