// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole small PC for one fuzz input: the machine on the virtual clock, a drive in a
// scratch folder of its own, the environment and the interpreter, all attached to the platform.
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

class Pc {
  // First, so that it is made before the drive in it.
  fs::path sandbox_;

 public:
  Pc()
      : sandbox_(MakeSandbox()),
        machine(clock, NoEvents()),
        drive(sandbox_ / "drive"),
        interpreter(drive, console, NoEvents()) {
    environment.Set("BLASTER", dos::kDefaultBlaster);
    platform::Console() = {};
    platform::Attach({&machine, &drive, &environment, &interpreter});
  }
  ~Pc() {
    platform::Detach();
    std::error_code ec;
    fs::remove_all(sandbox_, ec);
  }
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // The drive lives in <sandbox>/drive, so anything that escapes it shows up beside it.
  const fs::path& Sandbox() const { return sandbox_; }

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
  static fs::path MakeSandbox() {
    std::string pattern = (fs::temp_directory_path() / "tolvio2-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Broken("cannot make the sandbox folder");
    fs::path sandbox = pattern;
    std::error_code ec;
    if (!fs::create_directory(sandbox / "drive", ec)) Broken("cannot make the drive folder");
    return sandbox;
  }
};

}  // namespace fuzz
