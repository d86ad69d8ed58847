// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small synthesiser: a sound is a run of float samples in -1..1 at one rate.
#include <cstdint>
#include <vector>

namespace waves {

inline constexpr double kPi = 3.14159265358979323846;

struct Sound {
  int rate = 11025;
  std::vector<float> samples;

  Sound(int sample_rate, double seconds);
  int Length() const { return static_cast<int>(samples.size()); }
  double Time(int i) const { return static_cast<double>(i) / rate; }
  // Adds `other` (same rate) starting at `seconds`; what falls past the end is dropped.
  void Mix(const Sound& other, double seconds, double gain = 1.0);
  // Scales so the loudest sample reaches `peak`.
  void Normalise(double peak);
  // Takes out the slow drift a mix of saw waves leaves (a high-pass at 20 Hz), so the
  // 8-bit samples swing evenly around their midpoint.
  void BlockDc();
};

// Oscillators over a phase in cycles (any real number; only its fraction counts).
double SineWave(double phase);
double SquareWave(double phase, double duty = 0.5);
double SawWave(double phase);
double TriangleWave(double phase);

// White noise from a fixed seed: the same run of values every time.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double Next();  // -1..1
 private:
  uint32_t state_;
};

// Attack, decay to a sustain level, release at the end of the note; times in seconds.
double Envelope(double t, double length, double attack, double decay, double sustain,
                double release);

// One-pole low-pass, cut-off in hertz; call per sample.
class LowPass {
 public:
  LowPass(double cutoff, int rate);
  void SetCutoff(double cutoff);
  double Step(double in);
 private:
  int rate_;
  double a_ = 0, y_ = 0;
};

// Two-pole resonator (a band-pass around `frequency`), as the formants of a voice.
class Resonator {
 public:
  explicit Resonator(int rate) : rate_(rate) {}
  void Tune(double frequency, double bandwidth);
  double Step(double in);
 private:
  int rate_;
  double a_ = 0, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// Frequency of a note, semitones from A4 (440 Hz).
double NoteHz(int semitones_from_a4);

}  // namespace waves
