// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time, waits, the speaker's music string and the random generator.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "machine/machine.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace platform {
namespace {

machine::Machine& M() { return *Attached().machine; }

machine::Micros Seconds(double s) { return static_cast<machine::Micros>(std::llround(s * 1e6)); }

// splitmix64: small, fast and well mixed; one state for the whole run.
constexpr uint64_t kStartState = 0x5701'0102'1997'0001ull;
uint64_t g_state = kStartState;
uint64_t g_reseeds = 0;

uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Next() {
  g_state += 0x9E3779B97F4A7C15ull;
  return Mix(g_state);
}

// Reads a number after a music command; `fallback` when there is none.
int ReadNumber(std::string_view s, size_t& i, int fallback) {
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fallback;
  int n = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
  return n;
}

}  // namespace

double Timer() { return static_cast<double>(M().TimeOfDay()) / 1e6; }

void Sleep(double seconds) { M().Sleep(Seconds(seconds)); }

bool WaitFrame(double seconds) {
  machine::Machine& m = M();
  machine::Micros deadline = m.clock.Now() + Seconds(seconds);
  // A key waiting does not cut the frame short; only an empty buffer asks for the next one.
  // The offered wait is made even when the frame is late already, so the program's steps
  // do not depend on how fast the host draws.
  if (!m.KeyWaiting()) m.WaitUntil(deadline, machine::KeyWait::kOffered);
  m.WaitUntil(deadline, machine::KeyWait::kIgnore);
  return m.KeyWaiting();
}

double MachineTime() { return static_cast<double>(M().clock.Now()) / 1e6; }

void PlayMusic(std::string_view music) {
  // No speaker is emulated: notes and rests are heard as the time they take.
  // Tempo in quarter notes a minute; a length n is 1/n of a whole note.
  int tempo = 120, length = 4;
  double seconds = 0;
  for (size_t i = 0; i < music.size();) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(music[i++])));
    auto duration = [&](int n) {
      double d = 4.0 * 60.0 / tempo / (n > 0 ? n : length);
      double dot = d / 2;
      while (i < music.size() && music[i] == '.') d += dot, dot /= 2, ++i;
      return d;
    };
    if (c == 'T') tempo = std::clamp(ReadNumber(music, i, 120), 32, 255);
    else if (c == 'L') length = std::clamp(ReadNumber(music, i, 4), 1, 64);
    else if (c == 'P' || c == 'R') seconds += duration(ReadNumber(music, i, length));
    else if (c >= 'A' && c <= 'G') {
      while (i < music.size() && (music[i] == '#' || music[i] == '+' || music[i] == '-')) ++i;
      seconds += duration(ReadNumber(music, i, 0));
    } else if (c == 'N' || c == 'O') ReadNumber(music, i, 0);
  }
  Sleep(seconds);
}

void Randomize() {
  // The time of day at full resolution, mixed with a count of reseeds: two reseeds in
  // the same tick still give independent draws.
  uint64_t tod = static_cast<uint64_t>(M().TimeOfDay());
  g_state = Mix(tod ^ Mix(++g_reseeds + kStartState));
}

double Rnd() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

void ResetRandom() {
  g_state = kStartState;
  g_reseeds = 0;
}

}  // namespace platform
