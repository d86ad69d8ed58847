// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/card_resampler.h"

#include <algorithm>
#include <cmath>

namespace frontend {

// Converts 16-bit samples from one rate to another through a single libsamplerate state, which
// Start creates or resets, Convert feeds and the destructor frees. A from_ of 0 means no sound is
// under way and makes Convert do nothing, so Start has to come first. A batch with end set drains
// the converter and closes the sound.
CardResampler::~CardResampler() {
  if (state_) src_delete(state_);
}

void CardResampler::Start(int from, int to) {
  from_ = from;
  to_ = to;
  if (from <= 0 || to <= 0) {
    from_ = 0;
    return;
  }
  if (state_) {
    src_reset(state_);
    return;
  }
  int error = 0;
  state_ = src_new(SRC_SINC_FASTEST, 1, &error);
  if (!state_) from_ = 0;  // no converter: silence rather than noise
}

void CardResampler::Convert(std::span<const int16_t> samples, bool end, std::vector<int16_t>& out, int copies) {
  if (from_ == 0) return;
  in_.resize(samples.size());
  src_short_to_float_array(samples.data(), in_.data(), static_cast<int>(samples.size()));
  const double ratio = static_cast<double>(to_) / from_;
  // From 22050 to 44100 Hz the ratio is 2, so 512 samples get 1280 places.
  out_.resize(static_cast<size_t>(static_cast<double>(samples.size()) * ratio) + 256);
  SRC_DATA data{};
  data.data_in = in_.data();
  data.input_frames = static_cast<long>(samples.size());
  data.src_ratio = ratio;
  data.end_of_input = end ? 1 : 0;
  for (;;) {
    data.data_out = out_.data();
    data.output_frames = static_cast<long>(out_.size());
    if (src_process(state_, &data) != 0) break;
    for (long i = 0; i < data.output_frames_gen; ++i) {
      auto value = static_cast<int16_t>(std::clamp(std::lrint(out_[i] * 32767.0f), -32768L, 32767L));
      out.insert(out.end(), copies, value);
    }
    data.data_in += data.input_frames_used;
    data.input_frames -= data.input_frames_used;
    if (data.input_frames > 0) continue;
    // Without end, what the converter holds back waits for the next batch; with it, the loop runs
    // until nothing more comes out.
    if (!end || data.output_frames_gen == 0) break;
  }
  if (end) Start(0, to_);
}

}  // namespace frontend
