// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The saves (XDG_STATE_HOME) and the settings (XDG_CONFIG_HOME) of every run of the program
// in folders of the test's own: the developer's own never change what a test sees, and no
// test writes into them. Every helper that starts the program goes through here.
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

inline const std::vector<std::string> kOwnFolderNames = {"XDG_STATE_HOME", "XDG_CONFIG_HOME"};

// Where the program would find the developer's saves and settings: taken from the test
// process's environment before the tests change it (own_folders.cpp).
struct DevelopersFolders {
  std::filesystem::path state, config;
};
inline const DevelopersFolders& Developers() {
  static const DevelopersFolders folders = [] {
    auto home = []() -> std::filesystem::path {
      if (const char* h = getenv("HOME"); h && h[0] == '/') return h;
      const passwd* user = getpwuid(getuid());
      return user && user->pw_dir ? user->pw_dir : "";
    };
    auto xdg = [&](const char* name, const char* fallback) -> std::filesystem::path {
      if (const char* v = getenv(name); v && v[0] == '/') return v;
      std::filesystem::path h = home();
      return h.empty() ? h : h / fallback;
    };
    return DevelopersFolders{xdg("XDG_STATE_HOME", ".local/state"), xdg("XDG_CONFIG_HOME", ".config")};
  }();
  return folders;
}

// The value `env` gives `name` ("NAME=value" entries), each time it does.
inline std::vector<std::string> ValuesOf(const std::vector<std::string>& env, const std::string& name) {
  std::vector<std::string> values;
  for (const std::string& e : env) {
    if (e.starts_with(name + "=")) values.push_back(e.substr(name.size() + 1));
  }
  return values;
}

// The entries to add to `env` so that both folders are of the run's own: under `folder`,
// unless the test names one itself.
inline std::vector<std::string> OwnFolders(const std::vector<std::string>& env, const std::filesystem::path& folder) {
  std::vector<std::string> added;
  if (ValuesOf(env, "XDG_STATE_HOME").empty()) added.push_back("XDG_STATE_HOME=" + (folder / "state").string());
  if (ValuesOf(env, "XDG_CONFIG_HOME").empty()) added.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
  return added;
}

// Whether the environment of a run names each folder once, absolute, and neither the
// developer's nor one inside it; a failure of the test when not.
inline bool HasOwnFolders(const std::vector<std::string>& env) {
  auto normal = [](std::filesystem::path p) {
    p = p.lexically_normal();
    return p.has_filename() || p == p.root_path() ? p : p.parent_path();
  };
  auto inside = [&](const std::filesystem::path& p, const std::filesystem::path& base) {
    if (base.empty()) return false;
    std::filesystem::path b = normal(base), q = normal(p);
    return std::mismatch(b.begin(), b.end(), q.begin(), q.end()).first == b.end();
  };
  const DevelopersFolders& theirs = Developers();
  bool own = true;
  for (const std::string& name : kOwnFolderNames) {
    std::vector<std::string> values = ValuesOf(env, name);
    std::filesystem::path value = values.size() == 1 ? std::filesystem::path(values[0]) : "";
    if (!value.is_absolute() || inside(value, theirs.state) || inside(value, theirs.config)) {
      ADD_FAILURE() << name << " of a run is not a folder of the test's own: "
                    << (values.empty() ? "unset" : values.size() > 1 ? "set twice" : values[0]);
      own = false;
    }
  }
  return own;
}

// Whether `name` is one of the two: a run never inherits them from the test process.
inline bool IsOwnFolderName(const std::string& name) {
  return std::ranges::find(kOwnFolderNames, name) != kOwnFolderNames.end();
}

}  // namespace test_support
