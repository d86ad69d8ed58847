// The data the build ships: what the archive holds, and that every file is in the form the
// game reads (pictures, palettes, sounds, program images, the read-me).
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kDataDir = TOLVIO2_DATA_DIR;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Every entry of a ZIP archive, in its order, with its bytes.
Entries ReadArchive(const std::string& path) {
  Entries entries;
  struct archive* zip = archive_read_new();
  archive_read_support_format_zip(zip);
  if (archive_read_open_filename(zip, path.c_str(), 16384) != ARCHIVE_OK) {
    ADD_FAILURE() << path << ": " << archive_error_string(zip);
    archive_read_free(zip);
    return entries;
  }
  struct archive_entry* entry;
  while (archive_read_next_header(zip, &entry) == ARCHIVE_OK) {
    std::string data(static_cast<size_t>(archive_entry_size(entry)), '\0');
    la_ssize_t got = archive_read_data(zip, data.data(), data.size());
    EXPECT_EQ(got, static_cast<la_ssize_t>(data.size())) << archive_entry_pathname(entry);
    EXPECT_EQ(archive_entry_perm(entry), 0644) << archive_entry_pathname(entry);
    entries.emplace_back(archive_entry_pathname(entry), std::move(data));
  }
  archive_read_free(zip);
  return entries;
}

class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    archive_ = new Entries(ReadArchive(kDataDir + "/not4u.n4u"));
    for (const auto& [name, data] : *archive_) files_[name] = data;
  }
  static void TearDownTestSuite() {
    delete archive_;
    archive_ = nullptr;
    files_.clear();
  }
  static const std::string& File(const std::string& name) { return files_[name]; }

  static Entries* archive_;
  static std::map<std::string, std::string> files_;
};

Entries* ShippedData::archive_ = nullptr;
std::map<std::string, std::string> ShippedData::files_;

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

TEST_F(ShippedData, ArchiveHoldsExactlyTheUnpackedFiles) {
  std::vector<std::string> names;
  for (const auto& entry : *archive_) names.push_back(entry.first);
  const std::vector<std::string> expected = {
      "play.exe",    "menu.pal",    "menu.kuv",     "info.pal",     "info.kuv",
      "story.pal",   "story.kuv",   "McClane.wav",  "makeday.wav",  "autoajaa.wav",
      "autoseis.wav", "uppoo.wav",  "Hey.wav",      "illbebck.wav", "kauhu.wav"};
  EXPECT_EQ(names, expected);
}

TEST_F(ShippedData, ProgramImagesNameTheirProgram) {
  EXPECT_EQ(ReadFile(kDataDir + "/packless.pkl"), "TOLVIO2-PROGRAM PACKLESS 1.0\r\n");
  EXPECT_EQ(File("play.exe"), "TOLVIO2-PROGRAM PLAY 1.0\r\n");
}

TEST_F(ShippedData, PicturesAreFullScreenMemoryImages) {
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

TEST_F(ShippedData, PalettesHold768ComponentsAndLightPixelsAboveTheFadedRange) {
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

TEST_F(ShippedData, SoundsAreCanonicalEightBitMonoAtTheirPlayingRate) {
  const std::map<std::string, uint32_t> rates = {
      {"McClane.wav", 16000}, {"makeday.wav", 11025}, {"autoajaa.wav", 11025},
      {"autoseis.wav", 11025}, {"uppoo.wav", 11025},  {"Hey.wav", 11025},
      {"illbebck.wav", 11025}, {"kauhu.wav", 6000}};
  for (const auto& [name, rate] : rates) {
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

TEST_F(ShippedData, JingleIsLongerThanOneDmaBuffer) {
  // The player streams 32,767 bytes at a time; the jingle has to need more than one.
  EXPECT_GT(File("McClane.wav").size() - 44, 32767u);
}

TEST(ShippedReadMe, IsCodePage437WithCrLf) {
  std::string text = ReadFile(kDataDir + "/TOLVIO2.TXT");
  ASSERT_FALSE(text.empty());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(text[i - 1], '\r') << "at byte " << i;
    }
  }
  EXPECT_NE(text.find("make play"), std::string::npos);
  EXPECT_NE(text.find("P\x84\x84valiko"), std::string::npos) << "ä is byte 0x84";
  EXPECT_EQ(text.find("\xC3"), std::string::npos) << "no UTF-8 left";
}

}  // namespace
