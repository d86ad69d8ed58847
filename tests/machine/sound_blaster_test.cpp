// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/sound_blaster.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/events.h"
#include "machine/machine.h"

namespace machine {
namespace {

// Runs the sound card inside a whole Machine: commands go in through the DSP ports, sample bytes
// come from memory over DMA channel 1, and the resulting batches land in a RecordingSink. Play
// arms the DMA channel, then sends the time constant and the output command; RunTo moves the clock
// and syncs the machine so that due samples come out. A reset turns the speaker off, so a test
// that wants to hear anything turns it on after ResetCard.
constexpr uint16_t kBase = 0x220;
constexpr int kChannel = 1;
// The low 16 bits are zero, so ArmDma can write two zero address bytes and put the rest, 3, in the
// page register.
constexpr uint32_t kBlock = 0x30000;

// One call to the sink: the time its first sample is due, the rate in hertz and the samples.
struct Batch {
  Micros start;
  int rate;
  std::vector<int16_t> samples;
};

class RecordingSink : public AudioSink {
 public:
  void Samples(Micros start, int rate, std::span<const int16_t> samples) override {
    // The samples are copied because a span does not own what it points at.
    batches.push_back({start, rate, {samples.begin(), samples.end()}});
  }
  // Joins the batches in the order they came, for tests that care about the sound and not about
  // how it was split.
  std::vector<int16_t> All() const {
    std::vector<int16_t> all;
    for (const Batch& b : batches) all.insert(all.end(), b.samples.begin(), b.samples.end());
    return all;
  }
  std::vector<Batch> batches;
};

class SoundBlasterTest : public ::testing::Test {
 protected:
  // The constructor body runs after every member is built, so the sink already exists when the
  // card gets its address.
  SoundBlasterTest() { m.blaster.SetAudioSink(&sink); }

  void Dsp(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) m.ports.Out(kBase + kDspWrite, b);
  }
  void Mixer(uint8_t index, uint8_t value) {
    m.ports.Out(kBase + kMixerIndex, index);
    m.ports.Out(kBase + kMixerData, value);
  }
  // A reset is a 1 followed by a 0; it leaves an answer byte waiting to be read.
  void ResetCard() {
    m.ports.Out(kBase + kDspReset, 1);
    m.ports.Out(kBase + kDspReset, 0);
  }
  // Puts `bytes` in memory and arms channel 1 for them.
  void ArmDma(const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) m.memory.Write(kBlock + i, bytes[i]);
    // The count is one less than the length, so `bytes` must not be empty: 0 - 1 would wrap to
    // 0xFFFF.
    uint16_t count = bytes.size() - 1;
    m.ports.Out(kDmaMask, kChannel + 4);
    m.ports.Out(kDmaClearFlipFlop, 0);
    m.ports.Out(kDmaMode, 0x48 + kChannel);
    m.ports.Out(0x02, 0x00);
    m.ports.Out(0x02, 0x00);
    m.ports.Out(0x83, kBlock >> 16);
    m.ports.Out(0x03, count & 0xFF);
    m.ports.Out(0x03, count >> 8);
    m.ports.Out(kDmaMask, kChannel);
  }
  // Starts a normal-speed block; returns when its first sample is due.
  Micros Play(const std::vector<uint8_t>& bytes, uint8_t time_constant) {
    // The channel is armed first so that the bytes are ready when the output command starts the
    // block.
    ArmDma(bytes);
    uint16_t count = bytes.size() - 1;
    Dsp({kDspSetTimeConstant, time_constant, kDspDmaOutput8, uint8_t(count & 0xFF), uint8_t(count >> 8)});
    return clock.Now();
  }
  void RunTo(Micros when) {
    clock.AdvanceTo(when);
    m.Sync();
  }

  VirtualClock clock;
  Machine m{clock, NoEvents()};
  RecordingSink sink;
};

TEST_F(SoundBlasterTest, ResetPresentsAnswerAtOnce) {
  EXPECT_EQ(m.ports.In(kBase + kDspReadStatus) & kDspStatusBit, 0);
  ResetCard();
  EXPECT_NE(m.ports.In(kBase + kDspReadStatus) & kDspStatusBit, 0);
  EXPECT_EQ(m.ports.In(kBase + kDspReadData), kDspResetAnswer);
  EXPECT_EQ(m.ports.In(kBase + kDspReadStatus) & kDspStatusBit, 0);
  EXPECT_EQ(m.ports.In(kBase + kDspWrite) & kDspStatusBit, 0);
  // A 0 with no 1 before it is no reset.
  m.ports.Out(kBase + kDspReset, 0);
  EXPECT_EQ(m.ports.In(kBase + kDspReadStatus) & kDspStatusBit, 0);
}

TEST_F(SoundBlasterTest, VersionIsThreePointTwoAndOperandsAreSwallowed) {
  ResetCard();
  // Takes the reset's answer out of the way, so that the next byte read is the version.
  m.ports.In(kBase + kDspReadData);
  // Known commands with operands: their operand bytes must not be taken as commands.
  Dsp({0xE4, kDspGetVersion, kDspDirectOutput, kDspGetVersion, 0x80, kDspGetVersion, kDspGetVersion,
       kDspGetVersion});
  // 0xE4 and direct output each swallow one byte and 0x80 swallows two, so only the last of the
  // eight bytes asks for the version.
  EXPECT_TRUE(m.ports.In(kBase + kDspReadStatus) & kDspStatusBit);
  EXPECT_EQ(m.ports.In(kBase + kDspReadData), 3);
  EXPECT_EQ(m.ports.In(kBase + kDspReadData), 2);
  EXPECT_EQ(m.ports.In(kBase + kDspReadStatus) & kDspStatusBit, 0);
}

TEST_F(SoundBlasterTest, MixerRegistersReadBack) {
  Mixer(kMixerMasterVolume, 0xC3);
  Mixer(0x04, 0x5A);
  m.ports.Out(kBase + kMixerIndex, kMixerMasterVolume);
  // Reading does not move the index, so the same register reads twice.
  EXPECT_EQ(m.ports.In(kBase + kMixerData), 0xC3);
  EXPECT_EQ(m.ports.In(kBase + kMixerData), 0xC3);
  EXPECT_EQ(m.blaster.MixerRegister(0x04), 0x5A);
  // Writing the reset register puts the defaults back: 0 in register 0x04 and full master volume.
  Mixer(kMixerResetRegister, 0);
  EXPECT_EQ(m.blaster.MixerRegister(0x04), 0);
  EXPECT_EQ(m.blaster.MixerRegister(kMixerMasterVolume), 0xFF);
}

TEST_F(SoundBlasterTest, PlaysOneBytePerPeriodThroughDma) {
  ResetCard();
  Dsp({kDspSpeakerOn});
  const Micros period = 256 - 0xA6;  // 90 us: 11,111 Hz
  Micros start = Play({0x80, 0xFF, 0x00, 0x90}, 0xA6);
  EXPECT_TRUE(m.blaster.Playing());
  // The first byte is due at the start itself, so the fourth is due three periods later, at 270
  // us; the end of play is when the last sample is due.
  EXPECT_EQ(m.blaster.EndOfPlay(), start + 3 * period);

  RunTo(start + period);  // the first two bytes are due
  EXPECT_EQ(m.dma.CurrentCount(kChannel), 1);
  RunTo(start + 10 * period);
  EXPECT_EQ(m.dma.CurrentCount(kChannel), kDmaCountDone);
  EXPECT_TRUE(m.dma.Masked(kChannel));
  EXPECT_FALSE(m.blaster.Playing());
  EXPECT_EQ(m.blaster.EndOfPlay(), kForever);

  ASSERT_FALSE(sink.batches.empty());
  EXPECT_EQ(sink.batches[0].start, start);
  EXPECT_EQ(sink.batches[0].rate, 11111);
  EXPECT_EQ(sink.batches[1].start, start + 2 * period);
  // Bytes are unsigned around 0x80 and scaled by 256: 0xFF gives 127 * 256 = 0x7F00, and 0x00
  // gives -0x8000.
  EXPECT_EQ(sink.All(), (std::vector<int16_t>{0, 0x7F00, -0x8000, 0x1000}));
}

TEST_F(SoundBlasterTest, OneSinkCallPerAdvance) {
  ResetCard();
  Dsp({kDspSpeakerOn});
  Micros start = Play(std::vector<uint8_t>(1000, 0xC0), 0x9C);  // 100 us periods
  // The last sample is due after 99.9 ms, so this single step covers the whole block.
  RunTo(start + 1'000'000);
  ASSERT_EQ(sink.batches.size(), 1u);
  EXPECT_EQ(sink.batches[0].samples.size(), 1000u);
  EXPECT_EQ(sink.batches[0].rate, 10000);
}

TEST_F(SoundBlasterTest, SpeakerOffIsSilentButBytesAreUsed) {
  ResetCard();
  Micros start = Play({0xFF, 0xFF, 0xFF}, 0xA6);
  RunTo(start + 1000);
  EXPECT_EQ(m.dma.CurrentCount(kChannel), kDmaCountDone);
  // Silence still reaches the sink as zero samples, one for each byte used.
  EXPECT_EQ(sink.All(), (std::vector<int16_t>{0, 0, 0}));
}

TEST_F(SoundBlasterTest, MasterVolumeScalesByMeanLevel) {
  struct Case {
    uint8_t volume;
    int16_t expected;  // for the byte 0xFF, 0x7F00 at full level
  };
  // Each nibble is a level from 0 to 15 and their mean sets the scale: 0xDD gives 13/15, while
  // 0xF0 gives 7.5/15, which is half.
  const Case cases[] = {{0xFF, 0x7F00}, {0xDD, 0x7F00 * 13 / 15}, {0xF0, 0x7F00 / 2}, {0x00, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    // The sink and the card live through all the cases, so old batches are dropped and the card is
    // set up again each time.
    sink.batches.clear();
    ResetCard();
    Dsp({kDspSpeakerOn});
    Mixer(kMixerMasterVolume, c.volume);
    Micros start = Play({0xFF}, 0xA6);
    RunTo(start + 1000);
    EXPECT_EQ(sink.All(), std::vector<int16_t>{c.expected});
  }
}

TEST_F(SoundBlasterTest, MaskedChannelStallsTheDsp) {
  ResetCard();
  Dsp({kDspSpeakerOn});
  const Micros period = 100;
  Micros start = Play({1, 2, 3, 4}, 256 - period);
  RunTo(start + period);  // two bytes gone
  m.ports.Out(kDmaMask, kChannel + 4);
  // With its channel masked the card cannot finish, so no end is known; the two samples left wait,
  // however far the clock runs.
  EXPECT_FALSE(m.blaster.Playing());
  EXPECT_EQ(m.blaster.EndOfPlay(), kForever);
  RunTo(start + 50 * period);
  EXPECT_EQ(m.dma.CurrentCount(kChannel), 1);
  EXPECT_EQ(m.blaster.SamplesLeft(), 2u);

  m.ports.Out(kDmaMask, kChannel);
  EXPECT_TRUE(m.blaster.Playing());
  // Two samples remain and the end is when the second is due, so the first is due one period
  // earlier.
  Micros resumed = m.blaster.EndOfPlay() - period;
  EXPECT_GT(resumed, start + 50 * period);
  RunTo(resumed + period);
  EXPECT_EQ(m.dma.CurrentCount(kChannel), kDmaCountDone);
  // The stall splits the sound: the second batch carries its own later start instead of following
  // on from the first.
  ASSERT_EQ(sink.batches.size(), 2u);
  EXPECT_EQ(sink.batches[1].start, resumed);
  EXPECT_EQ(sink.All().size(), 4u);
}

TEST_F(SoundBlasterTest, ResetAndNewBlockCutTheOldSoundOff) {
  ResetCard();
  Dsp({kDspSpeakerOn});
  Micros start = Play(std::vector<uint8_t>(100, 0xFF), 0xA6);
  RunTo(start + 900);
  ResetCard();
  EXPECT_FALSE(m.blaster.Playing());
  EXPECT_FALSE(m.blaster.SpeakerOn());
  // The reset must drop the rest of the block, so this total may not grow however far the clock
  // moves on.
  size_t heard = sink.All().size();
  RunTo(start + 100'000);
  EXPECT_EQ(sink.All().size(), heard);

  // A new block while one plays takes its place at once.
  Dsp({kDspSpeakerOn});
  start = Play(std::vector<uint8_t>(100, 0xFF), 0xA6);
  RunTo(start + 900);
  Micros restart = Play({0x80, 0x80}, 0xA6);
  EXPECT_EQ(m.blaster.SamplesLeft(), 2u);
  // Two samples end one 90 us period after the restart; nothing of the old block's remaining
  // samples is added.
  EXPECT_EQ(m.blaster.EndOfPlay(), restart + 90);
}

TEST_F(SoundBlasterTest, HighSpeedUsesTheBlockSize) {
  ResetCard();
  Dsp({kDspSpeakerOn});
  ArmDma(std::vector<uint8_t>(300, 0xA0));
  // 44,100 Hz asks for 0xE9: 256,000,000 / (65536 - 0xE900) = 43,478 Hz.
  Dsp({kDspSetTimeConstant, 0xE9, kDspSetBlockSize, 0x2B, 0x01, kDspHighSpeedOutput8});
  Micros start = clock.Now();
  // High speed takes its length from the block size command: 0x012B is 299, for 300 samples. The
  // period is 256 - 0xE9 = 23 us, so the last is due after 299 * 23 = 6,877 us.
  EXPECT_EQ(m.blaster.EndOfPlay(), start + 299 * 23);
  RunTo(start + 1'000'000);
  EXPECT_EQ(sink.All().size(), 300u);
  EXPECT_EQ(sink.batches[0].rate, 43478);
  EXPECT_EQ(m.dma.CurrentCount(kChannel), kDmaCountDone);
}

}  // namespace
}  // namespace machine
