#include "machine/sound_blaster.h"

namespace machine {

SoundBlaster::SoundBlaster(Dma8237& dma, uint16_t base_port, int dma_channel)
    : dma_(dma), base_(base_port), dma_channel_(dma_channel) {}

uint8_t SoundBlaster::In(uint16_t port) { return 0xFF; }
void SoundBlaster::Out(uint16_t port, uint8_t value) {}
void SoundBlaster::Advance(Micros now) {}
bool SoundBlaster::Playing() const { return false; }
Micros SoundBlaster::EndOfPlay() const { return kForever; }

}  // namespace machine
