// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The native program: finds the game's data and its folder, takes the saves' folder, opens
// the front end, runs the game (app/play_loop.h, which the browser's build shares), and on
// every way out cleans up, restores the screen and removes what the run unpacked.
#include "app/program.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/fail.h"
#include "app/front_end_choice.h"
#include "app/language_data.h"
#include "app/options.h"
#include "app/play_loop.h"
#include "app/session.h"
#include "common/program_end.h"
#include "dos/held_folder.h"
#include "dos/private_folder.h"
#include "frontend/journal/journal.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/saves.h"
#include "frontend/journal/storage.h"
#include "machine/machine.h"
#include "programs/programs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShippedFiles(programs::kShippedFiles.begin(), programs::kShippedFiles.end());
// Enough for a journal's head: its version, data, start and language lines.
constexpr size_t kJournalHeadBytes = 4096;

void OnSignal(int signal_number) { machine::NoteSignal(signal_number); }

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a sleeping wait wakes up and sees the signal
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

// The data folder: --data, next to the binary (the build tree), or the installed share folder.
std::optional<fs::path> FindData(const Options& options) {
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

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
  // First of all: a signal from now on ends the run the orderly way, whatever it has taken.
  InstallSignalHandlers();
  std::string error;
  std::optional<Options> parsed = ParseOptions(args, error);
  if (!parsed) {
    std::fprintf(stderr, "tolvio2: %s\n%s'tolvio2 --help' tells more.\n", error.c_str(), Usage().c_str());
    return exit_status::kBadOptions;
  }
  const Options& options = *parsed;
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tolvio2 %s\n", TOLVIO2_VERSION);
    return 0;
  }
  std::optional<FrontEndChoice> choice = ChooseFrontEnd(options, error);
  if (!choice) return Fail(error, exit_status::kBadOptions);

  std::optional<fs::path> data = FindData(options);

  // The saves and the current game, in the state folder (made when first written).
  std::unique_ptr<frontend::FolderStorage> state;
  if (std::optional<fs::path> state_folder = frontend::StateFolder()) {
    state = std::make_unique<frontend::FolderStorage>(*state_folder, true);
  }

  // The language: a journal played back plays in its own, else --language, else Finnish.
  texts::Language language = options.language.value_or(texts::Language::kFinnish);
  std::optional<std::string> journal_played;
  if (options.replay) {
    // Its head is enough, and a file of any size costs no more than that.
    std::ifstream in(*options.replay, std::ios::binary);
    std::string head(kJournalHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (!head.empty()) journal_played = std::move(head);
  } else if (options.resume && state) {
    journal_played = state->Read(frontend::kCurrentGame);
  }
  if (journal_played) {
    std::optional<texts::Language> played_in = LanguageOfJournalText(*journal_played, error);
    if (!played_in) return Fail(error, options.replay ? exit_status::kBadOptions : exit_status::kRuntimeError);
    language = *played_in;
  }
  std::optional<LanguageData> language_data;
  if (data) {
    language_data = OpenLanguageData(*data, language, error);
    if (!language_data) return Fail(error, exit_status::kRuntimeError);
  } else if (language != texts::Language::kFinnish) {
    return Fail("cannot find the game's data for its texts in " + std::string(texts::NameOf(language)) +
                "; give its folder with --data DIR", exit_status::kRuntimeError);
  }
  texts::UseLanguage(language, language_data ? language_data->catalog.get() : nullptr);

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
      private_folder = std::make_unique<dos::PrivateFolder>(language_data->shipped_from, kShippedFiles,
                                                           language_data->shipped_fallback);
    } catch (const std::exception& e) {
      return Fail(std::string("cannot make a working folder: ") + e.what(), 1);
    }
    folder = private_folder->Path();
  }
  std::unique_ptr<dos::HeldFolder> held = dos::HoldFolder(folder, /*lock=*/!private_folder, error);
  if (!held) return Fail(error, 1);
  dos::Drive& drive = held->drive;

  const frontend::ThisProgram program{TOLVIO2_VERSION, frontend::DataDigest(folder),
                                      language_data ? language_data->JournalCode() : std::string()};

  // One run at a time keeps the current game; --resume takes it over.
  bool keeps_current_game = false;
  if ((options.resume || choice->KeepsCurrentGame()) && state) keeps_current_game = state->Lock(frontend::kCurrentGameLock);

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
  if (!choice->KeepsCurrentGame() && !options.resume) keeps_current_game = false;

  std::unique_ptr<frontend::FolderStorage> record;
  std::string record_name;
  if (options.journal) {
    fs::path file = fs::absolute(*options.journal);
    record = std::make_unique<frontend::FolderStorage>(file.parent_path(), false);
    record_name = file.filename().string();
    std::string why;
    if (!record->Replace(record_name, "", why)) return Fail("cannot write " + *options.journal, 1);
  }

  Session session(state.get(), program);
  std::unique_ptr<frontend::FrontEnd> front_end = OpenFrontEnd(std::move(*choice), error);
  if (!front_end) return Fail(error, exit_status::kRuntimeError);
  if (language_data) front_end->SetDataFolder(language_data->descriptions);
  front_end->SetKeys(&session);

  Program p{options, *front_end, session, drive, private_folder ? *data : folder, program};
  // Headless runs on the virtual clock, the others on the real one, unless told otherwise.
  p.virtual_clock = options.clock ? *options.clock == "virtual" : !front_end->WantsRealClock();
  p.current_game = keeps_current_game ? state.get() : nullptr;
  p.record = record.get();
  p.record_name = record_name;

  int status = PlayGame(p, std::move(playback));
  for (const std::string& message : session.Messages()) std::fprintf(stderr, "tolvio2: %s\n", message.c_str());
  if (private_folder) private_folder->Remove();
  return status;
}

}  // namespace app
