// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings that last and the front-end keys that change them, through the real program
// in the plain front end on the real clock (its keys as a terminal sends them, SDL's dummy
// audio device for its sound): the file written only when a setting changes, whole, its
// other lines kept; damaged lines named and skipped; the command line over the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kF5 = "\x1b[15~\n";
constexpr const char* kF6 = "\x1b[17~\n";
constexpr const char* kF7 = "\x1b[18~\n";
constexpr const char* kF8 = "\x1b[19~\n";
constexpr const char* kF9 = "\x1b[20~\n";

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : folder_(test_support::MakeTempFolder("tolvio2-settings")) {}
  ~SettingsTest() override { fs::remove_all(folder_); }

  fs::path File() const { return folder_ / "config/tolvio2/tolvio2.conf"; }
  void WriteSettings(const std::string& text) {
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << text;
  }
  std::string Settings() const { return test_support::ReadText(File()); }

  // Past the intro, `keys`, then quit from the main menu, past the last animation.
  test_support::GameRun Play(const std::string& keys, std::vector<std::string> args = {}) {
    test_support::RunOptions options;
    options.frontend = "plain";
    options.args = std::move(args);
    options.input = std::string("\x1b\n") + keys + "4\n\x1b\n";
    options.env = {"XDG_CONFIG_HOME=" + (folder_ / "config").string(), "XDG_STATE_HOME=" + (folder_ / "state").string(),
                   "SDL_AUDIODRIVER=dummy"};
    return test_support::RunGame(options);
  }
  // The confirmations the plain front end told, in order (not the narrator's other lines in
  // brackets: the sounds, what the game waits for).
  static std::vector<std::string> Confirmations(const test_support::GameRun& run) {
    std::vector<std::string> lines;
    std::istringstream out(run.stdout_text);
    for (std::string line; std::getline(out, line);) {
      for (const char* start : {"[Äänenvoimakkuus ", "[Ääni pois]", "[Tallennettu ", "[Palautettu ", "[Ei vanhempaa "}) {
        if (line.starts_with(start)) lines.push_back(line);
      }
    }
    return lines;
  }

  fs::path folder_;
};

TEST_F(SettingsTest, VolumeKeysAreConfirmedAndTheVolumeIsKeptForTheNextRun) {
  test_support::GameRun quiet = Play("");
  ASSERT_EQ(quiet.status, 0) << quiet.stderr_text;
  EXPECT_FALSE(fs::exists(File())) << "written though nothing changed";

  test_support::GameRun run = Play(std::string(kF6) + kF6 + kF8 + kF8);
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(Confirmations(run), (std::vector<std::string>{"[Äänenvoimakkuus 90 %]", "[Äänenvoimakkuus 80 %]",
                                                          "[Ääni pois]", "[Äänenvoimakkuus 80 %]"}));
  EXPECT_NE(Settings().find("\nvolume = 80\n"), std::string::npos) << Settings();
  EXPECT_TRUE(Settings().starts_with("# ")) << "a new file says what it is";
  EXPECT_EQ(fs::status(File().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

  // The next run starts at 80; the end of the range holds.
  test_support::GameRun next = Play(std::string(kF7) + kF7 + kF7);
  EXPECT_EQ(Confirmations(next), (std::vector<std::string>{"[Äänenvoimakkuus 90 %]", "[Äänenvoimakkuus 100 %]",
                                                           "[Äänenvoimakkuus 100 %]"}));
  EXPECT_NE(Settings().find("\nvolume = 100\n"), std::string::npos) << Settings();
}

TEST_F(SettingsTest, DamagedLinesAreNamedSkippedAndKeptAndAChangeGoesInPlace) {
  const std::string before = "# mine\nvolume = 50\nloudness = 11\nvolume = loud\nfullscreen = yes\n";
  WriteSettings(before);
  test_support::GameRun run = Play(kF6);
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("tolvio2.conf:3: unknown setting 'loudness'; skipped"), std::string::npos)
      << run.stderr_text;
  EXPECT_NE(run.stderr_text.find("tolvio2.conf:4: bad value 'loud' for volume (0-100); skipped"), std::string::npos)
      << run.stderr_text;
  EXPECT_EQ(Confirmations(run), std::vector<std::string>{"[Äänenvoimakkuus 40 %]"});
  EXPECT_EQ(Settings(), "# mine\nvolume = 40\nloudness = 11\nvolume = loud\nfullscreen = yes\n");
}

TEST_F(SettingsTest, TheCommandLineOverridesTheFileForTheRunOnly) {
  WriteSettings("volume = 50\nfullscreen = yes\n");
  // Only what the player changed is written: --set's full screen stays the run's.
  test_support::GameRun run = Play(kF7, {"--set", "volume=20", "--set", "fullscreen=no"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(Confirmations(run), std::vector<std::string>{"[Äänenvoimakkuus 30 %]"});
  EXPECT_EQ(Settings(), "volume = 30\nfullscreen = yes\n");

  for (const char* bad : {"volume=101", "loudness=1", "scale"}) {
    SCOPED_TRACE(bad);
    test_support::GameRun refused = Play("", {"--set", bad});
    EXPECT_EQ(refused.status, 2);
  }
}

TEST_F(SettingsTest, TheLanguageSettingPlaysInEnglishAndTheCommandLineOverridesIt) {
  WriteSettings("language = en\n");
  test_support::GameRun english = Play(std::string(kF6) + kF8);
  ASSERT_EQ(english.status, 0) << english.stderr_text;
  EXPECT_NE(english.stdout_text.find("1 New game\n"), std::string::npos) << english.stdout_text;
  EXPECT_NE(english.stdout_text.find("[Volume 90 %]\n[Sound off]\n"), std::string::npos) << english.stdout_text;

  // A save made in English is restored in English, with its confirmation in English too.
  ASSERT_EQ(Play(std::string("1\n") + kF5 + "3\n").status, 0);
  test_support::GameRun restored = Play("3\n", {"--restore", "1"});
  EXPECT_NE(restored.stdout_text.find("[Restored (1)]\n"), std::string::npos) << restored.stdout_text;

  test_support::GameRun finnish = Play("", {"--language", "fi"});
  EXPECT_NE(finnish.stdout_text.find("1 Uusi peli\n"), std::string::npos) << finnish.stdout_text;
  EXPECT_EQ(Play("", {"--set", "language=sv"}).status, 2);
}

// F9 again while its confirmation is the last thing told: the next older save each time.
TEST_F(SettingsTest, F9AgainRestoresTheNextOlderSaveAndTheSavesCanBeListedAndStartedFrom) {
  test_support::GameRun run = Play(std::string("1\n") + kF5 + "2\n" + kF5 + kF5 + kF9 + kF9 + kF9 + kF9 + "3\n");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(Confirmations(run),
            (std::vector<std::string>{"[Tallennettu (1)]", "[Tallennettu (2)]", "[Tallennettu (3)]", "[Palautettu (3)]",
                                      "[Palautettu (2)]", "[Palautettu (1)]", "[Ei vanhempaa tallennusta]"}));

  test_support::GameRun list = test_support::RunGame(test_support::RunOptions{
      .args = {"--saves"}, .env = {"XDG_STATE_HOME=" + (folder_ / "state").string()}});
  ASSERT_EQ(list.status, 0) << list.stderr_text;
  std::vector<std::string> rows;
  std::istringstream out(list.stdout_text);
  for (std::string line; std::getline(out, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 4u) << list.stdout_text;
  // Save 1 at the new-game menu, 2 and 3 in the town.
  EXPECT_TRUE(rows[1].starts_with("   1  2")) << rows[1];
  EXPECT_NE(rows[1].find("Tolvio 2: Mitä tehdään näin aluksi?"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("Tolvio 2: Rymistely: "), std::string::npos) << rows[2];

  // --restore 1 starts at the new-game menu; a save that is not there is said so.
  test_support::GameRun restored = Play("3\n", {"--restore", "1"});
  EXPECT_EQ(restored.status, 0) << restored.stderr_text;
  EXPECT_EQ(Confirmations(restored), std::vector<std::string>{"[Palautettu (1)]"});
  EXPECT_NE(restored.stdout_text.find("Mitä tehdään näin aluksi?"), std::string::npos);
  test_support::GameRun missing = Play("", {"--restore", "7"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.stderr_text.find("there is no save 7"), std::string::npos) << missing.stderr_text;
}

}  // namespace
