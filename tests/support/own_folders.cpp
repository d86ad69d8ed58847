// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The test process keeps to folders of its own too, so the in-process tests never read the
// developer's saves or settings; each run of the program gets fresh ones besides
// (own_folders.h).
#include "support/own_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class OwnFoldersForTheTests : public ::testing::Environment {
 public:
  void SetUp() override {
    test_support::Developers();  // before they are changed
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvio2-tests-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

[[maybe_unused]] const ::testing::Environment* const kOwnFolders =
    ::testing::AddGlobalTestEnvironment(new OwnFoldersForTheTests);

}  // namespace
