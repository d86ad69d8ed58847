// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Machine time in microseconds. The machine is passive: time passes only through the clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace machine {

using Micros = int64_t;
inline constexpr Micros kForever = INT64_MAX;
inline constexpr Micros kMicrosPerSecond = 1'000'000;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Micros Now() const = 0;
  // Time a piece of work costs (a port access, say).
  virtual void Charge(Micros cost) = 0;
  // Lets time run until `when` (virtual: jumps; real: sleeps).
  virtual void AdvanceTo(Micros when) = 0;
  virtual bool IsVirtual() const = 0;
  // Time of day at machine time 0, in microseconds since midnight.
  Micros time_of_day_at_start = 0;
  Micros TimeOfDay() const;
};

// Advances only when the program waits or is charged time: identical runs, in milliseconds.
class VirtualClock : public Clock {
 public:
  Micros Now() const override { return now_; }
  void Charge(Micros cost) override { now_ += cost; }
  void AdvanceTo(Micros when) override;
  bool IsVirtual() const override { return true; }

 private:
  Micros now_ = 0;
};

// Host monotonic time. Charged costs are slept off in slices of at least 1 ms.
class RealClock : public Clock {
 public:
  // Starts at `from`: a run that goes on in real time from where a replay brought it.
  explicit RealClock(Micros from = 0);
  Micros Now() const override;
  void Charge(Micros cost) override;
  void AdvanceTo(Micros when) override;
  bool IsVirtual() const override { return false; }

 private:
  Micros start_;
  Micros debt_ = 0;
};

// Virtual until it is told to run in real time, then host time from the machine time
// reached: a replayed journal takes milliseconds, and the play goes on in real time.
class HandOverClock : public Clock {
 public:
  // Makes the real clock, going on from machine time `from`.
  using RealClockMaker = std::function<std::unique_ptr<Clock>(Micros from)>;
  // `make_real`: the clock the play goes on with; the host's RealClock when none is given
  // (the browser has its own).
  explicit HandOverClock(RealClockMaker make_real = {});
  Micros Now() const override { return real_ ? real_->Now() : virtual_.Now(); }
  void Charge(Micros cost) override;
  void AdvanceTo(Micros when) override;
  bool IsVirtual() const override { return !real_; }
  // From now on the clock is the host's; nothing happens when it is already.
  void GoReal();

 private:
  RealClockMaker make_real_;
  VirtualClock virtual_;
  std::unique_ptr<Clock> real_;
};

// Host time of day, microseconds since local midnight.
Micros HostTimeOfDay();

}  // namespace machine
