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
// SDL holds back the last few hundred input samples even when flushed: a sound is
// followed by this much silence before the flush, and cut back to its own length.
constexpr size_t kFlushPadding = 1024;

void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8);
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

WavOutput::WavOutput(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_) WriteHeader();
}

WavOutput::~WavOutput() { Close(); }

int64_t WavOutput::FrameAt(machine::Micros when) const {
  return (when * kRate + machine::kMicrosPerSecond / 2) / machine::kMicrosPerSecond;
}

void WavOutput::WriteHeader() {
  uint64_t data = static_cast<uint64_t>(frames_written_) * kBytesPerFrame;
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
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), file_);
  std::fseek(file_, 0, SEEK_END);
}

void WavOutput::WriteFrames(std::span<const int16_t> frames) {
  std::vector<uint8_t> bytes;
  bytes.reserve(frames.size() * kBytesPerFrame);
  for (int16_t f : frames) PutLe16(bytes, static_cast<uint16_t>(f));
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  frames_written_ += frames.size();
}

void WavOutput::WriteSilenceTo(int64_t frame) {
  static const std::array<int16_t, 4096> kSilence{};
  while (frames_written_ < frame) {
    size_t n = static_cast<size_t>(std::min<int64_t>(frame - frames_written_, kSilence.size()));
    WriteFrames({kSilence.data(), n});
  }
}

void WavOutput::Drain(bool flush) {
  if (flush) {
    static const std::array<int16_t, kFlushPadding> kSilence{};
    SDL_AudioStreamPut(stream_, kSilence.data(), sizeof(kSilence));
    SDL_AudioStreamFlush(stream_);
  }
  // No more than the sound's own length at the file's rate.
  const int64_t sound_frames = stream_samples_ * kRate / stream_rate_;
  std::vector<int16_t> out;
  while (int available = SDL_AudioStreamAvailable(stream_)) {
    out.resize(available / sizeof(int16_t));
    int got = SDL_AudioStreamGet(stream_, out.data(), available);
    if (got <= 0) break;
    int64_t wanted = std::min<int64_t>(got / sizeof(int16_t), sound_frames - stream_frames_out_);
    if (wanted <= 0) break;
    WriteFrames({out.data(), static_cast<size_t>(wanted)});
    stream_frames_out_ += wanted;
  }
}

void WavOutput::EndSound() {
  if (!stream_) return;
  Drain(true);
  SDL_FreeAudioStream(stream_);
  stream_ = nullptr;
}

void WavOutput::Samples(machine::Micros start, int rate, std::span<const int16_t> samples) {
  if (!file_ || samples.empty() || rate <= 0) return;
  machine::Micros expected =
      stream_start_ + stream_samples_ * machine::kMicrosPerSecond / std::max(stream_rate_, 1);
  bool joins = stream_ && rate == stream_rate_ && start <= expected + kJoinTolerance;
  if (!joins) {
    EndSound();
    WriteSilenceTo(FrameAt(start));
    stream_ = SDL_NewAudioStream(AUDIO_S16SYS, kMonoChannels, rate, AUDIO_S16SYS, kMonoChannels, kRate);
    if (!stream_) return;
    stream_rate_ = rate;
    stream_start_ = start;
    stream_samples_ = 0;
    stream_frames_out_ = 0;
  }
  SDL_AudioStreamPut(stream_, samples.data(), static_cast<int>(samples.size_bytes()));
  stream_samples_ += samples.size();
  Drain(false);
}

void WavOutput::Close(machine::Micros end_of_run) {
  if (!file_) return;
  EndSound();
  WriteSilenceTo(FrameAt(end_of_run));
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace frontend
