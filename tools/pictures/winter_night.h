// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The winter night over Pielavesi behind the main menu, shared with the intro, which ends
// on the same sky so that the menu follows it without a jump.
#include "pictures/canvas.h"

namespace pictures::winter_night {

// Palette layout. The aurora and the title sit above entry 189, where the fade between
// pictures does not reach, so they glow on while the rest of the picture goes dark.
inline constexpr int kBlack = 0;
inline constexpr int kWhite = 1;
inline constexpr int kYellow = 2;
inline constexpr int kOutline = 3;
inline constexpr int kStar = 4;
inline constexpr int kPanel = 5;
inline constexpr int kPanelEdge = 6;
inline constexpr int kSnow = 7;
inline constexpr int kWindow = 8;
inline constexpr int kWall = 9;
inline constexpr int kRoof = 10;
inline constexpr int kForest = 11;
inline constexpr int kHill = 12;
inline constexpr int kSubtitle = 13;
inline constexpr Ramp kSky{16, 48};
inline constexpr Ramp kPlanet{64, 32};
inline constexpr Ramp kMoon{96, 12};
inline constexpr Ramp kAurora{190, 40};
inline constexpr Ramp kTitle{240, 16};
// Entries 14, 15, 108..189 and 230..239 are left free for what is drawn over the night.

inline constexpr int kTitleScale = 3;
inline constexpr int kTitleY = 16;
inline constexpr int kSubtitleY = 50;
inline constexpr const char* kTitleText = "Tolvio 2";

void SetPalette(Canvas& c);
// Sky, aurora, stars, Venus and its third moon, the snowy hills, the forest and the village.
void Draw(Canvas& c);

}  // namespace pictures::winter_night
