// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of compiled gettext catalogs, and the texts it gives the game: what a
// catalog says, in its contexts, in either byte order; a damaged file named as such; and
// the Finnish game untouched by any catalog.
#include "common/catalog.h"

#include <gtest/gtest.h>

#include "common/language.h"
#include "support/mo_file.h"

namespace {

using test_support::MoEntry;
using test_support::MoFile;
using texts::Catalog;

const std::vector<MoEntry> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"Tarina", "Story"},
    {"story picture\x04Tarina", "The Story"},
    {"Syöt ", "You eat "},
    {std::string("kissa\0kissat", 12), std::string("cat\0cats", 8)},
};

TEST(Catalog, GivesEachTextInItsContextInEitherByteOrder) {
  for (bool big_endian : {false, true}) {
    SCOPED_TRACE(big_endian ? "big-endian" : "little-endian");
    std::string error;
    std::optional<Catalog> catalog = Catalog::Read(MoFile(kEntries, big_endian), error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_EQ(*catalog->Find("", "Tarina"), "Story");
    EXPECT_EQ(*catalog->Find("story picture", "Tarina"), "The Story");
    EXPECT_EQ(*catalog->Find("", "Syöt "), "You eat ");  // blanks are part of the text
    EXPECT_EQ(catalog->Find("menu picture", "Tarina"), nullptr);
    EXPECT_EQ(catalog->Find("", "Tarina "), nullptr);
    // The header is the catalog's own, never a text; a plural's first form stands for it.
    EXPECT_EQ(catalog->Find("", ""), nullptr);
    EXPECT_EQ(*catalog->Find("", "kissa"), "cat");
  }
}

TEST(Catalog, DamagedFilesAreNamedAsSuch) {
  const std::string whole = MoFile(kEntries);
  std::string outside = whole;
  outside[28 + 8 * 2 + 4] = '\x7f';  // the third original's offset, far past the end
  std::string no_end = whole;
  no_end.pop_back();  // the last translation's closing NUL
  std::string too_many = whole;
  too_many[8] = '\xff';
  too_many[9] = '\xff';
  std::string newer = whole;
  newer[6] = 2;  // revision 2.0
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", "not a gettext catalog"},
      {"a text file", "msgid \"Tarina\"\nmsgstr \"Story\"\n", "not a gettext catalog"},
      {"cut in its header", whole.substr(0, 20), "not a gettext catalog"},
      {"a string outside the file", outside, "lies outside the file"},
      {"a string without its end", no_end, "lies outside the file"},
      {"more strings than bytes", too_many, "more strings than the file"},
      {"a newer revision", newer, "newer than this program reads"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Catalog::Read(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Catalog, FinnishIsTheGameItselfWhateverCatalogIsAtHand) {
  std::string error;
  std::optional<Catalog> catalog = Catalog::Read(MoFile(kEntries), error);
  ASSERT_TRUE(catalog) << error;
  texts::UseLanguage(texts::Language::kFinnish, &*catalog);
  EXPECT_EQ(texts::Tr("Tarina"), "Tarina");
  texts::UseLanguage(texts::Language::kEnglish, &*catalog);
  EXPECT_EQ(texts::Tr("Tarina"), "Story");
  EXPECT_EQ(texts::Tr("story picture", "Tarina"), "The Story");
  EXPECT_EQ(texts::Tr("Rölli-Peikko"), "Rölli-Peikko");  // a name the catalog lacks stays
  EXPECT_EQ(texts::Tr(""), "");                          // never the catalog's header
  texts::UseLanguage(texts::Language::kFinnish, nullptr);
  EXPECT_EQ(texts::Tr("Tarina"), "Tarina");
}

}  // namespace
