// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journals in the browser's storage: each one an item of the page's localStorage (the
// page keeps them under "tolvio2/"). An item is replaced whole or not at all: a storage
// that is full or turned off refuses the write and keeps the old value, so a save that
// fails loses nothing older. The storage cannot append, so an appended line writes the
// whole journal again; a whole playthrough of the town is some 2 kB.
#include <map>

#include "frontend/journal/storage.h"

namespace frontend {

class WebStorage : public Storage {
 public:
  using Storage::Read;
  std::vector<std::string> List() override;
  std::optional<std::string> Read(std::string_view name, std::string& why) override;
  bool Replace(std::string_view name, std::string_view contents, std::string& error) override;
  // A look and then a write: two tabs saving in the same moment could still take one
  // number, as they could any item of the site's storage.
  bool Create(std::string_view name, std::string_view contents, std::string& error, bool& taken) override;
  bool Append(std::string_view name, std::string_view text, std::string& error) override;
  bool Remove(std::string_view name) override;
  // The page holds the current game's lock (the Web Locks API) from before the game
  // starts: one tab of the game keeps it, others play on without.
  bool Lock(std::string_view name) override;

 private:
  // What is kept under a name, as last read or written here.
  std::map<std::string, std::string, std::less<>> known_;
};

}  // namespace frontend
