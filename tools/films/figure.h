// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tolvio himself, drawn from a pose: a round head with a shock of hair, a torso, two arms and
// two legs, each a thick line. He is measured in display units, so he keeps his shape on the
// 4:3 screen. Angles are radians.
#include "pictures/canvas.h"

namespace films {

struct FigureColours {
  int skin, hair, shirt, trousers, ink;  // ink: eyes, mouth and shoes
};

// The same colour everywhere: a figure against the light.
inline FigureColours Silhouette(int colour) { return {colour, colour, colour, colour, colour}; }

struct Pose {
  double hip_x = 0, hip_y = 0;  // where the legs meet the torso
  double scale = 1;             // 1: about 60 units (50 rows) tall standing
  double lean = 0;              // 0 upright; pi/2 lying on his back, the head to the left
  double left_arm = 0.25, right_arm = 0.25;  // 0 hanging down, pi straight up
  double left_leg = 0.12, right_leg = 0.12;  // spread from straight down
  double left_lift = 0, right_lift = 0;      // a lifted foot, 0..1
  bool legs = true;                          // false: under a blanket
  bool eyes_open = true;
  bool mouth_open = false;
  bool from_behind = false;  // the back of his head: hair, no face
};

struct Point {
  double x, y;
};

// How far above his soles the hip is when he stands, in rows.
double HipHeight(double scale);
// Where the head's centre and the hands come to be in a pose.
Point HeadCentre(const Pose& pose);
Point LeftHand(const Pose& pose);
Point RightHand(const Pose& pose);

void DrawFigure(pictures::Canvas& c, const Pose& pose, const FigureColours& colours);

}  // namespace films
