// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language_data.h"

#include <fstream>
#include <iterator>

#include "frontend/journal/journal.h"

namespace app {
namespace {

// Settles which folders and which catalog a run uses for a language, and which language a journal
// was played in. Finnish opens no file and takes the data folder for everything, while another
// language must have a readable catalog in its own subfolder or the opening fails with a reason.
// JournalCode and LanguageOfJournalText keep one rule from both ends: an empty code means Finnish.
constexpr const char* kCatalogFile = "tolvio2.mo";
// Enough for any catalog of ours, and a bound on what a damaged file costs.
constexpr std::uintmax_t kLargestCatalog = 4 * 1024 * 1024;

}  // namespace

std::string LanguageData::JournalCode() const {
  return language == texts::Language::kFinnish ? std::string() : std::string(texts::CodeOf(language));
}

std::optional<LanguageData> OpenLanguageData(const std::filesystem::path& data, texts::Language language,
                                             std::string& error) {
  LanguageData opened;
  opened.language = language;
  opened.descriptions = data;
  if (language != texts::Language::kFinnish) {
    const std::filesystem::path own = data / std::string(texts::CodeOf(language));
    const std::filesystem::path file = own / kCatalogFile;
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // When file_size fails it returns the largest uintmax_t, so ec has to be looked at before the
    // size; otherwise an absent file would be reported as too large.
    if (ec || !in) {
      error = "cannot read the texts in " + std::string(texts::NameOf(language)) + ": " + file.string() + " is missing";
      return std::nullopt;
    }
    if (size > kLargestCatalog) {
      error = file.string() + ": too large for a catalog";
      return std::nullopt;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string why;
    std::optional<texts::Catalog> catalog = texts::Catalog::Read(bytes, why);
    if (!catalog) {
      error = file.string() + ": " + why;
      return std::nullopt;
    }
    opened.catalog = std::make_unique<texts::Catalog>(std::move(*catalog));
    opened.shipped_from = own;
    opened.descriptions = own;
  }
  // Still empty only for Finnish, whose two folders are then the same; a language with the code en
  // has data/en here and data as the fallback.
  if (opened.shipped_from.empty()) opened.shipped_from = data;
  opened.shipped_fallback = data;
  return opened;
}

std::optional<texts::Language> LanguageOfJournalText(std::string_view journal, std::string& error) {
  std::string code = frontend::LanguageOfJournal(journal);
  if (code.empty()) return texts::Language::kFinnish;
  std::optional<texts::Language> language = texts::LanguageOfCode(code);
  if (!language) error = "the journal was played in a language this tolvio2 does not have (" + code + ")";
  return language;
}

}  // namespace app
