// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Game over: at sundown Tolvio walks away down the long country road, smaller and smaller,
// while the sun sinks behind the horizon and the sky goes dark; then GAME OVER slams in
// letter by letter, and a thank-you line under it.
#include <cmath>
#include <string>

#include "films/figure.h"
#include "films/film_kit.h"
#include "films/films.h"
#include "pictures/scenery.h"
#include "pictures/words.h"

namespace films {
namespace {

using pictures::Canvas;
using pictures::Ramp;
using pictures::Rgb;

constexpr int kFrameMs = 70;
constexpr int kFrames = 84;

constexpr Ramp kSky{16, 32};
constexpr Ramp kSun{48, 8};
constexpr int kGround = 56;
constexpr Ramp kRoad{57, 8};
constexpr int kRoadEdge = 65;
constexpr int kTrees = 66;
constexpr int kWalker = 67;
// The letters stay bright however dark the evening gets.
constexpr int kLetterFlash = 232;
constexpr int kLetterOutline = 233;
constexpr int kThanks = 234;
constexpr Ramp kLetters{240, 16};

constexpr int kHorizon = 120;
constexpr int kVanishX = 160;
constexpr int kFirstLetter = 50;
constexpr int kLetterGap = 2;
constexpr int kThanksFrame = 70;

void SetPalette(Canvas& c, double dusk) {
  // dusk 0: the sun on the horizon; 1: night.
  c.SetRamp({kSky.first, 20}, Mix({12, 6, 22}, {1, 0, 5}, dusk), Mix({44, 14, 20}, {6, 2, 10}, dusk));
  c.SetRamp({kSky.first + 20, 12}, Mix({46, 15, 20}, {7, 2, 10}, dusk), Mix({63, 34, 10}, {16, 5, 8}, dusk));
  c.SetRamp(kSun, Mix({63, 26, 4}, {30, 6, 2}, dusk), Mix({63, 56, 30}, {40, 14, 6}, dusk));
  c.SetColour(kGround, Mix({10, 5, 6}, {2, 1, 2}, dusk));
  c.SetRamp(kRoad, Mix({30, 18, 16}, {5, 3, 4}, dusk), Mix({16, 10, 12}, {3, 2, 3}, dusk));
  c.SetColour(kRoadEdge, Mix({42, 34, 20}, {8, 6, 5}, dusk));
  c.SetColour(kTrees, Mix({4, 1, 4}, {1, 0, 1}, dusk));
  c.SetColour(kWalker, {2, 1, 2});
  c.SetColour(kLetterFlash, {63, 63, 63});
  c.SetColour(kLetterOutline, {6, 0, 0});
  c.SetColour(kThanks, {60, 56, 44});
  c.SetRamp({kLetters.first, 6}, {63, 62, 40}, {63, 30, 4});
  c.SetRamp({kLetters.first + 6, 10}, {63, 24, 2}, {34, 0, 0});
}

// Half the road's width at a height on the screen.
double RoadHalfWidth(int y) { return 2 + (y - kHorizon) * 0.68; }

Canvas Sky() {
  Canvas c;
  c.VerticalGradient(0, 0, Canvas::kWidth, kHorizon, kSky);
  return c;
}

void Land(Canvas& c) {
  c.FillRect(0, kHorizon, Canvas::kWidth, Canvas::kHeight - kHorizon, kGround);
  for (int y = kHorizon; y < Canvas::kHeight; ++y) {
    int half = static_cast<int>(RoadHalfWidth(y));
    int step = (y - kHorizon) * kRoad.count / (Canvas::kHeight - kHorizon);
    c.FillRect(kVanishX - half, y, 2 * half + 1, 1, kRoad.first + step);
    c.Plot(kVanishX - half, y, kRoadEdge);
    c.Plot(kVanishX + half, y, kRoadEdge);
  }
  // Dashes down the middle, longer and further apart as they come nearer.
  for (double z = 1.0; z < 12; z *= 1.35) {
    int top = kHorizon + static_cast<int>(80 / (z + 0.5)), bottom = kHorizon + static_cast<int>(80 / z);
    if (bottom - top >= 1) c.FillRect(kVanishX, top, 1, bottom - top, kRoadEdge);
  }
  // Spruces along both sides of the road, in perspective.
  for (double z = 1.0; z < 14; z *= 1.22) {
    int base = kHorizon + static_cast<int>(82 / z);
    int height = static_cast<int>(70 / z) + 2;
    int off = static_cast<int>(RoadHalfWidth(base)) + 8 + static_cast<int>(18 / z);
    pictures::Spruce(c, kVanishX - off, base, height, kTrees);
    pictures::Spruce(c, kVanishX + off + static_cast<int>(6 / z), base, height, kTrees);
  }
}

Pose Walker(int f) {
  // He walks away from us into the sunset, slowly at first.
  double depth = 1 + 4.5 * std::pow(Progress(f, 0, 70), 1.4);
  double feet = kHorizon + 76 / depth;
  double stride = std::sin(f * 0.9);
  Pose p;
  p.scale = 1 / depth;
  p.hip_x = kVanishX + 6 / depth;
  p.hip_y = feet - HipHeight(p.scale) - std::fabs(stride) * 1.5 * p.scale;
  p.left_lift = std::max(0.0, stride);
  p.right_lift = std::max(0.0, -stride);
  p.left_arm = 0.2 + 0.15 * stride;
  p.right_arm = 0.2 - 0.15 * stride;
  p.from_behind = true;
  return p;
}

void Letters(Canvas& c, int f) {
  const std::string text = "GAME OVER";
  constexpr int kScale = 4, kY = 36;
  const int left = c.CentreX(text, kScale);
  int order = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == ' ') continue;
    int start = kFirstLetter + kLetterGap * order++;
    if (f < start) continue;
    int x = left + static_cast<int>(k) * 8 * kScale;
    std::string letter = text.substr(k, 1);
    if (f == start) {
      // It lands with a flash, a size too big.
      c.Text(x - 2, kY - 2, letter, kLetterFlash, kScale);
      c.Text(x + 2, kY + 2, letter, kLetterFlash, kScale);
      c.Text(x, kY, letter, kLetterFlash, kScale);
    } else {
      c.RampText(x, kY, letter, kLetters, kLetterOutline, kScale);
    }
  }
  if (f >= kThanksFrame) {
    // TRANSLATORS: under GAME OVER: at most 38 characters.
    const std::string thanks = pictures::Words("game-over film", "Kiitos pelaamisesta!");
    c.ShadowText(c.CentreX(thanks), 78, thanks, kThanks, kLetterOutline);
  }
}

Canvas Frame(const Canvas& sky, int f) {
  Canvas c = sky;
  double dusk = Smooth(Progress(f, 4, 74));
  SetPalette(c, dusk);
  int sun_y = static_cast<int>(std::lround(112 + 30 * Progress(f, 0, 66)));
  c.ShadedDisc(kVanishX, sun_y, 20, kSun);
  Land(c);
  DrawFigure(c, Walker(f), Silhouette(kWalker));
  Letters(c, f);
  return c;
}

}  // namespace

Film GameOverFilm() {
  Film film{"gameover.anm", kFrameMs, {}};
  const Canvas sky = Sky();
  for (int f = 0; f < kFrames; ++f) film.frames.push_back(Frame(sky, f));
  return film;
}

}  // namespace films
