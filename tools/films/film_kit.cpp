// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/film_kit.h"

namespace films {

void Dim(pictures::Canvas& c, double level, int first, int count) {
  for (int i = first; i < first + count; ++i) c.palette[i] = Mix({0, 0, 0}, c.palette[i], level);
}

double DropHeight(double seconds, double height) {
  constexpr double kGravity = 1800;  // pixels a second squared
  constexpr double kBounce = 0.3;    // of the landing speed
  if (seconds <= 0) return height;
  double fall = std::sqrt(2 * height / kGravity);
  if (seconds < fall) return height - 0.5 * kGravity * seconds * seconds;
  double t = seconds - fall, up = kBounce * kGravity * fall;
  double h = up * t - 0.5 * kGravity * t * t;
  return std::max(0.0, h);
}

}  // namespace films
