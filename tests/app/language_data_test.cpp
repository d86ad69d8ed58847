// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data of a language: English brings its own catalog, archive, read-me and words for
// the pictures, and takes the unpacker from the Finnish game; a catalog missing or damaged
// is said so by name.
#include "app/language_data.h"

#include <gtest/gtest.h>

#include "dos/private_folder.h"
#include "programs/programs.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadText;

const fs::path kData = TOLVIO2_DATA_DIR;

TEST(LanguageData, EnglishFillsThePrivateFolderWithItsOwnFilesAndTheGamesUnpacker) {
  const std::vector<std::string> shipped(programs::kShippedFiles.begin(), programs::kShippedFiles.end());
  struct Case {
    texts::Language language;
    fs::path own;  // where the archive and the read-me come from
  };
  for (const Case& c : {Case{texts::Language::kFinnish, kData}, Case{texts::Language::kEnglish, kData / "en"}}) {
    SCOPED_TRACE(texts::CodeOf(c.language));
    std::string error;
    std::optional<app::LanguageData> data = app::OpenLanguageData(kData, c.language, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->catalog != nullptr, c.language != texts::Language::kFinnish);
    EXPECT_EQ(data->descriptions, c.own);
    dos::PrivateFolder folder(data->shipped_from, shipped, data->shipped_fallback);
    EXPECT_EQ(ReadText(folder.Path() / "not4u.n4u"), ReadText(c.own / "not4u.n4u"));
    EXPECT_EQ(ReadText(folder.Path() / "TOLVIO2.TXT"), ReadText(c.own / "TOLVIO2.TXT"));
    EXPECT_EQ(ReadText(folder.Path() / "packless.pkl"), ReadText(kData / "packless.pkl"));
  }
}

TEST(LanguageData, AMissingOrDamagedCatalogIsNamed) {
  test_support::TempFolder data("tolvio2-language");
  std::string error;
  EXPECT_FALSE(app::OpenLanguageData(data.Path(), texts::Language::kEnglish, error));
  EXPECT_NE(error.find("en/tolvio2.mo is missing"), std::string::npos) << error;
  fs::create_directories(data.Path() / "en");
  std::ofstream(data.Path() / "en" / "tolvio2.mo", std::ios::binary) << "msgid \"Tarina\"\n";
  EXPECT_FALSE(app::OpenLanguageData(data.Path(), texts::Language::kEnglish, error));
  EXPECT_NE(error.find("not a gettext catalog"), std::string::npos) << error;
  // Finnish needs no catalog at all.
  EXPECT_TRUE(app::OpenLanguageData(data.Path(), texts::Language::kFinnish, error));
}

TEST(LanguageData, TheGameIsFinnishWhateverTheLocaleSays) {
  test_support::RunOptions options;
  options.args = {"--keys", "13"};
  options.env = {"LANG=en_GB.UTF-8", "LC_ALL=en_GB.UTF-8", "LANGUAGE=en"};
  test_support::GameRun run = test_support::RunGame(options);
  EXPECT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_NE(run.transcript.find("Mitä tehdään näin aluksi?"), std::string::npos);
}

}  // namespace
