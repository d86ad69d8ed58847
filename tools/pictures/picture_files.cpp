// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture_files.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace pictures {
namespace {

// Writes a canvas out as palette text, memory image and word list, and reads the first two back.
// Each writer builds its whole content in memory and hands it to WriteAll in one go. ReadPicture
// undoes WritePalette and WriteMemoryImage, so a change to either layout has to be made on both
// sides. Words in the image header go low byte first: a length of 64000 is written as 00 FA.
void PutWord(std::string& out, uint16_t word) {
  out.push_back(static_cast<char>(word & 0xFF));
  out.push_back(static_cast<char>(word >> 8));
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed and the write then does nothing, so this one test
  // covers both.
  if (!file) throw std::runtime_error(path + ": cannot write");
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

void WritePalette(const std::string& path, const std::array<Rgb, 256>& palette) {
  // One entry a line; every eighth line is written with commas, as the reader takes either.
  std::ostringstream out;
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = palette[i];
    // The reader masks each component with 63, so a 64 would come back as 0. The throw comes
    // before WriteAll opens the file, so an older one stays as it was.
    if (c.r > 63 || c.g > 63 || c.b > 63) {
      throw std::runtime_error(path + ": entry " + std::to_string(i) + " is above 63");
    }
    const char* gap = (i % 8 == 7) ? ", " : " ";
    out << int(c.r) << gap << int(c.g) << gap << int(c.b) << "\r\n";
  }
  WriteAll(path, out.str());
}

void WriteMemoryImage(const std::string& path, const Canvas& canvas) {
  std::string bytes;
  bytes.push_back(static_cast<char>(kMemoryImageMarker));
  PutWord(bytes, kFrameBufferSegment);
  PutWord(bytes, kFrameBufferOffset);
  PutWord(bytes, static_cast<uint16_t>(canvas.pixels.size()));
  bytes.append(canvas.pixels.begin(), canvas.pixels.end());
  WriteAll(path, bytes);
}

void WriteWords(const std::string& path, const Canvas& canvas) {
  // How near to the middle a text's middle must be to count as centred, and the margins:
  // a line of a paragraph at the left margin is set to the left, even when it happens to
  // fill the picture to its middle.
  constexpr int kSlack = 2, kMargin = 16;
  std::ostringstream out;
  for (const Lettering& l : canvas.lettering) {
    int middle = l.x + l.width / 2;
    // In a 320-pixel picture x 100 and width 120 put the middle at 160, which counts as centred. x
    // 16 and width 288 give 160 too, but fail the margin test and go left.
    bool centred = std::abs(2 * middle - Canvas::kWidth) <= 2 * kSlack && l.x > kMargin;
    bool right = l.x > Canvas::kWidth / 2 && l.x + l.width >= Canvas::kWidth - kMargin;
    const char* align = centred ? "centre" : right ? "right" : "left";
    out << l.x << ' ' << l.y << ' ' << l.width << ' ' << l.height << ' ' << align << ' ' << l.colour << ' ';
    for (size_t i = 0; i < l.ink.size(); ++i) {
      const Ramp& r = l.ink[i];
      out << (i ? "," : "") << r.first;
      // Ranges are inclusive: first 240 and count 16 give 240-255.
      if (r.count > 1) out << '-' << r.first + r.count - 1;
    }
    out << ' ' << l.text << '\n';
  }
  WriteAll(path, out.str());
}

void ReadPicture(const std::string& base, Canvas& canvas) {
  std::string text = ReadAll(base + ".pal");
  std::vector<int> numbers;
  for (size_t i = 0; i < text.size() && numbers.size() < 768;) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    int value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      value = value * 10 + (text[i++] - '0');
    }
    numbers.push_back(value);
  }
  if (numbers.size() < 768) throw std::runtime_error(base + ".pal: fewer than 768 numbers");
  for (int i = 0; i < 256; ++i) {
    canvas.palette[i] = {static_cast<uint8_t>(numbers[i * 3] & 63),
                         static_cast<uint8_t>(numbers[i * 3 + 1] & 63),
                         static_cast<uint8_t>(numbers[i * 3 + 2] & 63)};
  }
  std::string image = ReadAll(base + ".kuv");
  if (image.size() < kMemoryImageHeader) throw std::runtime_error(base + ".kuv: no header");
  auto word = [&](int at) {
    // Through uint8_t, since a signed char such as 0xFA would otherwise carry its sign into the
    // word.
    return static_cast<uint8_t>(image[at]) | (static_cast<uint8_t>(image[at + 1]) << 8);
  };
  size_t offset = word(3), length = word(5);
  if (offset + length > canvas.pixels.size() ||
      image.size() < kMemoryImageHeader + length) {
    throw std::runtime_error(base + ".kuv: data outside the frame buffer or cut short");
  }
  // Only `length` pixels from `offset` on are replaced; the others keep what the canvas held, and
  // bytes after the data are ignored.
  std::copy(image.begin() + kMemoryImageHeader, image.begin() + kMemoryImageHeader + length,
            canvas.pixels.begin() + offset);
}

}  // namespace pictures
