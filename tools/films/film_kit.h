// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the cut-scenes share: timing over frames and palette fades.
#include <algorithm>
#include <cmath>

#include "pictures/canvas.h"

namespace films {

// How far frame `frame` is through the span [start, end]: 0 before, 1 after.
inline double Progress(int frame, int start, int end) {
  if (end <= start) return frame >= end ? 1.0 : 0.0;
  return std::clamp(static_cast<double>(frame - start) / (end - start), 0.0, 1.0);
}

// Slow at both ends.
inline double Smooth(double t) { return t * t * (3 - 2 * t); }

inline pictures::Rgb Mix(pictures::Rgb a, pictures::Rgb b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Scales entries [first, first + count) towards black; level 1 leaves them as they are.
void Dim(pictures::Canvas& c, double level, int first = 0, int count = 256);

// Height above its resting place of something dropped from `height` pixels up, `seconds`
// after it was let go: it falls, bounces once, and lies still.
double DropHeight(double seconds, double height);

}  // namespace films
