// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's saves in a real folder: the ten newest are kept, a failed write loses no
// older save, and the state folder is the player's alone.
#include "frontend/journal/saves.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "support/run_game.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

class SavesTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder_{"tolvio2-saves"};
  const fs::path& root_ = folder_.Path();
};

int Mode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST_F(SavesTest, TheTenNewestAreKeptAndTheNewestIsRestored) {
  FolderStorage storage(root_ / "state" / "tolvio2", true);
  SaveSlots slots(storage);
  EXPECT_FALSE(slots.Newest());
  std::string error;
  for (int i = 1; i <= 12; ++i) ASSERT_EQ(slots.Save("journal " + std::to_string(i), error), i) << error;
  EXPECT_EQ(slots.Numbers(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_TRUE(slots.Newest());
  EXPECT_EQ(slots.Newest()->number, 12);
  EXPECT_EQ(slots.Newest()->journal, "journal 12");
  EXPECT_TRUE(fs::exists(root_ / "state" / "tolvio2" / "save-0012.journal"));
  // Made for the player alone, the missing parents too; no temporary file is left.
  EXPECT_EQ(Mode(root_ / "state"), 0700);
  EXPECT_EQ(Mode(root_ / "state" / "tolvio2"), 0700);
  EXPECT_EQ(Mode(root_ / "state" / "tolvio2" / "save-0012.journal"), 0600);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "state" / "tolvio2"), fs::directory_iterator()), 10);
}

// Writes beyond `bytes` fail in this process (EFBIG, as a full disk fails them), even for
// root, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

TEST_F(SavesTest, AFailedWriteLosesNoOlderSave) {
  FolderStorage storage(root_, true);
  SaveSlots slots(storage);
  std::string error;
  for (int i = 1; i <= 10; ++i) ASSERT_EQ(slots.Save("journal " + std::to_string(i), error), i) << error;
  {
    FileSizeLimit full(4);
    EXPECT_EQ(slots.Save("journal 11", error), 0);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // Replacing a kept file that way leaves its old contents.
    EXPECT_FALSE(storage.Replace("save-0010.journal", "half of it", error));
  }
  EXPECT_EQ(slots.Numbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_TRUE(slots.Newest());
  EXPECT_EQ(slots.Newest()->journal, "journal 10");
  EXPECT_EQ(storage.Read("save-0001.journal").value_or("(none)"), "journal 1");
  // No temporary file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 10);
}

TEST_F(SavesTest, TheStateFolderFollowsXdgStateHomeAndHome) {
  struct Case {
    const char* state;  // XDG_STATE_HOME; nullptr: unset
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/srv/state", "/home/a", "/srv/state/tolvio2"},
      {nullptr, "/home/a", "/home/a/.local/state/tolvio2"},
      {"relative/state", "/home/a", "/home/a/.local/state/tolvio2"},  // XDG: a relative path is ignored
      {"", "/home/a", "/home/a/.local/state/tolvio2"},
  };
  const char* old_state = std::getenv("XDG_STATE_HOME");
  const char* old_home = std::getenv("HOME");
  std::string saved_state = old_state ? old_state : "", saved_home = old_home ? old_home : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    if (c.state) ::setenv("XDG_STATE_HOME", c.state, 1);
    else ::unsetenv("XDG_STATE_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(StateFolder(), fs::path(c.folder));
  }
  if (old_state) ::setenv("XDG_STATE_HOME", saved_state.c_str(), 1);
  else ::unsetenv("XDG_STATE_HOME");
  if (old_home) ::setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(SavesTest, OneRunAtATimeHoldsALock) {
  FolderStorage first(root_, true), second(root_, true);
  EXPECT_TRUE(first.Lock(kCurrentGameLock));
  EXPECT_FALSE(second.Lock(kCurrentGameLock));
}

}  // namespace
}  // namespace frontend
