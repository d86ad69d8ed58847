// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The data the build ships: what the archive holds, and that every file is in the form the
// game reads (pictures, palettes, sounds, program images, the read-me).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/mo_file.h"
#include "support/run_game.h"
#include "tools/shipped_files.h"

namespace {

using shipped::File;
using shipped::ReadFile;
const std::string& kDataDir = shipped::kDataDir;

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// The palette reader's rule: numbers separated by blanks, commas and line breaks.
std::vector<int> PaletteNumbers(const std::string& text, bool& only_separators) {
  std::vector<int> numbers;
  only_separators = true;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      int value = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i++] - '0');
      }
      numbers.push_back(value);
    } else {
      if (c != ' ' && c != ',' && c != '\r' && c != '\n') only_separators = false;
      ++i;
    }
  }
  return numbers;
}

TEST(ShippedData, ArchiveHoldsExactlyTheUnpackedFiles) {
  std::vector<std::string> names;
  for (const auto& entry : shipped::Archive()) names.push_back(entry.first);
  const std::vector<std::string> expected = {
      "play.exe",     "intro.anm",  "wakeup.anm",  "gmethru.anm",  "gameover.anm",
      "menu.pal",     "menu.kuv",   "info.pal",    "info.kuv",     "story.pal",
      "story.kuv",    "McClane.wav", "makeday.wav", "autoajaa.wav", "autoseis.wav",
      "uppoo.wav",    "Hey.wav",    "illbebck.wav", "kauhu.wav"};
  EXPECT_EQ(names, expected);
}

// The English archive holds the same files in the same order: the pictures and the
// cut-scenes drawn anew with English words, the sounds and the player the Finnish game's.
TEST(ShippedData, TheEnglishArchiveHasItsOwnPicturesAndFilmsAndTheGamesSounds) {
  const shipped::Entries english = shipped::ReadArchive(kDataDir + "/en/not4u.n4u");
  ASSERT_EQ(english.size(), shipped::Archive().size());
  for (size_t i = 0; i < english.size(); ++i) {
    const auto& [name, bytes] = english[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(name, shipped::Archive()[i].first);
    const bool drawn = name.ends_with(".kuv") || name.ends_with(".anm");
    EXPECT_EQ(bytes == File(name), !drawn);
  }
}

TEST(ShippedData, ADrawingToolGivenACatalogWithoutItsWordsStops) {
  const std::string folder = std::filesystem::temp_directory_path() / ("tolvio2-words-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string mo = folder + "/empty.mo";
  std::ofstream(mo, std::ios::binary) << test_support::MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}});
  const std::string tools = std::filesystem::path(TOLVIO2_DATA_DIR).parent_path() / "tools";
  for (const char* tool : {"mkpictures", "mkfilms"}) {
    int status = 0;
    std::string said = shipped::Run(tools + "/" + tool + " --catalog " + mo + " " + folder + " 2>&1", status);
    EXPECT_NE(status, 0) << tool;
    EXPECT_NE(said.find("no translation of"), std::string::npos) << said;
  }
  std::filesystem::remove_all(folder);
}

TEST(ShippedData, ProgramImagesNameTheirProgram) {
  EXPECT_EQ(ReadFile(kDataDir + "/packless.pkl"), "TOLVIO2-PROGRAM PACKLESS 1.0\r\n");
  EXPECT_EQ(File("play.exe"), "TOLVIO2-PROGRAM PLAY 1.0\r\n");
}

TEST(ShippedData, PicturesAreFullScreenMemoryImages) {
  for (const char* name : {"menu.kuv", "info.kuv", "story.kuv"}) {
    SCOPED_TRACE(name);
    const std::string& kuv = File(name);
    ASSERT_EQ(kuv.size(), 7u + 64000u);
    EXPECT_EQ(static_cast<uint8_t>(kuv[0]), 0xFD);
    EXPECT_EQ(U16(kuv, 1), 0xA000);  // segment
    EXPECT_EQ(U16(kuv, 3), 0);       // offset
    EXPECT_EQ(U16(kuv, 5), 64000);   // length
  }
}

TEST(ShippedData, PalettesHold768ComponentsAndLightPixelsAboveTheFadedRange) {
  for (const char* base : {"menu", "info", "story"}) {
    SCOPED_TRACE(base);
    const std::string& pal = File(std::string(base) + ".pal");
    bool only_separators = false;
    std::vector<int> numbers = PaletteNumbers(pal, only_separators);
    ASSERT_EQ(numbers.size(), 768u);
    EXPECT_TRUE(only_separators) << "only blanks, commas and line breaks between numbers";
    EXPECT_NE(pal.find("\r\n"), std::string::npos);
    EXPECT_EQ(pal.find('\n'), pal.find("\r\n") + 1) << "line ends are CR LF";
    for (int n : numbers) ASSERT_LE(n, 63);

    // The fade leaves entries 190..255 alone: some pixel must show one of them, lit.
    const std::string& kuv = File(std::string(base) + ".kuv");
    int lit_high_pixels = 0;
    for (size_t i = 7; i < kuv.size(); ++i) {
      int entry = static_cast<uint8_t>(kuv[i]);
      if (entry < 190) continue;
      if (numbers[entry * 3] + numbers[entry * 3 + 1] + numbers[entry * 3 + 2] > 0) {
        ++lit_high_pixels;
      }
    }
    EXPECT_GT(lit_high_pixels, 100);
  }
}

// A shipped picture: its pixels and its palette, as the game loads them.
struct Picture {
  std::string pixels;
  std::vector<int> palette;
  bool Is(int x, int y, std::array<int, 3> rgb) const {
    int e = static_cast<uint8_t>(pixels[y * 320 + x]);
    return palette[e * 3] == rgb[0] && palette[e * 3 + 1] == rgb[1] && palette[e * 3 + 2] == rgb[2];
  }
};

Picture ShippedPicture(const std::string& base) {
  bool only_separators = false;
  return {File(base + ".kuv").substr(7), PaletteNumbers(File(base + ".pal"), only_separators)};
}

TEST(ShippedPictures, MenuChoicesKeepClearOfThePanelsFrame) {
  const Picture menu = ShippedPicture("menu");
  ASSERT_EQ(menu.pixels.size(), 64000u);
  constexpr std::array<int, 3> kFrame = {34, 26, 52}, kWords = {63, 63, 63};
  // The frame's innermost lines, across the middle of the panel.
  int inner_left = -1, inner_right = -1;
  for (int x = 0; x < 160; ++x) {
    if (menu.Is(x, 120, kFrame)) inner_left = x;
    if (menu.Is(319 - x, 120, kFrame)) inner_right = 319 - x;
  }
  ASSERT_GE(inner_left, 0);
  ASSERT_GT(inner_right, 160);
  int leftmost = 320, rightmost = -1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (!menu.Is(x, y, kWords)) continue;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  ASSERT_GE(rightmost, 0) << "no words";
  EXPECT_GE(leftmost - inner_left, 12);
  EXPECT_GE(inner_right - rightmost, 12) << "\"Tietoa pelistä\" runs up to the frame";
}

TEST(ShippedPictures, InfoShowsTheKeysZeroToNine) {
  // The shop takes 0 too: ten digit keycaps side by side, the most on any row.
  const Picture info = ShippedPicture("info");
  constexpr std::array<int, 3> kKeyFace = {50, 50, 46}, kLabel = {4, 4, 8};
  auto on_cap = [&info, kKeyFace, kLabel](int x, int y) {
    return x >= 0 && (info.Is(x, y, kKeyFace) || info.Is(x, y, kLabel));
  };
  int most = 0;
  for (int y = 0; y < 200; ++y) {
    int caps = 0;
    for (int x = 0; x < 320; ++x) caps += on_cap(x, y) && !on_cap(x - 1, y);
    most = std::max(most, caps);
  }
  EXPECT_EQ(most, 10);
}

// Each sound at the rate the game plays it with.
const std::map<std::string, uint32_t> kSoundRates = {
    {"McClane.wav", 16000}, {"makeday.wav", 11025}, {"autoajaa.wav", 11025},
    {"autoseis.wav", 11025}, {"uppoo.wav", 11025},  {"Hey.wav", 11025},
    {"illbebck.wav", 11025}, {"kauhu.wav", 6000}};

TEST(ShippedData, SoundsAreCanonicalEightBitMonoAtTheirPlayingRate) {
  for (const auto& [name, rate] : kSoundRates) {
    SCOPED_TRACE(name);
    const std::string& wav = File(name);
    ASSERT_GT(wav.size(), 44u + 1000u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);     // format chunk size
    EXPECT_EQ(U16(wav, 20), 1);       // PCM
    EXPECT_EQ(U16(wav, 22), 1);       // mono
    EXPECT_EQ(U32(wav, 24), rate);
    EXPECT_EQ(U32(wav, 28), rate);    // bytes a second
    EXPECT_EQ(U16(wav, 32), 1);       // block align
    EXPECT_EQ(U16(wav, 34), 8);       // bits a sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), wav.size() - 44);

    // Not silence: the samples swing well away from the 128 midpoint.
    int lowest = 255, highest = 0;
    for (size_t i = 44; i < wav.size(); ++i) {
      lowest = std::min(lowest, static_cast<int>(static_cast<uint8_t>(wav[i])));
      highest = std::max(highest, static_cast<int>(static_cast<uint8_t>(wav[i])));
    }
    EXPECT_LT(lowest, 80);
    EXPECT_GT(highest, 176);
  }
}

TEST(ShippedData, SoxReadsEverySoundAsEightBitUnsignedMonoAtItsRate) {
  ASSERT_TRUE(shipped::HaveTool("sox")) << "sox is missing: run scripts/deps";
  for (const auto& [name, rate] : kSoundRates) {
    SCOPED_TRACE(name);
    shipped::Unpacked wav(name);
    int status = 0;
    std::string info = shipped::Run("sox --i \"" + wav.Path() + "\" 2>&1", status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Channels       : 1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Sample Rate    : " + std::to_string(rate) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Precision      : 8-bit\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Sample Encoding: 8-bit Unsigned Integer PCM\n"), std::string::npos) << info;
  }
}

TEST(ShippedData, JingleFillsTwoDmaBuffers) {
  // The player streams 32,767 bytes at a time and waits for each but the last: two buffers
  // let the chunking be heard and keep the menu's wait for its keys short.
  size_t data = File("McClane.wav").size() - 44;
  EXPECT_GT(data, 32767u);
  EXPECT_LE(data, 2 * 32767u);
  double seconds = static_cast<double>(data) / 16000;
  EXPECT_GE(seconds, 2.5);
  EXPECT_LE(seconds, 4.0);
}

// The read-me in each language: its file and the words it must have.
struct ReadMe {
  std::string file;
  std::vector<const char*> words;
};
const ReadMe kReadMes[] = {
    {kDataDir + "/TOLVIO2.TXT",
     {"Rymistely", "Unihorros", "Pielavedell\x84", "Venuksen", "P\x84\x84valiko", "Enter", "Esc", "0-9"}},
    {kDataDir + "/en/TOLVIO2.TXT",
     {"Rumpus", "Dream Daze", "Pielavesi", "Venus", "main menu", "R\x94lli-Peikko", "Enter", "Esc", "0-9",
      "--language en"}},
};

TEST(ShippedReadMe, IsCodePage437WithCrLf) {
  for (const ReadMe& read_me : kReadMes) {
    SCOPED_TRACE(read_me.file);
    std::string text = ReadFile(read_me.file);
    ASSERT_FALSE(text.empty());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_GT(i, 0u);
        EXPECT_EQ(text[i - 1], '\r') << "at byte " << i;
      }
    }
    EXPECT_NE(text.find("make play"), std::string::npos);
    EXPECT_EQ(text.find("\xC3"), std::string::npos) << "no UTF-8 left";
  }
}

TEST(ShippedReadMe, TellsTheEpisodesTheKeysAndTheMakersAsTheCreditsDo) {
  // The web page and the two e-mail addresses are those of the game's closing credits.
  test_support::GameRun run = test_support::RunGame({"--keys", "4"});
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  std::vector<std::string> addresses;
  for (const auto& screen : run.Screens()) {
    if (screen.size() != 25 || screen[8].find("Zivodeduziver") == std::string::npos) continue;
    for (int row : {10, 12, 13}) addresses.push_back(screen[row].substr(screen[row].find_first_not_of(' ')));
  }
  EXPECT_EQ(addresses.size(), 3u) << "no credits screen";
  for (const ReadMe& read_me : kReadMes) {
    SCOPED_TRACE(read_me.file);
    std::string text = ReadFile(read_me.file);
    for (const char* word : read_me.words) EXPECT_NE(text.find(word), std::string::npos) << word;
    for (const std::string& address : addresses) EXPECT_NE(text.find(address), std::string::npos) << address;
  }
}

}  // namespace
