// Tolvio 2 in the browser: the same emulated PC, DOS and game as the native program, on the
// page's canvas. The page passes its options as arguments (the --keys, --clock and
// --time-of-day of its test interface, and a --transcript to hand back); the drive is an
// in-memory folder seeded with the shipped files, which the build put under /data.
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/program_end.h"
#include "dos/command_interpreter.h"
#include "dos/drive.h"
#include "dos/environment.h"
#include "frontend/options.h"
#include "frontend/records/recorder.h"
#include "frontend/web/page_calls.h"
#include "frontend/web/web_clock.h"
#include "frontend/web/web_front_end.h"
#include "machine/machine.h"
#include "platform/console_state.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "shell/shell.h"

namespace {

constexpr const char* kDataFolder = "/data";
const std::vector<std::string> kShippedFiles = {"packless.pkl", "not4u.n4u", "TOLVIO2.TXT"};
constexpr machine::Micros kLongestFarewell = 6 * machine::kMicrosPerSecond;

int Run(const frontend::Options& options) {
  std::string error;
  std::optional<std::vector<frontend::ScriptKey>> keys;
  if (options.keys) {
    keys = frontend::ParseKeyScript(*options.keys, error);
    if (!keys) {
      std::fprintf(stderr, "tolvio2: %s\n", error.c_str());
      return exit_status::kBadOptions;
    }
  }
  bool virtual_clock = options.clock == "virtual";
  frontend::WebFrontEnd front_end(virtual_clock, options.audio != "none", std::move(keys));

  std::unique_ptr<machine::Clock> clock;
  if (virtual_clock) clock = std::make_unique<machine::VirtualClock>();
  else clock = std::make_unique<frontend::WebClock>();
  clock->time_of_day_at_start = options.time_of_day_micros.value_or(machine::HostTimeOfDay());

  frontend::Recorder recorder(*clock);
  if (options.transcript && !recorder.OpenTranscript(*options.transcript)) return exit_status::kRuntimeError;
  dos::PrivateFolder folder(kDataFolder, kShippedFiles);
  machine::Machine pc(*clock, recorder);
  recorder.SetMachine(&pc);
  pc.SetHost(front_end);
  dos::Drive drive(folder.Path());
  dos::Environment environment = dos::Environment::FromHost();
  dos::CommandInterpreter interpreter(drive, platform::TheConsoleOutput(), recorder);
  programs::RegisterAll(interpreter);
  platform::Attach({&pc, &drive, &environment, &interpreter});
  front_end.Start(pc, error);

  int status = exit_status::kNormal;
  try {
    shell::Main();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const RuntimeError& e) {
    status = exit_status::kRuntimeError;
    machine::HoldSignals(true);
    platform::Print(e.what());
  } catch (const std::exception& e) {
    status = exit_status::kRuntimeError;
    std::fprintf(stderr, "tolvio2: internal error: %s\n", e.what());
  }
  machine::HoldSignals(true);
  try {
    platform::RunEmergencyCleanup();
  } catch (...) {
  }
  recorder.Finish(status);
  front_end.Stop();
  front_end.PlayOut(pc, kLongestFarewell);
  platform::Detach();
  folder.Remove();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Emscripten starts with a mask of 0777, so the unpacker's files would be made unreadable:
  // the mask a shell gives a program instead.
  ::umask(022);
  std::string error;
  std::optional<frontend::Options> options =
      frontend::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  int status = exit_status::kBadOptions;
  if (options) {
    status = Run(*options);
  } else {
    std::fprintf(stderr, "tolvio2: %s\n", error.c_str());
  }
  std::string transcript = options && options->transcript ? *options->transcript : "";
  tolvio2_page_ended(status, transcript.c_str());
  return status;
}
