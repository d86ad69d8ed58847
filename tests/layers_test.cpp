// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The layer rule, read off the sources: what each folder includes. The build holds the same
// rule through each layer's view of the tree (tests/CMakeLists.txt probes it); this also
// covers headers that no build compiles on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  std::string folder;
  std::vector<std::string> allowed;  // include prefixes
};

TEST(Layers, EachFolderIncludesOnlyWhatItMay) {
  const std::vector<std::string> game = {"platform/platform.h", "shell/", "town/", "dream/", "sound/", "video/"};
  auto front_end = [](std::string own) {
    return std::vector<std::string>{"frontend/" + own + "/", "frontend/common/", "machine/", "common/"};
  };
  const Rule rules[] = {
      {"shell", game}, {"town", game}, {"dream", game}, {"sound", game}, {"video", game},
      {"programs", {"platform/platform.h", "platform/unpacking.h", "programs/", "common/text.h", "dos/output.h",
                    "dos/command_interpreter.h"}},
      {"platform", {"platform/", "machine/", "dos/", "common/"}},
      {"machine", {"machine/", "common/"}},
      {"dos", {"dos/", "common/"}},
      {"frontend/common", {"frontend/common/", "machine/", "common/"}},
      {"frontend/journal", {"frontend/journal/", "machine/", "common/"}},
      {"frontend/records", front_end("records")},
      {"frontend/headless", front_end("headless")},
      {"frontend/plain", front_end("plain")},
      {"frontend/terminal", front_end("terminal")},
      {"frontend/window", front_end("window")},
      {"frontend/web", [&] {
         auto web = front_end("web");
         web.push_back("frontend/journal/storage.h");  // the page's storage is the journal's
         return web;
       }()},
  };
  const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  for (const Rule& rule : rules) {
    fs::path dir = fs::path(TOLVIO2_SOURCE_DIR) / "src" / rule.folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, include_line)) continue;
        std::string header = m[1];
        bool ok = false;
        for (const std::string& prefix : rule.allowed) ok = ok || header.starts_with(prefix);
        EXPECT_TRUE(ok) << entry.path() << " includes " << header;
      }
    }
  }
}

// The narrator serves the plain front end and the browser's live region: no standard input
// or output, no terminal, no POSIX, only the layers' reports and the machine.
TEST(Layers, TheNarratorNeedsNoTerminal) {
  const std::regex include_line(R"re(^\s*#\s*include\s*[<"]([^">]+)[">])re");
  const std::regex forbidden(R"re(^(unistd|poll|termios|fcntl|signal|sys/.*|cstdio|iostream|csignal)(\.h)?$)re");
  const std::set<std::string> narrators_own = {"frontend/common/narrator.h", "frontend/common/narrator_words.h",
                                               "frontend/common/front_end_keys.h"};
  for (const char* file : {"narrator.h", "narrator.cpp", "narrator_words.h", "front_end_keys.h"}) {
    std::ifstream in(fs::path(TOLVIO2_SOURCE_DIR) / "src/frontend/common" / file);
    ASSERT_TRUE(in) << file;
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include_line)) continue;
      std::string header = m[1];
      bool project = header.find('/') != std::string::npos && !header.starts_with("sys/");
      if (project) {
        EXPECT_TRUE(header.starts_with("common/") || header.starts_with("machine/") || narrators_own.contains(header))
            << file << " includes " << header;
      } else {
        EXPECT_FALSE(std::regex_match(header, forbidden)) << file << " includes " << header;
      }
    }
  }
}

// The layout is the architecture: every folder under src/ says in its README.md what it
// holds, and the top-level README's layout table names it.
TEST(Layers, EveryFolderSaysWhatItHolds) {
  const fs::path src = fs::path(TOLVIO2_SOURCE_DIR) / "src";
  std::ifstream readme(fs::path(TOLVIO2_SOURCE_DIR) / "README.md");
  std::string all((std::istreambuf_iterator<char>(readme)), std::istreambuf_iterator<char>());
  const size_t layout = all.find("## Layout");
  ASSERT_NE(layout, std::string::npos);
  const std::string table = all.substr(layout, all.find("\n## ", layout + 1) - layout);
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_directory() || entry.path().filename() == "page") continue;
    const std::string folder = fs::relative(entry.path(), src).string();
    std::ifstream own(entry.path() / "README.md");
    std::string first;
    EXPECT_TRUE(own && std::getline(own, first) && first == "# " + folder) << folder << "/README.md";
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(table.find("`src/" + folder) != std::string::npos || table.find("`" + name + "`") != std::string::npos)
        << "the README's layout table does not name " << folder;
  }
}

}  // namespace
