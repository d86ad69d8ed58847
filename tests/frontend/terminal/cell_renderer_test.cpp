// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the cell renderer writes to the terminal: only what looks different, in the
// colours the DAC holds.
#include "frontend/terminal/cell_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/events.h"
#include "machine/memory.h"
#include "machine/vga.h"

namespace frontend {
namespace {

constexpr uint8_t kGreenOnBlack = 0x02, kYellowOnBlack = 0x0E, kBlackOnWhite = 0xF0;

class CellRendererTest : public ::testing::Test {
 protected:
  CellRendererTest() : vga(memory, NoEvents()) {}

  // A frame drawn onto a cleared terminal; what it wrote is dropped.
  void DrawFirstFrame(CellRenderer& renderer) {
    std::string out;
    renderer.Clear(out);
    renderer.Render(vga, out);
  }

  void Put(int row, int col, std::string_view text, uint8_t attribute) {
    for (char c : text) vga.PutCell(row, col++, {static_cast<uint8_t>(c), attribute});
  }

  machine::Memory memory;
  machine::Vga vga;
};

TEST_F(CellRendererTest, ClearedTerminalGetsOnlyTheCellsThatAreNotBlack) {
  CellRenderer renderer(ColourDepth::kTrue);
  Put(5, 3, "Hi", kGreenOnBlack);
  std::string out;
  renderer.Clear(out);
  EXPECT_EQ(out, "\x1b[0m\x1b[48;2;0;0;0m\x1b[2J");
  out.clear();
  EXPECT_EQ(renderer.Render(vga, out), 2);
  EXPECT_EQ(out, "\x1b[6;4H\x1b[38;2;0;170;0mHi");
  out.clear();
  EXPECT_EQ(renderer.Render(vga, out), 0);
  EXPECT_EQ(out, "");
}

TEST_F(CellRendererTest, ChangedCellIsTheOnlyOneWrittenAndThePenIsReused) {
  CellRenderer renderer(ColourDepth::kTrue);
  Put(0, 0, "abc", kGreenOnBlack);
  DrawFirstFrame(renderer);
  Put(0, 1, "X", kGreenOnBlack);
  std::string out;
  EXPECT_EQ(renderer.Render(vga, out), 1);
  EXPECT_EQ(out, "\x1b[1;2HX");
  // Two changes on one row with a gap: the cursor steps forward instead of a full move.
  Put(10, 0, "1", kYellowOnBlack);
  Put(10, 4, "2", kYellowOnBlack);
  out.clear();
  renderer.Render(vga, out);
  EXPECT_EQ(out, "\x1b[11;1H\x1b[38;2;255;255;85m1\x1b[3C2");
}

TEST_F(CellRendererTest, FadeRedrawsTheCellsWhoseColourMovedButNotTheBlanks) {
  CellRenderer renderer(ColourDepth::kTrue);
  Put(6, 0, "Tolvio", kGreenOnBlack);
  Put(7, 0, "Keltainen", kYellowOnBlack);
  DrawFirstFrame(renderer);
  // Text colour 2 shows DAC entry 2 through the attribute palette: dim it.
  vga.SetDac(vga.AttributePalette(2), {0, 21, 0});
  std::string out;
  EXPECT_EQ(renderer.Render(vga, out), 6);
  EXPECT_EQ(out, "\x1b[7;1H\x1b[38;2;0;85;0mTolvio");
}

TEST_F(CellRendererTest, BrightBackgroundIsDarkTextOnWhite) {
  Put(2, 0, "Web", kBlackOnWhite);
  for (auto [depth, expected] : {std::pair{ColourDepth::kTrue, "\x1b[3;1H\x1b[38;2;0;0;0;48;2;255;255;255mWeb"},
                                 std::pair{ColourDepth::k256, "\x1b[3;1H\x1b[38;5;16;48;5;231mWeb"},
                                 std::pair{ColourDepth::k16, "\x1b[3;1H\x1b[30;107mWeb"}}) {
    CellRenderer renderer(depth);
    std::string out;
    renderer.Clear(out);
    out.clear();
    renderer.Render(vga, out);
    // The blank cells of row 3 follow in white; the start of the row is what matters here.
    EXPECT_EQ(out.substr(0, std::string_view(expected).size()), expected);
  }
}

TEST_F(CellRendererTest, TextColoursMapToTheNearestOfWhatTheTerminalOffers) {
  // Light grey, green, yellow and bright white as the BIOS loads them.
  EXPECT_EQ(ToTerminalColour(vga.TextColour(7), ColourDepth::k16), 7u);
  EXPECT_EQ(ToTerminalColour(vga.TextColour(2), ColourDepth::k16), 2u);
  EXPECT_EQ(ToTerminalColour(vga.TextColour(14), ColourDepth::k16), 11u);
  EXPECT_EQ(ToTerminalColour(vga.TextColour(1), ColourDepth::k16), 4u);  // DOS blue is ANSI 4
  EXPECT_EQ(ToTerminalColour(vga.TextColour(15), ColourDepth::k256), 231u);
  EXPECT_EQ(ToTerminalColour(vga.TextColour(8), ColourDepth::k256), 240u);  // dark grey is on the grey ramp
  EXPECT_EQ(ToTerminalColour(vga.TextColour(2), ColourDepth::kTrue), 0x00AA00u);
  EXPECT_EQ(ColourParameters(12, ColourDepth::k16, false), "94");
  EXPECT_EQ(ColourParameters(4, ColourDepth::k16, true), "44");
}

TEST_F(CellRendererTest, CodePageCharactersAreShownAsTheirUnicodeGlyphs) {
  CellRenderer renderer(ColourDepth::kTrue);
  vga.PutCell(1, 0, {0xDB, kYellowOnBlack});
  vga.PutCell(1, 1, {0xDF, kYellowOnBlack});
  vga.PutCell(1, 2, {0x84, kYellowOnBlack});
  vga.PutCell(1, 3, {0x94, kYellowOnBlack});
  std::string out;
  renderer.Clear(out);
  out.clear();
  renderer.Render(vga, out);
  EXPECT_EQ(out, "\x1b[2;1H\x1b[38;2;255;255;85m\u2588\u2580\u00e4\u00f6");
}

TEST_F(CellRendererTest, OriginMovesEveryCellAndForgetsWhatWasDrawn) {
  CellRenderer renderer(ColourDepth::k16);
  Put(0, 0, "A", kGreenOnBlack);
  DrawFirstFrame(renderer);
  renderer.SetOrigin(2, 10);
  std::string out;
  renderer.Clear(out);
  out.clear();
  renderer.Render(vga, out);
  EXPECT_EQ(out, "\x1b[3;11H\x1b[32mA");
}

TEST_F(CellRendererTest, CursorIsShownWhereTheLineIsReadAndHiddenOnce) {
  CellRenderer renderer(ColourDepth::kTrue);
  DrawFirstFrame(renderer);
  std::string out;
  renderer.PlaceCursor(true, 23, 8, out);
  EXPECT_EQ(out, "\x1b[24;9H\x1b[?25h");
  out.clear();
  renderer.PlaceCursor(false, 0, 0, out);
  renderer.PlaceCursor(false, 0, 0, out);
  EXPECT_EQ(out, "\x1b[?25l");
}

TEST_F(CellRendererTest, LastScreenAsLinesFromTheFirstToTheLastThatShowsAnything) {
  constexpr uint8_t kWhiteOnBlue = 0x1F;
  // An empty screen leaves nothing behind.
  EXPECT_EQ(ScreenAsLines(vga, ColourDepth::kTrue), "");

  Put(1, 0, "  ", kWhiteOnBlue);  // above the text: left out, coloured or not
  Put(3, 0, "Hi", kGreenOnBlack);
  Put(5, 2, "ok", kYellowOnBlack);
  Put(5, 78, " ", kGreenOnBlack);  // blanks on black are nothing, whatever their pen
  Put(7, 10, "X ", kWhiteOnBlue);  // a coloured blank shows
  Put(9, 0, "  ", kWhiteOnBlue);
  // Black stays the terminal's own background; a blank row stays as a blank line.
  EXPECT_EQ(ScreenAsLines(vga, ColourDepth::kTrue),
            "\x1b[38;2;0;170;0mHi\x1b[0m\r\n"
            "\x1b[0m\r\n"
            "  \x1b[38;2;255;255;85mok\x1b[0m\r\n"
            "\x1b[0m\r\n"
            "          \x1b[48;2;0;0;170;38;2;255;255;255mX \x1b[0m\r\n");
  EXPECT_EQ(ScreenAsLines(vga, ColourDepth::k16).substr(0, 11), "\x1b[32mHi\x1b[0m");
}

}  // namespace
}  // namespace frontend
