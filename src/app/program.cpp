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
#include <memory>
#include <string>
#include <vector>

#include "app/fail.h"
#include "app/front_end_choice.h"
#include "app/language_data.h"
#include "app/options.h"
#include "app/play_loop.h"
#include "app/save_list.h"
#include "app/session.h"
#include "app/settings.h"
#include "common/confirmations.h"
#include "common/output_file.h"
#include "common/program_end.h"
#include "common/text.h"
#include "dos/command_interpreter.h"
#include "dos/held_folder.h"
#include "dos/private_folder.h"
#include "frontend/common/screenshot.h"
#include "frontend/journal/journal.h"
#include "frontend/journal/journal_file.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/saves.h"
#include "frontend/journal/storage.h"
#include "machine/machine.h"
#include "programs/programs.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShippedFiles(programs::kShippedFiles.begin(), programs::kShippedFiles.end());

void OnSignal(int signal_number) { machine::NoteSignal(signal_number); }

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a sleeping wait wakes up and sees the signal
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
  // A record into a pipe whose reader has gone is a write that fails, said at the end,
  // not a death that leaves the unpacked files behind.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

// The data folder: --data, next to the binary (the build tree), where the install put it
// as seen from the binary (an installed tree unpacked anywhere), or where it was installed.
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
    candidates.push_back((exe.parent_path() / TOLVIO2_DATA_FROM_BIN).lexically_normal());
  }
  candidates.push_back(TOLVIO2_INSTALLED_DATA);
  for (const fs::path& dir : candidates) {
    if (has_data(dir)) return dir;
  }
  return std::nullopt;
}

// Why the player's folder cannot be played in: its packless.pkl is not the game's own
// unpacker, or there is only another spelling of it (the player's "Packless.pkl"). The
// shipped file is known by its exact name and its content, and nothing else is ever renamed.
// "" when all is well, and when there is none at all (the game then finds it missing, as
// DOS does).
std::string UnpackerLookAlike(const dos::Drive& drive, const fs::path& where) {
  const std::string shipped(programs::kShippedFiles[0]);
  bool exact = false;
  std::string alike;
  for (const std::string& name : drive.AllNames()) {
    if (name == shipped) {
      exact = true;
    } else if (alike.empty() && text::SameNameInAnyCase(name, shipped)) {
      alike = name;
    }
  }
  const std::string nothing_done = "; nothing was renamed or unpacked";
  if (exact) {
    constexpr size_t kImageStart = 256;  // enough for a program image's first line
    std::optional<std::string> start = drive.ReadStart(shipped, kImageStart);
    if (start && start->starts_with(std::string(dos::kProgramImageMagic) + " PACKLESS ")) return {};
    return shipped + " in " + where.string() + " is not the game's unpacker" + nothing_done;
  }
  if (alike.empty()) return {};
  return alike + " in " + where.string() + " is not the game's unpacker " + shipped +
         " (the game takes only its own, spelled so)" + nothing_done;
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
  Options options = *parsed;
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tolvio2 %s\n", TOLVIO2_VERSION);
    return 0;
  }
  // The settings file, then this run's --frontend and --set over it.
  SettingsFile settings_file(SettingsPath());
  std::vector<std::string> problems;
  const Settings kept = settings_file.Load(problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "tolvio2: %s\n", problem.c_str());
  Settings settings = kept;
  for (const auto& [key, value] : options.settings) ApplySetting(settings, key, value, error);
  if (!options.frontend_given) options.frontend = settings.frontend;

  std::optional<FrontEndChoice> choice = ChooseFrontEnd(options, error);
  if (!choice) return Fail(error, exit_status::kBadOptions);

  std::optional<fs::path> data = FindData(options);

  // The saves and the current game, in the state folder (made when first written); what a
  // run killed in the middle of a write left there goes.
  std::unique_ptr<frontend::FolderStorage> state;
  if (std::optional<fs::path> state_folder = frontend::StateFolder()) {
    state = std::make_unique<frontend::FolderStorage>(*state_folder, true);
    state->SweepTemporaryFiles();
  }

  // The language: a journal played back plays in its own, else --language, else the
  // settings' (Finnish unless they say otherwise).
  texts::Language language = options.language.value_or(settings.language);
  std::optional<std::string> journal_played;
  if (options.replay) {
    // Read once, within its bounds: it may be a pipe.
    std::string refused;
    journal_played = frontend::ReadJournalFile(*options.replay, /*regular_only=*/false, refused);
    if (!journal_played) return Fail(*options.replay + " is not played back: " + refused, exit_status::kBadOptions);
  } else if (options.restore && state) {
    journal_played = state->Read(frontend::SaveSlots::NameOf(*options.restore));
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
    if (!data) {
      if (options.data) return Fail("cannot find the game's data (not4u.n4u) in " + *options.data, 1);
      return Fail("cannot find the game's data (not4u.n4u); give its folder with --data DIR", 1);
    }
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
  // The player's folder: only the game's own unpacker, under its own name, is ever renamed.
  if (options.dir) {
    if (std::string look_alike = UnpackerLookAlike(drive, folder); !look_alike.empty()) {
      return Fail(look_alike, exit_status::kRuntimeError);
    }
  }

  const frontend::ThisProgram program{TOLVIO2_VERSION, frontend::DataDigest(folder),
                                      language_data ? language_data->JournalCode() : std::string()};

  // One run at a time keeps the current game; --resume takes it over.
  bool keeps_current_game = false;
  if (!options.list_saves && (options.resume || choice->KeepsCurrentGame()) && state) {
    keeps_current_game = state->Lock(frontend::kCurrentGameLock);
  }

  if (options.list_saves) return ListSaves(options, state.get(), drive, private_folder ? *data : folder, program);

  std::optional<frontend::Playback> playback;
  if (options.restore) {
    const std::optional<std::string>& text = journal_played;
    if (!text) return Fail("there is no save " + std::to_string(*options.restore) + " ('tolvio2 --saves' lists them)", 1);
    playback = frontend::PlaybackOfText(*text, program, error);
    if (!playback) return Fail("save " + std::to_string(*options.restore) + " is not restored: " + error, 1);
    playback->notice = texts::Confirm(texts::Confirmation::kRestored, std::to_string(*options.restore));
  } else if (options.replay) {
    playback = frontend::PlaybackOfFileText(*options.replay, *journal_played, program, error);
    if (!playback) return Fail(error, exit_status::kBadOptions);
  } else if (options.resume) {
    if (!state) return Fail("there is no home folder to keep games in, so no game to resume", 1);
    if (!keeps_current_game) return Fail("the last game is still being played in another tolvio2", 1);
    frontend::NoResume why = frontend::NoResume::kNoGame;
    playback = frontend::PlaybackToResume(*state, program, error, &why);
    if (!playback) return Fail(error, why == frontend::NoResume::kUnplayable ? exit_status::kBadOptions : 1);
  }
  // Only a person's game is kept for --resume.
  if (!choice->KeepsCurrentGame() && !options.resume) keeps_current_game = false;

  // The --journal file, written in place as the records are.
  OutputFile record;
  if (options.journal && !record.Open(*options.journal)) return Fail(record.Error(), 1);

  Session session(state.get(), program);
  session.SetConfirmationsAreLines(choice->name == "plain");
  // What the player changes in play is kept: only that, over what the file had.
  Settings to_keep = kept;
  frontend::HostSettings shown = settings.host;
  choice->host = settings.host;
  choice->host_changed = [&](const frontend::HostSettings& now) {
    if (now.volume != shown.volume) to_keep.host.volume = now.volume;
    if (now.full_screen != shown.full_screen) to_keep.host.full_screen = now.full_screen;
    shown = now;
    std::string why;
    if (!settings_file.Save(to_keep, why)) session.Tell("the settings were not kept: " + why);
  };
  std::unique_ptr<frontend::FrontEnd> front_end = OpenFrontEnd(*choice, error);
  if (!front_end) return Fail(error, exit_status::kRuntimeError);
  if (!choice->note.empty()) std::fprintf(stderr, "tolvio2: %s\n", choice->note.c_str());
  if (language_data) front_end->SetDataFolder(language_data->descriptions);
  front_end->SetKeys(&session);
  // F12's screenshots: the pictures folder, else the state folder.
  if (std::optional<fs::path> pictures = frontend::PicturesFolder()) {
    front_end->SetScreenshotFolder(*pictures);
  } else if (state) {
    front_end->SetScreenshotFolder(state->Folder());
  }

  Program p{options, *front_end, session, drive, private_folder ? *data : folder, program};
  // Headless runs on the virtual clock, the others on the real one, unless told otherwise.
  p.virtual_clock = options.clock ? *options.clock == "virtual" : !front_end->WantsRealClock();
  p.current_game = keeps_current_game ? state.get() : nullptr;
  p.record = options.journal ? &record : nullptr;

  int status = PlayGame(p, std::move(playback));
  for (const std::string& message : session.Messages()) std::fprintf(stderr, "tolvio2: %s\n", message.c_str());
  if (std::string why = WhyTheRunEnded(*choice, status); !why.empty()) std::fprintf(stderr, "tolvio2: %s\n", why.c_str());
  for (const std::string& trouble : drive.Trouble()) std::fprintf(stderr, "tolvio2: %s\n", trouble.c_str());
  if (private_folder) private_folder->Remove();
  return status;
}

}  // namespace app
