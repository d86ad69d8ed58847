// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BLASTER, the DSP's reset and its polled reads and writes.
#include "sound_fixture.h"

namespace sound_test {
namespace {

// Runs the sound code against an emulated card and checks both its results and the port traffic
// the sink recorded. sound::BasePort selects the card: kBase reaches the emulated one, 0x240 has
// none behind it, and one test maps a small device of its own at 0x300.
class BlasterTest : public SoundTest {};

TEST_F(BlasterTest, ParseBlasterLooksAtEveryPosition) {
  struct Case {
    const char* blaster;
    int16_t dma, base, irq;  // from -1, -1, -1
  };
  const Case cases[] = {
      {"A220 I5 D1 H5 P330 T6", 1, 0x220, 5},
      {"A240 I10 D3", 3, 0x240, 1},
      {"a220 i5 d1", -1, -1, -1},
      {"I7 A22", -1, 0x22, 7},
      {"A220 D", 0, 0x220, -1},
      {"D1 D3", 3, -1, -1},
      {"AZ ID", 0, 0, 0},
      {"A2g0", -1, 0x2, -1},
      {"A2200", -1, 0x220, -1},
      {"XA3I2D9", 9, 0x3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blaster);
    Blaster(c.blaster);
    // A letter missing from the text leaves the caller's value alone, so -1 shows which ones were
    // not found.
    int16_t dma = -1, base = -1, irq = -1;
    EXPECT_EQ(sound::ParseBlaster(dma, base, irq), sound::kTrue);
    EXPECT_EQ(dma, c.dma);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(irq, c.irq);
  }
  EXPECT_EQ(RowsShowing("BLASTER-ympäristömuuttujaa ei ole asetettu."), 0);
  EXPECT_TRUE(sink.ports.empty());
}

TEST_F(BlasterTest, MissingBlasterIsReportedEveryTimeAndChangesNothing) {
  for (bool set_but_empty : {true, false}) {
    // An empty variable counts as missing, just like an unset one.
    if (set_but_empty) Blaster(""); else environment.Unset("BLASTER");
    int16_t dma = 2, base = 0x330, irq = 9;
    EXPECT_EQ(sound::ParseBlaster(dma, base, irq), sound::kFalse);
    EXPECT_EQ(dma, 2);
    EXPECT_EQ(base, 0x330);
    EXPECT_EQ(irq, 9);
  }
  EXPECT_EQ(RowsShowing("BLASTER-ympäristömuuttujaa ei ole asetettu."), 2);
}

TEST_F(BlasterTest, ResetReadsStatusThenDataWithoutWaiting) {
  EXPECT_EQ(sound::ResetDsp(), sound::kTrue);
  const auto& p = sink.ports;
  // ASSERT, since the checks below index up to p[7].
  ASSERT_EQ(p.size(), 8u);
  EXPECT_TRUE(p[0].is_out && p[0].port == kBase + 0x6 && p[0].value == 1);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(!p[i].is_out && p[i].port == kBase + 0x6);
  EXPECT_TRUE(p[5].is_out && p[5].port == kBase + 0x6 && p[5].value == 0);
  EXPECT_TRUE(!p[6].is_out && p[6].port == kBase + 0xE);
  // 0xAA is the byte a Sound Blaster DSP answers with after a successful reset.
  EXPECT_TRUE(!p[7].is_out && p[7].port == kBase + 0xA && p[7].value == 0xAA);

  sound::BasePort = 0x240;  // no card there
  EXPECT_EQ(sound::ResetDsp(), sound::kFalse);
}

TEST_F(BlasterTest, SpeakerAndVersionGoThroughTheDsp) {
  sound::ResetDsp();
  sound::SetSpeaker(sound::kTrue);
  EXPECT_TRUE(pc.blaster.SpeakerOn());
  sound::SetSpeaker(0);
  EXPECT_FALSE(pc.blaster.SpeakerOn());
  sound::SetSpeaker(5);  // any non-zero value is true
  EXPECT_TRUE(pc.blaster.SpeakerOn());
  EXPECT_FLOAT_EQ(sound::DspVersion(), 3.2f);
  // Speaker on, off, on, then the version request; the reset adds no byte to this list.
  EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0xD1, 0xD3, 0xD1, 0xE1}));
}

// A DSP that answers 0xE1 with chosen version bytes.
struct VersionDsp : machine::PortDevice {
  // `version` is the prepared answer, `pending` what is still to be read of it; each 0xE1 refills
  // `pending` from the start.
  std::vector<uint8_t> pending, version;
  uint8_t In(uint16_t port) override {
    // Bit 7 of the read status tells that a byte is waiting.
    if ((port & 0xF) == 0xE) return pending.empty() ? 0x00 : 0x80;
    if ((port & 0xF) == 0xA && !pending.empty()) {
      uint8_t b = pending.front();
      pending.erase(pending.begin());
      return b;
    }
    // Also the answer for the write status, where a clear bit 7 means ready, so writes to this
    // device go through without waiting.
    return 0x00;
  }
  void Out(uint16_t port, uint8_t value) override {
    if ((port & 0xF) == 0xC && value == 0xE1) pending = version;
  }
};

TEST_F(BlasterTest, VersionIsReadAsTheTextMajorPointMinor) {
  VersionDsp dsp;
  pc.ports.Map(0x300, 0x30F, dsp);
  sound::BasePort = 0x300;
  struct Case {
    uint8_t major, minor;
    float version;
  };
  // The minor number is joined on as text: {4, 13} is 4.13 and {4, 5} is 4.5. Dividing the minor
  // by 100 would make the latter 4.05, and dividing by 10 would make the former 5.3.
  for (Case c : {Case{2, 1, 2.1f}, Case{3, 0, 3.0f}, Case{3, 2, 3.2f}, Case{4, 13, 4.13f}, Case{4, 5, 4.5f}}) {
    dsp.version = {c.major, c.minor};
    EXPECT_FLOAT_EQ(sound::DspVersion(), c.version);
  }
}

TEST_F(BlasterTest, WaitsGiveUpAndSayItOnce) {
  // No card at 0x240: the write status reads 0xFF, bit 7 never clears.
  sound::BasePort = 0x240;
  machine::Micros before = clock.Now();
  sound::WriteDsp(0xD1);
  // The second write finds the DSP already marked as silent; the message stays at one row, and
  // both writes together take less than two seconds.
  sound::WriteDsp(0xD1);
  EXPECT_TRUE(sound::DspStoppedAnswering());
  EXPECT_EQ(RowsShowing("Sound Blaster ei vastaa."), 1);
  EXPECT_TRUE(WrittenTo(0x240 + sound::kDspWrite).empty());
  EXPECT_LT(clock.Now() - before, 2 * machine::kMicrosPerSecond);

  // The real card with nothing to read: ReadDsp gives up too.
  sound::BasePort = kBase;
  // Clears the mark left by the failed writes, so that the read below can report its own silence
  // and bring the message count to two.
  sound::ForgetDspSilence();
  EXPECT_EQ(sound::ReadDsp(), 0);
  EXPECT_TRUE(sound::DspStoppedAnswering());
  EXPECT_EQ(RowsShowing("Sound Blaster ei vastaa."), 2);
}

}  // namespace
}  // namespace sound_test
