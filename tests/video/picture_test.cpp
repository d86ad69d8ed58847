// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: the palette blanked, the image loaded unseen, the palette in one burst.
#include "video/video.h"

#include <sstream>

#include "support/game_fixture.h"

namespace {

using test_support::GameFixture;

// The helpers build a picture's two files, the image and its text palette, and the tests let
// ShowPicture load them and then inspect the DAC, the frame buffer, the port accesses and the
// events. An image is the marker 0xFD, three 16-bit words with the low byte first (segment,
// offset, length) and then the pixels. The length in the header and the number of bytes that
// follow are given separately, so a file can promise more than it holds. Damaged files must end in
// an error with memory unchanged.
std::string PictureFile(uint16_t segment, uint16_t offset, uint16_t length, uint8_t fill, size_t data_bytes) {
  std::string f;
  f.push_back(static_cast<char>(0xFD));
  for (uint16_t w : {segment, offset, length}) {
    f.push_back(static_cast<char>(w & 0xFF));
    f.push_back(static_cast<char>(w >> 8));
  }
  f.append(data_bytes, static_cast<char>(fill));
  return f;
}

// Entry i gets (i % 64, (i / 4) % 64, 63 - i % 64), written `per_line` numbers a line.
std::string PaletteFile(int per_line, const char* separator) {
  std::ostringstream out;
  for (int i = 0; i < 768; ++i) {
    int entry = i / 3, c = i % 3;
    // For entry 200 the three numbers are 200 % 64 = 8, 200 / 4 = 50 and 63 - 8 = 55. The
    // components differ, so a mix-up of red, green and blue would show.
    int v = c == 0 ? entry % 64 : c == 1 ? (entry / 4) % 64 : 63 - entry % 64;
    // The line end replaces the separator after the last number of a line. The layouts used divide
    // 768 evenly, so the file ends with a line break and not with a stray separator.
    out << v << ((i + 1) % per_line == 0 ? "\r\n" : separator);
  }
  return out.str();
}

class PictureTest : public GameFixture {
 protected:
  // The images are 64000 bytes for segment 0xA000, the 320 by 200 screen of this mode, so it has
  // to be set before a picture is shown.
  void SetUp() override { platform::Screen(platform::ScreenMode::kVga256); }
};

TEST_F(PictureTest, SeparatorsDoNotMatterAndAllEntriesAreSet) {
  const std::pair<int, const char*> layouts[] = {{1, " "}, {3, " "}, {3, ","}, {12, ", "}};
  for (auto [per_line, separator] : layouts) {
    WriteFile("pic.pal", PaletteFile(per_line, separator));
    WriteFile("pic.kuv", PictureFile(0xA000, 0, 64000, 7, 64000));
    video::ShowPicture("pic");
    EXPECT_EQ(pc.vga.Dac(0), (machine::Rgb6{0, 0, 63}));
    EXPECT_EQ(pc.vga.Dac(200), (machine::Rgb6{200 % 64, 50, 63 - 200 % 64})) << per_line;
    EXPECT_EQ(pc.vga.Dac(255), (machine::Rgb6{63, 63, 0}));
    // The last pixel, 320 * 200 - 1, shows that the image was loaded to its end.
    EXPECT_EQ(pc.vga.FrameBuffer()[63999], 7);
  }
}

TEST_F(PictureTest, PaletteGoesBlackBeforeThePixelsAndComesBackInOneBurst) {
  WriteFile("pic.pal", PaletteFile(3, " "));
  WriteFile("pic.kuv", PictureFile(0xA000, 0, 64000, 9, 64000));
  // Setting the mode may leave records of its own; clearing them makes the exact counts below
  // belong to ShowPicture alone.
  sink.ports.clear();
  sink.events.clear();
  video::ShowPicture("pic");
  const auto& p = sink.ports;
  // Each burst is one write of the start index and 256 * 3 = 768 component writes. The DAC moves
  // on to the next entry by itself, so the index is not repeated.
  ASSERT_EQ(p.size(), 2u * 769u);
  EXPECT_TRUE(p[0].is_out && p[0].port == 0x3C8 && p[0].value == 0);
  for (int i = 1; i <= 768; ++i) ASSERT_TRUE(p[i].port == 0x3C9 && p[i].value == 0);
  EXPECT_TRUE(p[769].port == 0x3C8 && p[769].value == 0);
  EXPECT_EQ(p[770].value, 0);   // red of entry 0
  EXPECT_EQ(p[772].value, 63);  // blue of entry 0
  // The load comes between the two bursts.
  std::vector<std::string> expected = {"open pic.pal", "open pic.kuv", "picture pic.kuv"};
  EXPECT_EQ(sink.events, expected);
}

TEST_F(PictureTest, ShortImageChangesOnlyItsBytesAndMarkerIsNotExamined) {
  WriteFile("pic.pal", PaletteFile(3, " "));
  WriteFile("a.kuv", PictureFile(0xA000, 0, 64000, 1, 64000));
  std::string short_image = PictureFile(0xA000, 0, 100, 2, 100);
  short_image[0] = 0x00;
  WriteFile("b.kuv", short_image);
  WriteFile("a.pal", PaletteFile(3, " "));
  WriteFile("b.pal", PaletteFile(3, " "));
  video::ShowPicture("a");
  video::ShowPicture("b");
  // Byte 99 is the last one of the short image, and byte 100 still holds the first picture's
  // value.
  EXPECT_EQ(pc.vga.FrameBuffer()[99], 2);
  EXPECT_EQ(pc.vga.FrameBuffer()[100], 1);
}

TEST_F(PictureTest, BadFilesEndWithTheRunTimesMessageAndWriteNothingOutside) {
  struct Case {
    std::string palette;
    std::string image;
    std::string message;
  };
  const std::string good_palette = PaletteFile(3, " ");
  // An empty palette or image stands for a missing file. The segment 0xB800 lies outside the
  // graphics memory, and offset 63990 with 100 bytes would end at 64090, past 64000. The last
  // image is a single byte, because the literal ends at its zero, so its header is cut short.
  const Case cases[] = {
      {"", "", "File not found"},
      {"1 2 3", PictureFile(0xA000, 0, 64000, 1, 64000), "Input past end of file"},
      {good_palette, "", "File not found"},
      {good_palette, PictureFile(0xA000, 0, 64000, 1, 10), "Input past end of file"},
      {good_palette, PictureFile(0xB800, 0, 100, 1, 100), "outside the frame buffer"},
      {good_palette, PictureFile(0xA000, 63990, 100, 1, 100), "outside the frame buffer"},
      {good_palette, "\xFD\x00", "Input past end of file"},
  };
  for (const Case& c : cases) {
    // Files of the previous case must go first, or a case that expects a missing file would find
    // the old one.
    std::filesystem::remove(Folder() / "bad.pal");
    std::filesystem::remove(Folder() / "bad.kuv");
    if (!c.palette.empty()) WriteFile("bad.pal", c.palette);
    if (!c.image.empty()) WriteFile("bad.kuv", c.image);
    // A copy, not a view, because the comparison needs the contents from before the call. It takes
    // in the whole memory, so a partial load inside the frame buffer is noticed too, as with 10 of
    // 64000 bytes.
    std::vector<uint8_t> before(pc.memory.View(0, machine::kMemorySize).begin(),
                                pc.memory.View(0, machine::kMemorySize).end());
    try {
      video::ShowPicture("bad");
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const RuntimeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    auto after = pc.memory.View(0, machine::kMemorySize);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << c.message;
  }
}

}  // namespace
