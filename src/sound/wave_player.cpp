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
// Between chunks: how often to look at the DMA count, and how long past the chunk's
// own playing time to wait at most.
constexpr double kPollSeconds = 0.01;
constexpr double kChunkSlackSeconds = 0.1;

// Made by the first call and kept: a transfer goes on reading it after we return.
bool g_have_sample_buffer = false;
platform::FarPointer g_sample_buffer;
// Machine time by which the chunk PlayWave left playing has surely ended; 0: none.
double g_last_chunk_deadline = 0;

platform::FarPointer SampleBuffer() {
  if (!g_have_sample_buffer) {
    g_sample_buffer = platform::AllocateDosMemory(kSampleBufferBytes);
    g_have_sample_buffer = true;
  }
  return g_sample_buffer;
}

uint16_t DmaCount() {
  const DmaPorts& dma = kDmaChannels[DmaChannel];
  platform::Out(kDmaClearFlipFlop, 0);
  uint8_t low = platform::In(dma.count);
  uint8_t high = platform::In(dma.count);
  return static_cast<uint16_t>(low | (high << 8));
}

// When a chunk started now has played: its own playing time, and a little more.
double ChunkDeadline(int32_t length, int32_t rate) {
  return platform::MachineTime() + static_cast<double>(length) / rate + kChunkSlackSeconds;
}

// Waits until the chunk under way has gone through the controller, so each chunk is
// heard whole before the next one takes the buffer; never past `deadline`.
void WaitForChunk(double deadline) {
  while (platform::MachineTime() < deadline && DmaCount() != kDmaCountDone) {
    platform::Sleep(kPollSeconds);
  }
}

}  // namespace

void ForgetSampleBuffer() { g_have_sample_buffer = false; }

void PlayWave(std::string_view file, int32_t rate) {
  g_last_chunk_deadline = 0;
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
    const double deadline = DmaChannelSupported() ? ChunkDeadline(length, rate) : 0;
    if (got < kSampleBufferBytes) {
      g_last_chunk_deadline = deadline;  // the file has ended; this chunk plays on
      return;
    }
    WaitForChunk(deadline);
  }
}

void WaitUntilPlayed() {
  WaitForChunk(g_last_chunk_deadline);
  g_last_chunk_deadline = 0;
}

}  // namespace sound
