// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "waves/voice.h"

#include <algorithm>
#include <cmath>

namespace waves {
namespace {

VoiceFrame At(const std::vector<VoiceFrame>& frames, double t) {
  if (t <= frames.front().time) return frames.front();
  for (size_t i = 0; i + 1 < frames.size(); ++i) {
    const VoiceFrame& a = frames[i];
    const VoiceFrame& b = frames[i + 1];
    if (t < a.time || t >= b.time) continue;
    double k = (t - a.time) / (b.time - a.time);
    auto mix = [k](double x, double y) { return x + (y - x) * k; };
    return {t,
            mix(a.pitch, b.pitch),
            mix(a.f1, b.f1),
            mix(a.f2, b.f2),
            mix(a.f3, b.f3),
            mix(a.voicing, b.voicing),
            mix(a.breath, b.breath)};
  }
  return frames.back();
}

// One glottal period of air flow (Rosenberg's pulse): the folds open smoothly, close fast,
// and stay shut for the rest of the period. The sudden closing gives the voice its edge.
double GlottalFlow(double phase) {
  constexpr double kOpening = 0.42, kClosing = 0.16;
  double p = phase - std::floor(phase);
  if (p < kOpening) return 0.5 * (1 - std::cos(kPi * p / kOpening));
  if (p < kOpening + kClosing) return std::cos(kPi / 2 * (p - kOpening) / kClosing);
  return 0.0;
}

// Formant bandwidths, hertz; the fourth formant stays put, as it does in most speech.
constexpr double kBandwidth1 = 80, kBandwidth2 = 100, kBandwidth3 = 150;
constexpr double kFormant4 = 3400, kBandwidth4 = 250;

}  // namespace

Sound Speak(const std::vector<VoiceFrame>& frames, int rate, uint32_t seed) {
  Sound sound(rate, frames.back().time);
  Resonator r1(rate), r2(rate), r3(rate), r4(rate);
  r4.Tune(std::min(kFormant4, rate * 0.42), kBandwidth4);
  Noise noise(seed), jitter(seed + 1);
  LowPass breath_colour(4000, rate);
  double phase = 0, previous_flow = 0, period_jitter = 0;
  for (int i = 0; i < sound.Length(); ++i) {
    double t = sound.Time(i);
    VoiceFrame f = At(frames, t);
    // A slow waver and a little unevenness from one period to the next keep it human.
    double pitch = f.pitch * (1.0 + 0.012 * std::sin(2 * kPi * 5.3 * t) + period_jitter);
    double before = phase;
    phase += pitch / rate;
    if (std::floor(phase) != std::floor(before)) period_jitter = 0.006 * jitter.Next();
    double flow = GlottalFlow(phase);
    // The lips radiate the change of the flow; scaled per period so low and high voices match.
    double source = (flow - previous_flow) * rate / pitch * 0.12 * f.voicing;
    previous_flow = flow;
    double hiss = breath_colour.Step(noise.Next());
    source += hiss * f.breath;
    source += hiss * 0.05 * f.voicing * flow;  // air escaping while the folds are open
    r1.Tune(f.f1, kBandwidth1);
    r2.Tune(f.f2, kBandwidth2);
    r3.Tune(f.f3, kBandwidth3);
    sound.samples[i] = static_cast<float>(r4.Step(r3.Step(r2.Step(r1.Step(source)))));
  }
  sound.Normalise(0.9);
  return sound;
}

}  // namespace waves
