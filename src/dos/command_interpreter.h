#pragma once
// A small COMMAND.COM: REN/RENAME, DEL/ERASE, programs found in DOS's search order
// (NAME.COM, NAME.EXE, NAME.BAT), ">nul" and ">file", and DOS's own messages.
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
  void Register(std::string name, Program program);
  void Run(std::string_view command_line);

 private:
  Drive& drive_;
  Output& console_;
  EventSink& events_;
  std::map<std::string, Program, std::less<>> programs_;
};

}  // namespace dos
