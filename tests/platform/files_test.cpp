// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "common/program_end.h"
#include "platform/platform.h"
#include "support/dos_fixture.h"

namespace {

using test_support::DosFixture;

// Checks how the platform layer reads, creates and lists files in the game's folder, and how it
// loads memory images into the frame buffer. Each test puts files into the fixture's folder, calls
// the platform functions and compares the results with the folder's contents, the machine's memory
// and the recorded events. Failures come back in two ways: text input and image loading throw a
// RuntimeError, whose message RuntimeMessage turns into a string, while binary input gives null or
// a short count. MemoryImageTest builds on the same fixture and adds helpers for the frame buffer.
class FilesTest : public DosFixture {};

// The file must exist and hold at least count numbers; otherwise the RuntimeError from the open or
// the read goes through to the caller.
std::vector<long> ReadNumbers(std::string_view file, int count) {
  std::unique_ptr<platform::TextInput> input = platform::OpenTextInput(file);
  std::vector<long> numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(input->ReadNumber());
  return numbers;
}

// The message of the RuntimeError `work` throws, or "" when it throws none.
template <typename Work>
std::string RuntimeMessage(Work work) {
  // Only RuntimeError is caught, so another kind of exception still fails the test.
  try {
    work();
  } catch (const RuntimeError& error) {
    return error.what();
  }
  return "";
}

TEST_F(FilesTest, TextNumbersInAnyMixOfSeparators) {
  const std::vector<long> expected = {0, 63, 12, -5, 7, 100};
  Put("lines.pal", "0\r\n63\r\n12\r\n-5\r\n7\r\n100\r\n");
  Put("rows.pal", "0 63 12\r\n-5 7 100\r\n");
  // Commas with blanks around them, an empty line, a tab and a lone carriage return each count as
  // one gap, and the last number ends with the file.
  Put("mixed.pal", "  0,63 ,  12\n\n-5,\t7\r100");
  // The literal is split because a hex escape takes every hex digit after it: "\x1a99" would be
  // one escape, not Ctrl-Z and two digits.
  Put("ctrlz.pal", "0,63,12,-5,7,100\r\n\x1a" "99");
  for (const char* file : {"lines.pal", "rows.pal", "MIXED.PAL", "ctrlz.pal"}) {
    EXPECT_EQ(ReadNumbers(file, 6), expected) << file;
  }
}

TEST_F(FilesTest, TextInputEndsWithTheRunTimesMessages) {
  EXPECT_EQ(RuntimeMessage([] { platform::OpenTextInput("menu.pal"); }), "File not found");

  Put("short.pal", "1, 2\r\n  \r\n");
  std::unique_ptr<platform::TextInput> input = platform::OpenTextInput("short.pal");
  EXPECT_EQ(input->ReadNumber(), 1);
  EXPECT_EQ(input->ReadNumber(), 2);
  EXPECT_EQ(RuntimeMessage([&] { input->ReadNumber(); }), "Input past end of file");

  // Ctrl-Z ends the text, so the 2 behind it is never delivered.
  Put("ctrlz.pal", "1\x1a 2");
  input = platform::OpenTextInput("ctrlz.pal");
  EXPECT_EQ(input->ReadNumber(), 1);
  EXPECT_EQ(RuntimeMessage([&] { input->ReadNumber(); }), "Input past end of file");
  // The failed open of menu.pal leaves no event.
  EXPECT_EQ(events.Events(), (std::vector<std::string>{"open short.pal", "open ctrlz.pal"}));
}

// Bytes this process has read from files so far.
uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

// A palette at the start of a file of 256 MiB: only the numbers taken are read, the file
// was once read whole into memory first.
TEST_F(FilesTest, TextInputReadsOnlyWhatItTakes) {
  Put("huge.pal", "1 2 3\r\n");
  std::filesystem::resize_file(PathOf("huge.pal"), 256u << 20);  // the rest is a hole of zeros
  uint64_t before = BytesRead();
  EXPECT_EQ(ReadNumbers("huge.pal", 3), (std::vector<long>{1, 2, 3}));
  // The margin of 1 MiB leaves room for buffering and for reading the counter itself; reading the
  // whole file would add 268,435,456 bytes.
  EXPECT_LT(BytesRead() - before, 1u << 20);
}

TEST_F(FilesTest, BinaryInputReadsByPosition) {
  EXPECT_EQ(platform::OpenBinaryInput("Hey.wav"), nullptr);
  // A failed open must not create the file.
  EXPECT_TRUE(HostNames().empty());

  Put("hey.wav", "0123456789");
  std::unique_ptr<platform::BinaryInput> input = platform::OpenBinaryInput("Hey.wav");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->Length(), 10u);
  std::vector<uint8_t> bytes(4);
  EXPECT_EQ(input->Read(3, bytes), 4u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "3456");
  // Of ten bytes only those at 8 and 9 remain, so the count is 2; a start past the end gives 0 and
  // no error.
  EXPECT_EQ(input->Read(8, bytes), 2u);
  EXPECT_EQ(input->Read(20, bytes), 0u);
  EXPECT_EQ(events.Events(), std::vector<std::string>{"open Hey.wav"});
}

TEST_F(FilesTest, DirectoryServices) {
  Put("b.txt", "");
  Put("A.TXT", "");
  EXPECT_TRUE(platform::FileExists("a.txt"));
  EXPECT_FALSE(platform::FileExists("c.txt"));
  // b.txt was made first, so the list is not in order of creation.
  EXPECT_EQ(platform::ListFiles(), (std::vector<std::string>{"A.TXT", "b.txt"}));
  EXPECT_TRUE(platform::CreateNewFile("c.txt", "new"));
  // Names that differ only in case are the same file, and the refused call leaves "new" in place.
  EXPECT_FALSE(platform::CreateNewFile("C.TXT", "again"));
  EXPECT_FALSE(platform::CreateNewFile("../c.txt", "out"));
  EXPECT_EQ(Contents("c.txt"), "new");
  EXPECT_TRUE(platform::IsPlainFileName("play.exe"));
  EXPECT_FALSE(platform::IsPlainFileName("sub/play.exe"));
}

TEST_F(FilesTest, EnvironmentAndShellGoToTheDosLayer) {
  environment.Set("BLASTER", "A220 I5 D1");
  EXPECT_EQ(platform::GetEnv("blaster"), "A220 I5 D1");
  EXPECT_FALSE(platform::GetEnv("NOSUCH"));

  Put("a.txt", "");
  platform::Shell("ren a.txt b.txt");
  EXPECT_EQ(HostNames(), std::vector<std::string>{"b.txt"});
  EXPECT_EQ(events.Events(), std::vector<std::string>{"command ren a.txt b.txt"});
}

// A memory image: marker, segment, offset, length, then the data.
std::string MemoryImage(uint16_t segment, uint16_t offset, uint16_t length, std::string_view data,
                        uint8_t marker = 0xFD) {
  std::string image;
  image += static_cast<char>(marker);
  // Each word goes low byte first, so 0xA000 becomes 00 A0. The length is written as given, not
  // taken from data, which lets tests build files that are too short or too long.
  for (uint16_t word : {segment, offset, length}) {
    image += static_cast<char>(word & 0xFF);
    image += static_cast<char>(word >> 8);
  }
  image += data;
  return image;
}

class MemoryImageTest : public FilesTest {
 protected:
  std::span<uint8_t> Frame() { return machine.memory.FrameBuffer(); }
  void FillFrame(uint8_t value) { std::fill(Frame().begin(), Frame().end(), value); }
  bool FrameIsAll(uint8_t value) {
    return std::all_of(Frame().begin(), Frame().end(), [&](uint8_t b) { return b == value; });
  }
};

TEST_F(MemoryImageTest, LoadsAFullPicture) {
  std::string pixels(64'000, '\0');
  // 251 is prime, so the pattern does not line up with powers of two and a shifted block would
  // show.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<char>(i % 251);
  Put("menu.kuv", MemoryImage(0xA000, 0, 64'000, pixels + "trailing bytes are not read", 0x00));
  uint64_t changes = machine.vga.Changes();

  platform::LoadMemoryImage("MENU.KUV");
  EXPECT_TRUE(std::equal(Frame().begin(), Frame().end(), reinterpret_cast<const uint8_t*>(pixels.data())));
  EXPECT_GT(machine.vga.Changes(), changes);
  EXPECT_EQ(events.Events(), (std::vector<std::string>{"open MENU.KUV", "picture MENU.KUV"}));
}

TEST_F(MemoryImageTest, AShortLengthChangesOnlyThatMuch) {
  FillFrame(7);
  Put("part.kuv", MemoryImage(0xA000, 100, 3, "abc"));
  platform::LoadMemoryImage("part.kuv");
  EXPECT_EQ(Frame()[99], 7);
  EXPECT_EQ(std::string(Frame().begin() + 100, Frame().begin() + 103), "abc");
  EXPECT_EQ(Frame()[103], 7);
}

TEST_F(MemoryImageTest, RefusesDestinationsOutsideTheFrameBufferAndWritesNothing) {
  struct Case {
    uint16_t segment, offset, length;
  };
  // The third and fourth cases both end at 64,001, one byte too far; the last fills 0x9FFF0 to
  // 0x9FFFF and stops just before the frame buffer.
  const Case cases[] = {
      {0xB800, 0, 4000}, {0x9000, 0, 100}, {0xA000, 63'999, 2}, {0xA000, 1, 64'000}, {0x9FFF, 0, 16},
  };
  for (const Case& c : cases) {
    FillFrame(7);
    Put("menu.kuv", MemoryImage(c.segment, c.offset, c.length, std::string(c.length, 'x')));
    EXPECT_EQ(RuntimeMessage([] { platform::LoadMemoryImage("menu.kuv"); }),
              "Illegal function call: menu.kuv points outside the frame buffer")
        << std::hex << c.segment << ":" << c.offset << " +" << c.length;
    EXPECT_TRUE(FrameIsAll(7));
    EXPECT_EQ(machine.memory.Read(0xB8000), 0);
    EXPECT_EQ(machine.memory.Read(0x90000), 0);
  }
  // A segment just below the frame buffer may still point into it.
  Put("edge.kuv", MemoryImage(0x9FFF, 16, 1, "z"));
  // 0x9FFF * 16 + 16 = 0xA0000, the first byte of the frame buffer.
  platform::LoadMemoryImage("edge.kuv");
  EXPECT_EQ(Frame()[0], 'z');
}

TEST_F(MemoryImageTest, MissingOrShortFiles) {
  FillFrame(7);
  EXPECT_EQ(RuntimeMessage([] { platform::LoadMemoryImage("info.kuv"); }), "File not found");
  // One byte is missing, yet the frame must stay all 7: nothing is copied before the data is known
  // to be complete.
  Put("short.kuv", MemoryImage(0xA000, 0, 64'000, std::string(63'999, 'x')));
  EXPECT_EQ(RuntimeMessage([] { platform::LoadMemoryImage("short.kuv"); }), "Input past end of file");
  // Five bytes cut the seven-byte header off before its length.
  Put("header.kuv", MemoryImage(0xA000, 0, 0, "").substr(0, 5));
  EXPECT_EQ(RuntimeMessage([] { platform::LoadMemoryImage("header.kuv"); }), "Input past end of file");
  EXPECT_TRUE(FrameIsAll(7));
  for (const std::string& event : events.Events()) EXPECT_FALSE(event.starts_with("picture")) << event;
}

}  // namespace
