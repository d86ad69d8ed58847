// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The project's FLIC encoder against PLAY's decoder: whatever frames go in come out again,
// pixel for pixel and colour for colour, in the chunks the animations are meant to use.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "films/flic_writer.h"
#include "programs/flic.h"

namespace {

using pictures::Canvas;

constexpr int kPixels = Canvas::kWidth * Canvas::kHeight;

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Decodes every frame and compares it with what was encoded.
void ExpectRoundTrip(const std::vector<Canvas>& frames, int frame_ms) {
  std::string file = films::EncodeFlic(frames, frame_ms);
  programs::FlicDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(Bytes(file), error)) << error;
  EXPECT_EQ(decoder.Frames(), static_cast<int>(frames.size()));
  EXPECT_EQ(decoder.MillisecondsPerFrame(), frame_ms);
  std::vector<uint8_t> pixels(kPixels, 0);
  std::array<programs::FlicColour, 256> palette{};
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    bool changed = false;
    ASSERT_TRUE(decoder.NextFrame(pixels, palette, changed, error)) << error;
    for (int i = 0; i < kPixels; ++i) {
      ASSERT_EQ(pixels[i], frames[f].pixels[i]) << "pixel " << i % 320 << "," << i / 320;
    }
    for (int e = 0; e < 256; ++e) {
      // PLAY writes the top six bits to the DAC.
      ASSERT_EQ(palette[e].r >> 2, frames[f].palette[e].r) << "entry " << e;
      ASSERT_EQ(palette[e].g >> 2, frames[f].palette[e].g) << "entry " << e;
      ASSERT_EQ(palette[e].b >> 2, frames[f].palette[e].b) << "entry " << e;
    }
  }
  EXPECT_TRUE(decoder.Done());
}

Canvas Noise(uint32_t seed, int colours) {
  Canvas c;
  std::mt19937 random(seed);
  for (uint8_t& p : c.pixels) p = static_cast<uint8_t>(random() % colours);
  for (int e = 0; e < 256; ++e) c.palette[e] = {uint8_t(e % 64), uint8_t((e * 7) % 64), uint8_t(63 - e % 64)};
  return c;
}

// Frame sequences that reach every path of the encoder.
std::map<std::string, std::vector<Canvas>> Sequences() {
  std::map<std::string, std::vector<Canvas>> all;
  Canvas plain;
  plain.FillRect(0, 0, 320, 200, 7);
  all["one frame"] = {plain};

  Canvas recoloured = plain;
  recoloured.palette[7] = {63, 0, 0};
  recoloured.palette[255] = {1, 2, 3};
  all["palette change only, and a frame without change"] = {plain, recoloured, recoloured};

  // Changes far apart on one line (a skip longer than a packet can hold), at both edges,
  // on the odd last column, long runs and long literals, and lines skipped between.
  std::vector<Canvas> scattered = {plain};
  Canvas s = plain;
  s.Plot(0, 0, 1);
  s.Plot(319, 0, 2);
  s.Plot(1, 50, 3);
  s.Plot(300, 50, 4);
  s.FillRect(0, 120, 320, 1, 9);           // one word repeated 160 times
  for (int x = 0; x < 320; ++x) s.Plot(x, 121, x % 256);  // 160 words all different
  s.Plot(319, 199, 5);
  s.Plot(100, 199, 6);
  s.Plot(102, 199, 6);                     // a single unchanged word between two changes
  scattered.push_back(s);
  all["scattered changes"] = scattered;

  // A cut to a new picture: the encoder may pick a fresh BYTE_RUN picture instead of a delta.
  Canvas striped = plain;
  for (int y = 0; y < 200; y += 2) striped.FillRect(0, y, 320, 1, 200);
  all["a cut"] = {Noise(1, 256), striped, Noise(2, 3), Noise(3, 256)};
  return all;
}

TEST(FlicRoundTrip, EveryFrameComesBackAsItWent) {
  for (const auto& [name, frames] : Sequences()) {
    SCOPED_TRACE(name);
    ExpectRoundTrip(frames, 70);
  }
}

// The sub-chunk types of each frame chunk of a file.
std::vector<std::vector<uint16_t>> ChunkTypes(const std::string& file) {
  std::vector<std::vector<uint16_t>> frames;
  for (size_t at = films::kFlicHeaderSize; at < file.size();) {
    uint32_t size = U32(file, at);
    EXPECT_EQ(U16(file, at + 4), films::kFrameMagic);
    EXPECT_EQ(size % 2, 0u) << "frame chunks keep an even size";
    std::vector<uint16_t> types;
    size_t sub = at + films::kFrameHeaderSize;
    for (int n = U16(file, at + 6); n > 0; --n) {
      types.push_back(U16(file, sub + 4));
      sub += U32(file, sub);
    }
    EXPECT_EQ(sub, at + size);
    frames.push_back(types);
    at += size;
  }
  return frames;
}

TEST(FlicRoundTrip, HeaderAndChunksAreThoseOfAnFlc) {
  Canvas a;
  a.FillRect(0, 0, 320, 200, 3);
  Canvas b = a;
  b.FillRect(10, 10, 20, 20, 4);
  Canvas c = b;
  c.palette[4] = {10, 20, 30};
  std::string file = films::EncodeFlic({a, b, b, c}, 80);
  EXPECT_EQ(U32(file, 0), file.size());
  EXPECT_EQ(U16(file, 4), 0xAF12);
  EXPECT_EQ(U16(file, 6), 4);    // frames, no ring frame
  EXPECT_EQ(U16(file, 8), 320);
  EXPECT_EQ(U16(file, 10), 200);
  EXPECT_EQ(U16(file, 12), 8);   // bits a pixel
  EXPECT_EQ(U32(file, 16), 80u); // milliseconds a frame
  EXPECT_EQ(U32(file, 80), 128u);
  EXPECT_EQ(U32(file, 84), 128u + U32(file, 128));
  using films::kByteRun, films::kColour256, films::kDeltaFlc;
  std::vector<std::vector<uint16_t>> expected = {{kColour256, kByteRun}, {kDeltaFlc}, {}, {kColour256}};
  EXPECT_EQ(ChunkTypes(file), expected);
  // Only the one changed entry travels in the last frame: packet count, skip, count, RGB.
  EXPECT_EQ(films::Colour256Body(&b, c), std::string("\x01\x00\x04\x01", 4) + "\x28\x51\x79");
}

TEST(FlicRoundTrip, EncoderRefusesWhatCannotBeAnAnimation) {
  EXPECT_THROW(films::EncodeFlic({}, 70), std::invalid_argument);
  EXPECT_THROW(films::EncodeFlic({Canvas()}, 0), std::invalid_argument);
  EXPECT_THROW(films::EncodeFlic({Canvas()}, 10'001), std::invalid_argument);
}

}  // namespace
