// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's game folder for runs of the real program with --dir: the shipped files, an
// archive as the test makes it, and the user's own files; and what every such run must
// leave: the folder as it was and nothing beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "support/zip_archive.h"

namespace test_support {

// --- The game folder ----------------------------------------------------------------------

// Every name of a folder, of any kind, with the bytes of the regular files.
inline std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> all;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename();
    all[name] = entry.is_symlink() ? "(link)" : entry.is_regular_file() ? ReadText(entry.path()) : "(other)";
  }
  return all;
}

// <beside>/game holds the shipped files, the archive as `edit` leaves it, and two files
// of the user's own; `arrange` may change the folder further before it is taken as the
// state every run must leave. Nothing else may ever appear in <beside>.
class GameFolder {
 public:
  explicit GameFolder(const std::function<void(Archive&)>& edit,
                      const std::function<void(const fs::path& game)>& arrange = nullptr) {
    beside_ = MakeTempFolder("tolvio2-bad");
    game_ = beside_ / "game";
    fs::create_directory(game_);
    fs::path data = TOLVIO2_DATA_DIR;
    fs::copy_file(data / "packless.pkl", game_ / "packless.pkl");
    fs::copy_file(data / "TOLVIO2.TXT", game_ / "TOLVIO2.TXT");
    Archive archive = ReadArchive(data / "not4u.n4u");
    if (edit) edit(archive);
    WriteArchive(game_ / "not4u.n4u", archive);
    std::ofstream(game_ / "muistiinpanot.txt") << "the user's own notes";
    std::ofstream(game_ / "muistio.txt") << "the user's shorter notes";
    if (arrange) arrange(game_);
    before_ = Contents(game_);
  }
  ~GameFolder() {
    std::error_code ec;
    fs::permissions(game_, fs::perms::owner_all, ec);
    fs::remove_all(beside_, ec);
  }
  const fs::path& Game() const { return game_; }
  const fs::path& Beside() const { return beside_; }
  const std::map<std::string, std::string>& Before() const { return before_; }

 private:
  fs::path beside_, game_;
  std::map<std::string, std::string> before_;
};

// What every run must leave: the folder as it was, nothing beside it, no private folder
// behind, and nothing on the terminal but the program's own error lines.
inline void ExpectCleanEnd(const GameFolder& folder, const GameRun& run) {
  EXPECT_EQ(Contents(folder.Game()), folder.Before()) << "the game folder changed";
  EXPECT_EQ(Contents(folder.Beside()).size(), 1u) << "something was written beside the game folder";
  EXPECT_TRUE(fs::is_empty(run.work / "tmp")) << "a private folder was left behind";
  EXPECT_EQ(run.stdout_text, "") << "output on the terminal";
  EXPECT_EQ(run.stderr_text.find('\x1b'), std::string::npos) << "escape sequences on stderr";
}

}  // namespace test_support
