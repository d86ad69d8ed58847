// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Arming the DMA channel for one block and starting the DSP on it.
#include "platform/platform.h"
#include "sound/card.h"
#include "sound/sound.h"

namespace sound {
namespace {

constexpr float kHighSpeedVersion = 3.0f;
// Bits 16 to 19 of the address go to the page register.
constexpr int kPageShift = 16;
constexpr int32_t kPageBits = 0x0F;

uint8_t Low(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }
uint8_t High(int32_t value) { return static_cast<uint8_t>((value & 0xFFFF) / 256); }

}  // namespace

uint8_t TimeConstant(int32_t rate) {
  if (rate < kHighSpeedRate) return Low(256 - 1'000'000 / rate);
  return High(65'536 - 256'000'000 / rate);
}

void StartPlayback(int32_t segment, int32_t offset, int32_t length, int32_t rate) {
  int32_t count = length - 1;
  int32_t address = segment * 16 + offset;
  if (!DmaChannelSupported()) {
    platform::Print("Vain DMA-kanavat 0-3 ovat tuettuja.");
    return;
  }
  // No time constant fits these; touch nothing.
  if (!RateIsPlayable(rate)) return;
  const DmaPorts& dma = kDmaChannels[DmaChannel];

  platform::Out(kDmaMask, static_cast<uint8_t>(DmaChannel + kDmaMaskSet));
  platform::Out(kDmaClearFlipFlop, 0);
  platform::Out(kDmaMode, dma.mode);
  platform::Out(dma.address, Low(address));
  platform::Out(dma.address, High(address));
  platform::Out(dma.page, static_cast<uint8_t>((address >> kPageShift) & kPageBits));
  platform::Out(dma.count, Low(count));
  platform::Out(dma.count, High(count));
  platform::Out(kDmaMask, static_cast<uint8_t>(DmaChannel));

  if (rate < kHighSpeedRate) {
    WriteDsp(kDspSetTimeConstant);
    WriteDsp(TimeConstant(rate));
    WriteDsp(kDspDmaOutput8);
    WriteDsp(Low(count));
    WriteDsp(High(count));
    return;
  }
  if (DspVersion() >= kHighSpeedVersion) {
    WriteDsp(kDspSetTimeConstant);
    WriteDsp(TimeConstant(rate));
    WriteDsp(kDspSetBlockSize);
    WriteDsp(Low(count));
    WriteDsp(High(count));
    WriteDsp(kDspHighSpeedOutput8);
  } else {
    platform::Print("Tarvitset Sound Blaster DSP v3.x+:llä soittaaksesi nopeasti.");
  }
}

}  // namespace sound
