// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end in a real xterm on an Xvfb server of this file's own: as a VT340
// (sixels) at its default maxGraphicSize of 1000x1000, in a small window and in a large one
// where the whole picture would be larger than that; in the C locale, where xterm is in
// 8-bit mode and takes UTF-8's bytes for controls; and in symbols, with the pictures' words
// written over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/terminal/emulator_flow.h"
#include "frontend/terminal/picture_words.h"

namespace {

using namespace emulator_test;
using frontend::PictureProtocol;

#ifdef TOLVIO2_HAVE_XTEST

class EmulatorXterm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (HaveProgram("xterm") && HaveProgram("Xvfb")) x_ = std::make_unique<XServer>(1600, 1000);
  }
  static void TearDownTestSuite() { x_.reset(); }
  void SetUp() override {
    if (!x_) GTEST_SKIP() << "xterm or Xvfb is not installed (scripts/deps installs them)";
    ASSERT_TRUE(x_->Ready()) << "Xvfb did not start";
  }
  // xterm as a VT340 with 256 colour registers, DejaVu Sans Mono 10 (cells of 8x17), white
  // on black, no border: the window is its cells.
  static std::vector<std::string> Xterm(const Geometry& g) {
    return {"xterm", "-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256", "-fa", "DejaVu Sans Mono", "-fs", "10",
            "-geometry", std::to_string(g.columns) + "x" + std::to_string(g.rows) + "+0+0", "-b", "0", "-bw", "0",
            "-bg", "black", "-fg", "grey", "-e"};
  }
  static inline std::unique_ptr<XServer> x_;
};

TEST_F(EmulatorXterm, Vt340At160x50KeepsTheSixelsWithinItsLimit) {
  const Geometry g{160, 50, 8, 17};
  EmulatorGame game(*x_, Xterm(g), {"LC_ALL=C.UTF-8"});
  PlayThrough(game, g, PictureProtocol::kSixels, "xterm-160x50-sixels");
}

TEST_F(EmulatorXterm, Vt340At80x25) {
  const Geometry g{80, 25, 8, 17};
  EmulatorGame game(*x_, Xterm(g), {"LC_ALL=C.UTF-8"});
  PlayThrough(game, g, PictureProtocol::kSixels, "xterm-80x25-sixels");
}

// LANG=C: ASCII, the stand-ins one for one, so every screen keeps its layout.
TEST_F(EmulatorXterm, CLocaleKeepsEveryScreenWhole) {
  const Geometry g{80, 25, 8, 17};
  EmulatorGame game(*x_, Xterm(g), {"LANG=C", "LC_ALL=C"});
  PlayThrough(game, g, PictureProtocol::kSixels, "xterm-80x25-C");
  EXPECT_NE(game.Stderr().find("the locale's character set (ANSI_X3.4-1968)"), std::string::npos) << game.Stderr();
}

// In symbols the info picture's words are text: each of their cells shows the letters'
// shapes on one colour, where the symbols alone were a blur.
TEST_F(EmulatorXterm, SymbolsWithTheWordsOfTheInfoPictureAsText) {
  const Geometry g{80, 25, 8, 17};
  EmulatorGame game(*x_, Xterm(g), {"LC_ALL=C.UTF-8", "TOLVIO2_PICTURES=symbols", "COLORTERM=truecolor"});
  ASSERT_TRUE(game.Opened()) << game.EmulatorLog();
  ASSERT_TRUE(game.Reached("command play intro.anm")) << game.Stderr();
  game.Press("Escape");
  ASSERT_TRUE(game.Reached("open McClane.wav")) << game.Stderr();
  game.Press("2");
  ASSERT_TRUE(game.Reached("picture info.kuv")) << game.Stderr();

  frontend::PictureWords words = frontend::LoadPictureWords(TOLVIO2_DATA_DIR);
  frontend::PictureBox box = frontend::FitPicture({g.columns, g.rows, g.cell_width, g.cell_height},
                                                  PictureProtocol::kSymbols);
  std::vector<frontend::PlacedWords> placed = frontend::PlaceWords(words["info"], box.columns, box.rows);
  // A cell of words: its pixels of two colours at most, background and letter, and the
  // letter's where the text has one.
  auto check = [&](const Frame& shot) -> std::string {
    for (const frontend::PlacedWords& p : placed) {
      if (p.text != "Paina Enter" && p.text != "Tietoa pelistä" && p.text != "valitse") continue;
      std::string bytes = cp437::FromUtf8(p.text);
      for (int i = 0; i < static_cast<int>(bytes.size()); ++i) {
        int row = box.top + p.text_row, col = box.left + p.text_col + i;
        // The cell's most common colour is its background; a letter is what differs from it.
        std::map<uint32_t, int> count;
        for (int y = row * g.cell_height; y < (row + 1) * g.cell_height; ++y) {
          for (int x = col * g.cell_width; x < (col + 1) * g.cell_width; ++x) ++count[shot.At(x, y)];
        }
        auto background = std::max_element(count.begin(), count.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        bool letter = count.size() > 1, want = bytes[i] != ' ';
        if (letter != want) return "\"" + p.text + "\" letter " + std::to_string(i) + (want ? " is not there" : " is a blur");
        if (background->second < g.cell_width * g.cell_height / 2) return "\"" + p.text + "\" is not on one colour";
      }
    }
    return "";
  };
  Frame shot;
  std::string why = game.PollUntil(check, shot);
  Keep(shot, "xterm-80x25-symbols-info");
  EXPECT_EQ(why, "");
}

#endif  // TOLVIO2_HAVE_XTEST

}  // namespace
