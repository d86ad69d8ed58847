#include "machine/dma8237.h"

namespace machine {

Dma8237::Dma8237(Memory& memory) : memory_(memory) {}

uint8_t Dma8237::In(uint16_t port) { return 0xFF; }

void Dma8237::Out(uint16_t port, uint8_t value) {}

bool Dma8237::TakeByte(int channel, uint8_t& byte) { return false; }

}  // namespace machine
