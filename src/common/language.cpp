// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/language.h"

namespace texts {
namespace {

// Keeps the language in use and its catalog in two globals, which UseLanguage sets together and Tr
// reads at each call. Texts already translated are copies, so a later change of language does not
// alter them.
struct Named {
  Language language;
  std::string_view code, name;
};
constexpr Named kNames[] = {{Language::kFinnish, "fi", "suomi"}, {Language::kEnglish, "en", "English"}};

Language g_language = Language::kFinnish;
const Catalog* g_catalog = nullptr;

}  // namespace

std::string_view CodeOf(Language language) {
  for (const Named& n : kNames) {
    if (n.language == language) return n.code;
  }
  return "fi";
}

std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const Named& n : kNames) {
    if (n.code == code) return n.language;
  }
  return std::nullopt;
}

std::string_view NameOf(Language language) {
  for (const Named& n : kNames) {
    if (n.language == language) return n.name;
  }
  return "suomi";
}

void UseLanguage(Language language, const Catalog* catalog) {
  g_language = language;
  // Finnish drops any catalog passed in, so Tr returns the texts as written.
  g_catalog = language == Language::kFinnish ? nullptr : catalog;
}

Language LanguageInUse() { return g_language; }

std::string Tr(std::string_view finnish) { return Tr("", finnish); }

std::string Tr(std::string_view context, std::string_view finnish) {
  if (!g_catalog || finnish.empty()) return std::string(finnish);
  const std::string* translated = g_catalog->Find(context, finnish);
  // A text the catalog lacks is shown in Finnish, with no error reported.
  return translated ? *translated : std::string(finnish);
}

}  // namespace texts
