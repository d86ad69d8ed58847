#pragma once
// Sound Blaster Pro 2: DSP version 3.02 and the mixer, playing 8-bit samples by DMA.
#include <cstdint>
#include <deque>

#include "machine/audio.h"
#include "machine/clock.h"
#include "machine/dma8237.h"
#include "machine/ports.h"

namespace machine {

class SoundBlaster : public PortDevice {
 public:
  SoundBlaster(Dma8237& dma, uint16_t base_port, int dma_channel);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  uint16_t BasePort() const { return base_; }
  int DmaChannel() const { return dma_channel_; }

  // Plays every sample that has come due by `now`.
  void Advance(Micros now);
  // True while a transfer is under way (the DSP still wants bytes).
  bool Playing() const;
  // When the current transfer will have played its last sample (kForever when idle: never).
  Micros EndOfPlay() const;
  void SetAudioSink(AudioSink* sink) { sink_ = sink; }

 private:
  Dma8237& dma_;
  uint16_t base_;
  int dma_channel_;
  AudioSink* sink_ = nullptr;
};

}  // namespace machine
