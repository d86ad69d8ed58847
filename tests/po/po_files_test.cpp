// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogs under po/: every language whole and checked by msgfmt, the template as the
// sources mark their texts today, and every translation within its screen's rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "common/text.h"
#include "support/po_file.h"

namespace {

namespace fs = std::filesystem;
const fs::path kPo = fs::path(TOLVIO2_SOURCE_DIR) / "po";

std::string Shell(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  status = pipe ? pclose(pipe) : -1;
  return out;
}

std::vector<std::string> Languages() {
  std::vector<std::string> languages;
  std::ifstream in(kPo / "LINGUAS");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') languages.push_back(line);
  }
  return languages;
}

TEST(PoFiles, EveryLanguageIsWholeAndPassesMsgfmtsChecks) {
  ASSERT_FALSE(Languages().empty());
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    int status = 0;
    std::string said = Shell("msgfmt --check --statistics -o /dev/null " + (kPo / (lang + ".po")).string(), status);
    EXPECT_EQ(status, 0) << said;
    // Nothing fuzzy, nothing untranslated: the statistics are one count.
    EXPECT_TRUE(std::regex_match(said, std::regex("[0-9]+ translated messages\\.\n"))) << said;
  }
}

TEST(PoFiles, TheTemplateHoldsTheTextsTheSourcesMarkAndEveryLanguageExactlyThose) {
  const fs::path fresh = fs::temp_directory_path() / ("tolvio2-" + std::to_string(getpid()) + ".pot");
  int status = 0;
  std::string said = Shell("sh " + (kPo / "update").string() + " --pot " + fresh.string(), status);
  ASSERT_EQ(status, 0) << said;
  std::ifstream a(fresh), b(kPo / "tolvio2.pot");
  std::string made{std::istreambuf_iterator<char>(a), {}}, kept{std::istreambuf_iterator<char>(b), {}};
  fs::remove(fresh);
  EXPECT_TRUE(made == kept) << "po/tolvio2.pot is not the sources' texts: run po/update";
  const std::string pot = (kPo / "tolvio2.pot").string();
  for (const std::string& lang : Languages()) {
    SCOPED_TRACE(lang);
    const std::string po = (kPo / (lang + ".po")).string();
    // Every text of the template is in the language, and the language has no other.
    said = Shell("msgcmp " + po + " " + pot, status);
    EXPECT_EQ(status, 0) << said;
    said = Shell("msgcmp --use-untranslated " + pot + " " + po, status);
    EXPECT_EQ(status, 0) << said;
    for (const test_support::PoMessage& m : test_support::ReadPo(po)) EXPECT_FALSE(m.obsolete) << m.finnish;
  }
}

// What a translation must keep of its Finnish text: its width on the screen (80 columns,
// or the comment's "at most N characters"), its blanks at either end, its "%s".
TEST(PoFiles, EveryTranslationKeepsItsScreensRules) {
  const std::regex at_most("at most ([0-9]+) characters");
  for (const std::string& lang : Languages()) {
    std::vector<test_support::PoMessage> messages = test_support::ReadPo((kPo / (lang + ".po")).string());
    ASSERT_GT(messages.size(), 500u);
    for (const test_support::PoMessage& m : messages) {
      SCOPED_TRACE(lang + ": " + m.finnish);
      auto blanks = [](const std::string& s) { return std::pair(s.starts_with(' '), s.ends_with(' ')); };
      EXPECT_EQ(blanks(m.translation), blanks(m.finnish));
      auto formats = [](const std::string& s) {
        int n = 0;
        for (size_t at = s.find("%s"); at != std::string::npos; at = s.find("%s", at + 2)) ++n;
        return n;
      };
      EXPECT_EQ(formats(m.translation), formats(m.finnish));
      std::smatch limit;
      // The descriptions and the page's words are read, not laid out on the screen.
      bool on_screen = m.context != "page" && m.comments.find("(plain front end)") == std::string::npos;
      int width = std::regex_search(m.comments, limit, at_most) ? std::stoi(limit[1]) : on_screen ? 80 : 1000;
      EXPECT_LE(text::Utf8Length(m.translation), width) << m.translation;
    }
  }
}

}  // namespace
