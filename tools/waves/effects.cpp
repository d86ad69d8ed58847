// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The town's sound effects and the dream's horror sting.
#include <cmath>

#include "waves/sounds.h"

namespace waves {
namespace {

// A bell struck once: a few inharmonic partials dying away at their own speeds.
Sound BellStrike(int rate, double base_hz) {
  static constexpr double kPartials[][3] = {
      // ratio to the base, loudness, decay per second
      {1.0, 1.0, 9}, {2.32, 0.6, 13}, {3.1, 0.35, 18}, {4.2, 0.2, 24}};
  Sound strike(rate, 0.4);
  for (int i = 0; i < strike.Length(); ++i) {
    double t = strike.Time(i), v = 0;
    for (const auto& p : kPartials) v += p[1] * std::exp(-t * p[2]) * SineWave(base_hz * p[0] * t);
    strike.samples[i] = static_cast<float>(v);
  }
  return strike;
}

// An engine: firing pulses at `firing_hz(t)` through a muffler, with some rumble.
template <typename Firing, typename Loudness>
Sound Engine(int rate, double seconds, Firing firing_hz, Loudness loudness, uint32_t seed) {
  Sound engine(rate, seconds);
  LowPass muffler(500, rate), rumble(120, rate);
  Noise noise(seed);
  double phase = 0;
  for (int i = 0; i < engine.Length(); ++i) {
    double t = engine.Time(i);
    phase += firing_hz(t) / rate;
    double pulses = SawWave(phase) + 0.6 * SquareWave(phase * 2, 0.3);
    double v = muffler.Step(pulses) + 0.6 * rumble.Step(noise.Next());
    engine.samples[i] = static_cast<float>(v * loudness(t));
  }
  return engine;
}

}  // namespace

Sound AlarmClock() {
  // Three bursts of a hammer ringing twin bells, twenty strikes a second.
  Sound alarm(kTownRate, 2.6);
  Sound low = BellStrike(kTownRate, 1480), high = BellStrike(kTownRate, 1760);
  const double bursts[][2] = {{0.0, 0.7}, {0.9, 1.6}, {1.8, 2.2}};
  for (const auto& burst : bursts) {
    int n = 0;
    for (double t = burst[0]; t < burst[1]; t += 0.05, ++n) alarm.Mix(n % 2 ? high : low, t, 0.5);
  }
  alarm.Normalise(0.9);
  return alarm;
}

Sound CarDrives() {
  // Pulling away: the revs climb, a gear change drops them, they climb again.
  auto firing = [](double t) {
    return t < 1.0 ? 28 + 42 * t : 42 + 30 * (t - 1.0);
  };
  auto loudness = [](double t) {
    double fade_in = std::min(1.0, t / 0.15);
    double fade_out = std::min(1.0, (2.2 - t) / 0.4);
    double shift = (t > 0.95 && t < 1.05) ? 0.6 : 1.0;  // the clutch
    return fade_in * std::max(0.0, fade_out) * shift;
  };
  Sound car = Engine(kTownRate, 2.2, firing, loudness, 21);
  car.BlockDc();
  car.Normalise(0.9);
  return car;
}

Sound CarStops() {
  // Brakes squeal while the engine winds down to idle and stops.
  auto firing = [](double t) { return 50 - 22 * std::min(1.0, t / 1.0); };
  auto loudness = [](double t) { return t < 1.0 ? 0.8 : std::max(0.0, 0.8 * (1.5 - t) / 0.5); };
  Sound stop = Engine(kTownRate, 1.6, firing, loudness, 22);
  Sound squeal(kTownRate, 0.7);
  for (int i = 0; i < squeal.Length(); ++i) {
    double t = squeal.Time(i);
    double hz = 1900 + 60 * std::sin(2 * kPi * 11 * t) - 300 * t;
    double level = std::min(1.0, t / 0.05) * std::max(0.0, 1.0 - t / 0.7);
    squeal.samples[i] = static_cast<float>(0.5 * TriangleWave(hz * t) * level);
  }
  stop.Mix(squeal, 0.05);
  stop.BlockDc();
  stop.Normalise(0.9);
  return stop;
}

Sound CarSinks() {
  // A splash, then water closing over the car: bubbles rising, fewer and fewer.
  Sound sink(kTownRate, 2.4);
  Noise noise(31);
  LowPass splash_colour(1800, kTownRate), gurgle_colour(250, kTownRate);
  for (int i = 0; i < sink.Length(); ++i) {
    double t = sink.Time(i);
    double splash = splash_colour.Step(noise.Next()) * std::exp(-t * 5);
    double gurgle = gurgle_colour.Step(noise.Next()) * 1.5 * std::min(1.0, t / 0.3) *
                    std::max(0.0, 1.0 - t / 2.4);
    sink.samples[i] = static_cast<float>(splash + gurgle);
  }
  Noise timing(32);
  double t = 0.15;
  while (t < 2.2) {
    double size = 0.5 + 0.5 * (timing.Next() + 1) / 2;  // bigger bubbles sound lower
    Sound bubble(kTownRate, 0.06);
    double phase = 0;
    for (int i = 0; i < bubble.Length(); ++i) {
      double bt = bubble.Time(i);
      phase += (350 / size) * std::exp(bt * 14) / kTownRate;  // pitch rises as it bursts
      bubble.samples[i] = static_cast<float>(SineWave(phase) * std::exp(-bt * 40));
    }
    sink.Mix(bubble, t, 0.5 * (1.0 - t / 2.6));
    t += 0.03 + 0.12 * (t / 2.2) + 0.05 * (timing.Next() + 1) / 2;
  }
  sink.Normalise(0.9);
  return sink;
}

Sound DreamHorror() {
  // A low drone a semitone out of tune with itself, a thin high whine, wind rising, and a
  // sudden stab when the stranger vanishes.
  Sound horror(kDreamRate, 4.0);
  Noise noise(41);
  LowPass drone_colour(400, kDreamRate);
  Resonator wind(kDreamRate);
  for (int i = 0; i < horror.Length(); ++i) {
    double t = horror.Time(i);
    double swell = std::min(1.0, t / 1.5);
    double drone = drone_colour.Step(SawWave(55 * t) + SawWave(58.27 * t));
    double whine = (SineWave(880 * t) + SineWave(932.3 * t)) * 0.15 * swell *
                   (0.6 + 0.4 * SineWave(3 * t));
    // The resonator rings louder the higher it is tuned; the gain keeps the wind level.
    double wind_hz = 300 + 150 * t;
    wind.Tune(wind_hz, 120);
    double gust = wind.Step(noise.Next()) * 0.12 * (300 / wind_hz) * swell;
    double end = std::max(0.0, std::min(1.0, (4.0 - t) / 0.8));
    horror.samples[i] = static_cast<float>((0.5 * drone + whine + gust) * end);
  }
  Sound stab(kDreamRate, 1.4);
  const double cluster[] = {NoteHz(-21), NoteHz(-18), NoteHz(-15), NoteHz(-12), NoteHz(-9)};
  Noise hit(42);
  for (int i = 0; i < stab.Length(); ++i) {
    double t = stab.Time(i), v = 0;
    for (double hz : cluster) v += SawWave(hz * t);
    v = v / 5 + 0.6 * hit.Next() * std::exp(-t * 12);
    stab.samples[i] = static_cast<float>(v * std::exp(-t * 2.5) * std::min(1.0, t / 0.004));
  }
  horror.Mix(stab, 2.3, 2.0);
  horror.Normalise(0.9);
  return horror;
}

}  // namespace waves
