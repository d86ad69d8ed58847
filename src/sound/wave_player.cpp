// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PlayWave: a wave file's samples through one buffer to the card, chunk by chunk.
#include <algorithm>
#include <memory>

#include "platform/platform.h"
#include "sound/card.h"
#include "sound/sound.h"

namespace sound {
namespace {

// The canonical RIFF header, skipped unread: the request says how to play the bytes.
constexpr uint64_t kWaveHeaderBytes = 44;
constexpr uint32_t kSampleBufferBytes = 32'767;
constexpr uint8_t kSilentSample = 0x80;
constexpr int16_t kPlayVolume = 13;
// Each port access of the next chunk's set-up takes this long on the machine: its mask,
// the controller's eight writes, its unmask and the five DSP bytes, each after a look at
// the DSP's status.
constexpr double kPortAccessSeconds = 8e-6;
constexpr int kChunkSetUpAccesses = 20;

// Made by the first call and kept: a transfer goes on reading it after we return.
bool g_have_sample_buffer = false;
platform::FarPointer g_sample_buffer;
// Machine time at which the chunk PlayWave left playing has played; 0: none.
double g_last_chunk_end = 0;

platform::FarPointer SampleBuffer() {
  if (!g_have_sample_buffer) {
    g_sample_buffer = platform::AllocateDosMemory(kSampleBufferBytes);
    g_have_sample_buffer = true;
  }
  return g_sample_buffer;
}

// The time one sample takes at `rate`: the card plays at the rate its time constant gives
// (1,000,000 / (256 - tc): 11025 Hz plays at 11,111 Hz), not at the rate asked for.
double SamplePeriod(int32_t rate) { return (256 - TimeConstant(rate)) * 1e-6; }

// When the next chunk is to take over from the one started just now: as its set-up ends
// one sample period after this chunk's last sample, so the sound goes on without a gap.
// Never before that last sample is due, though: the next chunk's first access masks the
// channel, which would cut it off.
double NextChunkTime(int32_t length, int32_t rate) {
  const double period = SamplePeriod(rate);
  const double set_up = kChunkSetUpAccesses * kPortAccessSeconds;
  return platform::MachineTime() + length * period - std::min(set_up, period);
}

// The chunk under way plays out on the card by itself: the wait only lets its time pass,
// looking at no port meanwhile.
void SleepUntil(double machine_time) {
  double left = machine_time - platform::MachineTime();
  if (left > 0) platform::Sleep(left);
}

}  // namespace

void ForgetSampleBuffer() { g_have_sample_buffer = false; }

void PlayWave(std::string_view file, int32_t rate) {
  g_last_chunk_end = 0;
  // Read only: a missing wave is not made into an empty one, and plays nothing.
  std::unique_ptr<platform::BinaryInput> wave = platform::OpenBinaryInput(file);
  if (!wave || wave->Length() <= kWaveHeaderBytes) return;
  if (!RateIsPlayable(rate)) return;

  ForgetDspSilence();
  int16_t irq_number = 0;
  if (!ParseBlaster(DmaChannel, BasePort, irq_number)) return;
  if (!ResetDsp()) return;  // no card there: stay silent rather than wait on it
  SetSpeaker(kTrue);
  int16_t right = kPlayVolume, left = kPlayVolume;
  MasterVolume(right, left, kFalse);
  if (DspStoppedAnswering()) return;

  platform::FarPointer buffer_at = SampleBuffer();
  std::span<uint8_t> buffer = platform::Memory(buffer_at, kSampleBufferBytes);
  // Every chunk is sent at this length, the last one too (its tail is silence).
  const uint64_t data_bytes = wave->Length() - kWaveHeaderBytes;
  const int32_t length = static_cast<int32_t>(std::min<uint64_t>(data_bytes, kSampleBufferBytes));

  for (uint64_t chunk = 0;; ++chunk) {
    // Stop the controller before the buffer it may still be reading is refilled.
    if (DmaChannelSupported()) platform::Out(kDmaMask, static_cast<uint8_t>(DmaChannel + kDmaMaskSet));
    size_t got = wave->Read(kWaveHeaderBytes + chunk * kSampleBufferBytes, buffer);
    // The rest of a short last chunk is silence: 0x80 is the level at rest of unsigned
    // 8-bit sound (0 would hold the speaker at full negative swing, a thump).
    std::fill(buffer.begin() + got, buffer.end(), kSilentSample);
    StartPlayback(buffer_at.segment, buffer_at.offset, length, rate);
    if (DspStoppedAnswering()) return;
    // With no channel to play on nothing was started, and there is nothing to wait for.
    if (!DmaChannelSupported()) {
      if (got < kSampleBufferBytes) return;
      continue;
    }
    if (got < kSampleBufferBytes) {
      // The file has ended; this chunk plays on.
      g_last_chunk_end = platform::MachineTime() + length * SamplePeriod(rate);
      return;
    }
    SleepUntil(NextChunkTime(length, rate));
  }
}

void WaitUntilPlayed() {
  SleepUntil(g_last_chunk_end);
  g_last_chunk_end = 0;
}

}  // namespace sound
