// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings that last: $XDG_CONFIG_HOME/tolvio2/tolvio2.conf (~/.config/tolvio2/), one
// "key = value" a line, # for a comment. The command line overrides them for a run
// (--frontend, --set KEY=VALUE). A damaged or unknown line is named on standard error and
// skipped, and kept as it is. The file is written only when a setting changes in play (the
// volume, full screen), whole and atomically, its other lines as they were.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/language.h"
#include "frontend/common/host_settings.h"

namespace app {

struct Settings {
  std::string frontend = "auto";
  texts::Language language = texts::Language::kFinnish;
  frontend::HostSettings host;
};

// One setting: its key, the values it takes (for the help), what it is, and how it is read
// and written.
struct SettingRow {
  std::string_view key, values, what;
  bool (*read)(Settings& settings, std::string_view value);
  std::string (*write)(const Settings& settings);
};
std::span<const SettingRow> SettingRows();

// Sets `key` to `value`; false, with why, for an unknown key or a bad value.
bool ApplySetting(Settings& settings, std::string_view key, std::string_view value, std::string& error);

// The settings file's place; none when there is no home to put it in.
std::optional<std::filesystem::path> SettingsPath();

class SettingsFile {
 public:
  explicit SettingsFile(std::optional<std::filesystem::path> path) : path_(std::move(path)) {}
  // The file's settings over the defaults; a missing file is the defaults. Each line
  // skipped goes to `problems`.
  Settings Load(std::vector<std::string>& problems);
  // Writes the settings whose value differs from what the file had, each on its own line
  // where it stood. False, with why, when the file cannot be written.
  bool Save(const Settings& settings, std::string& error);

 private:
  std::optional<std::filesystem::path> path_;
  std::vector<std::string> lines_;  // as read
  Settings loaded_;
};

}  // namespace app
