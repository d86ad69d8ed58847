// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/figure.h"

#include <cmath>

namespace films {
namespace {

constexpr double kTorso = 22, kTorsoRadius = 5;
constexpr double kHeadRadius = 8, kNeck = 8;
constexpr double kArm = 17, kArmRadius = 2.2;
constexpr double kLeg = 21, kLegRadius = 2.8;
constexpr double kShoulder = 4, kHipSide = 2.5;

// The figure's own up and right on the screen in display units (y grows downwards).
struct Frame {
  Point up, right;
};

Frame Axes(const Pose& p) {
  return {{-std::sin(p.lean), -std::cos(p.lean)}, {std::cos(p.lean), -std::sin(p.lean)}};
}

// A point `k` display units from `a` along `d`: the figure is measured on the 4:3 screen,
// so its head stays round and its limbs keep their length whichever way they point.
Point Add(Point a, Point d, double k) { return {a.x + d.x * k, a.y + pictures::Rows(d.y * k)}; }

Point Neck(const Pose& p) { return Add({p.hip_x, p.hip_y}, Axes(p).up, kTorso * p.scale); }

// A limb hanging from `root`, swung out by `angle` on the side `side` (-1 left, +1 right).
Point Limb(const Pose& p, Point root, double angle, double side, double length) {
  Frame f = Axes(p);
  Point down{-f.up.x, -f.up.y};
  Point dir{down.x * std::cos(angle) + f.right.x * side * std::sin(angle),
            down.y * std::cos(angle) + f.right.y * side * std::sin(angle)};
  return Add(root, dir, length * p.scale);
}

Point Shoulder(const Pose& p, double side) {
  return Add(Add(Neck(p), Axes(p).right, side * kShoulder * p.scale), Axes(p).up, -2 * p.scale);
}

}  // namespace

double HipHeight(double scale) { return pictures::Rows(kLeg * scale); }
Point HeadCentre(const Pose& p) { return Add(Neck(p), Axes(p).up, kNeck * p.scale); }
Point LeftHand(const Pose& p) { return Limb(p, Shoulder(p, -1), p.left_arm, -1, kArm); }
Point RightHand(const Pose& p) { return Limb(p, Shoulder(p, 1), p.right_arm, 1, kArm); }

void DrawFigure(pictures::Canvas& c, const Pose& p, const FigureColours& k) {
  const double s = p.scale;
  Frame f = Axes(p);
  Point hip{p.hip_x, p.hip_y}, neck = Neck(p), head = HeadCentre(p);
  if (p.legs) {
    for (double side : {-1.0, 1.0}) {
      Point root = Add(hip, f.right, side * kHipSide * s);
      double spread = side < 0 ? p.left_leg : p.right_leg;
      double lift = side < 0 ? p.left_lift : p.right_lift;
      Point foot = Limb(p, root, spread, side, kLeg * (1 - 0.35 * lift));
      c.ThickLine(root.x, root.y, foot.x, foot.y, kLegRadius * s, k.trousers);
      c.ThickLine(foot.x, foot.y, foot.x + side * 2 * s, foot.y, 1.6 * s, k.ink);  // the shoe
    }
  }
  c.ThickLine(hip.x, hip.y, neck.x, neck.y, kTorsoRadius * s, k.shirt);
  c.ThickLine(neck.x, neck.y, head.x, head.y, 2 * s, k.skin);
  for (double side : {-1.0, 1.0}) {
    Point shoulder = Shoulder(p, side);
    Point hand = side < 0 ? LeftHand(p) : RightHand(p);
    c.ThickLine(shoulder.x, shoulder.y, hand.x, hand.y, kArmRadius * s, k.shirt);
    c.Disc(static_cast<int>(std::lround(hand.x)), static_cast<int>(std::lround(hand.y)),
           static_cast<int>(std::lround(2.2 * s)), k.skin);
  }
  // The hair is a ball; the face covers all of it but a shock on top.
  auto at = [](double v) { return static_cast<int>(std::lround(v)); };
  int radius = at(kHeadRadius * s);
  Point tuft = Add(head, f.up, 1.5 * s);
  c.Disc(at(tuft.x), at(tuft.y), radius, k.hair);
  if (p.from_behind) return;
  Point face = Add(head, f.up, -1.5 * s);
  c.Disc(at(face.x), at(face.y), at((kHeadRadius - 1) * s), k.skin);
  for (double side : {-1.0, 1.0}) {
    Point eye = Add(Add(head, f.right, side * 3 * s), f.up, -0.5 * s);
    if (p.eyes_open) {
      c.ThickLine(eye.x, eye.y, eye.x, eye.y, 0.9 * s, k.ink);
    } else {
      Point a = Add(eye, f.right, -1.5 * s), b = Add(eye, f.right, 1.5 * s);
      c.ThickLine(a.x, a.y, b.x, b.y, 0.5 * s, k.ink);
    }
  }
  Point mouth = Add(head, f.up, -4.5 * s);
  if (p.mouth_open) {
    c.ThickLine(mouth.x, mouth.y, mouth.x, mouth.y, 1.6 * s, k.ink);
  } else {
    Point a = Add(mouth, f.right, -2 * s), b = Add(mouth, f.right, 2 * s);
    c.ThickLine(a.x, a.y, b.x, b.y, 0.5 * s, k.ink);
  }
}

}  // namespace films
