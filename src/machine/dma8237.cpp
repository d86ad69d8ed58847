// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/dma8237.h"

namespace machine {
namespace {

// Plays the controller from both sides. The program sets up address, count, page and mode through
// Out, a byte at a time, and unmasks the channel; the device then draws the block with TakeByte
// until the count runs out. One flip-flop serves the 16-bit registers of all channels, so a
// program clears it before it writes a pair of halves.
constexpr uint8_t kStatusTerminalCountBits = 0x0F;

int PageChannel(uint16_t port) {
  for (int channel = 0; channel < kDmaChannels; ++channel) {
    if (kDmaPagePort[channel] == port) return channel;
  }
  return -1;
}

}  // namespace

Dma8237::Dma8237(Memory& memory) : memory_(memory) {}

uint8_t Dma8237::ReadHalf(uint16_t value) {
  bool high = flip_flop_high_;
  flip_flop_high_ = !flip_flop_high_;
  return high ? static_cast<uint8_t>(value >> 8) : static_cast<uint8_t>(value);
}

// The new half is merged into `first`, the base, not into the running value in `second`. From a
// base of 0 with the flip-flop low, 0x34 gives 0x0034 and then 0x12 gives 0x1234.
void Dma8237::WriteHalf(uint16_t& first, uint16_t& second, uint8_t value) {
  // A write loads the base and the current register together.
  uint16_t merged = flip_flop_high_ ? static_cast<uint16_t>((first & 0x00FF) | (value << 8))
                                    : static_cast<uint16_t>((first & 0xFF00) | value);
  first = merged;
  second = merged;
  flip_flop_high_ = !flip_flop_high_;
}

void Dma8237::MasterClear() {
  // Addresses, counts, pages and modes keep their values; masking alone stops the transfers.
  for (Channel& channel : channels_) channel.masked = true;
  flip_flop_high_ = false;
  status_ = 0;
}

uint8_t Dma8237::In(uint16_t port) {
  if (port <= kDmaLastChannelPort) {
    const Channel& channel = channels_[port / 2];
    return ReadHalf(port % 2 == 0 ? channel.address : channel.count);
  }
  if (port == kDmaStatus) {
    // Reading the status clears the terminal count bits, as on the chip.
    uint8_t status = status_;
    status_ &= ~kStatusTerminalCountBits;
    return status;
  }
  if (port >= kDmaFirstPagePort && port <= kDmaLastPagePort) {
    int channel = PageChannel(port);
    return channel >= 0 ? channels_[channel].page : page_ports_[port - kDmaFirstPagePort];
  }
  return 0xFF;
}

void Dma8237::Out(uint16_t port, uint8_t value) {
  if (port <= kDmaLastChannelPort) {
    Channel& channel = channels_[port / 2];
    if (port % 2 == 0) {
      WriteHalf(channel.base_address, channel.address, value);
    } else {
      WriteHalf(channel.base_count, channel.count, value);
    }
    return;
  }
  if (port >= kDmaFirstPagePort && port <= kDmaLastPagePort) {
    int channel = PageChannel(port);
    if (channel >= 0) {
      channels_[channel].page = value;
    } else {
      page_ports_[port - kDmaFirstPagePort] = value;
    }
    return;
  }
  switch (port) {
    case kDmaMask:
      // Bits 0 and 1 pick the channel, bit 2 the new state: 0x05 masks channel 1, 0x01 unmasks it.
      channels_[value & kDmaChannelBits].masked = (value & kDmaMaskSet) != 0;
      break;
    case kDmaMode:
      channels_[value & kDmaChannelBits].mode = value;
      break;
    case kDmaClearFlipFlop:
      flip_flop_high_ = false;
      break;
    case kDmaMasterClear:
      MasterClear();
      break;
    case kDmaClearMasks:
      for (Channel& channel : channels_) channel.masked = false;
      break;
    case kDmaWriteMasks:
      // One bit for each channel, all set at once: 0x0E leaves only channel 0 unmasked.
      for (int i = 0; i < kDmaChannels; ++i) channels_[i].masked = (value >> i) & 1;
      break;
    default:
      // The command and request registers: nothing here depends on them.
      break;
  }
}

bool Dma8237::Available(int channel) const {
  return channel >= 0 && channel < kDmaChannels && !channels_[channel].masked;
}

bool Dma8237::TakeByte(int channel_number, uint8_t& byte) {
  if (!Available(channel_number)) return false;
  Channel& channel = channels_[channel_number];
  // Page 0x02 and address 0x1234 read from 0x21234.
  byte = memory_.Read((uint32_t{channel.page} << 16) | channel.address);
  // Only the low 16 bits count; the page register never carries.
  channel.address += (channel.mode & kDmaModeDecrement) ? -1 : 1;
  // The count is tested before it drops, so a block is one byte longer than its count: 0 moves one
  // byte, 3 moves four. After the last byte it wraps to kDmaCountDone, unless auto-init reloads
  // it.
  if (channel.count-- == 0) {
    status_ |= 1u << channel_number;
    if (channel.mode & kDmaModeAutoInit) {
      channel.address = channel.base_address;
      channel.count = channel.base_count;
    } else {
      channel.masked = true;
    }
  }
  return true;
}

}  // namespace machine
