// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --audio wav:FILE: everything the card plays, mixed to one 44,100 Hz 16-bit mono PCM
// wave file that follows machine time (silence between the sounds). The samples go
// through the live sound's converter. The file is written in place (common/output_file.h);
// a stream (a FIFO, a device) gets a header that says the longest length, since it cannot be
// made right at the end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "frontend/common/card_resampler.h"
#include "frontend/records/audio_record.h"
#include "machine/audio.h"
#include "machine/clock.h"

namespace frontend {

class WavOutput : public AudioRecord {
 public:
  static constexpr int kRate = 44'100;

  explicit WavOutput(const std::string& path);
  ~WavOutput() override;
  WavOutput(const WavOutput&) = delete;
  WavOutput& operator=(const WavOutput&) = delete;

  // False when the file could not be opened.
  bool Ok() const override { return opened_; }
  std::string Error() const override { return file_.Error(); }
  void Samples(machine::Micros start, int rate, std::span<const int16_t> samples) override;
  // Writes what is left, with silence up to `end_of_run` when that is later, and
  // fixes the header. The destructor closes too; later samples are dropped.
  void Close(machine::Micros end_of_run = 0) override;

 private:
  int64_t FrameAt(machine::Micros when) const;
  // Converts samples of the sound under way into the file; `end` also empties what the
  // converter holds back.
  void Convert(std::span<const int16_t> samples, bool end);
  void EndSound();
  void WriteSilenceTo(int64_t frame);
  void WriteFrames(std::span<const int16_t> frames);
  void WriteHeader();

  OutputFile file_;
  bool opened_ = false;
  bool closed_ = false;
  int64_t frames_written_ = 0;
  // The sound being resampled (its rate is 0 while there is none): when it began, the
  // samples it has had and the frames it has given.
  CardResampler resampler_;
  machine::Micros sound_start_ = 0;
  int64_t sound_samples_ = 0;
  int64_t sound_frames_out_ = 0;
  std::vector<int16_t> converted_;
};

}  // namespace frontend
