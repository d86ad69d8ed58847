#pragma once
// The 8237 DMA controller, channels 0 to 3, and the page registers.
#include <array>
#include <cstdint>

#include "machine/memory.h"
#include "machine/ports.h"

namespace machine {

inline constexpr uint16_t kDmaMask = 0x0A;
inline constexpr uint16_t kDmaMode = 0x0B;
inline constexpr uint16_t kDmaClearFlipFlop = 0x0C;
inline constexpr uint16_t kDmaStatus = 0x08;
// Page register of each channel.
inline constexpr std::array<uint16_t, 4> kDmaPagePort = {0x87, 0x83, 0x81, 0x82};

class Dma8237 : public PortDevice {
 public:
  explicit Dma8237(Memory& memory);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // The device side of a transfer: the next byte of `channel`'s block.
  // False when the channel is masked or its block is used up.
  bool TakeByte(int channel, uint8_t& byte);
  bool Masked(int channel) const { return channels_[channel].masked; }
  uint16_t CurrentCount(int channel) const { return channels_[channel].count; }
  uint16_t CurrentAddress(int channel) const { return channels_[channel].address; }
  uint8_t Page(int channel) const { return channels_[channel].page; }
  uint8_t ModeByte(int channel) const { return channels_[channel].mode; }

 private:
  struct Channel {
    uint16_t base_address = 0, address = 0;
    uint16_t base_count = 0, count = 0xFFFF;
    uint8_t page = 0;
    uint8_t mode = 0;
    bool masked = true;
    bool terminal_count = true;
  };
  Memory& memory_;
  std::array<Channel, 4> channels_{};
  bool flip_flop_high_ = false;
  uint8_t status_ = 0;
};

}  // namespace machine
