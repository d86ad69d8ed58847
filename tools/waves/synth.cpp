// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "waves/synth.h"

#include <algorithm>
#include <cmath>

namespace waves {

// Supplies sample buffers, stateless oscillators and envelopes, and noise and filters that carry
// state between calls. Callers fill a Sound sample by sample, stepping each filter once per sample
// in time order. Normalise belongs last, because Mix and BlockDc both change the peak.
Sound::Sound(int sample_rate, double seconds)
    : rate(sample_rate), samples(static_cast<size_t>(std::lround(seconds * sample_rate)), 0.0f) {}

void Sound::Mix(const Sound& other, double seconds, double gain) {
  int start = static_cast<int>(std::lround(seconds * rate));
  for (int i = 0; i < other.Length(); ++i) {
    int at = start + i;
    if (at < 0 || at >= Length()) continue;
    samples[at] += static_cast<float>(other.samples[i] * gain);
  }
}

void Sound::Normalise(double peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by; dividing by it would spoil the samples.
  if (loudest == 0) return;
  float scale = static_cast<float>(peak / loudest);
  for (float& s : samples) s *= scale;
}

void Sound::BlockDc() {
  const double r = std::exp(-2 * kPi * 20.0 / rate);
  double previous_in = 0, out = 0;
  for (float& s : samples) {
    // A constant input passes at first, then fades by the factor r each sample.
    out = s - previous_in + r * out;
    previous_in = s;
    s = static_cast<float>(out);
  }
}

double SineWave(double phase) { return std::sin(2 * kPi * phase); }

double SquareWave(double phase, double duty) {
  return phase - std::floor(phase) < duty ? 1.0 : -1.0;
}

double SawWave(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }

double TriangleWave(double phase) {
  double f = phase - std::floor(phase);
  return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}

double Noise::Next() {
  // xorshift32: cheap, and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // A nonzero state never becomes zero under these shifts, so the result stays just above -1 and
  // reaches 1 at most.
  return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

double Envelope(double t, double length, double attack, double decay, double sustain,
                double release) {
  if (t < 0 || t >= length) return 0.0;
  double level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  double left = length - t;
  // Release scales whatever level was reached: 0.7 with half the release left gives 0.35.
  if (left < release) level *= left / release;
  return level;
}

LowPass::LowPass(double cutoff, int rate) : rate_(rate) { SetCutoff(cutoff); }

void LowPass::SetCutoff(double cutoff) { a_ = 1.0 - std::exp(-2 * kPi * cutoff / rate_); }

double LowPass::Step(double in) {
  y_ += a_ * (in - y_);
  return y_;
}

void Resonator::Tune(double frequency, double bandwidth) {
  // Klatt's resonator, with unit gain at zero frequency as a cascade of formants wants.
  double t = 1.0 / rate_;
  c_ = -std::exp(-2 * kPi * bandwidth * t);
  b_ = 2 * std::exp(-kPi * bandwidth * t) * std::cos(2 * kPi * frequency * t);
  // Makes a steady input settle at its own value. The past outputs are kept, so Speak can retune
  // on every sample.
  a_ = 1.0 - b_ - c_;
}

double Resonator::Step(double in) {
  double y = a_ * in + b_ * y1_ + c_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Dividing by 12.0 keeps the fraction: -5 gives about 329.6 Hz.
double NoteHz(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

}  // namespace waves
