// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/dma8237.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/events.h"
#include "machine/machine.h"

namespace machine {
namespace {

// Drives the DMA controller through the machine's I/O ports and checks the bytes it hands out, its
// count and address registers and its mask bits. The fixture builds a new Machine for each test:
// Arm programs a channel, Take drains it as a device would, and ReadPair reads a 16-bit register
// back in two halves. Address and count bytes go through a shared low/high pointer, so the helpers
// clear it before using a pair.
struct ChannelPorts {
  int channel;
  uint16_t page, address, count;
};
// Address and count ports follow the channel number (2 * channel and 2 * channel + 1), but page
// ports do not, hence the table.
constexpr ChannelPorts kChannels[] = {
    {0, 0x87, 0x00, 0x01}, {1, 0x83, 0x02, 0x03}, {2, 0x81, 0x04, 0x05}, {3, 0x82, 0x06, 0x07}};

class DmaTest : public ::testing::Test {
 protected:
  // Arms a channel the way a driver does: mask, flip-flop, mode, address, page, count, unmask.
  void Arm(const ChannelPorts& ch, uint32_t address, uint16_t count, uint8_t mode_bits = 0x48) {
    // Adding 4 sets the mask bit, so the channel gives no bytes while half programmed; the last
    // write, without the 4, lets it run.
    m.ports.Out(kDmaMask, ch.channel + 4);
    m.ports.Out(kDmaClearFlipFlop, 0);
    m.ports.Out(kDmaMode, mode_bits + ch.channel);
    m.ports.Out(ch.address, address & 0xFF);
    m.ports.Out(ch.address, (address >> 8) & 0xFF);
    // The page holds bits 16 to 19: 0x12350 splits into page 1 and address 0x2350.
    m.ports.Out(ch.page, (address >> 16) & 0x0F);
    m.ports.Out(ch.count, count & 0xFF);
    m.ports.Out(ch.count, count >> 8);
    m.ports.Out(kDmaMask, ch.channel);
  }
  uint16_t ReadPair(uint16_t port) {
    m.ports.Out(kDmaClearFlipFlop, 0);
    // The low half is read in its own statement, because the order of the two port reads decides
    // which half each one gets.
    uint8_t low = m.ports.In(port);
    return low | (m.ports.In(port) << 8);
  }
  // Stops at the first refusal, so a result shorter than asked for means the channel was masked or
  // ran out.
  std::vector<uint8_t> Take(int channel, int bytes) {
    std::vector<uint8_t> got;
    uint8_t byte = 0;
    for (int i = 0; i < bytes && m.dma.TakeByte(channel, byte); ++i) got.push_back(byte);
    return got;
  }

  // Declared before the Machine, which is built from it.
  VirtualClock clock;
  Machine m{clock, NoEvents()};
};

TEST_F(DmaTest, SingleCycleBlockCountsDownThenMasksItself) {
  for (const ChannelPorts& ch : kChannels) {
    SCOPED_TRACE(ch.channel);
    const uint32_t address = 0x12350 + ch.channel * 0x100;
    for (int i = 0; i < 4; ++i) m.memory.Write(address + i, 10 * ch.channel + i);
    // A count is one less than the bytes moved, so 3 covers the four written above.
    Arm(ch, address, 3);
    EXPECT_EQ(ReadPair(ch.address), address & 0xFFFF);
    EXPECT_EQ(ReadPair(ch.count), 3);
    EXPECT_EQ(m.ports.In(ch.page), 1);

    EXPECT_EQ(Take(ch.channel, 2), (std::vector<uint8_t>{uint8_t(10 * ch.channel), uint8_t(10 * ch.channel + 1)}));
    EXPECT_EQ(ReadPair(ch.count), 1);
    EXPECT_EQ(ReadPair(ch.address), (address + 2) & 0xFFFF);
    EXPECT_EQ(Take(ch.channel, 2).size(), 2u);
    // Taking the last byte steps the count past 0 to its end value, and without auto-init the
    // channel masks itself.
    EXPECT_EQ(ReadPair(ch.count), kDmaCountDone);
    EXPECT_TRUE(m.dma.Masked(ch.channel));
    EXPECT_TRUE(Take(ch.channel, 1).empty());
    // Terminal count shows in the status register once, then reads clear.
    EXPECT_EQ(m.ports.In(kDmaStatus) & 0x0F, 1 << ch.channel);
    EXPECT_EQ(m.ports.In(kDmaStatus) & 0x0F, 0);
  }
}

TEST_F(DmaTest, MaskedChannelGivesNothingUntilUnmasked) {
  m.memory.Write(0x30000, 0x42);
  Arm(kChannels[1], 0x30000, 0);
  m.ports.Out(kDmaMask, 1 + 4);
  EXPECT_FALSE(m.dma.Available(1));
  EXPECT_TRUE(Take(1, 1).empty());
  // The refused take used nothing up: a count of 0 still means one byte to go.
  EXPECT_EQ(ReadPair(0x03), 0);
  m.ports.Out(kDmaMask, 1);
  EXPECT_EQ(Take(1, 5), std::vector<uint8_t>{0x42});
  EXPECT_FALSE(m.dma.Available(7));
  uint8_t byte;
  EXPECT_FALSE(m.dma.TakeByte(7, byte));
}

TEST_F(DmaTest, AddressWrapsInsideItsPage) {
  m.memory.Write(0x2FFFF, 1);
  m.memory.Write(0x20000, 2);
  m.memory.Write(0x30000, 3);
  // Only the low 16 bits advance, so 0x2FFFF is followed by 0x20000 and the 3 at 0x30000 is never
  // read.
  Arm(kChannels[2], 0x2FFFF, 1);
  EXPECT_EQ(Take(2, 2), (std::vector<uint8_t>{1, 2}));
}

TEST_F(DmaTest, AutoInitReloadsAndStaysArmed) {
  for (int i = 0; i < 2; ++i) m.memory.Write(0x40000 + i, 5 + i);
  // Mode 0x58 is Arm's default 0x48 plus the auto-init bit 0x10, so the two-byte block starts over
  // instead of masking the channel.
  Arm(kChannels[3], 0x40000, 1, 0x58);
  EXPECT_EQ(Take(3, 5), (std::vector<uint8_t>{5, 6, 5, 6, 5}));
  EXPECT_FALSE(m.dma.Masked(3));
}

TEST_F(DmaTest, FlipFlopPairsLowThenHigh) {
  // A stray write leaves the pointer on the high byte; clearing it puts it right.
  m.ports.Out(0x02, 0x11);
  m.ports.Out(kDmaClearFlipFlop, 0);
  m.ports.Out(0x02, 0x34);
  m.ports.Out(0x02, 0x12);
  EXPECT_EQ(m.dma.CurrentAddress(1), 0x1234);
  m.ports.Out(0x02, 0x78);  // low byte again, the high byte stays
  EXPECT_EQ(m.dma.CurrentAddress(1), 0x1278);
}

TEST_F(DmaTest, MaskRegisters) {
  m.ports.Out(kDmaClearMasks, 0);
  for (int c = 0; c < kDmaChannels; ++c) EXPECT_FALSE(m.dma.Masked(c));
  // This write sets all the masks together: bits 0 and 2 mask their channels, and the clear bit 1
  // leaves channel 1 open.
  m.ports.Out(kDmaWriteMasks, 0b0101);
  EXPECT_TRUE(m.dma.Masked(0));
  EXPECT_FALSE(m.dma.Masked(1));
  EXPECT_TRUE(m.dma.Masked(2));
  m.ports.Out(kDmaMasterClear, 0);
  for (int c = 0; c < kDmaChannels; ++c) EXPECT_TRUE(m.dma.Masked(c));
}

TEST_F(DmaTest, SparePageRegistersHoldTheirValue) {
  m.ports.Out(0x84, 0x5A);
  EXPECT_EQ(m.ports.In(0x84), 0x5A);
  m.ports.Out(0x83, 0x07);
  EXPECT_EQ(m.dma.Page(1), 0x07);
}

}  // namespace
}  // namespace machine
