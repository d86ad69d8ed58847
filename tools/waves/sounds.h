// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's eight sounds, each at the rate the game plays it.
#include "waves/synth.h"

namespace waves {

inline constexpr int kJingleRate = 16000;
inline constexpr int kTownRate = 11025;
inline constexpr int kDreamRate = 6000;

Sound McClaneJingle();   // McClane.wav: the main menu's jingle, several seconds
Sound AlarmClock();      // makeday.wav: the hero wakes up
Sound CarDrives();       // autoajaa.wav
Sound CarStops();        // autoseis.wav
Sound CarSinks();        // uppoo.wav: into the lake
Sound HeyShout();        // Hey.wav: Vura interrupts
Sound FarewellLine();    // illbebck.wav: the game-over farewell
Sound DreamHorror();     // kauhu.wav: the stranger on the moon

}  // namespace waves
