// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole emulated PC with its DOS on a fresh temporary folder, the platform attached,
// and keys from a script: the ground every game-level test stands on, up to the whole game
// played in-process.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "common/catalog.h"
#include "common/cp437.h"
#include "common/events.h"
#include "common/language.h"
#include "common/program_end.h"
#include "dos/command_interpreter.h"
#include "dos/drive.h"
#include "dos/environment.h"
#include "frontend/headless/headless.h"
#include "machine/machine.h"
#include "platform/console_state.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "programs/programs.h"
#include "shell/shell.h"

namespace test_support {

// The English catalog the build made, read once.
inline const texts::Catalog& EnglishCatalog() {
  static const texts::Catalog catalog = [] {
    std::ifstream in(std::filesystem::path(TOLVIO2_DATA_DIR) / "en" / "tolvio2.mo", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    std::optional<texts::Catalog> read = texts::Catalog::Read(bytes, error);
    if (!read) ADD_FAILURE() << "the English catalog: " << error;
    return read ? *read : texts::Catalog{};
  }();
  return catalog;
}

// Remembers the transcript-style events and every port access.
struct RecordingSink : EventSink {
  std::vector<std::string> events;
  struct Access {
    bool is_out;
    uint16_t port;
    uint8_t value;
  };
  std::vector<Access> ports;
  // Text screens as they were just before each clear or mode change (rows trimmed).
  std::vector<std::vector<std::string>> screens;
  struct Cells {
    std::vector<machine::Cell> cells;
  };
  std::vector<Cells> screen_cells;
  const machine::Vga* vga = nullptr;

  void Event(std::string_view text) override { events.emplace_back(text); }
  void ScreenAboutToChange() override {
    if (!vga) return;
    std::vector<std::string> rows;
    Cells cells;
    bool blank = true;
    for (int r = 0; r < vga->Rows(); ++r) {
      std::string text;
      for (int c = 0; c < vga->Columns(); ++c) {
        cp437::AppendUtf8(text, cp437::Glyph(vga->CellAt(r, c).character));
        cells.cells.push_back(vga->CellAt(r, c));
      }
      text.erase(text.find_last_not_of(' ') + 1);
      blank = blank && text.empty();
      rows.push_back(text);
    }
    if (blank) return;
    screens.push_back(rows);
    screen_cells.push_back(cells);
  }
  void PortAccess(bool is_out, uint16_t port, uint8_t value) override {
    ports.push_back({is_out, port, value});
  }
};

// The PC with the platform attached, on a fresh temporary folder: for one test, or one of
// many in a loop.
class GamePc {
 public:
  GamePc()
      : pc(clock, sink),
        folder_(MakeFolder()),
        drive(folder_),
        interpreter(drive, platform::TheConsoleOutput(), sink) {
    environment.Set("BLASTER", dos::kDefaultBlaster);
    sink.vga = &pc.vga;
    SetKeys("");
    platform::Console() = {};
    platform::Attach({&pc, &drive, &environment, &interpreter});
  }
  ~GamePc() {
    texts::UseLanguage(texts::Language::kFinnish, nullptr);
    platform::Detach();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  GamePc(const GamePc&) = delete;
  GamePc& operator=(const GamePc&) = delete;

  // Keys for the program, in the --keys syntax.
  void SetKeys(std::string_view script) {
    std::string error;
    auto keys = frontend::ParseKeyScript(script, error);
    ASSERT_TRUE(keys) << error;
    host = std::make_unique<frontend::HeadlessFrontEnd>(std::move(*keys));
    pc.SetHost(*host);
  }

  // The whole game from its start with these keys, as a headless run of the program plays
  // it: the shipped files in the folder (a language's own first), the built-in programs on
  // the drive, the platform's and the game's state as a fresh process has them. The exit
  // status; the last screen is recorded too, as the transcript's end has it.
  int PlayWholeGame(std::string_view keys, texts::Language language = texts::Language::kFinnish) {
    const std::filesystem::path data = TOLVIO2_DATA_DIR;
    const std::filesystem::path own = data / std::string(texts::CodeOf(language));
    for (std::string_view name : programs::kShippedFiles) {
      bool has_own = language != texts::Language::kFinnish && std::filesystem::exists(own / name);
      std::filesystem::copy_file((has_own ? own : data) / name, folder_ / name);
    }
    texts::UseLanguage(language, language == texts::Language::kFinnish ? nullptr : &EnglishCatalog());
    programs::RegisterAll(interpreter);
    SetKeys(keys);
    platform::ResetRunState();
    shell::ResetGame();
    app::GameEnd end = app::RunGame();
    machine::HoldSignals(false);
    sink.ScreenAboutToChange();
    return end.status;
  }

  // One row of the text screen (1-based), as UTF-8, trailing blanks kept.
  std::string Row(int row) const {
    std::string text;
    for (int col = 0; col < pc.vga.Columns(); ++col) {
      cp437::AppendUtf8(text, cp437::Glyph(pc.vga.CellAt(row - 1, col).character));
    }
    return text;
  }
  std::string TrimmedRow(int row) const {
    std::string text = Row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  const machine::Cell& CellAt(int row, int col) const { return pc.vga.CellAt(row - 1, col - 1); }

  void WriteFile(const std::string& name, std::string_view bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path Folder() const { return folder_; }

  machine::VirtualClock clock;
  RecordingSink sink;
  machine::Machine pc;

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvio2-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }
  std::filesystem::path folder_;

 public:
  dos::Drive drive;
  dos::Environment environment;
  dos::CommandInterpreter interpreter;
  std::unique_ptr<frontend::HeadlessFrontEnd> host;
};

class GameFixture : public ::testing::Test, public GamePc {};

}  // namespace test_support
