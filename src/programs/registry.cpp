#include "programs/programs.h"

namespace programs {

void RegisterAll(dos::CommandInterpreter& interpreter) {
  interpreter.Register("PACKLESS", Packless);
  interpreter.Register("PLAY", Play);
}

}  // namespace programs
