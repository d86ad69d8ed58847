// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/sound_blaster.h"

namespace machine {
namespace {

// Status bits other than bit 7 float high on the real card.
constexpr uint8_t kStatusIdleBits = 0x7F;
constexpr uint8_t kUnusedPortValue = 0xFF;
// About 11 kHz until the program sets a rate.
constexpr uint8_t kDefaultTimeConstant = 0xA6;
// Both channels at full level after a mixer reset.
constexpr uint8_t kDefaultMasterVolume = 0xFF;
constexpr int kVolumeSteps = 15;
constexpr int kSilenceByte = 0x80;
// 8-bit samples become the top byte of 16-bit ones.
constexpr int kSampleScale = 256;
// The period of a time constant: 256 - tc microseconds.
constexpr Micros kTimeConstantBase = 256;

// Operand bytes of the DSP commands this card knows; every other command takes none.
struct CommandInfo {
  uint8_t first, last;
  int operands;
};
constexpr CommandInfo kCommandOperands[] = {
    {0x10, 0x10, 1},  // direct 8-bit output
    {0x14, 0x17, 2},  // 8-bit and ADPCM DMA output
    {0x24, 0x24, 2},  // 8-bit DMA input
    {0x38, 0x38, 1},  // MIDI output
    {0x40, 0x40, 1},  // time constant
    {0x48, 0x48, 2},  // block size
    {0x74, 0x77, 2},  // ADPCM DMA output
    {0x80, 0x80, 2},  // silence
    {0xE0, 0xE0, 1},  // identification
    {0xE4, 0xE4, 1},  // write test register
};

int OperandCount(uint8_t command) {
  for (const CommandInfo& info : kCommandOperands) {
    if (command >= info.first && command <= info.last) return info.operands;
  }
  return 0;
}

}  // namespace

SoundBlaster::SoundBlaster(Dma8237& dma, uint16_t base_port, int dma_channel)
    : dma_(dma), base_(base_port), dma_channel_(dma_channel),
      time_constant_(kDefaultTimeConstant) {
  ResetMixer();
}

void SoundBlaster::ResetMixer() {
  mixer_.fill(0);
  mixer_[kMixerMasterVolume] = kDefaultMasterVolume;
}

void SoundBlaster::ResetDsp() {
  output_.clear();
  output_.push_back(kDspResetAnswer);
  have_command_ = false;
  operands_.clear();
  speaker_on_ = false;
  time_constant_ = kDefaultTimeConstant;
  samples_left_ = 0;
}

uint8_t SoundBlaster::In(uint16_t port) {
  switch (port - base_) {
    case kMixerIndex:
      return mixer_index_;
    case kMixerData:
      return mixer_[mixer_index_];
    case kDspReadData:
      if (!output_.empty()) {
        last_output_ = output_.front();
        output_.pop_front();
      }
      return last_output_;
    case kDspWrite:
      return kStatusIdleBits;  // always ready for the next byte
    case kDspReadStatus:
      return output_.empty() ? kStatusIdleBits : (kDspStatusBit | kStatusIdleBits);
    default:
      return kUnusedPortValue;
  }
}

void SoundBlaster::Out(uint16_t port, uint8_t value) {
  switch (port - base_) {
    case kMixerIndex:
      mixer_index_ = value;
      break;
    case kMixerData:
      if (mixer_index_ == kMixerResetRegister) {
        ResetMixer();
      } else {
        mixer_[mixer_index_] = value;
      }
      break;
    case kDspReset:
      // 1 holds the DSP in reset; the 0 that follows lets it answer.
      if (value & 1) {
        in_reset_ = true;
        samples_left_ = 0;  // a reset cuts off the sound under way
      } else if (in_reset_) {
        in_reset_ = false;
        ResetDsp();
      }
      break;
    case kDspWrite:
      WriteDsp(value);
      break;
    default:
      break;
  }
}

void SoundBlaster::WriteDsp(uint8_t value) {
  if (!have_command_) {
    command_ = value;
    have_command_ = true;
    operands_.clear();
    operands_wanted_ = OperandCount(value);
  } else {
    operands_.push_back(value);
  }
  if (static_cast<int>(operands_.size()) < operands_wanted_) return;
  have_command_ = false;
  RunCommand();
}

void SoundBlaster::RunCommand() {
  auto length = [&] { return (operands_[0] | (operands_[1] << 8)) + 1u; };
  switch (command_) {
    case kDspDmaOutput8:
      StartTransfer(length());
      break;
    case kDspSetTimeConstant:
      time_constant_ = operands_[0];
      break;
    case kDspSetBlockSize:
      block_size_ = length();
      break;
    case kDspHighSpeedOutput8:
      StartTransfer(block_size_);
      break;
    case kDspSpeakerOn:
      speaker_on_ = true;
      break;
    case kDspSpeakerOff:
      speaker_on_ = false;
      break;
    case kDspGetVersion:
      output_.push_back(kDspVersionMajor);
      output_.push_back(kDspVersionMinor);
      break;
    default:
      break;
  }
}

void SoundBlaster::StartTransfer(uint32_t length) {
  // A new block replaces the one under way; its first byte is asked for at once.
  samples_left_ = length;
  next_sample_ = now_;
}

Micros SoundBlaster::SamplePeriod() const {
  // Normal speed plays 1,000,000 / (256 - tc) samples a second; high speed's
  // 256,000,000 / (65536 - (tc << 8)) is the same rate, so one period serves both.
  return kTimeConstantBase - time_constant_;
}

int16_t SoundBlaster::ToOutput(uint8_t byte) const {
  if (!speaker_on_) return 0;
  uint8_t volume = mixer_[kMixerMasterVolume];
  int level_sum = (volume >> 4) + (volume & 0x0F);  // left and right levels  // twice the mean of the two levels
  int sample = (byte - kSilenceByte) * kSampleScale;
  return static_cast<int16_t>(sample * level_sum / (2 * kVolumeSteps));
}

void SoundBlaster::Advance(Micros now) {
  if (now < now_) return;
  now_ = now;
  batch_.clear();
  Micros period = SamplePeriod();
  while (samples_left_ > 0 && next_sample_ <= now) {
    uint8_t byte = 0;
    if (!dma_.TakeByte(dma_channel_, byte)) {
      // No byte from the controller: the DSP waits, silent, and asks again later.
      Micros behind = now - next_sample_;
      next_sample_ += (behind / period + 1) * period;
      break;
    }
    if (batch_.empty()) batch_start_ = next_sample_;
    batch_.push_back(ToOutput(byte));
    --samples_left_;
    next_sample_ += period;
  }
  SendBatch();
}

void SoundBlaster::SendBatch() {
  if (batch_.empty() || sink_ == nullptr) return;
  int rate = static_cast<int>((kMicrosPerSecond + SamplePeriod() / 2) / SamplePeriod());
  sink_->Samples(batch_start_, rate, batch_);
}

bool SoundBlaster::Playing() const { return samples_left_ > 0 && dma_.Available(dma_channel_); }

Micros SoundBlaster::EndOfPlay() const {
  if (!Playing()) return kForever;
  return next_sample_ + (static_cast<Micros>(samples_left_) - 1) * SamplePeriod();
}

}  // namespace machine
