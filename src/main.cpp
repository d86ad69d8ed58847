// Tolvio 2: sets up the emulated PC, its DOS and a front end, runs the game, and on every
// way out cleans up, restores the screen and removes what the run unpacked. A restore or
// an undo plays the game again from its start on a journal, in the same window or terminal.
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
#include "frontend/journal/journal_writer.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/replayer.h"
#include "frontend/journal/restart.h"
#include "frontend/journal/saves.h"
#include "frontend/journal/storage.h"
#include "frontend/options.h"
#include "frontend/session.h"
#include "frontend/records/recorder.h"
#include "frontend/records/wav_output.h"
#include "machine/machine.h"
#include "platform/console_state.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "shell/shell.h"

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

// What stays the same from one run of the game to the next.
struct Program {
  const frontend::Options& options;
  std::unique_ptr<frontend::FrontEnd>& front_end;
  dos::Drive& drive;
  std::optional<fs::path> data;
  fs::path shipped_from;  // where the shipped files are looked for, for the report of missing ones
  frontend::Session& session;
  frontend::ThisProgram program;
  bool virtual_clock = false;
  frontend::Storage* current_game = nullptr;  // where the current game is kept, if it is
  frontend::Storage* record = nullptr;        // the --journal file's folder
  std::string record_name;
  bool started = false;  // the front end has been started
};

struct Outcome {
  int status = exit_status::kNormal;
  std::optional<frontend::Playback> next;  // play the game again on this journal
};

dos::Environment EnvironmentOf(const frontend::JournalHeader& header) {
  dos::Environment environment;
  for (const auto& [name, value] : header.environment) environment.Set(name, value);
  return environment;
}

// The front end, or, when auto's window cannot open (a stale DISPLAY over ssh), the terminal.
bool StartFrontEnd(Program& p, machine::Machine& pc, EventFanOut& events, std::string& error) {
  bool started = p.front_end->Start(pc, error);
  if (!started && p.options.frontend == "auto") {
    std::string window_error = error;
    if (EventSink* listener = p.front_end->Listener()) events.Remove(*listener);
    p.front_end = frontend::MakeFrontEnd(p.options, error, false);
    if (p.front_end) {
      if (EventSink* listener = p.front_end->Listener()) events.Add(*listener);
      if (p.data) p.front_end->SetDataFolder(*p.data);
      p.front_end->SetSession(&p.session);
      pc.SetHost(*p.front_end);
      started = p.front_end->Start(pc, error);
    }
    if (!started) error = window_error + "; " + error;
  }
  return started;
}

// One run of the game from its start, on a fresh machine: playing `playback` back first,
// when there is one.
Outcome PlayOnce(Program& p, const std::optional<frontend::Playback>& playback) {
  const frontend::Options& options = p.options;
  Outcome outcome;
  machine::HandOverClock clock;
  clock.time_of_day_at_start = playback ? playback->journal.header.time_of_day_at_start
                                        : options.time_of_day_micros.value_or(machine::HostTimeOfDay());
  // A replay runs on the virtual clock; the real one takes over where it ends.
  if (!p.virtual_clock && !playback) clock.GoReal();

  frontend::Recorder recorder(clock);
  auto cannot_write = [&](const std::string& file) {
    outcome.status = Fail("cannot write " + file, exit_status::kRuntimeError);
    return outcome;
  };
  if (options.transcript && !recorder.OpenTranscript(*options.transcript)) return cannot_write(*options.transcript);
  if (options.screens && !recorder.OpenScreens(*options.screens)) return cannot_write(*options.screens);
  if (options.trace_ports && !recorder.OpenTracePorts(*options.trace_ports)) return cannot_write(*options.trace_ports);
  if (options.screenshots && !recorder.SetScreenshotFolder(*options.screenshots)) return cannot_write(*options.screenshots);

  // The records, and a front end that listens too (the plain one tells the lines).
  EventFanOut events;
  events.Add(recorder);
  if (EventSink* listener = p.front_end->Listener()) events.Add(*listener);

  machine::Machine pc(clock, events);
  recorder.SetMachine(&pc);
  std::unique_ptr<frontend::WavOutput> wav;
  if (options.audio.starts_with("wav:")) {
    wav = std::make_unique<frontend::WavOutput>(options.audio.substr(4));
    if (!wav->Ok()) return cannot_write(options.audio.substr(4));
    pc.blaster.SetAudioSink(wav.get());
  }

  // The replayed run reads the journal's environment.
  dos::Environment environment = playback ? EnvironmentOf(playback->journal.header) : dos::Environment::FromHost();
  dos::CommandInterpreter interpreter(p.drive, platform::TheConsoleOutput(), events);
  programs::RegisterAll(interpreter);

  frontend::JournalHeader header;
  header.version = p.program.version;
  header.data = p.program.data;
  header.time_of_day_at_start = clock.time_of_day_at_start;
  header.real_clock = !p.virtual_clock;
  // Only what the program reads: the rest of the environment may hold secrets.
  header.environment.emplace_back("BLASTER", environment.Get("BLASTER").value_or(""));
  frontend::JournalWriter writer(header);
  if (p.record) writer.AddCopy(*p.record, p.record_name, frontend::JournalWriter::Copy::kRecord);
  if (p.current_game) {
    writer.AddCopy(*p.current_game, std::string(frontend::kCurrentGame), frontend::JournalWriter::Copy::kCurrentGame);
  }
  p.session.SetWriter(&writer);
  pc.SetInputTap(&writer);
  pc.SetHost(*p.front_end);
  platform::Attach({&pc, &p.drive, &environment, &interpreter});

  std::string error;
  if (!p.started) {
    programs::ReportMissingShippedFiles(p.shipped_from);
    if (!StartFrontEnd(p, pc, events, error)) {
      platform::Detach();
      outcome.status = Fail(error, exit_status::kRuntimeError);
      return outcome;
    }
    p.started = true;
  } else {
    p.front_end->Rebind(pc);
  }

  std::optional<frontend::Replayer> replayer;
  if (playback) {
    // A player does not hear the replay: its sound would all come at once.
    const bool goes_real = !p.virtual_clock;
    machine::AudioSink* sound = pc.blaster.Sink();
    if (goes_real) {
      pc.blaster.SetAudioSink(nullptr);
      p.front_end->PlayingBack(pc, true);
    }
    if (!playback->message.empty()) p.session.Tell(playback->message);
    replayer.emplace(playback->journal, writer, [&, goes_real, sound](machine::Machine& m) {
      if (goes_real) {
        clock.GoReal();
        m.blaster.SetAudioSink(sound);
        p.front_end->PlayingBack(m, false);
      }
      m.SetHost(*p.front_end);
      m.SetInputTap(&writer);
      writer.GoLive();
      if (!playback->notice.empty()) p.session.Say(playback->notice);
    });
    replayer->Begin(pc);
  } else {
    writer.GoLive();
  }

  frontend::GameEnd end = frontend::RunGame();
  outcome.status = end.status;
  for (const std::string& e : writer.Errors()) p.session.Tell(e);
  if (end.restart) {
    // The next run starts from a clean folder and a game as the program starts it.
    outcome.next = std::move(end.restart);
    p.session.SetWriter(nullptr);
    platform::Detach();
    shell::ResetGame();
    platform::ResetRunState();
    machine::HoldSignals(false);
    return outcome;
  }
  writer.Finish(pc, end.status, end.by_the_game);
  for (const std::string& e : writer.Errors()) p.session.Tell(e);
  frontend::FinishRun(end, recorder, *p.front_end, pc);
  if (wav) wav->Close(pc.clock.Now());
  wav.reset();
  p.session.SetWriter(nullptr);
  platform::Detach();
  return outcome;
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

  // The saves and the current game, in the state folder (made when first written).
  std::unique_ptr<frontend::FolderStorage> state;
  if (std::optional<fs::path> state_folder = frontend::StateFolder()) {
    state = std::make_unique<frontend::FolderStorage>(*state_folder, true);
  }
  const frontend::ThisProgram program{TOLVIO2_VERSION, frontend::DataDigest(folder)};
  if (data) front_end->SetDataFolder(*data);
  frontend::Session session(state.get(), program);
  front_end->SetSession(&session);

  // One run at a time keeps the current game; --resume takes it over.
  bool keeps_current_game = false;
  if ((options.resume || front_end->KeepsCurrentGame()) && state) keeps_current_game = state->Lock(frontend::kCurrentGameLock);

  std::optional<frontend::Playback> playback;
  if (options.replay) {
    playback = frontend::PlaybackOfFile(*options.replay, program, error);
    if (!playback) return Fail(error, exit_status::kBadOptions);
  } else if (options.resume) {
    if (!state) return Fail("there is no home folder to keep games in, so no game to resume", 1);
    if (!keeps_current_game) return Fail("the last game is still being played in another tolvio2", 1);
    playback = frontend::PlaybackToResume(*state, program, error);
    if (!playback) return Fail(error, 1);
  }
  // Only a person's game is kept for --resume.
  if (!front_end->KeepsCurrentGame() && !options.resume) keeps_current_game = false;

  std::unique_ptr<frontend::FolderStorage> record;
  std::string record_name;
  if (options.journal) {
    fs::path file = fs::absolute(*options.journal);
    record = std::make_unique<frontend::FolderStorage>(file.parent_path(), false);
    record_name = file.filename().string();
    std::string why;
    if (!record->Replace(record_name, "", why)) return Fail("cannot write " + *options.journal, 1);
  }

  Program p{options, front_end, drive, data, private_folder ? *data : folder, session, program};
  // Headless runs on the virtual clock, the others on the real one, unless told otherwise.
  p.virtual_clock = options.clock ? *options.clock == "virtual" : !front_end->WantsRealClock();
  p.current_game = keeps_current_game ? state.get() : nullptr;
  p.record = record.get();
  p.record_name = record_name;

  InstallSignalHandlers();
  Outcome outcome;
  for (;;) {
    outcome = PlayOnce(p, playback);
    if (!outcome.next) break;
    playback = std::move(outcome.next);
  }
  for (const std::string& message : session.Messages()) std::fprintf(stderr, "tolvio2: %s\n", message.c_str());
  if (private_folder) private_folder->Remove();
  return outcome.status;
}
