// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The front-end keys' table: the README's says what the program's own does, key for key,
// and --help lists every key of it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "frontend/common/front_end_keys.h"

namespace {

TEST(FrontEndKeyTable, TheReadmeAndTheHelpHaveEveryKeyOfTheProgramsTable) {
  std::ifstream readme(std::string(TOLVIO2_SOURCE_DIR) + "/README.md");
  std::vector<std::string> keys;
  bool in_table = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("### Saving, restoring")) in_table = true;
    if (in_table && line.starts_with("| F")) keys.push_back(line.substr(2, line.find(' ', 2) - 2));
    if (in_table && !keys.empty() && !line.starts_with("|")) break;
  }
  std::vector<std::string> expected;
  for (const frontend::FrontEndKey& k : frontend::kFrontEndKeys) expected.emplace_back(k.name);
  EXPECT_EQ(keys, expected);

  const std::string help = app::HelpText();
  for (const frontend::FrontEndKey& k : frontend::kFrontEndKeys) {
    EXPECT_NE(help.find("\n  " + std::string(k.name) + " "), std::string::npos) << k.name;
  }
}

}  // namespace
