// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The build's data comes out byte for byte the same every time: the tools, run again into a
// fresh folder, give exactly what the build shipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built tools through the shell in a scratch folder and compares their output files as
// whole binary strings. The runs feed one another: what the first tools make is what mkarchive
// then packs, so each exit status is asserted before the next step. The tools are looked for in a
// folder beside the data folder.
const fs::path kDataDir = TOLVIO2_DATA_DIR;
const fs::path kToolsDir = fs::path(TOLVIO2_DATA_DIR).parent_path() / "tools";

// A file that cannot be opened reads as an empty string, with no error.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Quotes the tool and each argument so that paths with blanks survive the shell. The result is the
// raw status from std::system, which the tests only compare with 0.
int RunTool(const std::string& tool, const std::vector<std::string>& args) {
  std::string line = "\"" + (kToolsDir / tool).string() + "\"";
  for (const std::string& a : args) line += " \"" + a + "\"";
  return std::system((line + " 2>&1").c_str());
}

class Rebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart; tests within one process
    // reuse the path, so it is cleared first.
    dir_ = fs::temp_directory_path() / ("tolvio2-data-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string In(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(Rebuild, ArchiveComesOutTheSame) {
  ASSERT_EQ(RunTool("mkpictures", {dir_.string()}), 0);
  ASSERT_EQ(RunTool("mkwaves", {dir_.string()}), 0);
  ASSERT_EQ(RunTool("mkfilms", {dir_.string()}), 0);
  ASSERT_EQ(RunTool("mkprogram", {"PLAY", "1.0", In("play.exe")}), 0);
  // mkarchive takes the file to write first, then its inputs.
  std::vector<std::string> args = {In("not4u.n4u")};
  for (const char* name : {"play.exe", "intro.anm", "wakeup.anm", "gmethru.anm", "gameover.anm",
                           "menu.pal", "menu.kuv", "info.pal", "info.kuv", "story.pal",
                           "story.kuv", "McClane.wav", "makeday.wav", "autoajaa.wav",
                           "autoseis.wav", "uppoo.wav", "Hey.wav", "illbebck.wav", "kauhu.wav"}) {
    args.push_back(In(name));
  }
  ASSERT_EQ(RunTool("mkarchive", args), 0);
  std::string again = ReadFile(dir_ / "not4u.n4u");
  // Two unreadable archives would both read as empty and compare equal without this.
  ASSERT_FALSE(again.empty());
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both binary archives.
  EXPECT_TRUE(again == ReadFile(kDataDir / "not4u.n4u"));
}

TEST_F(Rebuild, ArchiveBytesDoNotDependOnTheTimeZone) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // tool runs.
  std::ofstream(dir_ / "a.txt", std::ios::binary) << "same\r\n";
  ASSERT_EQ(RunTool("mkarchive", {In("utc.zip"), In("a.txt")}), 0);
  // Built by hand because RunTool starts its line with the quoted tool, leaving no room for a
  // variable; TZ holds for this one command only.
  ASSERT_EQ(std::system(("TZ=Asia/Tokyo \"" + (kToolsDir / "mkarchive").string() + "\" \"" +
                         In("tokyo.zip") + "\" \"" + In("a.txt") + "\"")
                            .c_str()),
            0);
  EXPECT_TRUE(ReadFile(dir_ / "utc.zip") == ReadFile(dir_ / "tokyo.zip"));
}

TEST_F(Rebuild, ReadMeAndUnpackerComeOutTheSame) {
  // The path is joined by literal concatenation, so TOLVIO2_SOURCE_DIR must be a string literal.
  ASSERT_EQ(RunTool("mktext", {TOLVIO2_SOURCE_DIR "/assets/readme/TOLVIO2.txt", In("TOLVIO2.TXT")}), 0);
  ASSERT_EQ(RunTool("mkprogram", {"PACKLESS", "1.0", In("packless.pkl")}), 0);
  EXPECT_EQ(ReadFile(dir_ / "TOLVIO2.TXT"), ReadFile(kDataDir / "TOLVIO2.TXT"));
  EXPECT_EQ(ReadFile(dir_ / "packless.pkl"), ReadFile(kDataDir / "packless.pkl"));
}

TEST_F(Rebuild, ReadMeWithACharacterOutsideTheCodePageIsRefused) {
  std::ofstream(dir_ / "bad.txt", std::ios::binary) << "Hyvää päivää \xE2\x82\xAC\n";  // the euro
  EXPECT_NE(RunTool("mktext", {In("bad.txt"), In("BAD.TXT")}), 0);
}

}  // namespace
