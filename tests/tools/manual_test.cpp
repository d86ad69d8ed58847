// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page: made from the help, it renders without a warning, says every term the
// help says, and the install puts it where man looks for games.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = fs::path(TOLVIO2_DATA_DIR).parent_path();
const fs::path kPage = kBuild / "tolvio2.6";

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

bool Have(const std::string& program) { return std::system(("command -v " + program + " >/dev/null").c_str()) == 0; }

TEST(ManualPage, RendersWithoutWarningsAndSaysWhatTheHelpSays) {
  ASSERT_TRUE(fs::is_regular_file(kPage));
  if (!Have("groff") || !Have("man")) GTEST_SKIP() << "groff and man are not installed";
  EXPECT_EQ(Output("groff -man -ww -z '" + kPage.string() + "' 2>&1"), "");
  // Wide enough that no term is broken; man leaves out the bold when it writes to a pipe.
  std::string page = Output("LC_ALL=C.UTF-8 MANWIDTH=250 man -l '" + kPage.string() + "' 2>&1");
  EXPECT_NE(page.find("TOLVIO2(6)"), std::string::npos) << page;
  for (const app::HelpSection& section : app::HelpSections()) {
    for (const app::HelpEntry& e : section.entries) {
      EXPECT_NE(page.find(std::string(e.term)), std::string::npos) << e.term;
      // The text as it stands, up to its first blank after 30 characters (wrapping may
      // have doubled a blank after it).
      std::string start(e.text.substr(0, e.text.find(' ', 30)));
      EXPECT_NE(page.find(start), std::string::npos) << start;
    }
  }
}

TEST(ManualPage, InstallPutsItInSectionSixOfTheManual) {
  fs::path prefix = test_support::MakeTempFolder("tolvio2-install");
  std::string log = Output("cmake --install '" + kBuild.string() + "' --prefix '" + prefix.string() + "' 2>&1");
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man6/tolvio2.6")) << log;
  EXPECT_TRUE(fs::is_regular_file(prefix / "bin/tolvio2")) << log;
  EXPECT_TRUE(fs::is_regular_file(prefix / "share/tolvio2/not4u.n4u")) << log;
  fs::remove_all(prefix);
}

}  // namespace
