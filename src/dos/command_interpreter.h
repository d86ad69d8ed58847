// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small COMMAND.COM: REN/RENAME, DEL/ERASE, programs found in DOS's search order
// (NAME.COM, NAME.EXE, NAME.BAT), ">nul" and ">file" (">>file" appends), and DOS's own
// messages on the console: "Bad command or file name", "Duplicate file name or file not
// found", "File not found", "Required parameter missing", "Too many parameters - X",
// "File creation error" (a redirection it cannot make) and "Syntax error" (">" alone).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drive.h"
#include "dos/output.h"

class EventSink;

namespace dos {

// A program file on the drive starts with this line, then " <name> <version>".
inline constexpr std::string_view kProgramImageMagic = "TOLVIO2-PROGRAM";

// A built-in program: its arguments and its standard output. Returns its exit code.
using Program = std::function<int(const std::vector<std::string>& args, Output& out)>;

class CommandInterpreter {
 public:
  // `console` receives the interpreter's own messages and un-redirected program output.
  CommandInterpreter(Drive& drive, Output& console, EventSink& events);
  // `name` is the one a program image's first line carries; case does not matter.
  void Register(std::string name, Program program);
  // Runs one command line to its end. Reports "command <line>" to `events` first.
  // The program's exit code is not looked at, as the game never looks at it.
  void Run(std::string_view command_line);

 private:
  Drive& drive_;
  Output& console_;
  EventSink& events_;
  std::map<std::string, Program, std::less<>> programs_;
};

}  // namespace dos
