// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two spoken sounds, from the formant voice. Formant values are those of an adult
// man's vowels; the breath bursts stand for the consonants.
#include "waves/sounds.h"
#include "waves/voice.h"

namespace waves {

Sound HeyShout() {
  // "Hey!": breath through an open "e", gliding to "i"; the pitch rises and then falls, as
  // a shout across the street does.
  const std::vector<VoiceFrame> hey = {
      //  time  pitch   f1    f2    f3  voice breath
      {0.00, 210, 600, 1800, 2500, 0.0, 0.0},
      {0.02, 210, 600, 1800, 2500, 0.0, 0.5},   // "h"
      {0.07, 215, 600, 1800, 2500, 0.4, 0.3},
      {0.10, 225, 620, 1820, 2500, 1.0, 0.05},  // "e", open and loud
      {0.22, 235, 560, 1900, 2550, 1.0, 0.03},
      {0.34, 200, 420, 2100, 2650, 0.9, 0.02},  // gliding to "i"
      {0.44, 160, 300, 2250, 2750, 0.5, 0.02},
      {0.50, 140, 280, 2300, 2750, 0.0, 0.0},
      {0.55, 140, 280, 2300, 2750, 0.0, 0.0},
  };
  return Speak(hey, kTownRate, 51);
}

Sound FarewellLine() {
  // "I'll be back", slow and low, like a machine that means it.
  const std::vector<VoiceFrame> line = {
      //  time  pitch   f1    f2    f3  voice breath
      {0.00, 100, 750, 1200, 2500, 0.0, 0.0},
      {0.04, 100, 750, 1200, 2500, 1.0, 0.0},   // "ai"
      {0.22, 98, 650, 1350, 2500, 1.0, 0.0},
      {0.32, 96, 380, 1900, 2550, 1.0, 0.0},
      {0.38, 95, 350, 1050, 2600, 0.7, 0.0},    // "l"
      {0.46, 94, 350, 1000, 2600, 0.6, 0.0},
      {0.48, 94, 250, 1000, 2300, 0.12, 0.0},   // "b": lips closed, a hum behind them
      {0.53, 94, 250, 1000, 2300, 0.12, 0.0},
      {0.53, 100, 280, 1800, 2700, 0.2, 0.4},   // lips open
      {0.56, 102, 280, 2250, 2900, 1.0, 0.0},   // "ii"
      {0.72, 104, 280, 2250, 2900, 1.0, 0.0},
      {0.76, 100, 250, 1100, 2300, 0.12, 0.0},  // "b"
      {0.82, 100, 250, 1100, 2300, 0.12, 0.0},
      {0.82, 104, 600, 1500, 2500, 0.2, 0.4},
      {0.85, 106, 700, 1750, 2500, 1.0, 0.0},   // "ä"
      {1.02, 95, 680, 1720, 2500, 1.0, 0.0},
      {1.10, 85, 500, 1900, 2500, 0.0, 0.0},    // "k": closed...
      {1.18, 85, 500, 1900, 2500, 0.0, 0.0},
      {1.18, 85, 400, 1900, 2600, 0.0, 0.7},    // ...and released
      {1.24, 85, 400, 1900, 2600, 0.0, 0.0},
      {1.30, 85, 400, 1900, 2600, 0.0, 0.0},
  };
  return Speak(line, kTownRate, 52);
}

}  // namespace waves
