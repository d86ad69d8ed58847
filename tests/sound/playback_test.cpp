// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StartPlayback: the 8237 set-up and the DSP commands for one block.
#include "sound_fixture.h"

namespace sound_test {
namespace {

// Checks StartPlayback by what it writes to the ports and by what the emulated card then plays.
// The constructor resets the DSP and turns the speaker on, then clears the record, so a test sees
// just its own port traffic. Tests that loop over a table clear the record again for each case,
// because DmaWrites and DspBytes gather everything since the last clear.
class PlaybackTest : public SoundTest {
 protected:
  PlaybackTest() {
    sound::ResetDsp();
    sound::SetSpeaker(sound::kTrue);
    sink.ports.clear();
  }
  std::vector<std::pair<uint16_t, uint8_t>> DmaWrites() const {
    std::vector<std::pair<uint16_t, uint8_t>> writes;
    for (const Access& a : Outs()) {
      // 0x00-0x0F are the controller's own registers, 0x81-0x87 the page registers.
      if (a.port <= 0x0F || (a.port >= 0x81 && a.port <= 0x87)) writes.emplace_back(a.port, a.value);
    }
    return writes;
  }
};

TEST_F(PlaybackTest, ArmsEachChannelThroughItsOwnPorts) {
  struct Case {
    int16_t channel;
    uint16_t page, address, count;
    uint8_t mode;
  };
  const Case cases[] = {{0, 0x87, 0x00, 0x01, 0x48},
                        {1, 0x83, 0x02, 0x03, 0x49},
                        {2, 0x81, 0x04, 0x05, 0x4A},
                        {3, 0x82, 0x06, 0x07, 0x4B}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    sink.ports.clear();
    sound::DmaChannel = c.channel;
    sound::StartPlayback(0x1234, 0x0010, 32'767, 11'025);
    using W = std::pair<uint16_t, uint8_t>;
    // Order matters: the channel is masked while it is reprogrammed, and the write to 0x0C resets
    // the flip-flop so that the low byte goes first. 0x1234:0x0010 is linear 0x12350, hence page 1
    // and address 0x2350; the count is the length less one, 0x7FFE.
    EXPECT_EQ(DmaWrites(), (std::vector<W>{{0x0A, uint8_t(c.channel + 4)},
                                           {0x0C, 0},
                                           {0x0B, c.mode},
                                           {c.address, 0x50},
                                           {c.address, 0x23},
                                           {c.page, 1},
                                           {c.count, 0xFE},
                                           {c.count, 0x7F},
                                           {0x0A, uint8_t(c.channel)}}));
    EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0x40, 0xA6, 0x14, 0xFE, 0x7F}));
  }
}

TEST_F(PlaybackTest, TimeConstantsAndTheSpeedBoundary) {
  struct Case {
    int32_t rate;
    std::vector<uint8_t> dsp;  // for a 1,000-byte block
  };
  // Below 23,000 the constant is 256 less the whole part of 1,000,000 / rate: 11,025 gives 256 -
  // 90 = 0xA6. From 23,000 it is the high byte of 65,536 - 256,000,000 / rate: 54,406 gives 0xD4,
  // where the first formula would give 0xD5.
  const Case cases[] = {
      {11'025, {0x40, 0xA6, 0x14, 0xE7, 0x03}},
      {16'000, {0x40, 0xC2, 0x14, 0xE7, 0x03}},
      {6'000, {0x40, 0x5A, 0x14, 0xE7, 0x03}},
      {22'050, {0x40, 0xD3, 0x14, 0xE7, 0x03}},
      {22'999, {0x40, 0xD5, 0x14, 0xE7, 0x03}},
      {3'907, {0x40, 0x01, 0x14, 0xE7, 0x03}},
      {23'000, {0xE1, 0x40, 0xD4, 0x48, 0xE7, 0x03, 0x91}},
      {44'100, {0xE1, 0x40, 0xE9, 0x48, 0xE7, 0x03, 0x91}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    sink.ports.clear();
    sound::StartPlayback(0x3000, 0, 1000, c.rate);
    EXPECT_EQ(DspBytes(), c.dsp);
  }
}

TEST_F(PlaybackTest, TheBlockReachesTheSink) {
  for (uint32_t i = 0; i < 300; ++i) pc.memory.Write(0x30000 + i, uint8_t(i * 7));
  sound::StartPlayback(0x3000, 0, 300, 11'025);
  machine::Micros started = clock.Now();
  EXPECT_TRUE(pc.blaster.Playing());
  // 300 samples of 90 us take 27 ms, so a second is ample.
  platform::Sleep(1.0);
  EXPECT_FALSE(pc.blaster.Playing());
  // The count register wraps below zero once the last byte is transferred.
  EXPECT_EQ(pc.dma.CurrentCount(1), 0xFFFF);
  ASSERT_EQ(audio.samples.size(), 300u);
  // Full scale, unlike Heard, since no test here sets the mixer volume.
  for (uint32_t i = 0; i < 300; ++i) ASSERT_EQ(audio.samples[i], (uint8_t(i * 7) - 128) * 256) << i;
  EXPECT_EQ(audio.batches[0].start, started);
  EXPECT_EQ(audio.batches[0].rate, 11'111);  // what 0xA6 really gives
}

TEST_F(PlaybackTest, RefusedChannelsAndRatesTouchNoPort) {
  sound::DmaChannel = 4;
  sound::StartPlayback(0x3000, 0, 1000, 11'025);
  sound::DmaChannel = -1;
  sound::StartPlayback(0x3000, 0, 1000, 11'025);
  EXPECT_EQ(RowsShowing("Vain DMA-kanavat 0-3 ovat tuettuja."), 2);
  sound::DmaChannel = 1;
  sound::StartPlayback(0x3000, 0, 1000, 0);
  // 1,000,000 / 3,906 is 256, which leaves a constant of 0; 3,907 is the lowest rate that fits.
  sound::StartPlayback(0x3000, 0, 1000, 3'906);
  sound::StartPlayback(0x3000, 0, 1000, -11'025);
  EXPECT_TRUE(sink.ports.empty());
}

// Answers 0xE1 with version 2.1, and takes every byte.
struct OldDsp : machine::PortDevice {
  // Version bytes still unread: 2 before the major, 1 before the minor.
  int pending = 0;
  uint8_t In(uint16_t port) override {
    if ((port & 0xF) == 0xE) return pending ? 0x80 : 0x00;
    if ((port & 0xF) == 0xA && pending) return pending-- == 2 ? 2 : 1;
    return 0x00;
  }
  void Out(uint16_t port, uint8_t value) override {
    if ((port & 0xF) == 0xC && value == 0xE1) pending = 2;
  }
};

TEST_F(PlaybackTest, HighSpeedNeedsVersionThree) {
  OldDsp dsp;
  pc.ports.Map(0x300, 0x30F, dsp);
  sound::BasePort = 0x300;
  sound::StartPlayback(0x3000, 0, 1000, 44'100);
  EXPECT_EQ(RowsShowing("Tarvitset Sound Blaster DSP v3.x+:llä soittaaksesi nopeasti."), 1);
  // Just the version query: the refusal comes before any time constant or length is sent.
  EXPECT_EQ(WrittenTo(0x300 + 0xC), std::vector<uint8_t>{0xE1});
  // The channel is left armed.
  EXPECT_FALSE(pc.dma.Masked(1));
}

}  // namespace
}  // namespace sound_test
