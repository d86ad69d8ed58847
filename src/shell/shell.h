#pragma once
// The game's top level.

namespace shell {

// Start-up and the main menu. Never returns: every way on ends the program.
[[noreturn]] void Main();

}  // namespace shell
