// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frontend/journal/storage.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Reads the settings file into a Settings and writes changed values back into the same lines. Both
// directions go through kRows, where each row pairs a key with a function that parses its text and
// one that prints it. Load keeps the raw lines and a copy of the settings they gave; Save compares
// against that copy to decide what to write. Load therefore has to come before Save: without it
// Save knows no lines and would replace an existing file with the header and the changed settings.
constexpr std::string_view kFileName = "tolvio2.conf";
constexpr std::string_view kHeader =
    "# Tolvio 2's settings: key = value, one a line (tolvio2 --help lists them). The command\n"
    "# line overrides them for a run; the game writes this file when the volume or full screen\n"
    "# changes in play.\n";

bool OneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
  for (std::string_view c : choices) {
    if (value == c) return true;
  }
  return false;
}

// The whole text must be a number in range: from_chars stops at the first character it can't use,
// so "80%" leaves end short of the text's end and is refused, as are "+5" and a value too big for
// int.
std::optional<int> Number(std::string_view text, int lowest, int highest) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < lowest || n > highest) {
    return std::nullopt;
  }
  return n;
}

std::optional<bool> YesNo(std::string_view text) {
  if (OneOf(text, {"yes", "true", "on", "1"})) return true;
  if (OneOf(text, {"no", "false", "off", "0"})) return false;
  return std::nullopt;
}

// A read function returns false without touching the settings, so a bad line leaves the earlier
// value standing. What write prints must be text that read accepts, since Save puts it in the file
// and looks for a valid line to replace.
constexpr SettingRow kRows[] = {
    {"frontend", "auto|window|terminal|headless|plain", "where the game is shown, as --frontend says",
     [](Settings& s, std::string_view v) {
       if (!OneOf(v, {"auto", "window", "terminal", "headless", "plain"})) return false;
       s.frontend = v;
       return true;
     },
     [](const Settings& s) { return s.frontend; }},
    {"language", "fi|en", "the game's language, as --language says (a resumed game keeps its own)",
     [](Settings& s, std::string_view v) {
       std::optional<texts::Language> language = texts::LanguageOfCode(v);
       if (language) s.language = *language;
       return language.has_value();
     },
     [](const Settings& s) { return std::string(texts::CodeOf(s.language)); }},
    {"pictures", "auto|kitty|sixels|iterm|symbols|none", "how the terminal draws the pictures (TOLVIO2_PICTURES overrides it)",
     [](Settings& s, std::string_view v) {
       if (!OneOf(v, {"auto", "kitty", "sixels", "iterm", "symbols", "none"})) return false;
       s.host.pictures = v == "auto" ? "" : std::string(v);
       return true;
     },
     [](const Settings& s) { return s.host.pictures.empty() ? std::string("auto") : s.host.pictures; }},
    {"fullscreen", "yes|no", "the window opens full screen; F11 and Alt+Enter change it",
     [](Settings& s, std::string_view v) {
       std::optional<bool> yes = YesNo(v);
       if (yes) s.host.full_screen = *yes;
       return yes.has_value();
     },
     [](const Settings& s) { return std::string(s.host.full_screen ? "yes" : "no"); }},
    {"volume", "0-100", "the sound's volume in percent, after the card; F6 and F7 change it",
     [](Settings& s, std::string_view v) {
       std::optional<int> n = Number(v, 0, 100);
       if (n) s.host.volume = *n;
       return n.has_value();
     },
     [](const Settings& s) { return std::to_string(s.host.volume); }},
    {"scale", "auto|1-8", "the window's first size, a multiple of 640x480 (auto: the largest that fits)",
     [](Settings& s, std::string_view v) {
       // Auto is held as 0, which a typed number can't give: "0" falls outside 1 to 8 and is
       // refused. The comma expression assigns and then returns true.
       if (v == "auto") return s.host.scale = 0, true;
       std::optional<int> n = Number(v, 1, 8);
       if (n) s.host.scale = *n;
       return n.has_value();
     },
     [](const Settings& s) { return s.host.scale == 0 ? std::string("auto") : std::to_string(s.host.scale); }},
};

// The file is read in binary mode, so a line ended by CR LF still carries its '\r' here.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A line's key and value; none for a blank line or a comment.
struct Line {
  // Views into the text given to Split, which must outlive them.
  std::string_view key, value;
  bool has_equals = false;
};
std::optional<Line> Split(std::string_view text) {
  text = Trim(text);
  if (text.empty() || text.front() == '#') return std::nullopt;
  // The first '=' divides the line, and a '#' further along is part of the value: "volume = 50 #
  // low" gives "50 # low", which Number refuses.
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) return Line{text, {}, false};
  return Line{Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)), true};
}

const SettingRow* Find(std::string_view key) {
  for (const SettingRow& row : kRows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

}  // namespace

std::span<const SettingRow> SettingRows() { return kRows; }

bool ApplySetting(Settings& settings, std::string_view key, std::string_view value, std::string& error) {
  const SettingRow* row = Find(key);
  if (!row) {
    error = "unknown setting '" + std::string(key) + "'";
    return false;
  }
  if (!row->read(settings, value)) {
    error = "bad value '" + std::string(value) + "' for " + std::string(key) + " (" + std::string(row->values) + ")";
    return false;
  }
  return true;
}

std::optional<fs::path> SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over, as an unset or empty one is, and HOME decides.
  if (config && *config && fs::path(config).is_absolute()) return fs::path(config) / "tolvio2" / kFileName;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".config" / "tolvio2" / kFileName;
  return std::nullopt;
}

Settings SettingsFile::Load(std::vector<std::string>& problems) {
  Settings settings;
  lines_.clear();
  if (path_) {
    std::ifstream in(*path_, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }
  // Lines apply in order, so of "volume = 30" and "volume = 70" the later wins.
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<Line> line = Split(lines_[i]);
    if (!line) continue;
    std::string where = path_->string() + ":" + std::to_string(i + 1) + ": ";
    // Stands for a line without '='; ApplySetting puts its own reason here when it refuses one.
    std::string error = "not a key = value line";
    if (!line->has_equals || !ApplySetting(settings, line->key, line->value, error)) {
      problems.push_back(where + error + "; skipped");
    }
  }
  loaded_ = settings;
  return settings;
}

bool SettingsFile::Save(const Settings& settings, std::string& error) {
  if (!path_) {
    error = "there is no home folder to keep the settings in";
    return false;
  }
  // Edits go to a copy, so a failed write leaves lines_ and loaded_ matching the last good state
  // and the next Save finds the same changes again.
  std::vector<std::string> lines = lines_;
  if (lines.empty()) {
    std::istringstream header{std::string(kHeader)};
    for (std::string line; std::getline(header, line);) lines.push_back(line);
  }
  bool changed = false;
  for (const SettingRow& row : kRows) {
    std::string value = row.write(settings);
    // Compared as printed text, so a setting still at its loaded value is not written, even when
    // the file never named it.
    if (value == row.write(loaded_)) continue;
    changed = true;
    std::string text = std::string(row.key) + " = " + value;
    // In place of its last good line (the one that counted), else at the end.
    std::optional<size_t> at;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::optional<Line> line = Split(lines[i]);
      Settings scratch;
      std::string ignored;
      // Trying the line on a scratch Settings tells whether Load would have accepted it. With
      // "volume = 70" followed by "volume = 500", the 70 line is replaced, because the 500 one is
      // skipped on reading.
      if (line && line->key == row.key && ApplySetting(scratch, line->key, line->value, ignored)) at = i;
    }
    if (at) {
      lines[*at] = text;
    } else {
      lines.push_back(text);
    }
  }
  if (!changed) return true;
  std::string contents;
  for (const std::string& line : lines) contents += line + "\n";
  frontend::FolderStorage folder(path_->parent_path(), true);
  if (!folder.Replace(path_->filename().string(), contents, error)) return false;
  lines_ = std::move(lines);
  loaded_ = settings;
  return true;
}

}  // namespace app
