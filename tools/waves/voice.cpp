#include "waves/voice.h"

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

// One glottal period: the folds open smoothly, then snap shut.
double GlottalPulse(double phase) {
  constexpr double kOpen = 0.6;
  double p = phase - std::floor(phase);
  if (p >= kOpen) return 0.0;
  double s = std::sin(kPi * p / kOpen);
  return s * s;
}

}  // namespace

Sound Speak(const std::vector<VoiceFrame>& frames, int rate, uint32_t seed) {
  Sound sound(rate, frames.back().time);
  Resonator r1(rate), r2(rate), r3(rate);
  Noise noise(seed);
  LowPass breath_colour(3000, rate);
  double phase = 0, previous = 0;
  for (int i = 0; i < sound.Length(); ++i) {
    double t = sound.Time(i);
    VoiceFrame f = At(frames, t);
    // A slow waver keeps the voice from sounding like a buzzer.
    double pitch = f.pitch * (1.0 + 0.012 * std::sin(2 * kPi * 5.3 * t));
    phase += pitch / rate;
    double pulse = GlottalPulse(phase);
    double source = (pulse - previous) * 8.0 * f.voicing;  // lips radiate the change
    previous = pulse;
    source += breath_colour.Step(noise.Next()) * f.breath;
    r1.Tune(f.f1, 70);
    r2.Tune(f.f2, 100);
    r3.Tune(f.f3, 160);
    double out = r3.Step(r2.Step(r1.Step(source)));
    sound.samples[i] = static_cast<float>(out);
  }
  sound.Normalise(0.9);
  return sound;
}

}  // namespace waves
