// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/web/web_clock.h"

#include <emscripten.h>

#include <algorithm>

#include "frontend/web/page_calls.h"

namespace frontend {

// Setting the origin back by `from` makes Now() begin there: 5'000'000 puts start_ms_ 5000 ms
// before the page's present time.
WebClock::WebClock(machine::Micros from) : start_ms_(emscripten_get_now() - static_cast<double>(from) / 1000.0) {}

machine::Micros WebClock::Now() const {
  return static_cast<machine::Micros>((emscripten_get_now() - start_ms_) * 1000.0);
}

void WebClock::Charge(machine::Micros cost) {
  machine::Micros now = Now();
  // New work queues behind work still owed, but idle time earns no credit: due 3'000, now 10'000,
  // cost 500 gives 10'500.
  work_due_ = std::max(work_due_, now) + cost;
  if (work_due_ - now >= kSleepSlice) AdvanceTo(work_due_);
}

void WebClock::AdvanceTo(machine::Micros when) {
  machine::Micros left = when - Now();
  if (left > 0) tolvio2_page_sleep(static_cast<double>(left) / 1000.0);
}

}  // namespace frontend
