// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/web/web_audio.h"

#include "frontend/web/page_calls.h"

namespace frontend {

void WebAudio::Samples(machine::Micros start, int rate, std::span<const int16_t> samples) {
  if (samples.empty() || rate <= 0) return;
  // A piece holds one rate and one stretch of time: a new sound starts a new piece.
  machine::Micros pending_end =
      start_ + static_cast<machine::Micros>(pending_.size()) * machine::kMicrosPerSecond / (rate_ > 0 ? rate_ : 1);
  machine::Micros gap = start - pending_end;
  if (!pending_.empty() && (rate != rate_ || gap > machine::kMicrosPerSecond / rate + 1 || gap < -1)) Pump();
  if (pending_.empty()) {
    rate_ = rate;
    start_ = start;
  }
  pending_.insert(pending_.end(), samples.begin(), samples.end());
}

void WebAudio::Pump() {
  if (pending_.empty()) return;
  tolvio2_page_sound(pending_.data(), static_cast<int>(pending_.size()), rate_,
                     static_cast<double>(start_) / machine::kMicrosPerSecond);
  pending_.clear();
}

}  // namespace frontend
