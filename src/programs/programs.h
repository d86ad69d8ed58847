#pragma once
// The built-in programs that program images on the drive name.
#include "dos/command_interpreter.h"

namespace programs {

// PACKLESS: unpacks a ZIP archive into the current directory.
int Packless(const std::vector<std::string>& args, dos::Output& out);
// PLAY: plays an .anm animation (FLIC) in mode 13h, then sets the text mode back.
int Play(const std::vector<std::string>& args, dos::Output& out);

// Registers both with the interpreter under their image names.
void RegisterAll(dos::CommandInterpreter& interpreter);

}  // namespace programs
