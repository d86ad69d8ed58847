// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's jingle: a short action-film fanfare in E minor, 150 beats a minute, with
// a pulse-wave lead, a driving bass and drums: one bar of riff and one held high note, about
// 3.6 seconds. That fills two 32,767-byte buffers on purpose, so that the chunking is heard,
// while the menu, which reads its keys once the last chunk is on its way, still comes soon.
#include <cmath>

#include "waves/sounds.h"

namespace waves {
namespace {

constexpr double kBeat = 60.0 / 150.0;
constexpr int kRest = 99;

struct Note {
  int pitch;  // semitones from A4, or kRest
  double beats;
};

// Semitones from A4.
constexpr int kE4 = -5, kG4 = -2, kA4 = 0, kB4 = 2, kD5 = 5, kE5 = 7;
constexpr int kC2 = -33, kD2 = -31, kE2 = -29;

constexpr int kBars = 2;
constexpr Note kMelody[] = {
    {kE4, 0.5}, {kE4, 0.5}, {kG4, 0.5}, {kA4, 0.5}, {kB4, 1}, {kD5, 0.5}, {kB4, 0.5},  // bar 1
    {kE5, 3}, {kRest, 1},                                                              // bar 2
};

// The bass plays eighths under the riff; one entry a beat.
constexpr int kBassLine[] = {kE2, kE2, kC2, kD2};

void Lead(Sound& song) {
  double start = 0;
  for (const Note& note : kMelody) {
    double length = note.beats * kBeat;
    if (note.pitch != kRest) {
      double hz = NoteHz(note.pitch);
      Sound tone(song.rate, length);
      LowPass soften(3500, song.rate);
      double phase = 0;
      for (int i = 0; i < tone.Length(); ++i) {
        double t = tone.Time(i);
        double vibrato = t > 0.25 ? 0.006 * std::sin(2 * kPi * 6 * t) : 0.0;
        phase += hz * (1 + vibrato) / song.rate;
        double v = 0.7 * SquareWave(phase, 0.25) + 0.3 * SquareWave(phase * 0.5);
        tone.samples[i] = static_cast<float>(
            soften.Step(v) * Envelope(t, length * 0.95, 0.01, 0.12, 0.7, 0.05));
      }
      song.Mix(tone, start, 0.32);
    }
    start += length;
  }
}

void BassNote(Sound& song, int pitch, double at, double length) {
  Sound tone(song.rate, length);
  LowPass warm(900, song.rate);
  double hz = NoteHz(pitch);
  for (int i = 0; i < tone.Length(); ++i) {
    double t = tone.Time(i);
    double v = SawWave(hz * t) + 0.5 * SineWave(hz * 0.5 * t);
    tone.samples[i] =
        static_cast<float>(warm.Step(v) * Envelope(t, length * 0.9, 0.005, 0.08, 0.6, 0.03));
  }
  song.Mix(tone, at, 0.3);
}

void Bass(Sound& song) {
  for (int eighth = 0; eighth < 8; ++eighth) {
    BassNote(song, kBassLine[eighth / 2], eighth * kBeat / 2, kBeat / 2);
  }
  BassNote(song, kE2, 4 * kBeat, 4 * kBeat);  // the last bar rings out on one low E
}

Sound Kick(int rate) {
  Sound kick(rate, 0.18);
  double phase = 0;
  for (int i = 0; i < kick.Length(); ++i) {
    double t = kick.Time(i);
    phase += (45 + 110 * std::exp(-t * 30)) / rate;
    kick.samples[i] = static_cast<float>(SineWave(phase) * std::exp(-t * 18));
  }
  return kick;
}

Sound Hiss(int rate, double seconds, double decay, double cutoff, uint32_t seed) {
  Sound hiss(rate, seconds);
  Noise noise(seed);
  LowPass low(cutoff, rate);
  for (int i = 0; i < hiss.Length(); ++i) {
    double n = noise.Next();
    double high = n - low.Step(n);  // what the low-pass leaves out: the bright part
    hiss.samples[i] = static_cast<float>(high * std::exp(-hiss.Time(i) * decay));
  }
  return hiss;
}

void Drums(Sound& song) {
  Sound kick = Kick(song.rate);
  Sound snare = Hiss(song.rate, 0.2, 22, 900, 11);
  Sound hat = Hiss(song.rate, 0.05, 90, 5000, 12);
  Sound crash = Hiss(song.rate, 2.0, 2.2, 3000, 13);
  for (int beat = 0; beat < 4; ++beat) {
    double t = beat * kBeat;
    song.Mix(beat % 2 == 0 ? kick : snare, t, beat % 2 == 0 ? 0.5 : 0.35);
    song.Mix(hat, t + kBeat / 2, 0.12);
  }
  song.Mix(snare, 3.5 * kBeat, 0.25);  // a pick-up into the held note
  song.Mix(kick, 4 * kBeat, 0.5);
  song.Mix(crash, 4 * kBeat, 0.25);
}

}  // namespace

Sound McClaneJingle() {
  Sound song(kJingleRate, 4 * kBars * kBeat + 0.4);
  Lead(song);
  Bass(song);
  Drums(song);
  // Fade the tail so the file ends in silence.
  for (int i = 0; i < song.Length(); ++i) {
    double left = song.Time(song.Length() - i);
    if (left < 0.6) song.samples[i] *= static_cast<float>(left / 0.6);
  }
  song.BlockDc();
  song.Normalise(0.9);
  return song;
}

}  // namespace waves
