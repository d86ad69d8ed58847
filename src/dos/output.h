// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a program's standard output goes: the console, the null device or a file.
#include <string_view>

namespace dos {

class Output {
 public:
  virtual ~Output() = default;
  // UTF-8 text; "\n" ends a line.
  virtual void Write(std::string_view text) = 0;
  void Line(std::string_view text) {
    Write(text);
    Write("\n");
  }
};

class NullOutput : public Output {
 public:
  void Write(std::string_view) override {}
};

}  // namespace dos
