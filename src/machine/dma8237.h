// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8237 DMA controller, channels 0 to 3, and the page registers.
#include <array>
#include <cstdint>

#include "machine/memory.h"
#include "machine/ports.h"

namespace machine {

inline constexpr int kDmaChannels = 4;
// Each channel's address and count registers sit at 2 * channel and 2 * channel + 1.
inline constexpr uint16_t kDmaLastChannelPort = 0x07;
inline constexpr uint16_t kDmaStatus = 0x08;  // read: terminal count bits; write: command
inline constexpr uint16_t kDmaRequest = 0x09;
inline constexpr uint16_t kDmaMask = 0x0A;
inline constexpr uint16_t kDmaMode = 0x0B;
inline constexpr uint16_t kDmaClearFlipFlop = 0x0C;
inline constexpr uint16_t kDmaMasterClear = 0x0D;
inline constexpr uint16_t kDmaClearMasks = 0x0E;
inline constexpr uint16_t kDmaWriteMasks = 0x0F;
// Page register of each channel.
inline constexpr std::array<uint16_t, 4> kDmaPagePort = {0x87, 0x83, 0x81, 0x82};
inline constexpr uint16_t kDmaFirstPagePort = 0x81;
inline constexpr uint16_t kDmaLastPagePort = 0x87;

// Bits of the mask and mode bytes.
inline constexpr uint8_t kDmaChannelBits = 0x03;
inline constexpr uint8_t kDmaMaskSet = 0x04;
inline constexpr uint8_t kDmaModeAutoInit = 0x10;
inline constexpr uint8_t kDmaModeDecrement = 0x20;
// The count register once the last byte of a block has gone.
inline constexpr uint16_t kDmaCountDone = 0xFFFF;

class Dma8237 : public PortDevice {
 public:
  explicit Dma8237(Memory& memory);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // The device side of a transfer: the next byte of `channel`'s block.
  // False when the channel is masked (a finished single-cycle block masks itself)
  // or is no channel of this controller.
  bool TakeByte(int channel, uint8_t& byte);
  // True when `channel` exists and is unmasked, so a device request would be served.
  bool Available(int channel) const;
  bool Masked(int channel) const { return channels_[channel].masked; }
  uint16_t CurrentCount(int channel) const { return channels_[channel].count; }
  uint16_t CurrentAddress(int channel) const { return channels_[channel].address; }
  uint8_t Page(int channel) const { return channels_[channel].page; }
  uint8_t ModeByte(int channel) const { return channels_[channel].mode; }

 private:
  struct Channel {
    uint16_t base_address = 0, address = 0;
    uint16_t base_count = 0, count = kDmaCountDone;
    uint8_t page = 0;
    uint8_t mode = 0;
    bool masked = true;
  };
  // One byte of a 16-bit register through the flip-flop: low byte first, then high.
  uint8_t ReadHalf(uint16_t value);
  void WriteHalf(uint16_t& first, uint16_t& second, uint8_t value);
  void MasterClear();

  Memory& memory_;
  std::array<Channel, kDmaChannels> channels_{};
  // The page ports that belong to no channel are plain scratch registers.
  std::array<uint8_t, kDmaLastPagePort - kDmaFirstPagePort + 1> page_ports_{};
  bool flip_flop_high_ = false;
  uint8_t status_ = 0;
};

}  // namespace machine
