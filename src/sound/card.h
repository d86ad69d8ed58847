// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card's and the DMA controller's ports and commands, and what the driver's
// parts share among themselves.
#include <array>
#include <cstdint>

#include "sound/sound.h"

namespace sound {

// The wave player's buffer is made again on the next machine.
void ForgetSampleBuffer();

// Offsets from BasePort.
inline constexpr int16_t kMixerIndex = 0x4;
inline constexpr int16_t kMixerData = 0x5;
inline constexpr int16_t kDspReset = 0x6;
inline constexpr int16_t kDspReadData = 0xA;
inline constexpr int16_t kDspWrite = 0xC;
inline constexpr int16_t kDspWriteStatus = 0xC;
inline constexpr int16_t kDspReadStatus = 0xE;

inline constexpr uint8_t kDspStatusBit = 0x80;
inline constexpr uint8_t kDspResetAnswer = 0xAA;

// DSP commands.
inline constexpr uint8_t kDspDmaOutput8 = 0x14;
inline constexpr uint8_t kDspSetTimeConstant = 0x40;
inline constexpr uint8_t kDspSetBlockSize = 0x48;
inline constexpr uint8_t kDspHighSpeedOutput8 = 0x91;
inline constexpr uint8_t kDspSpeakerOn = 0xD1;
inline constexpr uint8_t kDspSpeakerOff = 0xD3;
inline constexpr uint8_t kDspGetVersion = 0xE1;

inline constexpr uint8_t kMixerMasterVolume = 0x22;

// The 8237 and the page registers.
inline constexpr uint16_t kDmaMask = 0x0A;
inline constexpr uint16_t kDmaMode = 0x0B;
inline constexpr uint16_t kDmaClearFlipFlop = 0x0C;
inline constexpr uint8_t kDmaMaskSet = 0x04;

struct DmaPorts {
  uint16_t page, address, count;
  uint8_t mode;  // single transfer, increment, no auto-init, memory to card
};
inline constexpr std::array<DmaPorts, 4> kDmaChannels = {{
    {0x87, 0x00, 0x01, 0x48},
    {0x83, 0x02, 0x03, 0x49},
    {0x81, 0x04, 0x05, 0x4A},
    {0x82, 0x06, 0x07, 0x4B},
}};

inline bool DmaChannelSupported() { return DmaChannel >= 0 && DmaChannel < int16_t(kDmaChannels.size()); }

// Below 23 kHz the DSP plays at normal speed, whose time constant is 1 or more only
// from 3,907 Hz on; a slower rate (or 0) cannot be played at all.
inline constexpr int32_t kHighSpeedRate = 23'000;
inline constexpr int32_t kLowestNormalRate = 3'907;
inline bool RateIsPlayable(int32_t rate) { return rate >= kLowestNormalRate; }
// The time constant the DSP is given for `rate`, at normal or high speed; either way a
// sample then takes 256 - tc microseconds.
uint8_t TimeConstant(int32_t rate);

inline uint16_t CardPort(int16_t offset) { return static_cast<uint16_t>(BasePort + offset); }

// A DSP that stops answering is told about once per PlayWave; the wave player asks
// whether it happened and starts counting again with each sound.
bool DspStoppedAnswering();
void ForgetDspSilence();

}  // namespace sound
