// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/screenshot.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace frontend {
namespace {

namespace fs = std::filesystem;

// A value of user-dirs.dirs: "$HOME/Kuvat" or "/absolute", in double quotes.
std::optional<fs::path> UserDir(const std::string& value, const fs::path& home) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  std::string path = value.substr(1, value.size() - 2);
  if (path.starts_with("$HOME")) return home / fs::path(path.substr(5)).relative_path();
  if (path.starts_with("/")) return fs::path(path);
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> PicturesFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path dirs = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  std::optional<fs::path> pictures;
  for (std::string line; std::getline(in, line);) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    if (line.starts_with(kKey)) pictures = UserDir(line.substr(kKey.size()), home);
  }
  std::error_code ec;
  // xdg-user-dir gives the home folder itself for a folder that is not set: no place for pictures.
  if (!pictures || fs::equivalent(*pictures, home, ec) || !fs::is_directory(*pictures, ec)) return std::nullopt;
  return pictures;
}

std::optional<fs::path> SaveScreenshot(const Frame& frame, const fs::path& folder, std::string& error) {
  std::error_code ec;
  // A folder made here is the state folder: the player's alone.
  if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const fs::path part = folder / (".tolvio2-shot-" + std::to_string(::getpid()) + ".part");
  if (!WriteFramePng(frame, part)) {
    fs::remove(part, ec);
    error = "cannot write in " + folder.string();
    return std::nullopt;
  }
  // link() takes a name only while nobody has it: a file already there stays as it is.
  for (int n = 1; n < 1000; ++n) {
    fs::path file = folder / ("tolvio2-" + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".png");
    if (::link(part.c_str(), file.c_str()) == 0) {
      fs::remove(part, ec);
      return file;
    }
    if (errno != EEXIST) {
      error = "cannot write " + file.string() + ": " + std::strerror(errno);
      break;
    }
  }
  fs::remove(part, ec);
  if (error.empty()) error = "no free name for a screenshot in " + folder.string();
  return std::nullopt;
}

}  // namespace frontend
