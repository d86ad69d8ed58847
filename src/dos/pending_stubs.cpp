// Stand-ins until the DOS layer lands; removed with it.
#include "dos/command_interpreter.h"
#include "dos/environment.h"
#include "platform/platform.h"

namespace dos {
CommandInterpreter::CommandInterpreter(Drive& d, Output& c, EventSink& e) : drive_(d), console_(c), events_(e) {}
void CommandInterpreter::Register(std::string, Program) {}
void CommandInterpreter::Run(std::string_view) {}
Environment Environment::FromHost() { return {}; }
PrivateFolder::PrivateFolder(const std::filesystem::path&, const std::vector<std::string>&) {}
PrivateFolder::~PrivateFolder() = default;
void PrivateFolder::Remove() {}
}  // namespace dos
namespace dos {
void Environment::Set(std::string_view, std::string_view) {}
}  // namespace dos
