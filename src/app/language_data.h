// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's data in the language it is played in: Finnish is the data folder itself; any
// other language has a folder of its own in it (LANG/) with its catalog, its archive of
// pictures and cut-scenes, its read-me and its descriptions, and takes the rest (the
// unpacker) from the Finnish game.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/catalog.h"
#include "common/language.h"

namespace app {

struct LanguageData {
  texts::Language language = texts::Language::kFinnish;
  // Where the shipped files are taken from: the language's own folder, and the game's for
  // what that lacks (the same folder in Finnish).
  std::filesystem::path shipped_from;
  std::filesystem::path shipped_fallback;
  // The folder holding descriptions/.
  std::filesystem::path descriptions;
  // The language's texts; none in Finnish.
  std::unique_ptr<texts::Catalog> catalog;
  // As the journal's head keeps it: "" in Finnish.
  std::string JournalCode() const;
};

// The data of `language` in the data folder `data`; nullopt, and why in `error`, when the
// language's catalog is missing or damaged.
std::optional<LanguageData> OpenLanguageData(const std::filesystem::path& data, texts::Language language,
                                             std::string& error);

// The language a journal's head names ("" Finnish); nullopt, and why in `error`, for one
// this program does not have.
std::optional<texts::Language> LanguageOfJournalText(std::string_view journal, std::string& error);

}  // namespace app
