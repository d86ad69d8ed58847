// The layer rule: the game sees only the platform, and programs reach the machine through it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  std::string folder;
  std::vector<std::string> allowed;  // include prefixes
};

TEST(Layers, GameAndProgramsIncludeOnlyWhatTheyMay) {
  const std::vector<std::string> game = {"platform/", "shell/", "town/", "dream/", "sound/", "video/"};
  const Rule rules[] = {
      {"shell", game}, {"town", game}, {"dream", game}, {"sound", game}, {"video", game},
      {"programs", {"platform/", "programs/", "common/", "dos/output.h", "dos/command_interpreter.h"}},
      {"machine", {"machine/", "common/"}},
      {"dos", {"dos/", "common/"}},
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

// The plain front end's narrator serves the browser's front end too: no standard input or
// output, no terminal, no POSIX, only the layers' reports and the machine.
TEST(Layers, TheNarratorNeedsNoTerminal) {
  const std::regex include_line(R"re(^\s*#\s*include\s*[<"]([^">]+)[">])re");
  const std::regex forbidden(R"re(^(unistd|poll|termios|fcntl|signal|sys/.*|cstdio|iostream|csignal)(\.h)?$)re");
  for (const char* file : {"narrator.h", "narrator.cpp"}) {
    std::ifstream in(fs::path(TOLVIO2_SOURCE_DIR) / "src/frontend/plain" / file);
    ASSERT_TRUE(in) << file;
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include_line)) continue;
      std::string header = m[1];
      bool project = header.find('/') != std::string::npos && !header.starts_with("sys/");
      if (project) {
        EXPECT_TRUE(header.starts_with("common/") || header.starts_with("machine/") ||
                    header == "frontend/plain/narrator.h")
            << file << " includes " << header;
      } else {
        EXPECT_FALSE(std::regex_match(header, forbidden)) << file << " includes " << header;
      }
    }
  }
}

}  // namespace
