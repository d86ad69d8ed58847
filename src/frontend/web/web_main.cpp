// Tolvio 2 in the browser: the same emulated PC, DOS and game as the native program, on the
// page's canvas, started and ended in the same order as src/main.cpp. The page passes its
// options as arguments (the --keys, --clock and --time-of-day of its test interface, and a
// --transcript to hand back); the drive is a private folder of the in-memory file system,
// seeded with the shipped files that the build put under /data.
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/events.h"
#include "common/program_end.h"
#include "dos/command_interpreter.h"
#include "dos/environment.h"
#include "dos/held_folder.h"
#include "dos/private_folder.h"
#include "frontend/game_run.h"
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

namespace {

constexpr const char* kDataFolder = "/data";
const std::vector<std::string> kShippedFiles(programs::kShippedFiles.begin(), programs::kShippedFiles.end());

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "tolvio2: %s\n", message.c_str());
  return status;
}

int Run(const frontend::Options& options) {
  std::string error;
  std::optional<std::vector<frontend::ScriptKey>> keys;
  if (options.keys) {
    keys = frontend::ParseKeyScript(*options.keys, error);
    if (!keys) return Fail(error, exit_status::kBadOptions);
  }
  bool virtual_clock = options.clock == "virtual";
  frontend::WebFrontEnd front_end(virtual_clock, options.audio != "none", std::move(keys));

  // A page starts with an empty file system: no killed run has left a folder to sweep.
  std::unique_ptr<dos::PrivateFolder> private_folder;
  try {
    private_folder = std::make_unique<dos::PrivateFolder>(kDataFolder, kShippedFiles);
  } catch (const std::exception& e) {
    return Fail(std::string("cannot make a working folder: ") + e.what(), exit_status::kRuntimeError);
  }
  std::unique_ptr<dos::HeldFolder> held = dos::HoldFolder(private_folder->Path(), /*lock=*/false, error);
  if (!held) return Fail(error, exit_status::kRuntimeError);
  dos::Drive& drive = held->drive;

  std::unique_ptr<machine::Clock> clock;
  if (virtual_clock) clock = std::make_unique<machine::VirtualClock>();
  else clock = std::make_unique<frontend::WebClock>();
  clock->time_of_day_at_start = options.time_of_day_micros.value_or(machine::HostTimeOfDay());

  frontend::Recorder recorder(*clock);
  if (options.transcript && !recorder.OpenTranscript(*options.transcript)) {
    return Fail("cannot write " + *options.transcript, exit_status::kRuntimeError);
  }

  // The records, and the narrator that feeds the page's live region.
  EventFanOut events;
  events.Add(recorder);
  events.Add(*front_end.Listener());
  front_end.SetDataFolder(kDataFolder);

  machine::Machine pc(*clock, events);
  recorder.SetMachine(&pc);
  pc.SetHost(front_end);

  dos::Environment environment = dos::Environment::FromHost();
  dos::CommandInterpreter interpreter(drive, platform::TheConsoleOutput(), events);
  programs::RegisterAll(interpreter);
  platform::Attach({&pc, &drive, &environment, &interpreter});
  programs::ReportMissingShippedFiles(kDataFolder);
  front_end.Start(pc, error);

  frontend::GameEnd end = frontend::RunGame();
  frontend::FinishRun(end, recorder, front_end, pc);
  platform::Detach();
  private_folder->Remove();
  return end.status;
}

}  // namespace

int main(int argc, char** argv) {
  // Emscripten starts with a mask of 0777, so the unpacker's files would be made unreadable:
  // the mask a shell gives a program instead.
  ::umask(022);
  std::string error;
  std::optional<frontend::Options> options =
      frontend::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  int status = options ? Run(*options) : Fail(error, exit_status::kBadOptions);
  std::string transcript = options && options->transcript ? *options->transcript : "";
  tolvio2_page_ended(status, transcript.c_str());
  return status;
}
