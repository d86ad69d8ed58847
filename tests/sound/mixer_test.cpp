// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The master volume register through the mixer's index and data ports.
#include "sound_fixture.h"

namespace sound_test {
namespace {

class MixerTest : public SoundTest {};

TEST_F(MixerTest, WritesBothLevelsInOneByte) {
  struct Case {
    int16_t right, left;
    uint8_t byte;
  };
  for (Case c : {Case{13, 13, 0xDD}, Case{3, 12, 0xC3}, Case{16, 15, 0x00}, Case{0, 1, 0x10}}) {
    sink.ports.clear();
    int16_t right = c.right, left = c.left;
    sound::MasterVolume(right, left, 0);
    EXPECT_EQ(pc.blaster.MixerRegister(0x22), c.byte);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(WrittenTo(kBase + 0x4), std::vector<uint8_t>{0x22});
    EXPECT_EQ(WrittenTo(kBase + 0x5), std::vector<uint8_t>{c.byte});
  }
}

TEST_F(MixerTest, ReadsTheLevelsBack) {
  int16_t right = 3, left = 12;
  sound::MasterVolume(right, left, 0);
  right = left = 0;
  sink.ports.clear();
  sound::MasterVolume(right, left, -1);
  EXPECT_EQ(left, 12);
  EXPECT_EQ(right, 3);
  // Index once, then two reads of the data port.
  ASSERT_EQ(sink.ports.size(), 3u);
  EXPECT_TRUE(!sink.ports[1].is_out && sink.ports[1].port == kBase + 0x5);
  EXPECT_TRUE(!sink.ports[2].is_out && sink.ports[2].port == kBase + 0x5);
}

}  // namespace
}  // namespace sound_test
