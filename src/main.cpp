// Tolvio 2: sets up the emulated PC, its DOS and a front end, runs the game, and on every
// way out cleans up, restores the screen and removes what the run unpacked.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/events.h"
#include "common/program_end.h"
#include "dos/command_interpreter.h"
#include "dos/drive.h"
#include "dos/environment.h"
#include "dos/held_folder.h"
#include "dos/private_folder.h"
#include "frontend/frontend.h"
#include "frontend/game_run.h"
#include "frontend/options.h"
#include "frontend/records/recorder.h"
#include "frontend/records/wav_output.h"
#include "machine/machine.h"
#include "platform/console_state.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "programs/programs.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kShippedFiles(programs::kShippedFiles.begin(), programs::kShippedFiles.end());

void OnSignal(int signal_number) { machine::NoteSignal(signal_number); }

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a sleeping wait wakes up and sees the signal
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

// The data folder: --data, next to the binary (the build tree), or the installed share folder.
std::optional<fs::path> FindData(const frontend::Options& options) {
  auto has_data = [](const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "not4u.n4u", ec);
  };
  if (options.data) {
    if (has_data(*options.data)) return fs::path(*options.data);
    return std::nullopt;
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  std::vector<fs::path> candidates;
  if (!ec) {
    candidates.push_back(exe.parent_path() / "data");
    candidates.push_back(exe.parent_path().parent_path() / "share" / "tolvio2");
  }
  candidates.push_back(TOLVIO2_INSTALLED_DATA);
  for (const fs::path& dir : candidates) {
    if (has_data(dir)) return dir;
  }
  return std::nullopt;
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "tolvio2: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<frontend::Options> parsed =
      frontend::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    std::fprintf(stderr, "tolvio2: %s\n%s'tolvio2 --help' tells more.\n", error.c_str(), frontend::Usage().c_str());
    return exit_status::kBadOptions;
  }
  const frontend::Options& options = *parsed;
  if (options.help) {
    std::fputs(frontend::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tolvio2 %s\n", TOLVIO2_VERSION);
    return 0;
  }
  std::unique_ptr<frontend::FrontEnd> front_end = frontend::MakeFrontEnd(options, error);
  if (!front_end) return Fail(error, exit_status::kBadOptions);

  std::optional<fs::path> data = FindData(options);
  dos::RemoveStalePrivateFolders();
  std::unique_ptr<dos::PrivateFolder> private_folder;
  fs::path folder;
  if (options.dir) {
    std::error_code ec;
    if (!fs::is_directory(*options.dir, ec)) return Fail("no such folder: " + *options.dir, exit_status::kBadOptions);
    // The game unpacks, reads and deletes there: a folder it cannot use is said so now,
    // not later as DOS's messages about files that are not found.
    if (::access(options.dir->c_str(), R_OK | W_OK | X_OK) != 0) {
      return Fail("cannot read and write in folder " + *options.dir + ": " + std::strerror(errno),
                  exit_status::kBadOptions);
    }
    folder = *options.dir;
  } else {
    if (!data) return Fail("cannot find the game's data (not4u.n4u); give its folder with --data DIR", 1);
    try {
      private_folder = std::make_unique<dos::PrivateFolder>(*data, kShippedFiles);
    } catch (const std::exception& e) {
      return Fail(std::string("cannot make a working folder: ") + e.what(), 1);
    }
    folder = private_folder->Path();
  }
  std::unique_ptr<dos::HeldFolder> held = dos::HoldFolder(folder, /*lock=*/!private_folder, error);
  if (!held) return Fail(error, 1);
  dos::Drive& drive = held->drive;

  // Headless runs on the virtual clock, the others on the real one, unless told otherwise.
  bool virtual_clock = options.clock ? *options.clock == "virtual" : !front_end->WantsRealClock();
  std::unique_ptr<machine::Clock> clock;
  if (virtual_clock) clock = std::make_unique<machine::VirtualClock>();
  else clock = std::make_unique<machine::RealClock>();
  clock->time_of_day_at_start = options.time_of_day_micros.value_or(machine::HostTimeOfDay());

  frontend::Recorder recorder(*clock);
  if (options.transcript && !recorder.OpenTranscript(*options.transcript)) return Fail("cannot write " + *options.transcript, 1);
  if (options.screens && !recorder.OpenScreens(*options.screens)) return Fail("cannot write " + *options.screens, 1);
  if (options.trace_ports && !recorder.OpenTracePorts(*options.trace_ports)) return Fail("cannot write " + *options.trace_ports, 1);
  if (options.screenshots && !recorder.SetScreenshotFolder(*options.screenshots)) return Fail("cannot write " + *options.screenshots, 1);

  // The records, and a front end that listens too (the plain one tells the lines).
  EventFanOut events;
  events.Add(recorder);
  if (EventSink* listener = front_end->Listener()) events.Add(*listener);
  if (data) front_end->SetDataFolder(*data);

  machine::Machine pc(*clock, events);
  recorder.SetMachine(&pc);
  std::unique_ptr<frontend::WavOutput> wav;
  if (options.audio.starts_with("wav:")) {
    wav = std::make_unique<frontend::WavOutput>(options.audio.substr(4));
    if (!wav->Ok()) return Fail("cannot write " + options.audio.substr(4), 1);
    pc.blaster.SetAudioSink(wav.get());
  }

  pc.SetHost(*front_end);

  dos::Environment environment = dos::Environment::FromHost();
  dos::CommandInterpreter interpreter(drive, platform::TheConsoleOutput(), events);
  programs::RegisterAll(interpreter);
  platform::Attach({&pc, &drive, &environment, &interpreter});
  programs::ReportMissingShippedFiles(private_folder ? *data : folder);
  InstallSignalHandlers();
  bool started = front_end->Start(pc, error);
  if (!started && options.frontend == "auto") {
    // A display that cannot be used (a stale DISPLAY over ssh): play in the terminal instead.
    std::string window_error = error;
    if (EventSink* listener = front_end->Listener()) events.Remove(*listener);
    front_end = frontend::MakeFrontEnd(options, error, false);
    if (front_end) {
      if (EventSink* listener = front_end->Listener()) events.Add(*listener);
      if (data) front_end->SetDataFolder(*data);
      pc.SetHost(*front_end);
      started = front_end->Start(pc, error);
    }
    if (!started) error = window_error + "; " + error;
  }
  if (!started) {
    platform::Detach();
    return Fail(error, 1);
  }

  frontend::GameEnd end = frontend::RunGame();
  frontend::FinishRun(end, recorder, *front_end, pc);
  if (wav) wav->Close(pc.clock.Now());
  wav.reset();
  platform::Detach();
  if (private_folder) private_folder->Remove();
  return end.status;
}
