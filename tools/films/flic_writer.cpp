// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/flic_writer.h"

#include <algorithm>
#include <stdexcept>

namespace films {
namespace {

using pictures::Canvas;

constexpr int kWidth = Canvas::kWidth;
constexpr int kHeight = Canvas::kHeight;
constexpr int kWords = kWidth / 2;
constexpr int kDepth = 8;
constexpr uint16_t kFlagsFinished = 3;  // written to the end and closed, as Animator marks it
// 320x200 pixels are a little taller than wide: 6:5.
constexpr uint16_t kAspectX = 6;
constexpr uint16_t kAspectY = 5;
constexpr int kFirstFrameOffsetField = 80;
constexpr int kSecondFrameOffsetField = 84;
constexpr int kLongestLiteral = 127;
constexpr int kLongestRun = 127;
constexpr int kLongestWordRun = 128;
constexpr int kLongestSkip = 254;  // bytes, kept even so packets stay on pixel pairs
constexpr int kShortestRun = 3;    // shorter repeats cost no less inside a literal

void PutU8(std::string& out, int v) { out.push_back(static_cast<char>(v & 0xFF)); }
void PutU16(std::string& out, int v) {
  PutU8(out, v);
  PutU8(out, v >> 8);
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, static_cast<int>(v & 0xFFFF));
  PutU16(out, static_cast<int>(v >> 16));
}
void SetU32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A sub-chunk: size, type, body, padded to an even length.
std::string Chunk(uint16_t type, const std::string& body) {
  std::string chunk;
  size_t size = kChunkHeaderSize + body.size() + body.size() % 2;
  PutU32(chunk, static_cast<uint32_t>(size));
  PutU16(chunk, type);
  chunk += body;
  if (body.size() % 2) PutU8(chunk, 0);
  return chunk;
}

std::string FrameChunk(const std::vector<std::string>& chunks) {
  std::string frame;
  size_t size = kFrameHeaderSize;
  for (const std::string& c : chunks) size += c.size();
  PutU32(frame, static_cast<uint32_t>(size));
  PutU16(frame, kFrameMagic);
  PutU16(frame, static_cast<int>(chunks.size()));
  PutU16(frame, 0);  // delay: the header's speed
  PutU16(frame, 0);  // reserved
  PutU16(frame, 0);  // width and height: the file's
  PutU16(frame, 0);
  for (const std::string& c : chunks) frame += c;
  return frame;
}

const uint8_t* Row(const Canvas& c, int y) { return c.pixels.data() + y * kWidth; }

uint16_t WordAt(const uint8_t* row, int word) {
  return static_cast<uint16_t>(row[2 * word] | row[2 * word + 1] << 8);
}

// Length of the run of equal values starting at `at`, up to `limit` values.
template <typename Get>
int RunLength(Get get, int at, int end, int limit) {
  int n = 1;
  while (at + n < end && n < limit && get(at + n) == get(at)) ++n;
  return n;
}

// The packets of one changed line; returns how many there are.
int LinePackets(const uint8_t* before, const uint8_t* after, std::string& out) {
  auto changed = [&](int w) { return WordAt(before, w) != WordAt(after, w); };
  auto word = [&](int w) { return WordAt(after, w); };
  int packets = 0;
  int cursor = 0;  // first word not yet covered
  int w = 0;
  while (w < kWords) {
    if (!changed(w)) {
      ++w;
      continue;
    }
    // The changed stretch, taking in single unchanged words that a new packet would cost as much.
    int end = w + 1;
    while (end < kWords && (changed(end) || (end + 1 < kWords && changed(end + 1)))) ++end;
    int skip = 2 * (w - cursor);
    while (skip > kLongestSkip) {
      PutU8(out, kLongestSkip);
      PutU8(out, 0);  // nothing to copy: a packet that only moves on
      ++packets;
      skip -= kLongestSkip;
    }
    bool first = true;
    for (int at = w; at < end;) {
      PutU8(out, first ? skip : 0);
      first = false;
      ++packets;
      int run = RunLength(word, at, end, kLongestWordRun);
      if (run >= kShortestRun) {
        PutU8(out, -run);
        PutU16(out, word(at));
        at += run;
        continue;
      }
      int n = 0;
      while (at + n < end && n < kLongestLiteral &&
             RunLength(word, at + n, end, kShortestRun) < kShortestRun) {
        ++n;
      }
      PutU8(out, n);
      for (int i = 0; i < n; ++i) PutU16(out, word(at + i));
      at += n;
    }
    cursor = w = end;
  }
  return packets;
}

}  // namespace

std::string ByteRunBody(const Canvas& frame) {
  std::string out;
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* row = Row(frame, y);
    auto pixel = [row](int x) { return row[x]; };
    std::string line;
    int packets = 0;
    for (int x = 0; x < kWidth; ++packets) {
      int run = RunLength(pixel, x, kWidth, kLongestRun);
      if (run >= kShortestRun) {
        PutU8(line, run);
        PutU8(line, row[x]);
        x += run;
        continue;
      }
      int n = 0;
      while (x + n < kWidth && n < kLongestLiteral &&
             RunLength(pixel, x + n, kWidth, kShortestRun) < kShortestRun) {
        ++n;
      }
      PutU8(line, -n);
      line.append(reinterpret_cast<const char*>(row + x), static_cast<size_t>(n));
      x += n;
    }
    // The old packet count: only the first Animator read it; it cannot hold more than 255.
    PutU8(out, std::min(packets, 255));
    out += line;
  }
  return out;
}

std::string DeltaFlcBody(const Canvas& before, const Canvas& after) {
  std::string lines_out;
  int lines = 0, skipped = 0;
  for (int y = 0; y < kHeight; ++y) {
    std::string packets_out;
    int packets = LinePackets(Row(before, y), Row(after, y), packets_out);
    if (packets == 0) {
      ++skipped;
      continue;
    }
    if (skipped) PutU16(lines_out, -skipped);  // 0xC000 and up: lines to skip
    skipped = 0;
    PutU16(lines_out, packets);
    lines_out += packets_out;
    ++lines;
  }
  if (lines == 0) return {};
  std::string out;
  PutU16(out, lines);
  return out + lines_out;
}

std::string Colour256Body(const Canvas* before, const Canvas& after) {
  auto differs = [&](int i) {
    if (!before) return true;
    const pictures::Rgb &a = before->palette[i], &b = after.palette[i];
    return a.r != b.r || a.g != b.g || a.b != b.b;
  };
  std::string packets_out;
  int packets = 0, next = 0;
  for (int i = 0; i < 256;) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    int n = 1;
    while (i + n < 256 && differs(i + n)) ++n;
    PutU8(packets_out, i - next);
    PutU8(packets_out, n == 256 ? 0 : n);  // 0 stands for all 256
    for (int k = i; k < i + n; ++k) {
      const pictures::Rgb& c = after.palette[k];
      PutU8(packets_out, EightBit(c.r));
      PutU8(packets_out, EightBit(c.g));
      PutU8(packets_out, EightBit(c.b));
    }
    ++packets;
    i += n;
    next = i;
  }
  if (packets == 0) return {};
  std::string out;
  PutU16(out, packets);
  return out + packets_out;
}

std::string EncodeFlic(const std::vector<Canvas>& frames, int frame_ms) {
  if (frames.empty() || frames.size() > 0xFFFF) {
    throw std::invalid_argument("an animation has 1 to 65,535 frames");
  }
  if (frame_ms < 1 || frame_ms > 10'000) throw std::invalid_argument("frame delay out of range");

  std::string file(kFlicHeaderSize, '\0');
  std::string header;
  PutU32(header, 0);  // file size, set at the end
  PutU16(header, kFlcMagic);
  PutU16(header, static_cast<int>(frames.size()));
  PutU16(header, kWidth);
  PutU16(header, kHeight);
  PutU16(header, kDepth);
  PutU16(header, kFlagsFinished);
  PutU32(header, static_cast<uint32_t>(frame_ms));
  file.replace(0, header.size(), header);
  // Dates and creator serial numbers stay 0: the same frames always give the same bytes.
  std::string aspect;
  PutU16(aspect, kAspectX);
  PutU16(aspect, kAspectY);
  file.replace(38, aspect.size(), aspect);

  for (size_t f = 0; f < frames.size(); ++f) {
    const Canvas* before = f == 0 ? nullptr : &frames[f - 1];
    std::vector<std::string> chunks;
    std::string colours = Colour256Body(before, frames[f]);
    if (!colours.empty()) chunks.push_back(Chunk(kColour256, colours));
    if (!before) {
      chunks.push_back(Chunk(kByteRun, ByteRunBody(frames[f])));
    } else {
      std::string delta = DeltaFlcBody(*before, frames[f]);
      if (!delta.empty()) {
        std::string picture = ByteRunBody(frames[f]);
        chunks.push_back(picture.size() < delta.size() ? Chunk(kByteRun, picture)
                                                       : Chunk(kDeltaFlc, delta));
      }
    }
    if (f == 0) SetU32(file, kFirstFrameOffsetField, static_cast<uint32_t>(file.size()));
    if (f == 1) SetU32(file, kSecondFrameOffsetField, static_cast<uint32_t>(file.size()));
    file += FrameChunk(chunks);
  }
  SetU32(file, 0, static_cast<uint32_t>(file.size()));
  return file;
}

}  // namespace films
