// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/save_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/play_loop.h"
#include "app/session.h"
#include "common/program_end.h"
#include "frontend/headless/headless.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/saves.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The title of the screen a transcript ended on: its title box's words and its first line
// ("Tolvio 2: Rymistely: Olet torilla"), or the picture it showed.
std::string ScreenTitle(const std::string& transcript) {
  // A screen's heading drops what came before it, so after the last line only the last screen's
  // rows and picture are left. Other lines that begin with "=== " are not kept as rows.
  std::istringstream in(transcript);
  std::vector<std::string> rows;
  std::string picture;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("=== ")) {
      if (line.ends_with(" screen ===")) rows.clear(), picture.clear();
      // The 9 is the length of " picture " and the 13 adds the closing " ===". In "=== 12 picture
      // FOO ===", 22 characters long, the match is at 6, so 3 characters from 15 on are taken:
      // "FOO".
      if (size_t at = line.find(" picture "); at != std::string::npos) picture = line.substr(at + 9, line.size() - at - 13);
      continue;
    }
    rows.push_back(line);
  }
  if (!picture.empty()) return "picture " + picture;
  std::string title, first;
  for (const std::string& row : rows) {
    // The box's blocks (U+2580..U+259F) and blanks away.
    std::string words;
    for (size_t i = 0; i < row.size(); ++i) {
      // A block is three bytes in UTF-8: this step of 2 and the loop's own ++i pass over it whole.
      // The blank put in its place keeps the words on its two sides apart.
      if (row.compare(i, 2, "\xE2\x96") == 0 && i + 2 < row.size()) {
        i += 2;
        words += ' ';
      } else {
        words += row[i];
      }
    }
    size_t begin = words.find_first_not_of(' '), end = words.find_last_not_of(' ');
    // A row of blocks and blanks alone, such as the box's upper edge, has no words and must not
    // become the title.
    if (begin == std::string::npos) continue;
    words = words.substr(begin, end - begin + 1);
    bool boxed = row.starts_with("\xE2\x96\x88");
    if (boxed && title.empty()) {
      title = words;
    } else if (!boxed && first.empty()) {
      first = words;
    }
  }
  // The cut falls at the last blank at or before index 60, so no word is split. With no blank
  // there, rfind gives npos and the whole line stays, with the dots added.
  if (first.size() > 60) first = first.substr(0, first.rfind(' ', 60)) + " ...";
  if (title.empty()) return first;
  return first.empty() ? title : title + ": " + first;
}

}  // namespace

// --saves: each save played back headless on the virtual clock to the screen it was made at.
int ListSaves(const Options& options, frontend::FolderStorage* state, dos::Drive& drive, const fs::path& shipped_from,
              const frontend::ThisProgram& program) {
  std::vector<int> numbers = state ? frontend::SaveSlots(*state).Numbers() : std::vector<int>{};
  if (numbers.empty()) {
    std::printf("No saves: F5 saves the game in play.\n");
    return exit_status::kNormal;
  }
  const fs::path transcript = fs::temp_directory_path() / ("tolvio2-saves-" + std::to_string(::getpid()) + ".txt");
  // The replays get a copy of the options without keys, sound or other records; the transcript
  // stays on, as the title is read from it.
  Options replay = options;
  replay.keys.reset();
  replay.audio = "none";
  replay.transcript = transcript.string();
  replay.screens.reset(), replay.trace_ports.reset(), replay.screenshots.reset(), replay.journal.reset();
  std::printf("save  made              screen\n");
  for (int number : numbers) {
    const std::string name = frontend::SaveSlots::NameOf(number);
    char when[32] = "?";
    struct stat info {};
    if (::stat((state->Folder() / name).c_str(), &info) == 0) {
      std::tm local{};
      localtime_r(&info.st_mtime, &local);
      std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    }
    // This stays when the save cannot be read or its journal is refused; the list then goes on
    // with the next one.
    std::string title = "(cannot be restored)";
    std::string error;
    std::optional<std::string> text = state->Read(name);
    std::optional<frontend::Playback> playback = text ? frontend::PlaybackOfText(*text, program, error) : std::nullopt;
    if (playback) {
      frontend::HeadlessFrontEnd front_end({});
      // Without a storage, a save key met in the replay can write nothing among the saves being
      // listed.
      Session session(nullptr, program);
      front_end.SetKeys(&session);
      Program p{replay, front_end, session, drive, shipped_from, program};
      p.virtual_clock = true;
      PlayGame(p, std::move(playback));
      std::ifstream in(transcript, std::ios::binary);
      std::ostringstream contents;
      contents << in.rdbuf();
      title = ScreenTitle(contents.str());
    }
    std::printf("%4d  %-16s  %s\n", number, when, title.c_str());
  }
  std::error_code ec;
  // With an error code given, a transcript that is not there or cannot be removed does not throw.
  fs::remove(transcript, ec);
  return exit_status::kNormal;
}

}  // namespace app
