// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/clock.h"

#include <cerrno>
#include <ctime>
#include <utility>

namespace machine {
namespace {

// Machine time comes either from a counter that moves only when charged or advanced, or from the
// host's monotonic clock less an offset. HandOverClock passes its calls to the counter until
// GoReal, then to a real clock that is handed the time reached.
Micros HostMonotonic() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Micros>(ts.tv_sec) * kMicrosPerSecond + ts.tv_nsec / 1000;
}

constexpr Micros kMicrosPerDay = 86'400 * kMicrosPerSecond;
constexpr Micros kSleepSlice = 1000;

}  // namespace

Micros Clock::TimeOfDay() const { return (time_of_day_at_start + Now()) % kMicrosPerDay; }

void VirtualClock::AdvanceTo(Micros when) {
  // A deadline already past is ignored, so time does not run backwards here.
  if (when > now_) now_ = when;
}

// With `from` 5,000,000 and the host at 100,000,000, start_ is 95,000,000 and Now begins at
// 5,000,000.
RealClock::RealClock(Micros from) : start_(HostMonotonic() - from) {}

Micros RealClock::Now() const { return HostMonotonic() - start_; }

void RealClock::Charge(Micros cost) {
  debt_ += cost;
  // Small costs gather first: of three charges of 400, the third brings the debt to 1200 and
  // sleeps it off in one go.
  if (debt_ >= kSleepSlice) {
    Micros until = Now() + debt_;
    debt_ = 0;
    AdvanceTo(until);
  }
}

void RealClock::AdvanceTo(Micros when) {
  // A signal cuts the sleep short; the caller looks at the signal flag and comes back.
  Micros left = when - Now();
  if (left <= 0) return;
  timespec ts{static_cast<time_t>(left / kMicrosPerSecond),
              static_cast<long>(left % kMicrosPerSecond) * 1000};
  nanosleep(&ts, nullptr);
}

HandOverClock::HandOverClock(RealClockMaker make_real) : make_real_(std::move(make_real)) {}

void HandOverClock::Charge(Micros cost) {
  if (real_) real_->Charge(cost);
  else virtual_.Charge(cost);
}

void HandOverClock::AdvanceTo(Micros when) {
  if (real_) real_->AdvanceTo(when);
  else virtual_.AdvanceTo(when);
}

void HandOverClock::GoReal() {
  if (real_) return;
  real_ = make_real_ ? make_real_(virtual_.Now()) : std::make_unique<RealClock>(virtual_.Now());
}

Micros HostTimeOfDay() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  Micros seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return seconds * kMicrosPerSecond + ts.tv_nsec / 1000;
}

}  // namespace machine
