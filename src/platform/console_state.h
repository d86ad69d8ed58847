// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's own state and its character output, shared by the platform's files.
#include <cstdint>
#include <string_view>

#include "dos/output.h"

namespace platform {

struct ConsoleState {
  int foreground = 7;
  int background = 0;
};
ConsoleState& Console();

// Character output at the cursor, as the run time's PRINT does it.
void PutByte(uint8_t cp437_byte);
void PutLineBreak();
void PutText(std::string_view utf8);

// DOS's standard output: what the command interpreter and its programs print.
class ConsoleOutput : public dos::Output {
 public:
  void Write(std::string_view text) override;
};
dos::Output& TheConsoleOutput();

}  // namespace platform
