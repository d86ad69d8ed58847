#pragma once
// What main() hands the platform: the machine, the DOS layer and the console's state.
namespace machine {
class Machine;
}
namespace dos {
class Drive;
class Environment;
class CommandInterpreter;
}  // namespace dos

namespace platform {

struct Services {
  machine::Machine* machine = nullptr;
  dos::Drive* drive = nullptr;
  dos::Environment* environment = nullptr;
  dos::CommandInterpreter* interpreter = nullptr;
};

void Attach(const Services& services);
void Detach();
const Services& Attached();

}  // namespace platform
