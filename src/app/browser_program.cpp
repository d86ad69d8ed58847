// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tolvio 2 in the browser: the same emulated PC, DOS and game as the native program, on the
// page's canvas, played by the same runs as src/main.cpp's (frontend/play_loop.h), restores
// and undos included. The page passes its options as arguments (the --keys, --clock and
// --time-of-day of its test interface, and a --transcript to hand back); the drive is a
// private folder of the in-memory file system, seeded with the shipped files that the build
// put under /data. The saves and the current game are kept in the browser's storage, and
// the game the page played before a reload goes on.
#include "app/program.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/fail.h"
#include "app/language_data.h"
#include "app/options.h"
#include "app/play_loop.h"
#include "app/session.h"
#include "common/confirmations.h"
#include "common/program_end.h"
#include "dos/held_folder.h"
#include "dos/private_folder.h"
#include "frontend/journal/journal.h"
#include "frontend/journal/memory_storage.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/saves.h"
#include "frontend/web/page_calls.h"
#include "frontend/web/web_clock.h"
#include "frontend/web/web_front_end.h"
#include "frontend/web/web_storage.h"
#include "programs/programs.h"

namespace app {
namespace {

constexpr const char* kDataFolder = "/data";
const std::vector<std::string> kShippedFiles(programs::kShippedFiles.begin(), programs::kShippedFiles.end());

// A game the page played in the other language (the player has just switched) cannot go on
// in this one: it is kept among the saves, where the other language restores it, and this
// page starts a new game. True when it was one.
bool KeepGameOfOtherLanguage(frontend::Storage& storage, const frontend::ThisProgram& program, Session& session) {
  std::optional<std::string> text = storage.Read(frontend::kCurrentGame);
  if (!text) return false;
  frontend::JournalRead read = frontend::ReadJournal(*text);
  if (!read.journal || read.journal->header.language == program.language) return false;
  const std::vector<frontend::JournalEvent>& events = read.journal->events;
  // A game that ended by itself is over in any language.
  if (!events.empty() && events.back().kind == frontend::JournalEvent::Kind::kEnd) return true;
  std::string error;
  int number = frontend::SaveSlots(storage).Save(*text, error);
  if (number == 0) {
    session.Tell("the game in the other language was not kept: " + error);
    return true;
  }
  session.Say(texts::Confirm(texts::Confirmation::kKeptOtherLanguage, std::to_string(number)));
  return true;
}

// The game this page played before it was reloaded (or closed), to go on with. A game kept
// that cannot be played back (the site has been updated since) gives way to a new one, and
// the player is told so.
std::optional<frontend::Playback> GameToResume(frontend::Storage& storage, const frontend::ThisProgram& program,
                                               Session& session) {
  std::string error;
  frontend::NoResume why = frontend::NoResume::kNoGame;
  std::optional<frontend::Playback> playback = frontend::PlaybackToResume(storage, program, error, &why);
  if (!playback && why == frontend::NoResume::kUnplayable) {
    session.Say(texts::Confirm(texts::Confirmation::kCannotResume));
    session.Tell(error);
  }
  return playback;
}

int Run(const Options& options) {
  std::string error;
  std::optional<std::vector<frontend::ScriptKey>> keys;
  if (options.keys) {
    keys = frontend::ParseKeyScript(*options.keys, error);
    if (!keys) return Fail(error, exit_status::kBadOptions);
  }
  const bool virtual_clock = options.clock == "virtual";
  // The page's test interface (?keys=, ?clock=) saves in memory only: a test leaves the
  // player's saves and current game alone.
  const bool test_run = options.keys || options.clock;
  frontend::WebFrontEnd front_end(virtual_clock, options.audio != "none", std::move(keys));

  // The page's language, its texts and its data.
  std::optional<LanguageData> language_data =
      OpenLanguageData(kDataFolder, options.language.value_or(texts::Language::kFinnish), error);
  if (!language_data) return Fail(error, exit_status::kRuntimeError);
  texts::UseLanguage(language_data->language, language_data->catalog.get());

  // A page starts with an empty file system: no killed run has left a folder to sweep.
  std::unique_ptr<dos::PrivateFolder> private_folder;
  try {
    private_folder = std::make_unique<dos::PrivateFolder>(language_data->shipped_from, kShippedFiles,
                                                           language_data->shipped_fallback);
  } catch (const std::exception& e) {
    return Fail(std::string("cannot make a working folder: ") + e.what(), exit_status::kRuntimeError);
  }
  std::unique_ptr<dos::HeldFolder> held = dos::HoldFolder(private_folder->Path(), /*lock=*/false, error);
  if (!held) return Fail(error, exit_status::kRuntimeError);
  // The start-up comes in slices, the browser's turn between them (here and in the game).
  tolvio2_page_busy();

  frontend::WebStorage browser_storage;
  frontend::MemoryStorage test_storage;
  frontend::Storage& storage = test_run ? static_cast<frontend::Storage&>(test_storage) : browser_storage;
  const frontend::ThisProgram program{TOLVIO2_VERSION, frontend::DataDigest(private_folder->Path()),
                                      language_data->JournalCode()};
  front_end.SetDataFolder(language_data->descriptions);
  tolvio2_page_busy();
  Session session(&storage, program);
  front_end.SetKeys(&session);

  // One tab at a time keeps the current game and goes on with it after a reload.
  const bool keeps_current_game = !test_run && storage.Lock(frontend::kCurrentGameLock);
  std::optional<frontend::Playback> playback;
  if (keeps_current_game && !KeepGameOfOtherLanguage(storage, program, session)) {
    playback = GameToResume(storage, program, session);
  }
  tolvio2_page_busy();
  // The player is told at once that this tab's game will not be there after a reload.
  if (!test_run && !keeps_current_game) session.Say(texts::Confirm(texts::Confirmation::kOpenInAnotherTab));

  Program p{options, front_end, session, held->drive, kDataFolder, program};
  p.virtual_clock = virtual_clock;
  p.current_game = keeps_current_game ? &storage : nullptr;
  p.real_clock = [](machine::Micros from) { return std::make_unique<frontend::WebClock>(from); };
  int status = PlayGame(p, std::move(playback));
  for (const std::string& message : session.Messages()) std::fprintf(stderr, "tolvio2: %s\n", message.c_str());
  private_folder->Remove();
  return status;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
  // Emscripten starts with a mask of 0777, so the unpacker's files would be made unreadable:
  // the mask a shell gives a program instead.
  ::umask(022);
  tolvio2_page_busy();  // the runtime has just started, in the same turn
  std::string error;
  std::optional<Options> options = ParseOptions(args, error);
  int status = options ? Run(*options) : Fail(error, exit_status::kBadOptions);
  std::string transcript = options && options->transcript ? *options->transcript : "";
  tolvio2_page_ended(status, transcript.c_str());
  return status;
}

}  // namespace app
