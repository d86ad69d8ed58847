// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/records/wav_output.h"

#include <algorithm>
#include <array>
#include <vector>

namespace frontend {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint16_t kBytesPerFrame = 2;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kMonoChannels = 1;
// A batch that starts this much after the previous one ended is a new sound: the
// file is realigned to machine time there. Smaller differences are the rounding of
// the card's rate and are played straight on.
constexpr machine::Micros kJoinTolerance = 1000;

void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::unique_ptr<AudioRecord> OpenAudioRecord(const std::string& file) { return std::make_unique<WavOutput>(file); }

WavOutput::WavOutput(const std::string& path) {
  opened_ = file_.Open(path);
  if (opened_) WriteHeader();
}

WavOutput::~WavOutput() { Close(); }

int64_t WavOutput::FrameAt(machine::Micros when) const {
  return (when * kRate + machine::kMicrosPerSecond / 2) / machine::kMicrosPerSecond;
}

void WavOutput::WriteHeader() {
  // Until the end, and for good in a stream: as long as a wave file can say.
  uint64_t data = closed_ ? static_cast<uint64_t>(frames_written_) * kBytesPerFrame : UINT32_MAX;
  uint32_t data_bytes = static_cast<uint32_t>(std::min<uint64_t>(data, UINT32_MAX - kHeaderBytes));
  std::vector<uint8_t> h;
  PutTag(h, "RIFF");
  PutLe32(h, kHeaderBytes - 8 + data_bytes);
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  PutLe32(h, 16);
  PutLe16(h, kPcmFormat);
  PutLe16(h, kMonoChannels);
  PutLe32(h, kRate);
  PutLe32(h, kRate * kBytesPerFrame);
  PutLe16(h, kBytesPerFrame);
  PutLe16(h, kBitsPerSample);
  PutTag(h, "data");
  PutLe32(h, data_bytes);
  std::string_view bytes(reinterpret_cast<const char*>(h.data()), h.size());
  if (closed_) {
    file_.WriteAt(0, bytes);
  } else {
    file_.Write(bytes);
  }
}

void WavOutput::WriteFrames(std::span<const int16_t> frames) {
  std::vector<uint8_t> bytes;
  bytes.reserve(frames.size() * kBytesPerFrame);
  for (int16_t f : frames) PutLe16(bytes, static_cast<uint16_t>(f));
  file_.Write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  frames_written_ += frames.size();
}

void WavOutput::WriteSilenceTo(int64_t frame) {
  static const std::array<int16_t, 4096> kSilence{};
  while (frames_written_ < frame) {
    size_t n = static_cast<size_t>(std::min<int64_t>(frame - frames_written_, kSilence.size()));
    WriteFrames({kSilence.data(), n});
  }
}

void WavOutput::Convert(std::span<const int16_t> samples, bool end) {
  const int rate = resampler_.From();
  if (rate == 0) return;
  converted_.clear();
  resampler_.Convert(samples, end, converted_);
  // No more than the sound's own length at the file's rate, so the file keeps to machine time.
  const int64_t sound_frames = sound_samples_ * kRate / rate;
  const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(converted_.size()), sound_frames - sound_frames_out_);
  if (wanted <= 0) return;
  WriteFrames({converted_.data(), static_cast<size_t>(wanted)});
  sound_frames_out_ += wanted;
}

void WavOutput::EndSound() { Convert({}, true); }

void WavOutput::Samples(machine::Micros start, int rate, std::span<const int16_t> samples) {
  if (!opened_ || closed_ || samples.empty() || rate <= 0) return;
  const int sound_rate = resampler_.From();
  machine::Micros expected = sound_start_ + sound_samples_ * machine::kMicrosPerSecond / std::max(sound_rate, 1);
  bool joins = sound_rate == rate && start <= expected + kJoinTolerance;
  if (!joins) {
    EndSound();
    WriteSilenceTo(FrameAt(start));
    resampler_.Start(rate, kRate);
    sound_start_ = start;
    sound_samples_ = 0;
    sound_frames_out_ = 0;
  }
  sound_samples_ += static_cast<int64_t>(samples.size());
  Convert(samples, false);
}

void WavOutput::Close(machine::Micros end_of_run) {
  if (!opened_ || closed_) return;
  EndSound();
  WriteSilenceTo(FrameAt(end_of_run));
  closed_ = true;
  WriteHeader();
  file_.Close();
}

}  // namespace frontend
