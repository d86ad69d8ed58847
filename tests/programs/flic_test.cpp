// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The FLIC decoder on small hand-made files: every chunk PLAY shows, and damage.
#include "programs/flic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using programs::FlicColour;
using programs::FlicDecoder;

struct Bytes {
  std::vector<uint8_t> v;
  Bytes& U8(int x) { v.push_back(static_cast<uint8_t>(x)); return *this; }
  Bytes& U16(int x) { return U8(x & 0xFF).U8((x >> 8) & 0xFF); }
  Bytes& U32(uint32_t x) { return U16(x & 0xFFFF).U16(x >> 16); }
  Bytes& Append(const Bytes& b) { v.insert(v.end(), b.v.begin(), b.v.end()); return *this; }
};

Bytes Chunk(int type, const Bytes& body) {
  Bytes c;
  c.U32(static_cast<uint32_t>(6 + body.v.size())).U16(type).Append(body);
  return c;
}

Bytes Frame(const std::vector<Bytes>& chunks) {
  Bytes body;
  body.U16(static_cast<int>(chunks.size()));
  for (int i = 0; i < 8; ++i) body.U8(0);
  for (const Bytes& c : chunks) body.Append(c);
  return Chunk(0xF1FA, body);
}

Bytes File(int frames, int speed_ms, const std::vector<Bytes>& frame_chunks) {
  Bytes f;
  size_t size = 128;
  for (const Bytes& fr : frame_chunks) size += fr.v.size();
  f.U32(static_cast<uint32_t>(size)).U16(0xAF12).U16(frames).U16(320).U16(200).U16(8).U16(3).U32(speed_ms);
  while (f.v.size() < 128) f.U8(0);
  for (const Bytes& fr : frame_chunks) f.Append(fr);
  return f;
}

// Every row: 320 pixels of `value` as one run... in runs of 127.
Bytes SolidByteRun(int value) {
  Bytes b;
  for (int y = 0; y < 200; ++y) {
    b.U8(3);
    b.U8(127).U8(value).U8(127).U8(value).U8(66).U8(value);
  }
  return b;
}

TEST(Flic, ColoursByteRunAndDeltaFramesDecode) {
  Bytes colours;
  colours.U16(1).U8(5).U8(2).U8(255).U8(0).U8(4).U8(8).U8(16).U8(252);  // entries 5 and 6
  Bytes delta;
  delta.U16(2);                                 // two lines with changes
  delta.U16(static_cast<uint16_t>(-10));        // skip 10 lines
  delta.U16(1).U8(4).U8(2).U8(1).U8(2).U8(3).U8(4);   // line 10: at x=4 copy 2 words
  delta.U16(1).U8(0).U8(static_cast<uint8_t>(-3)).U8(7).U8(8);  // line 11: a word repeated 3 times
  Bytes file = File(2, 50, {Frame({Chunk(4, colours), Chunk(15, SolidByteRun(9))}), Frame({Chunk(7, delta)})});

  FlicDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(file.v, error)) << error;
  EXPECT_EQ(d.Frames(), 2);
  EXPECT_EQ(d.MillisecondsPerFrame(), 50);
  std::vector<uint8_t> pixels(64000, 0);
  std::array<FlicColour, 256> palette{};
  bool changed = false;
  ASSERT_TRUE(d.NextFrame(pixels, palette, changed, error)) << error;
  EXPECT_TRUE(changed);
  EXPECT_EQ(palette[5].r, 255);
  EXPECT_EQ(palette[6].b, 252);
  EXPECT_EQ(pixels[0], 9);
  EXPECT_EQ(pixels[63999], 9);
  ASSERT_TRUE(d.NextFrame(pixels, palette, changed, error)) << error;
  EXPECT_FALSE(changed);
  EXPECT_EQ(pixels[10 * 320 + 3], 9);
  EXPECT_EQ(pixels[10 * 320 + 4], 1);
  EXPECT_EQ(pixels[10 * 320 + 7], 4);
  EXPECT_EQ(pixels[11 * 320 + 0], 7);
  EXPECT_EQ(pixels[11 * 320 + 5], 8);
  EXPECT_EQ(pixels[11 * 320 + 6], 9);
  EXPECT_TRUE(d.Done());
}

TEST(Flic, DamagedFilesAreRefusedOrStopWithoutStrayWrites) {
  Bytes good = File(1, 70, {Frame({Chunk(15, SolidByteRun(3))})});
  struct Case {
    std::vector<uint8_t> bytes;
    bool opens;
  };
  std::vector<Case> cases;
  cases.push_back({{}, false});
  cases.push_back({std::vector<uint8_t>(good.v.begin(), good.v.begin() + 20), false});
  Bytes fli = good;
  fli.v[4] = 0x11;  // an FLI, not an FLC
  cases.push_back({fli.v, false});
  cases.push_back({std::vector<uint8_t>(good.v.begin(), good.v.end() - 100), true});  // truncated frame
  Bytes wild = File(1, 70, {Frame({Chunk(7, Bytes().U16(1).U16(static_cast<uint16_t>(-30000)).U16(1).U8(200).U8(100))})});
  cases.push_back({wild.v, true});  // a delta pointing far outside the picture
  for (size_t i = 0; i < cases.size(); ++i) {
    FlicDecoder d;
    std::string error;
    ASSERT_EQ(d.Open(cases[i].bytes, error), cases[i].opens) << "case " << i;
    if (!cases[i].opens) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    std::vector<uint8_t> pixels(64000 + 16, 0xEE);
    std::array<FlicColour, 256> palette{};
    bool changed = false;
    d.NextFrame(std::span(pixels).first(64000), palette, changed, error);
    for (size_t k = 64000; k < pixels.size(); ++k) ASSERT_EQ(pixels[k], 0xEE) << "case " << i;
  }
}

// Line skips that add up past what an int holds: a long delta chunk once overflowed the
// line number. Past the bottom nothing more is drawn, however far the skips go.
TEST(Flic, SkipsAddingUpPastTheBottomDrawNothing) {
  Bytes delta;
  delta.U16(1);
  for (int i = 0; i < 140'000; ++i) delta.U16(0xC000);  // skip 16,384 lines, again and again
  delta.U16(1).U8(0).U8(1).U8(5).U8(6);                  // then one word on the line reached
  Bytes file = File(1, 70, {Frame({Chunk(7, delta)})});
  FlicDecoder d;
  std::string error;
  ASSERT_TRUE(d.Open(file.v, error)) << error;
  std::vector<uint8_t> pixels(64000, 0);
  std::array<FlicColour, 256> palette{};
  bool changed = false;
  EXPECT_TRUE(d.NextFrame(pixels, palette, changed, error)) << error;
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 64000);
}

}  // namespace
