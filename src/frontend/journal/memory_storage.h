// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Journals kept in memory for as long as the program runs: the saves of a run that leaves
// the player's own alone (the browser's test runs).
#include <map>

#include "frontend/journal/storage.h"

namespace frontend {

class MemoryStorage : public Storage {
 public:
  std::vector<std::string> List() override {
    std::vector<std::string> names;
    for (const auto& [name, contents] : files_) names.push_back(name);
    return names;
  }
  using Storage::Read;
  std::optional<std::string> Read(std::string_view name, std::string&) override {
    auto file = files_.find(name);
    if (file == files_.end()) return std::nullopt;
    return file->second;
  }
  bool Replace(std::string_view name, std::string_view contents, std::string&) override {
    files_[std::string(name)] = contents;
    return true;
  }
  bool Create(std::string_view name, std::string_view contents, std::string&, bool& taken) override {
    taken = files_.contains(name);
    if (!taken) files_[std::string(name)] = contents;
    return !taken;
  }
  bool Append(std::string_view name, std::string_view text, std::string&) override {
    files_[std::string(name)] += text;
    return true;
  }
  bool Remove(std::string_view name) override {
    if (auto file = files_.find(name); file != files_.end()) files_.erase(file);
    return true;
  }
  bool Lock(std::string_view) override { return true; }

 private:
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace frontend
