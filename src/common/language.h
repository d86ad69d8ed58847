// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the game is played in, and its texts. Finnish is the game itself and the
// default whatever the locale; another language brings a catalog (po/LANG.po, compiled into
// the data folder's LANG/tolvio2.mo) that every text is looked up in where it is shown.
#include <optional>
#include <string>
#include <string_view>

#include "common/catalog.h"

// A table's text, marked for the catalog (xgettext's keyword); Tr translates it where it
// is shown. NC_ gives it a context.
#ifndef N_
#define N_(finnish) finnish
#define NC_(context, finnish) finnish
#endif

namespace texts {

enum class Language { kFinnish, kEnglish };
inline constexpr Language kLanguages[] = {Language::kFinnish, Language::kEnglish};

// "fi", "en": the names of --language, the journal and the data folder.
std::string_view CodeOf(Language language);
std::optional<Language> LanguageOfCode(std::string_view code);
// The language's own name of itself, for messages: "suomi", "English".
std::string_view NameOf(Language language);

// The catalog of the language played from now on; none (nullptr) is Finnish. The
// catalog stays the caller's and must outlive its use.
void UseLanguage(Language language, const Catalog* catalog);
Language LanguageInUse();

// `finnish` in the language played: the catalog's translation, or `finnish` itself in
// Finnish and where the catalog has none (names, the game's own English).
std::string Tr(std::string_view finnish);
std::string Tr(std::string_view context, std::string_view finnish);

}  // namespace texts
