// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The celebration of a finished episode: fireworks over the lake at night, their sparks
// mirrored in the water, "ONNEKSI OLKOON!" in running rainbow colours, and Tolvio jumping
// for joy on the shore with both arms up.
#include <cmath>
#include <iterator>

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

// Builds the whole celebration film in memory, one indexed-colour picture per frame. The still
// scenery is painted once, and each frame starts from a copy of it, gets its own palette, and then
// has rockets, lettering and the jumping figure drawn on top. Everything that moves is worked out
// from the frame number alone, with no state carried between frames, so a frame can be drawn by
// itself and comes out the same every time. Pixels hold palette entries, so the entry ranges set
// out in the constants tie the palette code to the drawing code.
constexpr int kFrameMs = 70;
constexpr int kFrames = 110;
constexpr double kSecondsPerFrame = kFrameMs / 1000.0;

constexpr int kOutline = 3;
constexpr int kStar = 4;
constexpr int kFarForest = 5;
constexpr int kShoreColour = 6;
constexpr FigureColours kTolvio{7, 8, 9, 10, 11};
constexpr Ramp kSky{16, 32};
constexpr Ramp kLake{48, 16};
// Five firework colours, each from its brightest spark down to embers.
constexpr int kSparkFirst = 190;
// The spark ramps fill entries 190 to 229 (5 colours of 8 steps), right up to kFlash at 230; more
// steps or colours would run into the entries after them.
constexpr int kSparkSteps = 8;
constexpr int kSparkColours = 5;
constexpr int kFlash = 230;
constexpr int kSubtitle = 231;
constexpr Ramp kRainbow{240, 16};

constexpr int kHorizon = 150;
constexpr int kShoreY = 188;

struct Rocket {
  int launch;  // frame it leaves the ground
  int x, burst_y;
  int colour;  // 0..4
};

// A rocket's index here also seeds its Scatter values, so reordering the table changes the shape
// of the bursts.
constexpr Rocket kRockets[] = {
    {0, 84, 84, 0},   {8, 232, 74, 2},   {18, 156, 64, 1},  {26, 62, 92, 3},
    {32, 262, 90, 4}, {42, 120, 70, 2},  {50, 206, 62, 0},  {58, 46, 78, 1},
    {64, 278, 68, 3}, {72, 170, 86, 4},  {80, 100, 66, 2},  {86, 244, 80, 0},
    {92, 150, 72, 1}, {98, 60, 70, 4},
};
constexpr int kClimbFrames = 10;
constexpr int kSparks = 64;
constexpr double kSparkLife = 1.5;  // seconds

// Sets the colours for frame f; only the title's rainbow depends on f. It must run before Dim,
// which scales whatever the palette holds.
void SetPalette(Canvas& c, int f) {
  c.SetColour(kOutline, {2, 1, 6});
  c.SetColour(kStar, {40, 40, 50});
  c.SetColour(kFarForest, {1, 2, 4});
  c.SetColour(kShoreColour, {3, 4, 4});
  c.SetColour(kTolvio.skin, {58, 44, 34});
  c.SetColour(kTolvio.hair, {56, 46, 12});
  c.SetColour(kTolvio.shirt, {44, 10, 10});
  c.SetColour(kTolvio.trousers, {10, 14, 34});
  c.SetColour(kTolvio.ink, {4, 3, 3});
  c.SetRamp(kSky, {1, 0, 6}, {10, 4, 24});
  c.SetRamp(kLake, {6, 4, 18}, {1, 1, 6});
  const Rgb hot[kSparkColours] = {{63, 50, 44}, {48, 63, 44}, {63, 63, 40}, {54, 44, 63}, {44, 63, 63}};
  const Rgb cold[kSparkColours] = {{18, 0, 2}, {0, 14, 2}, {20, 10, 0}, {10, 0, 20}, {0, 12, 16}};
  const Rgb full[kSparkColours] = {{63, 12, 8}, {14, 60, 10}, {63, 46, 6}, {40, 14, 63}, {8, 50, 63}};
  for (int k = 0; k < kSparkColours; ++k) {
    int first = kSparkFirst + k * kSparkSteps;
    c.SetRamp({first, 3}, hot[k], full[k]);
    c.SetRamp({first + 3, kSparkSteps - 3}, full[k], cold[k]);
  }
  c.SetColour(kFlash, {63, 63, 63});
  c.SetColour(kSubtitle, {63, 58, 30});
  // The title's colours run down through its rows.
  for (int i = 0; i < kRainbow.count; ++i) {
    // The 16 entries span 0.6 of the colour wheel, and 0.04 a frame brings the cycle round every
    // 25 frames. Adding 10 keeps fmod's argument positive (the last frame subtracts 4.36), so
    // sector never goes negative.
    double hue = std::fmod(i / 16.0 * 0.6 - f * 0.04 + 10.0, 1.0) * 6;
    int sector = static_cast<int>(hue);
    double t = hue - sector;
    auto up = [t](double lo) { return static_cast<uint8_t>(std::lround(lo + (63 - lo) * t)); };
    auto down = [t](double lo) { return static_cast<uint8_t>(std::lround(63 - (63 - lo) * t)); };
    const uint8_t lo = 24;
    Rgb rgb[] = {{63, up(lo), lo}, {down(lo), 63, lo}, {lo, 63, up(lo)},
                 {lo, down(lo), 63}, {up(lo), lo, 63}, {63, lo, down(lo)}};
    c.SetColour(kRainbow.first + i, rgb[sector % 6]);
  }
}

// Paints pixels only; the colours come from SetPalette in each frame.
Canvas Background() {
  Canvas c;
  c.VerticalGradient(0, 0, Canvas::kWidth, kHorizon, kSky);
  pictures::Stars(c, 0, 0, Canvas::kWidth, kHorizon - 10, kSky, 140, kStar, 2002);
  c.FillRect(0, kHorizon - 2, Canvas::kWidth, 2, kFarForest);
  for (int x = 1; x < Canvas::kWidth; x += 4) {
    pictures::Spruce(c, x + (x * 7) % 3, kHorizon, 5 + (x * 13) % 9, kFarForest);
  }
  c.VerticalGradient(0, kHorizon, Canvas::kWidth, kShoreY - kHorizon, kLake);
  c.FillRect(0, kShoreY, Canvas::kWidth, Canvas::kHeight - kShoreY, kShoreColour);
  for (int x = 0; x < Canvas::kWidth; x += 3) {
    c.FillRect(x, kShoreY - 1 - (x * 5) % 3, 2, 2, kShoreColour);  // reeds and stones
  }
  return c;
}

// A spark in the sky, and its broken reflection in the lake.
void Spark(Canvas& c, double x, double y, int entry) {
  int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
  // Sparks that sink to the far shore vanish behind it, which also keeps the mirrored row at or
  // below the horizon.
  if (py >= kHorizon - 1) return;
  c.Plot(px, py, entry);
  c.Plot(px + 1, py, entry);
  // The reflection is squeezed to 0.3 of the height: a spark at row 50 is 100 above the horizon
  // and shows at row 180. Only even rows are drawn, which breaks it up.
  int mirrored = kHorizon + static_cast<int>((kHorizon - py) * 0.3);
  if (mirrored < kShoreY && mirrored % 2 == 0) c.Plot(px, mirrored, entry);
}

// A spread that looks random but is the same every time.
double Scatter(int a, int b) {
  // Unsigned arithmetic, so the multiplications wrap instead of overflowing. The result runs from
  // 0 to 0.999.
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h % 1000) / 1000.0;
}

void Fireworks(Canvas& c, int f) {
  for (int r = 0; r < static_cast<int>(std::size(kRockets)); ++r) {
    const Rocket& rocket = kRockets[r];
    int age = f - rocket.launch;
    if (age < 0) continue;
    const int ramp = kSparkFirst + rocket.colour * kSparkSteps;
    if (age < kClimbFrames) {
      // Climbing, slowing as it goes, with a short trail of sparks behind it.
      for (int trail = 0; trail < 4; ++trail) {
        // Each trail spark sits where the rocket was 0.4 frames before the last one, held at the
        // launch point at the start.
        double t = std::max(0.0, (age - trail * 0.4) / kClimbFrames);
        // Eases out: halfway through the climb, a rocket bursting at row 84 has covered 0.75 of
        // its 66 rows and is at about row 100.
        double y = kHorizon - (kHorizon - rocket.burst_y) * (1 - (1 - t) * (1 - t));
        Spark(c, rocket.x + (trail ? Scatter(r, age * 4 + trail) * 2 - 1 : 0), y,
              trail ? kSparkFirst + 2 * kSparkSteps + 2 + trail : kFlash);
      }
      continue;
    }
    double t = (age - kClimbFrames) * kSecondsPerFrame;
    if (t > kSparkLife) continue;
    // True only for the burst's first frame, where t is 0.
    if (t < kSecondsPerFrame) c.Disc(rocket.x, rocket.burst_y, 6, kFlash);
    for (int s = 0; s < kSparks; ++s) {
      // Each spark is jittered only within its own 1/64 of the circle, so the burst has no large
      // gaps.
      double angle = 2 * M_PI * (s + Scatter(r, s)) / kSparks;
      double speed = 60 + 40 * Scatter(s, r + 100);
      for (int tail = 0; tail < 3; ++tail) {
        // The tail is the same spark one and two frames earlier, so the position uses tt while the
        // colour below uses t.
        double tt = std::max(0.0, t - tail * kSecondsPerFrame);
        // The speed decays exponentially, so a spark never gets further than speed / 1.8, about 33
        // to 55 units.
        double reach = speed * (1 - std::exp(-1.8 * tt)) / 1.8;  // air slows them
        double x = rocket.x + std::cos(angle) * reach;
        // A round burst on the screen; then they sink.
        double y = rocket.burst_y + pictures::Rows(std::sin(angle) * reach) + 14 * tt * tt;
        // At t = 0.7 the head is at step 3 and its tail at 5 and 7; the min keeps older tails on
        // the last ember instead of the next colour's ramp.
        int step = std::min(kSparkSteps - 1, static_cast<int>(t / kSparkLife * kSparkSteps) + 2 * tail);
        Spark(c, x, y, ramp + step);
      }
    }
  }
}

Pose Jumping(int f) {
  Pose p;
  // One jump takes 8 frames, the highest point at the fourth.
  double hop = std::fabs(std::sin(M_PI * f / 8.0));
  p.hip_x = 62;
  p.scale = 0.9;
  // Subtracting the hip height stands his soles near row 192, just inside the shore, whatever the
  // scale.
  p.hip_y = kShoreY + 4 - HipHeight(p.scale) - 12 * hop;
  double wave = 0.3 * std::sin(f * 0.8);
  // Arm angles open outwards on each side, so opposite signs make both hands sway the same way.
  p.left_arm = 2.55 + wave;
  p.right_arm = 2.55 - wave;
  p.left_leg = p.right_leg = 0.12 + 0.25 * hop;
  p.left_lift = p.right_lift = 0.6 * hop;
  p.mouth_open = true;
  return p;
}

Canvas Frame(const Canvas& background, int f) {
  Canvas c = background;
  SetPalette(c, f);
  Fireworks(c, f);
  // TRANSLATORS: the completion film's greeting, drawn large: at most 18 characters.
  const std::string title = pictures::Words("completion film", "ONNEKSI OLKOON!");
  c.RampText(c.CentreX(title, 2), 12, title, kRainbow, kOutline, 2);
  if (f >= 16) {
    // TRANSLATORS: under the greeting: at most 38 characters.
    const std::string line = pictures::Words("completion film", "Osuus on läpäisty!");
    c.ShadowText(c.CentreX(line), 34, line, kSubtitle, kOutline);
  }
  DrawFigure(c, Jumping(f), kTolvio);
  // Comes last and scales the whole palette, so the film fades in from 0.3 brightness to full at
  // frame 6. SetPalette starts afresh in each frame, so the dimming doesn't build up.
  Dim(c, 0.3 + 0.7 * Smooth(Progress(f, 0, 6)));
  return c;
}

}  // namespace

Film CompletionFilm() {
  Film film{"gmethru.anm", kFrameMs, {}};
  const Canvas background = Background();
  for (int f = 0; f < kFrames; ++f) film.frames.push_back(Frame(background, f));
  return film;
}

}  // namespace films
