// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound Blaster Pro 2: DSP version 3.02 and the mixer, playing 8-bit samples by DMA.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "machine/audio.h"
#include "machine/clock.h"
#include "machine/dma8237.h"
#include "machine/ports.h"

namespace machine {

// Ports as offsets from the card's base.
inline constexpr uint16_t kMixerIndex = 0x4;
inline constexpr uint16_t kMixerData = 0x5;
inline constexpr uint16_t kDspReset = 0x6;
inline constexpr uint16_t kDspReadData = 0xA;
inline constexpr uint16_t kDspWrite = 0xC;       // write: command or data; read: write status
inline constexpr uint16_t kDspReadStatus = 0xE;  // bit 7: a data byte is waiting

inline constexpr uint8_t kDspStatusBit = 0x80;
inline constexpr uint8_t kDspResetAnswer = 0xAA;
inline constexpr uint8_t kDspVersionMajor = 3;
inline constexpr uint8_t kDspVersionMinor = 2;

// DSP commands.
inline constexpr uint8_t kDspDirectOutput = 0x10;
inline constexpr uint8_t kDspDmaOutput8 = 0x14;
inline constexpr uint8_t kDspSetTimeConstant = 0x40;
inline constexpr uint8_t kDspSetBlockSize = 0x48;
inline constexpr uint8_t kDspHighSpeedOutput8 = 0x91;
inline constexpr uint8_t kDspSpeakerOn = 0xD1;
inline constexpr uint8_t kDspSpeakerOff = 0xD3;
inline constexpr uint8_t kDspGetVersion = 0xE1;

// Mixer registers.
inline constexpr uint8_t kMixerResetRegister = 0x00;
inline constexpr uint8_t kMixerMasterVolume = 0x22;

class SoundBlaster : public PortDevice {
 public:
  SoundBlaster(Dma8237& dma, uint16_t base_port, int dma_channel);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  uint16_t BasePort() const { return base_; }
  int DmaChannel() const { return dma_channel_; }

  // Plays every sample that has come due by `now`.
  void Advance(Micros now);
  // True while a transfer is under way and its DMA channel can feed it. A DSP waiting
  // on a masked channel is not playing: nothing would be heard until the program acts.
  bool Playing() const;
  // When the current transfer will play its last sample if nothing stalls it
  // (kForever when not playing).
  Micros EndOfPlay() const;
  void SetAudioSink(AudioSink* sink) { sink_ = sink; }
  AudioSink* Sink() const { return sink_; }

  // The DSP's state, for tests and the records.
  bool SpeakerOn() const { return speaker_on_; }
  uint8_t TimeConstant() const { return time_constant_; }
  // Samples the current transfer still wants.
  uint32_t SamplesLeft() const { return samples_left_; }
  uint8_t MixerRegister(uint8_t index) const { return mixer_[index]; }

 private:
  void ResetDsp();
  void ResetMixer();
  void WriteDsp(uint8_t value);
  void RunCommand();
  void StartTransfer(uint32_t length);
  // Microseconds between samples at the current time constant.
  Micros SamplePeriod() const;
  int16_t ToOutput(uint8_t byte) const;
  void SendBatch();

  Dma8237& dma_;
  uint16_t base_;
  int dma_channel_;
  AudioSink* sink_ = nullptr;
  Micros now_ = 0;

  // DSP
  bool in_reset_ = false;
  std::deque<uint8_t> output_;  // bytes waiting at the read-data port
  uint8_t last_output_ = 0;
  uint8_t command_ = 0;
  bool have_command_ = false;
  std::vector<uint8_t> operands_;
  int operands_wanted_ = 0;
  bool speaker_on_ = false;
  uint8_t time_constant_;
  uint32_t block_size_ = 0;
  uint32_t samples_left_ = 0;
  Micros next_sample_ = 0;

  // Mixer
  uint8_t mixer_index_ = 0;
  std::array<uint8_t, 256> mixer_{};

  // Samples of the current Advance, handed to the sink in one go.
  std::vector<int16_t> batch_;
  Micros batch_start_ = 0;
};

}  // namespace machine
