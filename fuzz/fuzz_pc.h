#pragma once
// A whole small PC for one fuzz input: the machine on the virtual clock, a drive on a
// folder of its own, the environment and the interpreter, all attached to the platform.
// Made fresh for every input, so a finding replays on its own.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/events.h"
#include "common/program_end.h"
#include "dos/command_interpreter.h"
#include "dos/drive.h"
#include "dos/environment.h"
#include "dos/output.h"
#include "machine/clock.h"
#include "machine/machine.h"
#include "platform/console_state.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace fuzz {

namespace fs = std::filesystem;

// A finding the sanitizers cannot see for themselves: stop here, with the reason.
[[noreturn]] inline void Broken(const char* why) {
  std::fprintf(stderr, "fuzz: %s\n", why);
  std::abort();
}

// One folder per process, made on first use: the drive lives in <sandbox>/drive, so
// anything that escapes the drive shows up beside it.
inline const fs::path& Sandbox() {
  static const fs::path sandbox = [] {
    std::string pattern = (fs::temp_directory_path() / "tolvio2-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Broken("cannot make the sandbox folder");
    return fs::path(pattern);
  }();
  return sandbox;
}

class Pc {
 public:
  Pc() : machine(clock, NoEvents()), drive(MakeDrive()), interpreter(drive, console, NoEvents()) {
    environment.Set("BLASTER", dos::kDefaultBlaster);
    platform::Console() = {};
    platform::Attach({&machine, &drive, &environment, &interpreter});
  }
  ~Pc() {
    platform::Detach();
    std::error_code ec;
    fs::remove_all(Sandbox() / "drive", ec);
  }
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  void Put(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream(drive.Folder() / name, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  }

  // Runs `work` and takes the ways a run ends on purpose, as main() does.
  template <typename Work>
  void Run(Work work) {
    try {
      work();
    } catch (const RuntimeError&) {
    } catch (const ProgramEnd&) {
    }
  }

  machine::VirtualClock clock;
  machine::Machine machine;
  dos::NullOutput console;
  dos::Drive drive;
  dos::Environment environment;
  dos::CommandInterpreter interpreter;

 private:
  static fs::path MakeDrive() {
    fs::path folder = Sandbox() / "drive";
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (!fs::create_directory(folder, ec)) Broken("cannot make the drive folder");
    return folder;
  }
};

}  // namespace fuzz
