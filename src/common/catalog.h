// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compiled GNU gettext catalog (.mo): the translations of the game's Finnish texts into
// one language. Read by us rather than by the C library's gettext, which needs installed
// locales and is not in the browser.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace texts {

class Catalog {
 public:
  // The catalog in `mo`, a .mo file's bytes; nullopt and the reason in `error` when the
  // bytes are not a whole catalog.
  static std::optional<Catalog> Read(std::string_view mo, std::string& error);

  // The translation of `finnish` in `context` ("" for none); nullptr when the catalog has none.
  const std::string* Find(std::string_view context, std::string_view finnish) const;

  // Every translation, by its key: the context, "\x04" and the text, or the text alone.
  const std::map<std::string, std::string, std::less<>>& Entries() const { return entries_; }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

// The key of a text in `context`, as gettext joins them.
std::string CatalogKey(std::string_view context, std::string_view text);

}  // namespace texts
