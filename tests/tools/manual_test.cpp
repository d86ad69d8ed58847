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

// The install as configured: the manual in section 6, the desktop's files, and a program
// that finds its data from where it lies, wherever the tree was installed.
TEST(ManualPage, InstallPutsItInSectionSixAndTheGameFindsItsData) {
  fs::path prefix = test_support::MakeTempFolder("tolvio2-install");
  std::string log = Output("cmake --install '" + kBuild.string() + "' --prefix '" + prefix.string() + "' 2>&1");
  const fs::path share = prefix / TOLVIO2_INSTALL_SHAREDIR, data = prefix / TOLVIO2_INSTALL_DATADIR;
  const std::string id = TOLVIO2_APP_ID;
  for (const fs::path& file : {prefix / TOLVIO2_INSTALL_MANDIR / "man6/tolvio2.6", data / "not4u.n4u",
                               data / "descriptions/menu.txt", share / "applications" / (id + ".desktop"),
                               share / "metainfo" / (id + ".metainfo.xml"),
                               share / "icons/hicolor/16x16/apps" / (id + ".png"),
                               share / "icons/hicolor/512x512/apps" / (id + ".png")}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file << "\n" << log;
  }
  const fs::path program = prefix / TOLVIO2_INSTALL_BINDIR / "tolvio2";
  ASSERT_TRUE(fs::is_regular_file(program)) << log;
  // Moved elsewhere after the install, it still finds its data beside itself.
  const fs::path moved = test_support::MakeTempFolder("tolvio2-moved");
  fs::rename(prefix, moved / "root");
  test_support::RunOptions options;
  options.args = {"--audio", "none", "--keys", "4"};
  options.binary = moved / "root" / TOLVIO2_INSTALL_BINDIR / "tolvio2";
  options.give_data = false;
  test_support::GameRun run = test_support::RunGame(options);
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_TRUE(test_support::HasEvent(run.transcript, "picture menu.kuv")) << run.transcript;
  fs::remove_all(moved);
  fs::remove_all(prefix);
}

}  // namespace
