#pragma once
// --audio wav:FILE: everything the card plays, mixed to one 44,100 Hz 16-bit mono PCM
// wave file that follows machine time (silence between the sounds).
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "machine/audio.h"
#include "machine/clock.h"

namespace frontend {

class WavOutput : public machine::AudioSink {
 public:
  static constexpr int kRate = 44'100;

  explicit WavOutput(const std::string& path);
  ~WavOutput() override;
  WavOutput(const WavOutput&) = delete;
  WavOutput& operator=(const WavOutput&) = delete;

  // False when the file could not be created.
  bool Ok() const { return file_ != nullptr; }
  void Samples(machine::Micros start, int rate, std::span<const int16_t> samples) override;
  // Writes what is left, with silence up to `end_of_run` when that is later, and
  // fixes the header. The destructor closes too; later samples are dropped.
  void Close(machine::Micros end_of_run = 0);

 private:
  int64_t FrameAt(machine::Micros when) const;
  // Hands the resampler's output to the file; `flush` also empties what it holds back.
  void Drain(bool flush);
  void EndSound();
  void WriteSilenceTo(int64_t frame);
  void WriteFrames(std::span<const int16_t> frames);
  void WriteHeader();

  std::FILE* file_ = nullptr;
  int64_t frames_written_ = 0;
  // The sound being resampled: its rate, when it began, the samples it has had and
  // the frames it has given.
  SDL_AudioStream* stream_ = nullptr;
  int stream_rate_ = 0;
  machine::Micros stream_start_ = 0;
  int64_t stream_samples_ = 0;
  int64_t stream_frames_out_ = 0;
};

}  // namespace frontend
