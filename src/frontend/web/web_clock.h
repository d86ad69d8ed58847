// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real clock in the browser: the page's monotonic time (performance.now). Sleeping
// yields to the browser through the page's timer, never spinning; the time that port
// accesses cost is slept off in slices long enough for the browser's timers (which round
// short repeated timeouts up to 4 ms) and measured against the moment the work is due,
// so a timer that fires late is made up by the next slice.
#include "machine/clock.h"

namespace frontend {

class WebClock : public machine::Clock {
 public:
  // Charged time is slept off once this much has gathered.
  static constexpr machine::Micros kSleepSlice = 8'000;

  // Starts at `from`: a run that goes on in real time from where a replay brought it.
  explicit WebClock(machine::Micros from = 0);
  machine::Micros Now() const override;
  void Charge(machine::Micros cost) override;
  void AdvanceTo(machine::Micros when) override;
  bool IsVirtual() const override { return false; }

 private:
  double start_ms_;
  machine::Micros work_due_ = 0;  // when the charged work is due to be over
};

}  // namespace frontend
