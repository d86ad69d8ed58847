// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way through the game that every emulator test takes: the main menu's picture, the
// new-game sub-menu's text screen, and the credits above the shell's prompt after the end,
// each compared with what the game drew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/terminal/emulator_game.h"
#include "frontend/terminal/picture_drawer.h"

namespace emulator_test {

#ifdef TOLVIO2_HAVE_XTEST

// The terminal as the test set it up: its cells and their size in pixels.
struct Geometry {
  int columns, rows, cell_width, cell_height;
};

// The sub-menu as the game draws it: the title box in yellow, the text in green.
inline std::vector<std::string> SubMenuRows() {
  std::string top = "█", bottom = "█";
  for (int i = 0; i < 78; ++i) top += "▀", bottom += "▄";
  return {"",
          top + "█",
          "█" + std::string(33, ' ') + "Tolvio 2" + std::string(37, ' ') + "█",
          bottom + "█",
          "",
          "Mitä tehdään näin aluksi?",
          "",
          "1 = Seikkaillaan unimaassa",
          "2 = Herätään",
          "3 = Lopetetaan peli"};
}
inline std::vector<std::string> SubMenuColours() {
  std::vector<std::string> colours(10, std::string(80, '2'));
  for (int row : {1, 2, 3}) colours[row] = std::string(80, 'e');
  return colours;
}

// Where the picture goes: as the terminal front end fits it, sixels within xterm's default.
inline std::string CheckMenuPicture(const Frame& shot, const Frame& picture, const Geometry& g,
                                    frontend::PictureProtocol protocol) {
  frontend::PictureBox box = frontend::FitPicture({g.columns, g.rows, g.cell_width, g.cell_height}, protocol,
                                                  {frontend::kUnsaidSixelWidth, frontend::kUnsaidSixelHeight});
  return ComparePicture(shot, box.left * g.cell_width, box.top * g.cell_height, box.columns * g.cell_width,
                        box.rows * g.cell_height, picture);
}

// Plays: Esc past the intro, the main menu (its picture checked), 1 (the sub-menu checked),
// 3, Esc past the game-over animation, and the end (the last screen above the prompt
// checked). `name` names the screenshots kept.
inline void PlayThrough(EmulatorGame& game, const Geometry& g, frontend::PictureProtocol protocol,
                        const std::string& name) {
  ASSERT_TRUE(game.Opened()) << "no window; the emulator said:\n" << game.EmulatorLog();
  ASSERT_TRUE(game.Reached("command play intro.anm")) << game.Stderr() << game.EmulatorLog();
  game.Press("Escape");
  ASSERT_TRUE(game.Reached("open McClane.wav")) << game.Stderr();
  std::optional<Frame> picture = game.Picture("menu");
  ASSERT_TRUE(picture) << "the recorder has no frame of the menu";
  Frame shot;
  std::string why = game.PollUntil([&](const Frame& s) { return CheckMenuPicture(s, *picture, g, protocol); }, shot);
  Keep(shot, name + "-menu");
  EXPECT_EQ(why, "") << "the main menu's picture";

  game.Press("1");
  const int top = (g.rows - 25) / 2, left = (g.columns - 80) / 2;
  std::vector<std::string> rows = SubMenuRows(), colours = SubMenuColours();
  why = game.PollUntil([&](const Frame& s) {
    return CompareText(CellGrid(s, g.cell_width, g.cell_height), top, left, rows, &colours);
  }, shot);
  Keep(shot, name + "-submenu");
  EXPECT_EQ(why, "") << "the sub-menu";

  game.Press("3");
  ASSERT_TRUE(game.Reached("command play gameover.anm")) << game.Stderr();
  game.Press("Escape");
  ASSERT_TRUE(game.Ended()) << game.Stderr();
  EXPECT_EQ(game.ExitStatus(), 0) << game.Stderr();
  // The last screen's rows from the first to the last with text, from the terminal's top
  // left, then the prompt.
  std::optional<TextScreen> last = game.LastScreen();
  ASSERT_TRUE(last);
  auto has_text = [](const std::string& row) { return row.find_first_not_of(' ') != std::string::npos; };
  size_t first = 0, end = last->rows.size();
  while (first < end && !has_text(last->rows[first])) ++first;
  while (end > first && !has_text(last->rows[end - 1])) --end;
  std::vector<std::string> kept(last->rows.begin() + first, last->rows.begin() + end);
  std::vector<std::string> fg(last->fg.begin() + first, last->fg.begin() + end);
  std::vector<std::string> bg(last->bg.begin() + first, last->bg.begin() + end);
  ASSERT_FALSE(kept.empty());
  kept.push_back("PROMPT$");
  fg.push_back(std::string(80, '-'));  // the terminal's own colour
  bg.push_back(std::string(80, '0'));
  why = game.PollUntil([&](const Frame& s) {
    return CompareText(CellGrid(s, g.cell_width, g.cell_height), 0, 0, kept, &fg, &bg);
  }, shot);
  Keep(shot, name + "-end");
  EXPECT_EQ(why, "") << "the last screen above the prompt";
}

#endif  // TOLVIO2_HAVE_XTEST

}  // namespace emulator_test
