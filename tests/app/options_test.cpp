// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and its help: every option the parser knows is explained, and the help
// fits an 80-column terminal.
#include "app/options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace app {
namespace {

// "--dir DIR" names --dir; "--help, -h" names both.
std::set<std::string> DocumentedOptions() {
  std::set<std::string> names;
  // Only the first help section counts, so an option explained just in a later one would be
  // missing from the set.
  for (const HelpEntry& e : HelpSections().front().entries) {
    std::istringstream words{std::string(e.term)};
    for (std::string word; words >> word;) {
      // Splitting on spaces leaves "--help," with its comma, which would not match the parser's
      // name; a placeholder such as DIR has no dash and is dropped.
      if (word.ends_with(',')) word.pop_back();
      if (word.starts_with('-')) names.insert(word);
    }
  }
  return names;
}

TEST(Help, ExplainsEveryOptionTheParserKnowsAndNoOther) {
  std::set<std::string> known;
  for (const std::string& name : OptionNames()) known.insert(name);
  // Comparing whole sets fails both ways: on an option without help and on help for an option the
  // parser lacks.
  EXPECT_EQ(DocumentedOptions(), known);
  for (const HelpSection& section : HelpSections()) {
    for (const HelpEntry& e : section.entries) EXPECT_FALSE(e.text.empty()) << e.term;
  }
}

TEST(Help, FitsEightyColumnsAndHasEverySection) {
  std::string help = HelpText();
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    int characters = 0;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "ä" is 0xC3
    // 0xA4, and only 0xC3 adds one.
    for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, 79) << line;
  }
  for (const HelpSection& section : HelpSections()) {
    // The newline in front makes the title start its own line, below at least one other.
    EXPECT_NE(help.find("\n" + std::string(section.title) + ":\n"), std::string::npos) << section.title;
  }
  EXPECT_TRUE(help.starts_with(Usage()));
}

TEST(Options, LanguageIsFinnishOrEnglishAndUnsetByDefault) {
  std::string error;
  std::optional<Options> none = ParseOptions({}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->language);
  for (const auto& [given, language] : {std::pair{"fi", texts::Language::kFinnish}, {"en", texts::Language::kEnglish}}) {
    std::optional<Options> o = ParseOptions({"--language", given}, error);
    ASSERT_TRUE(o) << given << ": " << error;
    EXPECT_EQ(o->language, language) << given;
  }
  // Codes must match exactly: another language, capitals, a full name and an empty value are each
  // refused, with the option named in the error.
  for (const char* bad : {"sv", "EN", "english", ""}) {
    EXPECT_FALSE(ParseOptions({"--language", bad}, error)) << bad;
    EXPECT_NE(error.find("--language"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace app
